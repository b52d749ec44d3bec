/*
 * Carries mixer values between the strips' controls and the kit, the settings and the tracks'
 * sounds. A track strip listens to the kit itself and to the other two through its watchers; their
 * changes arrive in the three value-changed methods, while the user's edits leave through
 * sliderValueChanged and buttonClicked. Values hold the shown number above the low byte, so they
 * are shifted right by 8 on the way in and left by 8 on the way out. Controls are updated without
 * notification, so a change from the model isn't written back as an edit. The strips subscribe to
 * nothing until MixerPanel calls bindParameters on them.
 */
#include "models/pembrak/editor/panels/MixerPanel.h"

#include "editor/core/TrackSettingsIdentifiers.h"
#include "models/pembrak/editor/binding/PanelSupport.h"
#include "models/pembrak/model/KitDataObject.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::pembrak
{
namespace
{
constexpr juce::uint32 kStripFill = 0xff1e1e1e;
constexpr juce::uint32 kStripOutline = 0xff787878;

std::unique_ptr<widgets::ChannelButton> makeMuteButton()
{
    auto button = std::make_unique<widgets::ChannelButton>("M");
    button->onColour = juce::Colour(0xffdf575e);
    button->setOpaque(true);
    // The button flips its own state before it reports the click, so buttonClicked reads the new
    // state.
    button->setClickingTogglesState(true);
    return button;
}

// A meter of one channel of a bus, subscribed to the processor's publisher.
std::shared_ptr<widgets::PlainVerticalLevelMeter> makeStripLevelMeter(WembelAudioProcessor& processor, int bus,
                                                                      int channel)
{
    // The publisher gets a weak pointer, so the caller has to keep the returned one or the meter
    // dies at once.
    auto meter = std::make_shared<widgets::PlainVerticalLevelMeter>();
    meter->backgroundColour = juce::Colour(0xff2b2b2b);
    meter->decibelScale = true;
    processor.getSamplePublisher().addListener(editor_core::SamplePublisher::kOutputGroup, bus, channel,
                                               std::weak_ptr<editor_core::SampleSubscriberIfc>(meter));
    return meter;
}

void paintStrip(juce::Component& strip, juce::Graphics& g)
{
    // Both strips are set opaque, which obliges them to cover their whole area; without this fill,
    // stale pixels would show.
    g.fillAll(juce::Colour(kStripFill));
    g.setColour(juce::Colour(kStripOutline));
    g.drawRect(strip.getLocalBounds(), 1);
    // The rule is inset by 4 on both sides, so it needs a strip wider than 8. At 46 wide it is 38
    // long.
    if (strip.getWidth() - 4 > 4)
        g.fillRect(4, 22, strip.getWidth() - 8, 1);
}

Wembel::Kit& kitOf(WembelAudioProcessor& processor)
{
    return processor.getWembelInterface().getKit();
}
} // namespace

// The kit listener starts with an empty id list, since the ids come later through bindParameters.
// Both watchers are declared last in the class, so they are built after the controls that their
// callbacks update and destroyed before them.
MixerPanel::MixerChannelComponent::MixerChannelComponent(WembelAudioProcessor& owner, int track, int bus)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(owner, &kitOf(owner), {}),
      trackLabel(Wembel::getTrackShortName(track)), muteButton(makeMuteButton()), patternMuteButton(makeMuteButton()),
      processor(owner),
      settings(owner, &owner.getWembelInterface().getSettings(),
               [this](const juce::Identifier& id, int value) { settingsValueChanged(id, value); }),
      sound(owner, &kitOf(owner).getSound(track),
            [this](const juce::Identifier& id, int value) { soundValueChanged(id, value); })
{
    trackLabel.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(trackLabel);
    volumeSlider.addListener(this);
    volumeSlider.setTooltip(juce::translate("Change the volume of the track."));
    addAndMakeVisible(volumeSlider);
    globalVolumeSlider.addListener(this);
    globalVolumeSlider.setTooltip(juce::translate("Change the global volume of the track."));
    // Added hidden, which matches globalMode starting as false; settingsValueChanged swaps the two
    // sliders when the mask arrives.
    addChildComponent(globalVolumeSlider);
    muteButton->addListener(this);
    muteButton->setTooltip(juce::translate("Toggle to mute this track."));
    addAndMakeVisible(*muteButton);
    patternMuteButton->addListener(this);
    patternMuteButton->setTooltip(juce::translate("Toggle to pattern mute this track."));
    addAndMakeVisible(*patternMuteButton);
    panSlider.addListener(this);
    panSlider.backgroundColour = juce::Colour(0xff1e1e1e);
    addAndMakeVisible(panSlider);
    levelMeter = makeStripLevelMeter(processor, bus, 0);
    addAndMakeVisible(*levelMeter);
    setOpaque(true);
}

MixerPanel::MixerChannelComponent::~MixerChannelComponent()
{
    // The controls and the publisher are told to let go here, while the members still exist.
    processor.getSamplePublisher().removeListener(levelMeter);
    volumeSlider.removeListener(this);
    globalVolumeSlider.removeListener(this);
    panSlider.removeListener(this);
    muteButton->removeListener(this);
    patternMuteButton->removeListener(this);
}

// Stores the ids before subscribing, so that a value reported during addParameterIds already finds
// its match in the handlers. Level and pattern mute are kit ids; mute, global level and the mode
// mask belong to the settings, and pan to the sound.
void MixerPanel::MixerChannelComponent::bindParameters(const juce::Identifier& patternLevel,
                                                       const juce::Identifier& globalLevel,
                                                       const juce::Identifier& mute,
                                                       const juce::Identifier& patternMute)
{
    patternLevelId = patternLevel;
    globalLevelId = globalLevel;
    muteId = mute;
    patternMuteId = patternMute;
    int d = 0;
    // A double-click or an alt-click returns the slider to the kit's default, for example 25600 >>
    // 8 = 100. Without a default the slider gets no return value.
    if (patternLevel.isValid() && kitOf(processor).getDefaultValue(patternLevel, d))
        volumeSlider.setDoubleClickReturnValue(true, d >> 8, juce::ModifierKeys::altModifier);
    addParameterIds({patternLevel, patternMute});
    settings.addParameterIds({mute, globalLevel, maskId});
    sound.addParameterIds({panId});
}

void MixerPanel::MixerChannelComponent::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id,
                                                     int v)
{
    // Unbound ids are invalid too and would compare equal to an invalid id, so that case is turned
    // away first.
    if (! id.isValid())
        return;
    if (id == patternLevelId)
    {
        // While global mode is off, the hidden global slider is moved along with the pattern
        // level.
        volumeSlider.setValue(v >> 8, juce::dontSendNotification);
        if (! globalMode)
            globalVolumeSlider.setValue(v >> 8, juce::dontSendNotification);
    }
    else if (id == patternMuteId)
    {
        // The buttons write 0 or 256, and the threshold lies halfway: 256 is on, while 0 and 128
        // itself are off.
        patternMuteButton->setToggleState(v > 128, juce::dontSendNotification);
    }
}

void MixerPanel::MixerChannelComponent::settingsValueChanged(const juce::Identifier& id, int v)
{
    if (! id.isValid())
        return;
    if (id == globalLevelId)
    {
        globalVolumeSlider.setValue(v >> 8, juce::dontSendNotification);
    }
    else if (id == muteId)
    {
        muteButton->setToggleState(v > 128, juce::dontSendNotification);
    }
    else if (id == maskId)
    {
        // The mask holds the mode bits of several sections, and the mixer tests just bit 0: a mask
        // of 5 turns global mode on, a mask of 6 turns it off.
        globalMode = (v & (1 << kGlobalModeBit)) != 0;
        // On leaving global mode the global slider falls back to the pattern level. From then on
        // valueChanged keeps it there as that level moves.
        if (! globalMode)
            globalVolumeSlider.setValue(volumeSlider.getValue(), juce::dontSendNotification);
        // Both sliders share the same bounds, so exactly one of them may be visible.
        volumeSlider.setVisible(! globalMode);
        globalVolumeSlider.setVisible(globalMode);
        setColourScheme(globalMode, {&trackLabel});
    }
}

void MixerPanel::MixerChannelComponent::soundValueChanged(const juce::Identifier& id, int v)
{
    // Pan is stored with its centre at 64: 16384 >> 8 = 64 shows as 0, and 0 shows as -64.
    if (id == panId)
        panSlider.setValue((v >> 8) - 64, juce::dontSendNotification);
}

void MixerPanel::MixerChannelComponent::write(editor_core::MachineDataObject* object, const juce::Identifier& id,
                                              int value)
{
    // An edit is dropped if the strip has not been bound yet or the watcher has no object.
    if (id.isValid() && object != nullptr)
        object->setValueFromGui(id, value);
}

void MixerPanel::MixerChannelComponent::sliderValueChanged(juce::Slider* slider)
{
    // The fraction is cut off and the low byte is written as zero. Pan gets its offset back before
    // the shift: -10 becomes 54 << 8 = 13824, which soundValueChanged reads as -10 again.
    const int value = static_cast<int>(slider->getValue());
    if (slider == &volumeSlider)
        write(getDataObject(), patternLevelId, value << 8);
    else if (slider == &globalVolumeSlider)
        write(settings.getDataObject(), globalLevelId, value << 8);
    else if (slider == &panSlider)
        write(sound.getDataObject(), panId, (value + 64) << 8);
}

void MixerPanel::MixerChannelComponent::buttonClicked(juce::Button* button)
{
    // On is written as 256 and off as 0. The plain mute goes to the settings, the pattern mute to
    // the kit.
    const int state = button->getToggleState() ? 1 : 0;
    if (button == muteButton.get())
        write(settings.getDataObject(), muteId, state << 8);
    else if (button == patternMuteButton.get())
        write(getDataObject(), patternMuteId, state << 8);
}

void MixerPanel::MixerChannelComponent::paint(juce::Graphics& g)
{
    paintStrip(*this, g);
}

void MixerPanel::MixerChannelComponent::resized()
{
    const int W = getWidth(), H = getHeight();
    const int l = std::min(H, 24);
    trackLabel.setBounds(0, 0, W, l);
    // The rows are cut from the top down, and rest holds the height still free. In a strip that is
    // too short the later rows shrink to nothing instead of going negative.
    int rest = H - l;
    const int g1 = std::min(rest, 2);
    rest -= g1;
    const int a = std::min(rest, 28);
    rest -= a;
    // The button keeps its 22 pixels and is centred in its row: with a full row of 28 it starts 3
    // below the row's top, at 29.
    muteButton->setBounds((W - 22) / 2, l + g1 + (a - 22) / 2, 22, 22);
    const int b = std::min(rest, 28);
    rest -= b;
    patternMuteButton->setBounds((W - 22) / 2, l + g1 + a + (b - 22) / 2, 22, 22);
    const int g2 = std::min(rest, 2);
    rest -= g2;
    const int y = l + g1 + a + b + g2;
    const int p = std::min(rest, 16);
    rest -= p;
    panSlider.setBounds(2, y, std::max(W - 4, 0), p);
    const int g3 = std::min(rest, 4);
    // With all rows at full height y is 84, so the slider starts at 84 + 16 + 4 + 4 = 108. A strip
    // 300 high leaves it 300 - 108 - 8 = 184.
    const int ys = y + p + g3 + 4;
    const int hs = std::max(H - ys - 8, 0);
    const int xs = (W - 12) / 2;
    volumeSlider.setBounds(xs, ys, 12, hs);
    globalVolumeSlider.setBounds(xs, ys, 12, hs);
    levelMeter->setBounds(xs - 10, ys, 12, hs);
}

// The FX strip has no mute, pan or global level, so it needs no watchers and listens to the kit
// alone. Its two meters take channels 0 and 1 of the same bus.
MixerPanel::FxChannelComponent::FxChannelComponent(WembelAudioProcessor& owner, int track, int bus)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(owner, &kitOf(owner), {}),
      trackLabel(Wembel::getTrackShortName(track)), processor(owner)
{
    trackLabel.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(trackLabel);
    volumeSlider.addListener(this);
    volumeSlider.setTooltip(juce::translate("Change the volume of the track."));
    addAndMakeVisible(volumeSlider);
    leftMeter = makeStripLevelMeter(processor, bus, 0);
    addAndMakeVisible(*leftMeter);
    rightMeter = makeStripLevelMeter(processor, bus, 1);
    addAndMakeVisible(*rightMeter);
    setOpaque(true);
}

MixerPanel::FxChannelComponent::~FxChannelComponent()
{
    processor.getSamplePublisher().removeListener(leftMeter);
    processor.getSamplePublisher().removeListener(rightMeter);
    volumeSlider.removeListener(this);
}

void MixerPanel::FxChannelComponent::bindParameters(const juce::Identifier& level)
{
    levelId = level;
    addParameterIds({level});
}

void MixerPanel::FxChannelComponent::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int v)
{
    // The validity test matters before bindParameters, when levelId is itself invalid and would
    // equal an invalid id.
    if (id.isValid() && id == levelId)
        volumeSlider.setValue(v >> 8, juce::dontSendNotification);
}

void MixerPanel::FxChannelComponent::sliderValueChanged(juce::Slider* slider)
{
    if (slider == &volumeSlider)
        setValueFromGui(levelId, static_cast<int>(volumeSlider.getValue()) << 8);
}

void MixerPanel::FxChannelComponent::paint(juce::Graphics& g)
{
    paintStrip(*this, g);
}

void MixerPanel::FxChannelComponent::resized()
{
    const int W = getWidth(), H = getHeight();
    const int l = std::min(H, 24);
    trackLabel.setBounds(0, 0, W, l);
    // The 80 pixels stand in for the rows that a track strip has between name and slider: 2 + 28 +
    // 28 + 2 + 16 + 4. This puts the slider at 24 + 80 + 4 = 108, level with the others; change
    // one layout and the other must follow.
    const int m = std::min(H - l, 80);
    const int ys = l + m + 4;
    const int hs = std::max(H - l - m - 12, 0);
    const int xs = (W - 12) / 2;
    volumeSlider.setBounds(xs, ys, 12, hs);
    leftMeter->setBounds(xs - 10, ys, 12, hs);
    rightMeter->setBounds(xs + 10, ys, 12, hs);
}

MixerPanel::MixerPanel(WembelAudioProcessor& processor)
{
    // Tracks count from 0 but their meter buses from 1, so track 0 is metered on bus 1 and the FX
    // track, index 12, on bus 13.
    for (int i = 0; i < 12; ++i)
    {
        auto strip = std::make_unique<MixerChannelComponent>(processor, i, i + 1);
        addAndMakeVisible(*strip);
        const auto n = static_cast<unsigned>(i);
        strip->bindParameters(getTrackLevelIdentifier(n), editor_core::getSettingsTrackLevelIdentifier(n),
                              editor_core::getTrackMuteIdentifier(n), editor_core::getTrackPatternMuteIdentifier(n));
        // Moving the pointer leaves the strip at its address, so its listener registrations and
        // its place among the children stay good.
        strips.push_back(std::move(strip));
    }
    fxStrip = std::make_unique<FxChannelComponent>(processor, 12, 13);
    addAndMakeVisible(*fxStrip);
    fxStrip->bindParameters(getTrackLevelIdentifier(12));
}

// Gives the strips columns of 50 from the left and pins the FX strip to the right edge. At a width
// of 716, 700 are usable: the tracks take 600 and the FX strip starts at 608 + 50 + 2 = 660. If
// the panel is too narrow, columns shrink to zero from the right.
void MixerPanel::resized()
{
    const int H = std::max(getHeight() - 20, 0);
    int remaining = std::max(getWidth() - 16, 0);
    int x = 8;
    for (auto& strip : strips)
    {
        const int c = std::min(remaining, 50);
        strip->setBounds(x + 2, 10, std::max(c - 4, 0), H);
        x += c;
        remaining -= c;
    }
    const int c13 = std::min(remaining, 50);
    fxStrip->setBounds(x + (remaining - c13) + 2, 10, std::max(c13 - 4, 0), H);
}
} // namespace linqora::pembrak
