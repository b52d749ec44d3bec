#pragma once

// What the panels bind their controls with beyond the knob binders of the
// shared components (setOnValueChanged and its kin, used here as they are):
// the on/off and reset button handlers, the
// sub-oscillator buttons, and a row of eight slots cut off a rectangle.
// Message thread only.

#include "editor/components/header/KnobBindings.h"
#include "editor/core/MachineDataObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>

namespace linqora::pembrak
{
using editor_components::setOnValueChanged;
using editor_components::setOnValueChangedBipolar;
using editor_components::setOnValueChangedBipolarHighRes;
using editor_components::setOnValueChangedHighRes;

// An on/off button of a panel writes 256 (on) or 0 to the parameter, as the
// knob binders do: only with an identifier and the panel's data object.
template <typename Panel>
void setOnOffButtonHandler(juce::Button& button, Panel* panel, const juce::Identifier& id)
{
    button.onClick = [buttonPointer = &button, panel, idPointer = &id] {
        if (idPointer->isNull() || panel == nullptr || panel->getDataObject() == nullptr)
            return;
        panel->getDataObject()->setValueFromGui(*idPointer, buttonPointer->getToggleState() ? 256 : 0);
    };
}

// The oscillator's reset button: the panel's first oscillator waveform
// (getSelectedWaveformIndex), moved to its phase-resetting twin (+6) while on.
template <typename Panel>
void setWaveformResetHandler(juce::Button& button, Panel* panel, const juce::Identifier& id)
{
    button.onClick = [buttonPointer = &button, panel, idPointer = &id] {
        if (idPointer->isNull() || panel == nullptr || panel->getDataObject() == nullptr)
            return;
        const int index = panel->getSelectedWaveformIndex() + (buttonPointer->getToggleState() ? 6 : 0);
        panel->getDataObject()->setValueFromGui(*idPointer, index * 256);
    };
}

// A selector's buttons, in position order: a click makes its position the
// selected index and tells the selector's change listeners (asynchronously).
template <typename Selector, typename Buttons>
void setSelectorButtonHandlers(Selector& selector, Buttons& buttons)
{
    int position = 0;
    for (auto& button : buttons)
    {
        button->onClick = [&selector, position] {
            selector.setSelectedIndex(position);
            selector.sendChangeMessage();
        };
        ++position;
    }
}

struct LineSlot
{
    enum Kind : std::uint8_t
    {
        fixed = 0,
        proportional = 1
    };
    int amount = 0;
    std::uint8_t kind = fixed;
};

// Cuts eight slots from the left of `area`, in order: a fixed slot takes its
// amount, a proportional one its weight's share of what the fixed ones leave
// (rounded down). A slot of another kind leaves its output untouched. The
// rest stays in `area`. Fixed amounts beyond the width leave the
// proportional slots empty.
void layoutInLine(juce::Rectangle<int>& area, const std::array<LineSlot, 8>& slots,
                  std::array<juce::Rectangle<int>, 8>& out);
} // namespace linqora::pembrak
