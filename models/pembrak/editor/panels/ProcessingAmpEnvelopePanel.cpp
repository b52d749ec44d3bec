#include "models/pembrak/editor/panels/ProcessingAmpEnvelopePanel.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/pembrak/editor/panels/FxPanelSupport.h"
#include "models/pembrak/editor/binding/PanelSupport.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <algorithm>
#include <utility>

namespace linqora::pembrak
{
namespace
{
const juce::Identifier kAttack("FX_AmpAttack"), kHold("FX_AmpHold"), kDecay("FX_AmpDecay"), kVolume("FX_AmpVolume"),
    kDelaySend("FX_AmpDelay2Send"), kReverbSend("FX_AmpReverbSend"), kBalance("FX_AmpBalance"),
    kEnvelopeDepth("FX_AmpEnvelopeDepth"), kSustain("FX_AmpSustain"), kRelease("FX_AmpRelease"),
    kMode("FX_AmpMode"), kRestart("FX_AmpEnvReset");

AmpEnvelopeControls::Options processingOptions()
{
    AmpEnvelopeControls::Options options;
    options.ahdModes = 2;
    options.firstModeInverted = true;
    options.ahdGraphWritesThroughBoxes = true;
    options.selectorWidth = 80;
    return options;
}
} // namespace

ProcessingAmpEnvelopePanel::ProcessingAmpEnvelopePanel(WembelAudioProcessor& owner,
                                                       editor_core::MachineDataObject& fx,
                                                       Wembel::trackID_enum trackIndex)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(owner, &fx, {}), processor(owner),
      amp(*this, std::make_unique<MasterAmpModeButtonGroup>(),
          [this](const juce::Identifier& id, int value) { setValueFromGui(id, value); },
          owner.getPreferences()->getSliderMouseWheelValue(), processingOptions()),
      envelopeDepthLabel(juce::translate("Envelope Depth")), panLabel(juce::translate("Pan")), fxObject(fx),
      track(trackIndex), menu(owner, trackIndex, true, true),
      globalModeWatcher(owner, [this](int mask) { showGlobalMode(mask); })
{
    for (auto* caption : {&envelopeDepthLabel, &panLabel})
    {
        addAndMakeVisible(*caption);
        caption->setJustificationType(juce::Justification::centredTop);
    }
    amp.modeSelector->addChangeListener(this);
    amp.noteButton.addListener(this);
    amp.infButton.addListener(this);
    amp.volumeKnob.addListener(static_cast<widgets::BaseKnob::Listener*>(this));

    auto& wheel = owner.getPreferences()->getSliderMouseWheelValue();
    panKnob.setTooltip(juce::translate("Positions the Sound in the stereo field."));
    envelopeDepthKnob.setTooltip(juce::translate("Sets the amount of amplitude modulation from the amp envelope."));
    for (widgets::BaseKnob* knob : std::initializer_list<widgets::BaseKnob*>{&panKnob, &envelopeDepthKnob})
    {
        addAndMakeVisible(*knob);
        knob->referToValue(wheel);
        knob->addListener(static_cast<widgets::BaseKnob::Listener*>(this));
    }

    addMouseListener(this, true);
    startTimer(33);
}

ProcessingAmpEnvelopePanel::~ProcessingAmpEnvelopePanel()
{
    stopTimer();
    removeMouseListener(this);
    amp.modeSelector->removeChangeListener(this);
    amp.noteButton.removeListener(this);
    amp.infButton.removeListener(this);
    amp.volumeKnob.removeListener(static_cast<widgets::BaseKnob::Listener*>(this));
    panKnob.removeListener(static_cast<widgets::BaseKnob::Listener*>(this));
    envelopeDepthKnob.removeListener(static_cast<widgets::BaseKnob::Listener*>(this));
}

void ProcessingAmpEnvelopePanel::bindParameters()
{
    amp.setIds({kAttack, kHold, kDecay, kSustain, kRelease, kMode, kRestart, kVolume, kDelaySend, kReverbSend});
    balanceId = kBalance;
    envelopeDepthId = kEnvelopeDepth;
    addParameterIds({kAttack, kHold, kDecay, kVolume, kDelaySend, kReverbSend, kBalance, kEnvelopeDepth, kSustain,
                     kRelease, kMode, kRestart});
    globalModeWatcher.watch();
    takeDefaults();
    updateModeVisibility();
}

void ProcessingAmpEnvelopePanel::takeDefaults()
{
    amp.applyDefaults(fxObject, true);
    int value = 0;
    if (envelopeDepthId.isValid() && fxObject.getDefaultValue(envelopeDepthId, value))
        envelopeDepthKnob.setDoubleClickReturnValue(true, value >> 8, juce::ModifierKeys::altModifier);
    if (balanceId.isValid() && fxObject.getDefaultValue(balanceId, value))
        panKnob.setDoubleClickReturnValue(true, (value >> 8) - 64, juce::ModifierKeys::altModifier);
}

void ProcessingAmpEnvelopePanel::updateModeVisibility()
{
    amp.updateModeVisibility();
    resized();
}

std::vector<juce::Component*> ProcessingAmpEnvelopePanel::envelopeCaptions()
{
    return {&amp.attackLabel, &amp.holdLabel,      &amp.decayLabel,      &envelopeDepthLabel,
            &panLabel,        &amp.delaySendLabel, &amp.reverbSendLabel, &amp.noteLabel,
            &amp.infLabel,    &amp.resetLabel,     &amp.sustainLabel,    &amp.releaseLabel};
}

void ProcessingAmpEnvelopePanel::showGlobalMode(int mask)
{
    volumeGlobal = (mask & (1 << kVolumeModeBit)) != 0;
    envelopeGlobal = (mask & (1 << kEnvelopeModeBit)) != 0;
    setColourScheme(volumeGlobal, {&amp.volumeLabel});
    setColourScheme(envelopeGlobal, envelopeCaptions());
}

void ProcessingAmpEnvelopePanel::valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id,
                                              int value)
{
    if (! defaultsTaken && source != nullptr)
    {
        amp.applyDefaults(fxObject, false);
        defaultsTaken = true;
    }
    if (amp.valueChanged(id, value))
    {
        if (id == amp.getIds().mode)
            resized();
        return;
    }
    if (! id.isValid())
        return;
    if (id == balanceId)
        panKnob.setValueFromModel((value >> 8) - 64, juce::dontSendNotification);
    else if (id == envelopeDepthId)
        envelopeDepthKnob.setValueFromModel(value >> 8, juce::dontSendNotification);
}

void ProcessingAmpEnvelopePanel::buttonClicked(juce::Button* button)
{
    amp.switchClicked(button);
}

void ProcessingAmpEnvelopePanel::knobValueChanged(widgets::BaseKnob& knob, double value)
{
    if (amp.knobEdited(knob, value))
        return;
    if (&knob == &panKnob)
        setValueFromGui(balanceId, static_cast<int>(value + 64.0) * 256);
    else if (&knob == &envelopeDepthKnob)
        setValueFromGui(envelopeDepthId, static_cast<int>(value) * 256);
}

void ProcessingAmpEnvelopePanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != amp.modeSelector.get())
        return;
    amp.modeChosen();
    resized();
}

void ProcessingAmpEnvelopePanel::timerCallback()
{
    const int trackOfObject = fxObject.getTrackIndex().value_or(track);
    amp.showModulation(processor, trackOfObject, fxObject);
    for (auto [id, knob] : {std::pair<juce::Identifier, widgets::BaseKnob*>{balanceId, &panKnob},
                            std::pair<juce::Identifier, widgets::BaseKnob*>{envelopeDepthId, &envelopeDepthKnob}})
        if (id.isValid())
            if (const auto range = getModulationDisplay(processor, trackOfObject, fxObject, id))
                knob->setModulationValues(range->first, range->second);
    amp.fadeHighlights();
    panKnob.updateChangeHighlight(1.0f / 30.0f);
    envelopeDepthKnob.updateChangeHighlight(1.0f / 30.0f);
}

void ProcessingAmpEnvelopePanel::mouseDown(const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        return;
    const auto& ids = amp.getIds();
    // A control the mode hides keeps its last bounds; it is not there to click.
    const auto id = findControlUnder(e, {
        {&amp.attackBox, ids.attack},           {&amp.holdBox, ids.hold},
        {&amp.decayBox, ids.decay},             {&amp.delaySendSlider, ids.delaySend},
        {&amp.reverbSendSlider, ids.reverbSend}, {&amp.volumeKnob, ids.volume},
        {&panKnob, balanceId},                  {&envelopeDepthKnob, envelopeDepthId},
        {&amp.sustainBox, ids.sustain},         {&amp.releaseBox, ids.release}});
    if (! id.isValid())
        return;
    menu.setParameterName(id.toString());
    showParameterPopupMenu(fxObject, menu, *this);
}

void ProcessingAmpEnvelopePanel::paint(juce::Graphics& g)
{
    AmpEnvelopeControls::paintUpperHalf(g, *this, hue);
}

void ProcessingAmpEnvelopePanel::resized()
{
    const auto [d, top, m, q, rowTop, e, third] = amp.layout(getWidth(), getHeight(), proportionOfHeight(0.5f));
    const int lh = std::min(q, 20);
    const auto knobHeight = [q, lh](int most) { return std::max(std::min(q - lh, most), 0); };

    panLabel.setBounds(16, rowTop, std::max(e - 16, 0), 12);
    panKnob.setBounds(8, rowTop + lh, e, knobHeight(56));
    amp.volumeLabel.setBounds(e + 18, rowTop, std::max(e - 20, 0), 12);
    amp.volumeKnob.setBounds(e + 8, rowTop + lh, e, knobHeight(58));
    envelopeDepthLabel.setBounds(2 * e + 8 + (third - 78) / 2, rowTop, 78, 12);
    envelopeDepthKnob.setBounds(2 * e + 8, rowTop + lh, third, knobHeight(56));

    const int boxX = 8 + (d - 2 * e) / 2;
    const int boxTop = AmpEnvelopeControls::sendsBoxTop(top, m - q);
    amp.delaySendLabel.setBounds(boxX + 8, boxTop, std::max(e - 16, 0), 12);
    amp.reverbSendLabel.setBounds(boxX + e + 8, boxTop, std::max(e - 16, 0), 12);
    amp.delaySendSlider.setBounds(boxX, boxTop + 20, e, 59);
    amp.reverbSendSlider.setBounds(boxX + e + (e - 56) / 2, boxTop + 19, 56, 60);
}
} // namespace linqora::pembrak
