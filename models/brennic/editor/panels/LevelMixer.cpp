/*
 * Builds the mixer's channel strips and connects each one to three data objects at once: the kit
 * for level, the settings for mute and one sound for pan. A Face per object forwards its reports
 * to the strip, which compares the identifier with its own and moves the control without
 * notification. User moves go out through the same faces. MixerPanel creates the strips, then
 * gives them their identifiers through setParameterIds, the step that starts the watching, and
 * lays them out in fixed-width slots.
 */
#include "models/brennic/editor/panels/LevelMixer.h"

#include "models/brennic/editor/panels/ControlFactories.h"
#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/SettingsDataObject.h"
#include "models/brennic/model/SoundDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <array>

namespace linqora::brennic
{
namespace
{
constexpr juce::uint32 kStripLines = 0xff787878;
constexpr int kShift = 8;
constexpr int kBipolarOffset = 64;
// The volume slider starts this far below the gap over it and ends twice as
// far above the strip's bottom.
constexpr int kSliderDrop = 4;
constexpr int kMeterOffset = 10;

// What is left of rest, up to wanted, taken from it.
int take(int& rest, int wanted)
{
    // Never returns more than is left: with 20 left and 24 wanted it gives 20 and leaves 0, so the
    // parts placed later shrink to nothing instead of overlapping.
    const int taken = std::clamp(rest, 0, wanted);
    rest -= taken;
    return taken;
}

// The slider bindings take a callback for extra work on an edit; the strips have none to do beyond
// the write itself.
void nothingMore(double) {}
} // namespace

// Starts with an empty identifier list, so the face watches nothing until setParameterIds adds to
// it.
FourChannelComponent::Face::Face(BrennicAudioProcessor& processor, editor_core::MachineDataObject* object,
                                 Report whenReported)
    : Listener(processor, object, {}), report(std::move(whenReported))
{
}

void FourChannelComponent::Face::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    report(id, value);
}

// The track number is clamped only for choosing the sound, which must exist even for the FX strip;
// the name is looked up with the number as given.
FourChannelComponent::FourChannelComponent(BrennicAudioProcessor& owner, int track, std::optional<int> meterChannel)
    : kitFace(owner, &owner.getKit(), [this](const juce::Identifier& id, int v) { kitValue(id, v); }),
      settingsFace(owner, &owner.getSettings(), [this](const juce::Identifier& id, int v) { settingsValue(id, v); }),
      soundFace(owner, &owner.getKit().getSound(std::clamp(track, 0, BrennicAudioProcessor::kTracks - 1)),
                [this](const juce::Identifier& id, int v) { soundValue(id, v); }),
      nameLabel(Brennic::getTrackName(track)), processor(owner)
{
    nameLabel.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(nameLabel);

    volumeSlider.setTooltip(juce::translate("Change the volume of the track."));
    // The identifier member is still null here; setParameterIds fills it later.
    setOnValueChanged(volumeSlider, &kitFace, levelId, nothingMore);
    addAndMakeVisible(volumeSlider);

    muteButton.onColour = juce::Colour(0xffdf575e);
    muteButton.setOpaque(true);
    muteButton.setClickingTogglesState(true);
    muteButton.setTooltip(juce::translate("Toggle to mute this track."));
    // With clicking set to toggle, the state has already flipped when onClick runs, so it is the
    // new state that gets written. The identifier is read at click time, not when the handler is
    // set.
    muteButton.onClick = [this] { settingsFace.setValueFromGui(muteId, muteButton.getToggleState() ? kMuted : 0); };
    addAndMakeVisible(muteButton);

    setOnValueChangedBipolar(panSlider, &soundFace, panId, nothingMore);
    addAndMakeVisible(panSlider);

    if (meterChannel)
    {
        // Shared ownership is needed because the publisher is handed a weak pointer: the strip
        // keeps the meter alive, and the subscription alone does not.
        meter = std::make_shared<widgets::PlainVerticalLevelMeter>();
        processor.getSamplePublisher().addListener(editor_core::SamplePublisher::kOutputGroup, *meterChannel, 0,
                                                   std::weak_ptr<editor_core::SampleSubscriberIfc>(meter));
        addAndMakeVisible(*meter);
    }
}

FourChannelComponent::~FourChannelComponent()
{
    // The subscription ends before the meter goes.
    if (meter)
        processor.getSamplePublisher().removeListener(std::weak_ptr<editor_core::SampleSubscriberIfc>(meter));
}

void FourChannelComponent::setParameterIds(const juce::Identifier& level, const juce::Identifier& mute,
                                           const juce::Identifier& pan)
{
    // The members are stored before anything is watched, because the report handlers compare
    // against them and would drop a value that came in earlier.
    levelId = level;
    muteId = mute;
    panId = pan;
    if (! levelId.isNull())
        kitFace.addParameterIds({levelId});
    if (! muteId.isNull())
        settingsFace.addParameterIds({muteId});
    if (! panId.isNull())
        soundFace.addParameterIds({panId});
}

void FourChannelComponent::kitValue(const juce::Identifier& id, int value)
{
    // The null test keeps an unbound control from matching a null identifier. A word of 25600 puts
    // the slider at 100, since 25600 >> 8 = 100.
    if (! id.isNull() && id == levelId)
        volumeSlider.setValue(value >> kShift, juce::dontSendNotification);
}

void FourChannelComponent::settingsValue(const juce::Identifier& id, int value)
{
    // Half a step is still off.
    if (! id.isNull() && id == muteId)
        muteButton.setToggleState(value > kMuteThreshold, juce::dontSendNotification);
}

void FourChannelComponent::soundValue(const juce::Identifier& id, int value)
{
    // A word of 16384 is the centre: (16384 >> 8) - 64 = 0.
    if (! id.isNull() && id == panId)
        panSlider.setValue((value >> kShift) - kBipolarOffset, juce::dontSendNotification);
}

void FourChannelComponent::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(kStripLines));
    // The rule below is inset by 4 pixels on both sides, so a strip 58 wide gets one of 50; at a
    // width of 8 or less nothing would remain and it is left out.
    g.drawRect(getLocalBounds(), 1);
    // The rule under the name.
    if (getWidth() - 4 > 4)
        g.fillRect(4, 22, getWidth() - 8, 1);
}

void FourChannelComponent::resized()
{
    const int w = getWidth();
    int rest = getHeight();

    // Parts are taken from the top down, so a low strip loses its volume slider first and keeps
    // its name longest. At a height of 200 the mute row starts at 26, the pan at 56 and the slider
    // at 80.
    const int label = take(rest, kLabelHeight);
    nameLabel.setBounds(0, 0, w, label);
    int y = label + take(rest, 2);

    const int row = take(rest, kMuteRow);
    muteButton.setBounds((w - kMuteSize) / 2, y + (row - kMuteSize) / 2, kMuteSize, kMuteSize);
    y += row + take(rest, 2);

    const int pan = take(rest, kPanHeight);
    panSlider.setBounds(2, y, std::max(0, w - 4), pan);
    // The drop is added twice: once for the gap taken from the rest and once for the slider's own
    // start below it.
    y += pan + take(rest, kSliderDrop) + kSliderDrop;

    // Three drops come off here: one for the slider's lower start, which was not taken from the
    // rest, and two for the space at the bottom. At a height of 200, 124 - 12 = 112, so the slider
    // runs from 80 to 192.
    const int sliderHeight = std::max(0, rest - 3 * kSliderDrop);
    const int x = (w - kSliderWidth) / 2;
    volumeSlider.setBounds(x, y, kSliderWidth, sliderHeight);
    if (meter)
        meter->setBounds(x - kMeterOffset, y, kSliderWidth, sliderHeight);
}

// ---------------------------------------------------------------------------

MixerPanel::MixerPanel(BrennicAudioProcessor& processor)
{
    // The order matches the track index used in the loop below, so an entry's position decides
    // which strip shows it.
    static const std::array<juce::Identifier, kTracks> levels{Kit_TrackLevel1, Kit_TrackLevel2, Kit_TrackLevel3,
                                                              Kit_TrackLevel4};
    for (int track = 0; track < kTracks; ++track)
    {
        // Tracks 0 to 3 listen on publisher channels 1 to 4.
        auto strip = std::make_unique<FourChannelComponent>(processor, track, track + 1);
        addAndMakeVisible(*strip);
        strip->setParameterIds(levels[static_cast<size_t>(track)],
                               Brennic::getTrackMuteIdentifier(static_cast<unsigned>(track)), Sound_AmpPan);
        strip->setComponentID("MixerChannel");
        strip->setName("Track" + juce::String(track));
        strips.push_back(std::move(strip));
    }
    fxStrip = std::make_unique<FourChannelComponent>(processor, kFxTrack, std::nullopt);
    addAndMakeVisible(*fxStrip);
    // The null pan identifier keeps the FX strip from watching the pan of the sound it was built
    // on.
    fxStrip->setParameterIds(Kit_TrackLevelFx, Brennic::getTrackMuteIdentifier(kFxTrack), juce::Identifier());
    fxStrip->setComponentID("MixerChannel");
    fxStrip->setName("Fx");
}

MixerPanel::~MixerPanel() = default;

void MixerPanel::resized()
{
    // The track strips from the left, the FX strip at the right of what
    // they leave; each strip 2 pixels inside its slot.
    int rest = std::max(0, getWidth() - 2 * kMargin);
    // Beyond the margins, 4 pixels go for the 2 above and 2 below each strip, matching the offset
    // in place.
    const int height = std::max(0, getHeight() - 2 * kMargin - 4);
    const auto place = [height](juce::Component& strip, int slotStart, int slot) {
        strip.setBounds(slotStart + 2, kMargin + 2, std::max(0, slot - 4), height);
    };
    int x = kMargin;
    for (auto& strip : strips)
    {
        // A narrow panel squeezes the later slots first, and the FX strip last in line gets what
        // remains; all five fit from a width of 5 * 62 + 16 = 326.
        const int slot = take(rest, kSlotWidth);
        place(*strip, x, slot);
        x += slot;
    }
    const int slot = take(rest, kSlotWidth);
    // The slot has already been taken, so rest is now just the gap between the last track strip
    // and the FX strip. At a width of 400, x is 256 and rest is 74, so the slot starts at 330 and
    // ends at 392, one margin from the edge.
    place(*fxStrip, x + rest, slot);
}
} // namespace linqora::brennic
