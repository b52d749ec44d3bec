#pragma once

// Ties a knob (any juce::Slider) to one parameter of its panel's data object:
// on every value change the knob's value goes to the extra callback, then,
// encoded for the parameter, to the data object. The panel is a data-object
// listener (its getDataObject); it and the identifier, which the closure
// refers to, outlive the knob. A later binding of the same knob replaces the
// earlier one.
//
// Encodings, t being the knob's value truncated toward zero:
//   setOnValueChanged               t * 256       (a 7-bit position)
//   setOnValueChangedBipolar        (t + 64) * 256 (-64..63 about the centre)
//   setOnValueChangedHighRes        t
//   setOnValueChangedBipolarHighRes t + 16384

#include "editor/core/MachineDataObject.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <utility>

namespace linqora::editor_components
{
namespace knob_binding
{
inline int encodeUnipolar(double value) { return static_cast<int>(value) * 256; }
inline int encodeBipolar(double value) { return (static_cast<int>(value) + 64) * 256; }
inline int encodeHighRes(double value) { return static_cast<int>(value); }
inline int encodeBipolarHighRes(double value) { return static_cast<int>(value) + 16384; }

template <typename Panel, typename Knob>
void bind(Knob& knob, Panel* panel, const juce::Identifier& id, std::function<void(double)> callback,
          int (*encode)(double))
{
    // Panels that need no callback pass one that does nothing; an empty one
    // is skipped rather than thrown on.
    jassert(callback != nullptr);
    knob.onValueChange = [knobPointer = &knob, panel, idPointer = &id, call = std::move(callback), encode] {
        const double value = knobPointer->getValue();
        if (call)
            call(value);
        if (idPointer->isNull() || panel == nullptr)
            return;
        // Through the panel's listener, whose next tick then shows what the
        // data object holds, also when the unit refuses the value.
        panel->setValueFromGui(*idPointer, encode(value));
    };
}
} // namespace knob_binding

template <typename Panel, typename Knob>
void setOnValueChanged(Knob& knob, Panel* panel, const juce::Identifier& id, std::function<void(double)> callback)
{
    knob_binding::bind(knob, panel, id, std::move(callback), &knob_binding::encodeUnipolar);
}

template <typename Panel, typename Knob>
void setOnValueChangedBipolar(Knob& knob, Panel* panel, const juce::Identifier& id,
                              std::function<void(double)> callback)
{
    knob_binding::bind(knob, panel, id, std::move(callback), &knob_binding::encodeBipolar);
}

template <typename Panel, typename Knob>
void setOnValueChangedHighRes(Knob& knob, Panel* panel, const juce::Identifier& id,
                              std::function<void(double)> callback)
{
    knob_binding::bind(knob, panel, id, std::move(callback), &knob_binding::encodeHighRes);
}

template <typename Panel, typename Knob>
void setOnValueChangedBipolarHighRes(Knob& knob, Panel* panel, const juce::Identifier& id,
                                     std::function<void(double)> callback)
{
    knob_binding::bind(knob, panel, id, std::move(callback), &knob_binding::encodeBipolarHighRes);
}
} // namespace linqora::editor_components
