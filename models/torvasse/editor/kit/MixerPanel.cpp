/*
 * Shows and edits the kit's levels, pans, mutes and solos in a row of strips. A moved control
 * calls setValueFromGui on one of its strip's Forwarders; a report from the unit takes the way
 * back through Forwarder::valueChanged and its callback, which sets the control without notifying.
 * Both directions depend on the ids that bindParameters stores, so the panel binds a strip right
 * after creating it. Numbers travel shifted left by 8. A channel strip also keeps its level meter
 * subscribed to the processor's sample publisher for as long as the strip lives.
 */
#include "models/torvasse/editor/kit/MixerPanel.h"

#include "editor/core/TrackSettingsIdentifiers.h"
#include "models/torvasse/editor/kit/KitLayout.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::torvasse
{
namespace
{
using kit_layout::take;

constexpr juce::uint32 kStripFill = 0xff1e1e1e;
constexpr juce::uint32 kStripOutline = 0xff787878;
constexpr juce::uint32 kSoloOn = 0xffeb9f6a;
constexpr juce::uint32 kSwitchOff = 0xff404040;
constexpr juce::uint32 kSwitchText = 0xfff0f0f0;
constexpr int kLabelHeight = 24;
constexpr int kSwitchRow = 28;
constexpr int kSwitchSize = 22;
constexpr int kSliderWidth = 12;
constexpr int kBottomMargin = 8;

const char* const kVolumeTip = "Change the volume of the track.";

// Fills the whole strip, which both strip types need because they declare themselves opaque.
void paintStrip(const juce::Component& strip, juce::Graphics& g)
{
    g.fillAll(juce::Colour(kStripFill));
    g.setColour(juce::Colour(kStripOutline));
    g.drawRect(strip.getLocalBounds(), 1);
    // The line under the name is inset by 4 on both sides: a strip 46 wide gets a line of 38, and
    // one of 8 or less gets none.
    if (strip.getWidth() - 4 > 4)
        g.fillRect(4, 22, strip.getWidth() - 8, 1);
}


// The value as the unit stores it: shifted left by 8.
int stored(double shown) { return static_cast<int>(shown) << 8; }
} // namespace

MixerPanel::SoloButton::SoloButton() : juce::Button("S")
{
    setButtonText("S");
    // JUCE flips the toggle state before it calls onClick, so the strip's handler already reads
    // the new state.
    setClickingTogglesState(true);
}

void MixerPanel::SoloButton::paintButton(juce::Graphics& g, bool, bool)
{
    g.fillAll(juce::Colour(getToggleState() ? kSoloOn : kSwitchOff));
    g.setColour(juce::Colour(kSwitchText));
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred, false);
}

// The empty id list means that no parameter is watched yet. The strip adds its ids in
// bindParameters, when the widgets its callback touches have been built.
MixerPanel::Forwarder::Forwarder(TorvasseAudioProcessor& processor, editor_core::MachineDataObject* data,
                                 Callback whenChanged)
    : IntListener(processor, data, {}), callback(std::move(whenChanged))
{
}

void MixerPanel::Forwarder::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    callback(id, value);
}

MixerPanel::MixerChannelComponent::MixerChannelComponent(TorvasseAudioProcessor& owner, int track, int bus)
    : kit(owner, &owner.getKit(), [this](const juce::Identifier& id, int v) { kitValue(id, v); }),
      settings(owner, &owner.getSettings(), [this](const juce::Identifier& id, int v) { settingsValue(id, v); }),
      sound(owner, &owner.getKit().getSound(track), [this](const juce::Identifier& id, int v) { soundValue(id, v); }),
      nameLabel(Torvasse::getTrackName(std::clamp(track, 0, Torvasse::Kit::kTracks - 1))), meterBus(bus),
      processor(owner)
{
    nameLabel.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(nameLabel);

    volumeSlider.setTooltip(juce::translate(kVolumeTip));
    // stored() drops the fraction before it shifts: 100.7 becomes 100 and goes out as 25600.
    volumeSlider.onValueChange = [this] { kit.setValueFromGui(levelId, stored(volumeSlider.getValue())); };
    addAndMakeVisible(volumeSlider);

    muteButton.setClickingTogglesState(true);
    muteButton.setTooltip(juce::translate("Toggle to mute this track."));
    // On is 1 shifted left by 8. Mute and solo are written to the settings object, while level and
    // pan belong to the kit and its sound.
    muteButton.onClick = [this] { settings.setValueFromGui(muteId, muteButton.getToggleState() ? 256 : 0); };
    addAndMakeVisible(muteButton);

    soloButton.setTooltip(juce::translate("Toggle to solo this track (overrides mute)."));
    soloButton.onClick = [this] { settings.setValueFromGui(soloId, soloButton.getToggleState() ? 256 : 0); };
    addAndMakeVisible(soloButton);

    panSlider.backgroundColour = juce::Colour(kStripFill);
    // The slider has its centre at 0 and the unit has it at 64, so centre is sent as 64 << 8 =
    // 16384 and -64 as 0.
    panSlider.onValueChange = [this] { sound.setValueFromGui(panId, stored(panSlider.getValue() + 64.0)); };
    addAndMakeVisible(panSlider);

    levelMeter = std::make_shared<widgets::PlainVerticalLevelMeter>();
    // The publisher gets a weak pointer, so the strip remains the owner of the meter.
    processor.getSamplePublisher().addListener(editor_core::SamplePublisher::kOutputGroup, meterBus, 0,
                                               std::weak_ptr<editor_core::SampleSubscriberIfc>(levelMeter));
    addAndMakeVisible(*levelMeter);
    setOpaque(true);
}

MixerPanel::MixerChannelComponent::~MixerChannelComponent()
{
    // Runs while levelMeter still holds the meter; the members are destroyed after this body.
    processor.getSamplePublisher().removeListener(levelMeter);
}

void MixerPanel::MixerChannelComponent::bindParameters(const juce::Identifier& level, const juce::Identifier& mute,
                                                       const juce::Identifier& solo)
{
    // The ids are stored before they are registered, because the callbacks compare against them
    // and would ignore a report that came earlier.
    levelId = level;
    muteId = mute;
    soloId = solo;
    // The same id serves all tracks; the sound object chosen in the constructor tells them apart.
    panId = Sound_AmpPan;
    kit.addParameterIds({levelId});
    settings.addParameterIds({muteId, soloId});
    sound.addParameterIds({panId});
}

void MixerPanel::MixerChannelComponent::kitValue(const juce::Identifier& id, int value)
{
    // 25600 shows as 100. With a notification, onValueChange would send the unit's own value back
    // to it as a user's edit.
    if (id.isValid() && id == levelId)
        volumeSlider.setValue(value >> 8, juce::dontSendNotification);
}

void MixerPanel::MixerChannelComponent::settingsValue(const juce::Identifier& id, int value)
{
    // Half a step (128) is still off.
    if (! id.isValid())
        return;
    if (id == muteId)
        muteButton.setToggleState(value > 128, juce::dontSendNotification);
    else if (id == soloId)
        soloButton.setToggleState(value > 128, juce::dontSendNotification);
}

void MixerPanel::MixerChannelComponent::soundValue(const juce::Identifier& id, int value)
{
    // Reverses the offset of the pan handler: 16384 >> 8 is 64, which shows as 0.
    if (id.isValid() && id == panId)
        panSlider.setValue((value >> 8) - 64, juce::dontSendNotification);
}

void MixerPanel::MixerChannelComponent::paint(juce::Graphics& g) { paintStrip(*this, g); }

void MixerPanel::MixerChannelComponent::resized()
{
    const int w = getWidth();
    // rest is the height not yet handed out and y the top of the next item; the two must advance
    // together.
    int rest = getHeight();
    const int label = take(rest, kLabelHeight);
    nameLabel.setBounds(0, 0, w, label);
    int y = label + take(rest, 2);
    for (juce::Button* button : {static_cast<juce::Button*>(&muteButton), static_cast<juce::Button*>(&soloButton)})
    {
        const int row = take(rest, kSwitchRow);
        // A full row of 28 centres its switch of 22 with 3 above and below. In a shorter row the
        // switch loses height but keeps its width.
        const int size = std::min(kSwitchSize, row);
        button->setBounds((w - kSwitchSize) / 2, y + (row - size) / 2, kSwitchSize, size);
        y += row;
    }
    y += take(rest, 2);
    const int pan = take(rest, 16);
    panSlider.setBounds(2, y, std::max(w - 4, 0), pan);
    y += pan + take(rest, 8);
    const int sliderHeight = std::max(rest - kBottomMargin, 0);
    // In a strip 46 wide the slider starts at 17 and the meter at 7. Both are 12 wide, so they
    // overlap by 2.
    const int x = (w - kSliderWidth) / 2;
    volumeSlider.setBounds(x, y, kSliderWidth, sliderHeight);
    levelMeter->setBounds(x - 10, y, kSliderWidth, sliderHeight);
}

MixerPanel::FxChannelComponent::FxChannelComponent(TorvasseAudioProcessor& owner, int track)
    : kit(owner, &owner.getKit(),
          [this](const juce::Identifier& id, int v) {
              if (id.isValid() && id == levelId)
                  volumeSlider.setValue(v >> 8, juce::dontSendNotification);
          }),
      nameLabel(Torvasse::getTrackName(track))
{
    nameLabel.setJustificationType(juce::Justification::centred);
    addAndMakeVisible(nameLabel);
    volumeSlider.setTooltip(juce::translate(kVolumeTip));
    volumeSlider.onValueChange = [this] { kit.setValueFromGui(levelId, stored(volumeSlider.getValue())); };
    addAndMakeVisible(volumeSlider);
    setOpaque(true);
}

void MixerPanel::FxChannelComponent::bindParameters()
{
    levelId = Kit_TrackLevelFx;
    kit.addParameterIds({levelId});
}

void MixerPanel::FxChannelComponent::paint(juce::Graphics& g) { paintStrip(*this, g); }

void MixerPanel::FxChannelComponent::resized()
{
    // The slider lines up with the channel strips' sliders.
    int rest = getHeight();
    const int label = take(rest, kLabelHeight);
    nameLabel.setBounds(0, 0, getWidth(), label);
    // With enough height this gives 24 + 80 + 4 = 108, the same as the channel strip's 24 + 2 + 28
    // + 28 + 2 + 16 + 8. A change to either layout must be made in the other.
    const int y = label + take(rest, 80) + take(rest, 4);
    volumeSlider.setBounds((getWidth() - kSliderWidth) / 2, y, kSliderWidth, std::max(rest - kBottomMargin, 0));
}

MixerPanel::MixerPanel(TorvasseAudioProcessor& processor)
{
    for (int track = 0; track < Torvasse::Kit::kTracks; ++track)
    {
        // kMeterBuses has 12 entries, so kTracks must not exceed that.
        auto strip = std::make_unique<MixerChannelComponent>(processor, track, kMeterBuses[track]);
        addAndMakeVisible(*strip);
        const auto n = static_cast<unsigned>(track);
        strip->bindParameters(Torvasse::Kit::getTrackLevelIdentifier(track), editor_core::getTrackMuteIdentifier(n),
                              editor_core::getTrackSoloIdentifier(n));
        strips.push_back(std::move(strip));
    }
    // kTracks is one past the last drum track and serves as the FX track's index for its name.
    fxStrip = std::make_unique<FxChannelComponent>(processor, Torvasse::Kit::kTracks);
    addAndMakeVisible(*fxStrip);
    fxStrip->bindParameters();
}

MixerPanel::~MixerPanel() = default;

void MixerPanel::resized()
{
    // The FX strip takes what the channel strips leave, so it is the first to
    // narrow; below that the channel strips narrow from the right.
    auto area = getLocalBounds().reduced(8);
    const int height = std::max(getHeight() - 20, 0);
    const auto place = [height](juce::Component& strip, juce::Rectangle<int> cell) {
        strip.setBounds(cell.getX() + 2, 10, std::max(cell.getWidth() - 4, 0), height);
    };
    // With 12 channel strips and a panel 640 wide, the area is 624: the channels take 600 and the
    // FX cell gets 24, which leaves a strip of 20.
    for (auto& strip : strips)
        place(*strip, area.removeFromLeft(std::min(kStripWidth, area.getWidth())));
    place(*fxStrip, area.removeFromRight(std::min(kStripWidth, area.getWidth())));
}
} // namespace linqora::torvasse
