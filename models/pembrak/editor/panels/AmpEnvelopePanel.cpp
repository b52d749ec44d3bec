/*
 * Adds pan and FX routing to the envelope controls of AmpPanel and converts both between control
 * units and parameter values, whose visible step sits above the low eight bits. Incoming values
 * reach ownValueChanged once AmpPanel finds that the envelope does not take them, and knob turns
 * come back through ownKnobEdited to setValueFromGui. The ids are empty until bindParameters sets
 * them, so defaults and value routing depend on that call.
 */
#include "models/pembrak/editor/panels/AmpEnvelopePanel.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/pembrak/editor/panels/FxPanelSupport.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <algorithm>
#include <utility>

namespace linqora::pembrak
{
namespace
{
const juce::Identifier kAttack("Sound_AmpAttack"), kHold("Sound_AmpHold"), kDecay("Sound_AmpDecay"),
    kVolume("Sound_AmpVolume"), kDelaySend("Sound_AmpDelaySend"), kReverbSend("Sound_AmpReverbSend"),
    kPan("Sound_AmpPan"), kPrePost("Sound_AmpPrePost"), kSustain("Sound_AmpSustain"), kRelease("Sound_AmpRelease"),
    kMode("Sound_AmpMode"), kRestart("Sound_EnvReset");
} // namespace

FxToggleButton::FxToggleButton() : juce::Button("Fx Toggle")
{
    // With automatic toggling, JUCE would flip the state before onClick runs, and the owner's own
    // flip would undo it.
    setClickingTogglesState(false);
}

void FxToggleButton::paintButton(juce::Graphics& g, bool, bool)
{
    // Centres a 40 by 30 drawing: a width of 60 gives x0 = 10.
    const float x0 = static_cast<float>(getWidth() - 40) * 0.5f;
    const float y0 = static_cast<float>(getHeight() - 30) * 0.5f;
    g.fillAll(juce::Colour(0xFF1E1E1E));

    // Both routes share their end stubs at mid-height and differ only in the height of the detour.
    const auto route = [x0, y0](float detourY) {
        juce::Path path;
        path.startNewSubPath(x0, y0 + 15.0f);
        path.lineTo(x0 + 8.0f, y0 + 15.0f);
        path.lineTo(x0 + 8.0f, detourY);
        path.lineTo(x0 + 32.0f, detourY);
        path.lineTo(x0 + 32.0f, y0 + 15.0f);
        path.lineTo(x0 + 40.0f, y0 + 15.0f);
        return path;
    };
    const auto through = route(y0);
    const auto bypass = route(y0 + 30.0f);
    const juce::PathStrokeType stroke(2.0f);
    // Both routes are drawn dim first, so the active one painted over them also colours the shared
    // stubs.
    g.setColour(juce::Colour(kOtherColour));
    g.strokePath(through, stroke);
    g.strokePath(bypass, stroke);
    const bool on = getToggleState();
    g.setColour(juce::Colour(kActiveColour));
    g.strokePath(on ? through : bypass, stroke);

    // Painted after the strokes so that the box covers the middle of the upper line, whichever
    // route is active.
    g.fillRect(juce::Rectangle<float>(x0 + 13.0f, y0 - 7.0f, 14.0f, 12.0f));
    g.setFont(juce::Font("Grotesk Text 75", 20.0f, juce::Font::plain)
                  .withPointHeight(widgets::fontPointHeightOf(*this) - 2.0f));
    g.setColour(juce::Colour(on ? 0xFFF0F0F0 : 0xFF646464));
    g.drawText("FX", juce::Rectangle<float>(x0 + 13.0f, y0 - 5.0f, 14.0f, 8.0f), juce::Justification::centred, false);
}

AmpEnvelopePanel::AmpEnvelopePanel(WembelAudioProcessor& owner, editor_core::MachineDataObject& sound,
                                   Wembel::trackID_enum trackIndex)
    : AmpPanel(owner, sound, trackIndex, std::make_unique<TrackAmpModeButtonGroup>(), {}),
      panLabel(juce::translate("Pan")), routingLabel(juce::translate("Routing")),
      fxBlockLabel(juce::translate("FX Block"))
{
    for (auto* caption : {&panLabel, &routingLabel, &fxBlockLabel})
    {
        addAndMakeVisible(*caption);
        caption->setJustificationType(juce::Justification::centredTop);
    }

    addAndMakeVisible(panKnob);
    panKnob.setName("Pan");
    panKnob.setTooltip(juce::translate("Positions the Sound in the stereo field."));
    // The cast picks one of the panel's several listener bases; the destructor uses the same cast
    // to remove the same pointer.
    panKnob.addListener(static_cast<widgets::BaseKnob::Listener*>(this));
    panKnob.referToValue(owner.getPreferences()->getSliderMouseWheelValue());

    addAndMakeVisible(fxToggle);
    fxToggle.onClick = [this] {
        const bool wasOn = fxToggle.getToggleState();
        // Sending a notification here would call onClick again from inside itself.
        fxToggle.setToggleState(! wasOn, juce::dontSendNotification);
        // The parameter is inverted: switching off writes 256, switching on writes 0.
        setValueFromGui(prePostId, wasOn ? 256 : 0);
    };
}

AmpEnvelopePanel::~AmpEnvelopePanel()
{
    panKnob.removeListener(static_cast<widgets::BaseKnob::Listener*>(this));
}

void AmpEnvelopePanel::bindParameters()
{
    // The list is positional and holds one type throughout, so two swapped ids would still
    // compile.
    amp.setIds({kAttack, kHold, kDecay, kSustain, kRelease, kMode, kRestart, kVolume, kDelaySend, kReverbSend});
    panId = kPan;
    prePostId = kPrePost;
    addParameterIds({kAttack, kHold, kDecay, kVolume, kDelaySend, kReverbSend, kPan, kPrePost, kSustain, kRelease,
                     kMode, kRestart});
    // Needs panId, which is why the ids are assigned first.
    takeDefaults();
    updateModeVisibility();
}

void AmpEnvelopePanel::takeDefaults()
{
    // The pan default is stored with an offset of 64 steps: 16384 >> 8 is 64, which resets the
    // knob to 0, the centre. If there is no default, the knob's reset value is left alone.
    amp.applyDefaults(object, true);
    int value = 0;
    if (panId.isValid() && object.getDefaultValue(panId, value))
        panKnob.setDoubleClickReturnValue(true, (value >> 8) - 64, juce::ModifierKeys::altModifier);
}

std::vector<std::pair<widgets::BaseKnob*, juce::Identifier>> AmpEnvelopePanel::ownKnobs()
{
    // Built anew on each call, so it picks up panId as soon as it is bound.
    return {{&panKnob, panId}};
}

void AmpEnvelopePanel::ownValueChanged(const juce::Identifier& id, int value)
{
    // Maps 0 to -64 and 32512 to 63. Nothing is notified, so a value from the model is not written
    // back as an edit.
    if (id == panId)
        panKnob.setValueFromModel((value >> 8) - 64, juce::dontSendNotification);
    else if (id == prePostId)
        fxToggle.setToggleState(value == 0, juce::dontSendNotification);
}

void AmpEnvelopePanel::ownKnobEdited(widgets::BaseKnob& knob, double value)
{
    // Reverses the mapping in ownValueChanged. The cast drops fractions, so 10.7 becomes 74 and is
    // written as 18944.
    if (&knob == &panKnob)
        setValueFromGui(panId, static_cast<int>(value + 64.0) * 256);
}

void AmpEnvelopePanel::resized()
{
    const auto [d, top, m, q, rowTop, e, third] = amp.layout(getWidth(), getHeight(), proportionOfHeight(0.5f));
    const int captionHeight = std::min(q, 20);
    // A knob gets what its row leaves below 20 pixels of caption, up to its own limit: with a
    // limit of 56, q = 60 gives 40 and q = 10 gives 0.
    const auto knobHeight = [q](int most) { return std::max(std::min(q - 20, most), 0); };

    panLabel.setBounds(8, rowTop, e, captionHeight);
    panKnob.setBounds(8, rowTop + captionHeight, e, knobHeight(56));
    amp.volumeLabel.setBounds(8 + e, rowTop, e, captionHeight);
    amp.volumeKnob.setBounds(8 + e, rowTop + captionHeight, e, knobHeight(58));

    const int routingX = 8 + 2 * e;
    // The two captions take their height first and the switch gets the rest: q = 80 gives p = 60,
    // captions of 12 each and a switch of 29. When space runs out the switch shrinks to 0 instead
    // of going negative.
    const int p = std::max(q - 20, 0);
    const int t = std::min(p, 12);
    const int s = std::min(p - t, 12);
    routingLabel.setBounds(routingX, rowTop, third, t);
    fxBlockLabel.setBounds(routingX, rowTop + p - s - 2, third, s);
    fxToggle.setBounds(routingX, rowTop + t + 7, third, std::max(p - t - s - 7, 0));

    // Centres the two send columns within d: d = 200 and e = 60 start them at 48.
    const int boxX = 8 + (d - 2 * e) / 2;
    const int boxTop = AmpEnvelopeControls::sendsBoxTop(top, m - q);
    amp.delaySendLabel.setBounds(boxX, boxTop, e, 20);
    amp.delaySendSlider.setBounds(boxX, boxTop + 20, e, 59);
    amp.reverbSendLabel.setBounds(boxX + e, boxTop, e, 16);
    amp.reverbSendSlider.setBounds(boxX + e + (e - 56) / 2, boxTop + 19, 56, 60);
}
} // namespace linqora::pembrak
