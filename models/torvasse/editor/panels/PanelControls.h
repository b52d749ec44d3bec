#pragma once

// What the Torvasse's hand-written sound panels do alike with their knobs:
// show them with their tooltips on the processor's mouse-wheel setting, and
// give each a double-click (and Alt-click) value from its parameter's stored
// default, in the knob's own units; and open the parameter menu of the
// control under a right click. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/BaseKnob.h"
#include "models/torvasse/editor/common/ModulationPopupMenu.h"
#include "models/torvasse/editor/panels/ControlMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>
#include <vector>

namespace linqora::torvasse
{
using KnobTooltips = std::vector<std::pair<widgets::BaseKnob*, const char*>>;

inline void showKnobs(juce::Component& panel, juce::Value& wheel, bool compact, const KnobTooltips& knobs)
{
    for (const auto& [knob, tooltip] : knobs)
    {
        panel.addAndMakeVisible(knob);
        knob->setCompact(compact);
        knob->referToValue(wheel);
        knob->setTooltip(tooltip);
    }
}

struct KnobDefault
{
    juce::Slider* control;
    const juce::Identifier* id;
    std::function<int(int)> toKnob;
};

using editor_components::setDoubleClickDefault;

inline void setDoubleClickDefaults(const editor_core::MachineDataObject& data, const std::vector<KnobDefault>& knobs)
{
    for (const auto& [control, id, toKnob] : knobs)
        setDoubleClickDefault(data, *control, *id, toKnob);
}

using MenuAreas = std::vector<std::pair<juce::Component*, const juce::Identifier*>>;

// The menu of the first area (a child of the owner) that holds the point,
// in the owner's coordinates; nothing outside them or while that area's
// identifier is still empty.
template <typename Owner>
void showMenuOfAreaAt(Owner& owner, editor_core::MachineDataObject& data, ModulationPopupMenu& menu,
                      juce::Point<int> point, const MenuAreas& areas)
{
    showMenuOfControlAtPoint(point, owner, areas, pointedIdentifier, menu, data);
}
} // namespace linqora::torvasse
