/*
 * Connects the shared amp controls to the sound's data object in both directions. Values from the
 * model are offered to the envelope controls first and then to the derived panel's hooks, and knob
 * edits take the same path the other way. A timer refreshes modulation and fades highlights, while
 * right clicks are matched to a parameter for the menu. Nothing is subscribed at construction,
 * since the listener starts with an empty id list.
 */
#include "models/pembrak/editor/panels/AmpPanel.h"

#include "editor/components/panels/EnvelopeFills.h"
#include "editor/components/panels/ParameterMenu.h"
#include "models/pembrak/editor/panels/FxPanelSupport.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

namespace linqora::pembrak
{
AmpPanel::AmpPanel(WembelAudioProcessor& owner, editor_core::MachineDataObject& data, Wembel::trackID_enum trackIndex,
                   std::unique_ptr<AmpModeButtonGroup> modeSelector, AmpEnvelopeControls::Options options)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(owner, &data, {}), processor(owner),
      amp(*this, std::move(modeSelector), [this](const juce::Identifier& id, int value) { setValueFromGui(id, value); },
          owner.getPreferences()->getSliderMouseWheelValue(), options),
      object(data), track(trackIndex), menu(owner, trackIndex, true, true)
{
    amp.modeSelector->addChangeListener(this);
    amp.noteButton.addListener(this);
    amp.infButton.addListener(this);
    amp.volumeKnob.addListener(static_cast<widgets::BaseKnob::Listener*>(this));
    // The true flag also delivers clicks on nested children, which mouseDown needs to see right
    // clicks on the boxes and knobs.
    addMouseListener(this, true);
    // About 30 ticks a second.
    startTimer(33);
}

AmpPanel::~AmpPanel()
{
    // Callbacks are cut off before the members they use are destroyed.
    stopTimer();
    removeMouseListener(this);
    amp.modeSelector->removeChangeListener(this);
    amp.noteButton.removeListener(this);
    amp.infButton.removeListener(this);
    amp.volumeKnob.removeListener(static_cast<widgets::BaseKnob::Listener*>(this));
}

void AmpPanel::updateModeVisibility()
{
    amp.updateModeVisibility();
    // Changing visibility does not change the panel's size, so JUCE would not lay it out again by
    // itself.
    resized();
}

void AmpPanel::valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value)
{
    // Runs once, on the first value that carries a source; later values skip it.
    if (! defaultsTaken && source != nullptr)
    {
        amp.applyDefaults(object, false);
        defaultsTaken = true;
    }
    // A true result means the envelope controls took the value. Only a mode change also needs a
    // new layout.
    if (amp.valueChanged(id, value))
    {
        if (id == amp.getIds().mode)
            resized();
        return;
    }
    if (id.isValid())
        ownValueChanged(id, value);
}

void AmpPanel::buttonClicked(juce::Button* button)
{
    amp.switchClicked(button);
}

void AmpPanel::knobValueChanged(widgets::BaseKnob& knob, double value)
{
    // Knobs that the envelope controls do not recognise belong to the derived panel.
    if (! amp.knobEdited(knob, value))
        ownKnobEdited(knob, value);
}

void AmpPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != amp.modeSelector.get())
        return;
    amp.modeChosen();
    resized();
}

void AmpPanel::timerCallback()
{
    // The object's own track index wins; the constructor's track is used when it has none.
    const int trackOfObject = object.getTrackIndex().value_or(track);
    amp.showModulation(processor, trackOfObject, object);
    const auto knobs = ownKnobs();
    // A knob without a display range on this tick keeps the modulation values it had.
    for (const auto& [knob, id] : knobs)
        if (id.isValid())
            if (const auto range = getModulationDisplay(processor, trackOfObject, object, id))
                knob->setModulationValues(range->first, range->second);
    amp.fadeHighlights();
    for (const auto& [knob, id] : knobs)
        knob->updateChangeHighlight(kHighlightStep);
}

void AmpPanel::mouseDown(const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        return;
    const auto& ids = amp.getIds();
    // A control the mode hides keeps its last bounds; it is not there to click.
    std::vector<std::pair<juce::Component*, juce::Identifier>> order{
        {&amp.attackBox, ids.attack},         {&amp.holdBox, ids.hold},
        {&amp.decayBox, ids.decay},           {&amp.delaySendSlider, ids.delaySend},
        {&amp.reverbSendSlider, ids.reverbSend}, {&amp.volumeKnob, ids.volume}};
    // The sustain and release boxes are appended after these knobs, which keeps the order that the
    // ownKnobs declaration promises.
    for (const auto& [knob, id] : ownKnobs())
        order.emplace_back(knob, id);
    order.emplace_back(&amp.sustainBox, ids.sustain);
    order.emplace_back(&amp.releaseBox, ids.release);
    const auto id = editor_components::findControlUnder(e, order);
    if (! id.isValid())
        return;
    // One menu serves every control, so it must be given the parameter's name before it opens.
    menu.setParameterName(id.toString());
    editor_components::showParameterPopupMenu(object, menu, *this);
}

void AmpPanel::paint(juce::Graphics& g)
{
    editor_components::paintEnvelopeFills(g, *this, hue, editor_components::EnvelopeHalves::upperOnly);
}
} // namespace linqora::pembrak
