/*
 * Adds a pan knob and an envelope depth knob to the shared amp panel, for the FX object's amp
 * parameters. The shared controls get their ids through amp.setIds, while the methods that start
 * with "own" handle just the two added knobs. The mode watcher hands the settings' mask to
 * showGlobalMode, which recolours the captions. After construction bindParameters has to run,
 * since it supplies the ids, the subscriptions and the defaults.
 */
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

// Called as a constructor argument of the base, so the options are complete before the shared
// controls are built.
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

// The watcher gets its callback here, but watch() is called in bindParameters, when the captions
// it recolours have been set up.
ProcessingAmpEnvelopePanel::ProcessingAmpEnvelopePanel(WembelAudioProcessor& owner,
                                                       editor_core::MachineDataObject& fx,
                                                       Wembel::trackID_enum trackIndex)
    : AmpPanel(owner, fx, trackIndex, std::make_unique<MasterAmpModeButtonGroup>(), processingOptions()),
      envelopeDepthLabel(juce::translate("Envelope Depth")), panLabel(juce::translate("Pan")),
      globalModeWatcher(owner, [this](int mask) { showGlobalMode(mask); })
{
    for (auto* caption : {&envelopeDepthLabel, &panLabel})
    {
        addAndMakeVisible(*caption);
        caption->setJustificationType(juce::Justification::centredTop);
    }

    auto& wheel = owner.getPreferences()->getSliderMouseWheelValue();
    panKnob.setTooltip(juce::translate("Positions the Sound in the stereo field."));
    envelopeDepthKnob.setTooltip(juce::translate("Sets the amount of amplitude modulation from the amp envelope."));
    for (widgets::BaseKnob* knob : std::initializer_list<widgets::BaseKnob*>{&panKnob, &envelopeDepthKnob})
    {
        addAndMakeVisible(*knob);
        knob->referToValue(wheel);
        // The cast names the listener base explicitly, and the destructor repeats it so that the
        // same pointer is removed as was added.
        knob->addListener(static_cast<widgets::BaseKnob::Listener*>(this));
    }
}

ProcessingAmpEnvelopePanel::~ProcessingAmpEnvelopePanel()
{
    panKnob.removeListener(static_cast<widgets::BaseKnob::Listener*>(this));
    envelopeDepthKnob.removeListener(static_cast<widgets::BaseKnob::Listener*>(this));
}

void ProcessingAmpEnvelopePanel::bindParameters()
{
    // Nothing but its position tells one id from another in this list, so the order must be kept.
    // It differs from the subscription below, and a new parameter has to be entered in both.
    amp.setIds({kAttack, kHold, kDecay, kSustain, kRelease, kMode, kRestart, kVolume, kDelaySend, kReverbSend});
    balanceId = kBalance;
    envelopeDepthId = kEnvelopeDepth;
    addParameterIds({kAttack, kHold, kDecay, kVolume, kDelaySend, kReverbSend, kBalance, kEnvelopeDepth, kSustain,
                     kRelease, kMode, kRestart});
    globalModeWatcher.watch();
    // Has to follow the id assignments, because it skips parameters whose id is invalid.
    takeDefaults();
    updateModeVisibility();
}

// Sets where a double-click or alt-click takes the knobs. A default of 16384 gives 64 for the
// depth but 0, the centre, for pan. A knob whose parameter has no default is left as it is.
void ProcessingAmpEnvelopePanel::takeDefaults()
{
    amp.applyDefaults(object, true);
    int value = 0;
    if (envelopeDepthId.isValid() && object.getDefaultValue(envelopeDepthId, value))
        envelopeDepthKnob.setDoubleClickReturnValue(true, value >> 8, juce::ModifierKeys::altModifier);
    if (balanceId.isValid() && object.getDefaultValue(balanceId, value))
        panKnob.setDoubleClickReturnValue(true, (value >> 8) - 64, juce::ModifierKeys::altModifier);
}

// The volume caption is absent on purpose: it follows its own mode bit in showGlobalMode.
std::vector<juce::Component*> ProcessingAmpEnvelopePanel::envelopeCaptions()
{
    return {&amp.attackLabel, &amp.holdLabel,      &amp.decayLabel,      &envelopeDepthLabel,
            &panLabel,        &amp.delaySendLabel, &amp.reverbSendLabel, &amp.noteLabel,
            &amp.infLabel,    &amp.resetLabel,     &amp.sustainLabel,    &amp.releaseLabel};
}

// Volume and envelope have separate bits in the mask, so one can be global without the other. Pan
// and the two sends go with the envelope bit, not with the volume.
void ProcessingAmpEnvelopePanel::showGlobalMode(int mask)
{
    volumeGlobal = (mask & (1 << kVolumeModeBit)) != 0;
    envelopeGlobal = (mask & (1 << kEnvelopeModeBit)) != 0;
    setColourScheme(volumeGlobal, {&amp.volumeLabel});
    setColourScheme(envelopeGlobal, envelopeCaptions());
}

std::vector<std::pair<widgets::BaseKnob*, juce::Identifier>> ProcessingAmpEnvelopePanel::ownKnobs()
{
    // The ids are copied at the time of the call, so before bindParameters they are not the real
    // ones.
    return {{&panKnob, balanceId}, {&envelopeDepthKnob, envelopeDepthId}};
}

void ProcessingAmpEnvelopePanel::ownValueChanged(const juce::Identifier& id, int value)
{
    if (id == balanceId)
        panKnob.setValueFromModel((value >> 8) - 64, juce::dontSendNotification);
    else if (id == envelopeDepthId)
        envelopeDepthKnob.setValueFromModel(value >> 8, juce::dontSendNotification);
}

void ProcessingAmpEnvelopePanel::ownKnobEdited(widgets::BaseKnob& knob, double value)
{
    // The offset is added before the cast, which makes fractions round down on both sides of the
    // centre: -0.5 becomes 63.5 and then 63. A pan of -10 is written as 54 * 256 = 13824 and reads
    // back as -10.
    if (&knob == &panKnob)
        setValueFromGui(balanceId, static_cast<int>(value + 64.0) * 256);
    else if (&knob == &envelopeDepthKnob)
        setValueFromGui(envelopeDepthId, static_cast<int>(value) * 256);
}

void ProcessingAmpEnvelopePanel::resized()
{
    const auto [d, top, m, q, rowTop, e, third] = amp.layout(getWidth(), getHeight(), proportionOfHeight(0.5f));
    // The captions take up to 20 of the row's height and the knobs what is left, up to their own
    // limit. With q = 70 a knob gets min(50, 56) = 50; with q = 15 the caption space takes it all
    // and the knob gets 0.
    const int lh = std::min(q, 20);
    const auto knobHeight = [q, lh](int most) { return std::max(std::min(q - lh, most), 0); };

    panLabel.setBounds(16, rowTop, std::max(e - 16, 0), 12);
    panKnob.setBounds(8, rowTop + lh, e, knobHeight(56));
    amp.volumeLabel.setBounds(e + 18, rowTop, std::max(e - 20, 0), 12);
    amp.volumeKnob.setBounds(e + 8, rowTop + lh, e, knobHeight(58));
    // The caption is 78 wide and centred over the last column, whose width is third rather than e.
    envelopeDepthLabel.setBounds(2 * e + 8 + (third - 78) / 2, rowTop, 78, 12);
    envelopeDepthKnob.setBounds(2 * e + 8, rowTop + lh, third, knobHeight(56));

    // Centres the two send columns, each e wide, within d: for d = 300 and e = 100 they start at 8
    // + 50 = 58.
    const int boxX = 8 + (d - 2 * e) / 2;
    const int boxTop = AmpEnvelopeControls::sendsBoxTop(top, m - q);
    amp.delaySendLabel.setBounds(boxX + 8, boxTop, std::max(e - 16, 0), 12);
    amp.reverbSendLabel.setBounds(boxX + e + 8, boxTop, std::max(e - 16, 0), 12);
    amp.delaySendSlider.setBounds(boxX, boxTop + 20, e, 59);
    // The reverb slider keeps a width of 56, centred in its column. It starts 1 higher than the
    // delay slider and is 1 taller, so both end at boxTop + 79.
    amp.reverbSendSlider.setBounds(boxX + e + (e - 56) / 2, boxTop + 19, 56, 60);
}
} // namespace linqora::pembrak
