/*
 * Gives sound panels their common knob setup, the fading of change lights and the right-click
 * modulation menu. A right press is resolved to a parameter through the menu order, the menu is
 * set up for that parameter, and its reset item leads to resetParameter, which writes the default
 * of whatever resetTarget names.
 */
#include "models/brennic/editor/panels/SoundPanel.h"

#include "editor/components/panels/ParameterMenu.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/brennic/model/BrennicAudioProcessor.h"

#include <algorithm>

namespace linqora::brennic
{
SoundPanel::SoundPanel(BrennicAudioProcessor& processor, editor_core::MachineDataObject& dataObject,
                       ModulationPopupMenu::TargetPage page, int sources)
    : ParameterPanel(processor, dataObject), menu(processor.getKit(), page, sources),
      wheel(processor.getPreferences()->getSliderMouseWheelValue())
{
}

void SoundPanel::addKnob(widgets::BaseKnob& knob, const juce::String& tooltip)
{
    addAndMakeVisible(knob);
    knob.referToValue(wheel);
    knob.setTooltip(tooltip);
    knob.setCompact(true);
}

juce::Colour SoundPanel::backdropColour() { return widgets::hueColoursOf(*this, std::min(hue, kLastHue)).dark; }

void SoundPanel::timerCallback()
{
    for (auto* knob : highlighted)
        knob->updateChangeHighlight(kFadeStep);
}

juce::Identifier SoundPanel::parameterUnder(const juce::MouseEvent& event) const
{
    std::vector<std::pair<juce::Component*, juce::Identifier>> order;
    order.reserve(menuOrder.size());
    // The identifiers are copied by value at the moment of the click, so one bound after
    // setMenuOrder is seen.
    for (const auto& [control, id] : menuOrder)
        order.emplace_back(control, *id);
    return editor_components::findControlUnder(event, order);
}

void SoundPanel::mouseDown(const juce::MouseEvent& event)
{
    if (! event.mods.isPopupMenu())
        return;
    const juce::Identifier id = parameterUnder(event);
    if (id.isNull())
        return;
    menu.setParameterName(id);
    // Without this info there is no destination number for the menu, so it is not shown.
    const auto info = data.getParameterInfo(id);
    if (! info)
        return;
    // A slot points at a parameter by its group index in the high byte.
    menu.setDestination(info->destinationNumber << kShift);
    // The lambda captures this, and the panel may be deleted before the menu answers, so the guard
    // has to be tested before any member is used.
    juce::Component::SafePointer<juce::Component> guard(this);
    menu.showAndHandle([this, guard, id](int item) {
        if (guard != nullptr && item == ModulationPopupMenu::kResetItem)
            resetParameter(id);
    });
}

void SoundPanel::resetParameter(const juce::Identifier& id)
{
    // A parameter without a stored default is left as it is.
    const juce::Identifier target = resetTarget(id);
    if (int stored = 0; data.getDefaultValue(target, stored))
        write(target, stored);
}
} // namespace linqora::brennic
