/*
 * Routes right clicks to the parameter menu and drives the knobs' realtime display from the timer.
 * Both work from lists that the derived panel supplies through setMenuOrder and setLiveKnobs;
 * until then a click finds no control and a tick runs only onTimerTick.
 */
#include "models/quillon/editor/panels/QuillonPanel.h"

#include "models/quillon/model/QuillonAudioProcessor.h"

#include <algorithm>

namespace linqora::quillon
{
QuillonPanel::QuillonPanel(QuillonAudioProcessor& processor, editor_core::MachineDataObject& dataObject,
                           int trackNumber)
    : ParameterPanel(processor, dataObject), quillonProcessor(processor), track(trackNumber),
      menu(processor.getKit(), trackNumber)
{
}

QuillonPanel::~QuillonPanel() = default;

void QuillonPanel::mouseDown(const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown())
        return;
    // The slots are read at each click, so identifiers filled in after setMenuOrder are picked up.
    std::vector<std::pair<juce::Component*, juce::Identifier>> order;
    order.reserve(menuOrder.size());
    for (const auto& [control, id] : menuOrder)
        order.emplace_back(control, *id);
    const juce::Identifier id = editor_components::findControlUnder(event, order);
    if (id.isNull())
        return;
    menu.setParameterName(id);
    editor_components::showParameterPopupMenu(data, menu, *this);
}

void QuillonPanel::timerCallback()
{
    onTimerTick();
    for (const auto& live : liveKnobs)
    {
        const auto [low, high] = readModulation(live.entry);
        live.knob->setModulationValues(low, high);
    }
    for (const auto& live : liveKnobs)
        live.knob->updateChangeHighlight(kFadeStep);
}

std::pair<float, float> QuillonPanel::readModulation(int entry)
{
    if (entry < 0 || entry >= kModulationEntries || track < 0 || track >= QuillonAudioProcessor::kTracks)
        return {0.0f, 0.0f};
    auto& states = quillonProcessor.getModulationStates(track);
    const auto [low, high] = states.getRange(entry);
    // An entry at (0, 0) is left unmarked.
    if (low != 0.0f || high != 0.0f)
        states.markShown(entry);
    // The upper end is kept from falling below the lower: (0.5, 0.25) becomes (0.5, 0.5).
    return {low, std::max(low, high)};
}

void QuillonPanel::showOnKnob(widgets::BaseKnob& knob, double value)
{
    // No notification is sent, so a value from the unit is not treated as a user edit.
    knob.setValueFromModel(value, juce::dontSendNotification);
}
} // namespace linqora::quillon
