#pragma once

// The mixer's vertical channel strips, one per audio channel the unit
// streams: the title, the "Audio to:" choice of the host output (the plug-in
// state's routing of the channel), a level fader beside a stereo meter of
// the channel, and each kind's own controls. A strip is built without
// parameters; its owner binds them afterwards.
//
// The meters hear the sample publisher's thread through weak references
// only, from the strip's construction until its destruction; everything else
// runs on the message thread.

#include "models/quillon2/editor/adapters/PluginRoutingHelper.h"
#include "models/quillon2/editor/adapters/TextBoxModSlider.h"
#include "models/quillon2/editor/adapters/VostrelComboBox.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/components/header/GuiParameterIfc.h"
#include "editor/core/PluginState.h"
#include "editor/core/SamplePublisher.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/LevelMeters.h"
#include "editor/widgets/MixerControls.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

namespace linqora::quillon2::gui_widgets
{
using editor_components::Adaptable;
using OutputList = std::vector<PluginRoutingHelper::Output>;
using Handle = std::shared_ptr<editor_components::GuiParameterIfc>;

// The publisher's source numbers of the channels the strips show.
inline constexpr int kPatternChannel = 0;
inline constexpr int kDelayChannel = 17;
inline constexpr int kReverbChannel = 18;
inline constexpr int kChorusChannel = 19;
inline constexpr int kExternalInputChannel = 20;

// What the track, effect and pattern strips share: title, output choice,
// level fader and the left and right meters of their channel.
class ChannelStrip : public juce::Component, public widgets::HasHue
{
public:
    static constexpr int kTitleHeight = 12;
    static constexpr int kFaderWidth = 12;
    static constexpr int kMeterBarWidth = 3;
    static constexpr juce::uint32 kShade = 0x54333333;
    // The title label's own background and text colour ids.
    static constexpr int kLabelBackgroundColourId = 0x200111F;
    static constexpr int kLabelTextColourId = 0x200110E;

    ~ChannelStrip() override;

    // The area below the title, 2 px in on every side, as five 16-px rows
    // and a sixth with the rest, 2 px apart.
    static std::array<juce::Rectangle<int>, 6> layoutRows(juce::Rectangle<int> area);
    // The fader centred in the row, the meters to its left, 4 px apart.
    static void layoutLevelRow(juce::Rectangle<int> row, juce::Component& fader,
                               const std::vector<juce::Component*>& meters);

    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::SmallLabel nameLabel;
    widgets::SmallLabel audioToLabel{"Audio to:"};
    VostrelComboBox outputBox;
    PluginRoutingHelper routing;
    Adaptable<widgets::VolumeSlider> volume;
    std::vector<std::shared_ptr<widgets::PlainVerticalLevelMeter>> meters;

protected:
    ChannelStrip(editor_core::SamplePublisher& publisher, editor_core::PluginState& state, int channel,
                 const juce::String& title, OutputList outputs);
    // Adds the common children and the two meters; the kinds call it once
    // their own controls are added, so the meters lie on top.
    void finishConstruction();
    // Rows 3 to 5 and the kind's controls in them.
    virtual void layoutOwnRows(const std::array<juce::Rectangle<int>, 6>&) {}

private:
    editor_core::SamplePublisher& publisher;
    const int channel;
};

// A track: solo, mute, pattern mute and pan above the level.
class QLChannelComponent : public ChannelStrip
{
public:
    static constexpr juce::uint32 kMuteColour = 0xFFDF575E;
    static constexpr juce::uint32 kPatternMuteColour = 0xFFC4B4C4;

    QLChannelComponent(editor_core::SamplePublisher& publisher, editor_core::PluginState& state, int channel,
                       const juce::String& title, OutputList outputs);

    void bindParameters(const Handle& level, const Handle& muted, const Handle& panning, const Handle& patternMuted,
                        const Handle& soloed);

    Adaptable<widgets::ChannelButton> solo{"Solo"};
    Adaptable<widgets::ChannelButton> mute{"M"};
    Adaptable<widgets::ChannelButton> patternMute{"M"};
    Adaptable<widgets::PanSlider> pan;

private:
    void layoutOwnRows(const std::array<juce::Rectangle<int>, 6>& rows) override;
};

// An effect return: its level only.
class QLFXChannelComponent : public ChannelStrip
{
public:
    QLFXChannelComponent(editor_core::SamplePublisher& publisher, editor_core::PluginState& state, int channel,
                         const juce::String& title, OutputList outputs);

    void bindParameter(const Handle& level);
};

// The pattern's master output: level and overdrive. The overdrive keeps its
// own hue whatever the strip is given.
class PatternChannelComponent : public ChannelStrip
{
public:
    static constexpr int kOverdriveHue = 13;
    static constexpr int kOverdriveHeight = 24;

    PatternChannelComponent(editor_core::SamplePublisher& publisher, editor_core::PluginState& state, int channel,
                            const juce::String& title, OutputList outputs);

    void setHue(int newHue) override;

    widgets::SmallLabel overdriveLabel;
    Adaptable<TextBoxModSlider> overdrive;

private:
    void layoutOwnRows(const std::array<juce::Rectangle<int>, 6>& rows) override;
};

// An effect return's strip as the mixer makes the reverb and chorus ones.
std::unique_ptr<QLFXChannelComponent> makeQLFXChannelComponent(editor_core::SamplePublisher& publisher,
                                                               editor_core::PluginState& state, int channel,
                                                               const juce::String& title, OutputList outputs);

// The unit's audio inputs: level, pan and meters in the left half, one meter
// per input channel, and the three effect sends in the right half.
class ExternalInputChannelComponent : public juce::Component, public widgets::HasHue
{
public:
    static constexpr int kTitleHeight = 14;
    static constexpr int kSendHeight = 36;
    static constexpr int kSendLabelHeight = 12;
    static constexpr int kSendGap = 4;

    // `inputChannels`: the side numbers of the input source, one meter each.
    ExternalInputChannelComponent(editor_core::SamplePublisher& publisher, editor_core::PluginState& state,
                                  std::vector<int> inputChannels, const juce::String& title, OutputList outputs);
    ~ExternalInputChannelComponent() override;

    void bindParameters(const Handle& level, const Handle& panning, const Handle& chorus, const Handle& delay,
                        const Handle& reverb);

    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::SmallLabel nameLabel;
    Adaptable<widgets::VolumeSlider> volume;
    Adaptable<widgets::PanSlider> pan;
    std::vector<std::shared_ptr<Adaptable<widgets::PlainVerticalLevelMeter>>> meters;

private:
    editor_core::SamplePublisher& publisher;
    const int channel = kExternalInputChannel;

public:
    VostrelComboBox outputBox;
    widgets::SmallLabel audioToLabel{"Audio to:"};
    PluginRoutingHelper routing;
    Adaptable<TextBoxModSlider> chorusSend;
    Adaptable<TextBoxModSlider> delaySend;
    Adaptable<TextBoxModSlider> reverbSend;
    widgets::SmallLabel chorusLabel;
    widgets::SmallLabel delayLabel;
    widgets::SmallLabel reverbLabel;
    // The title strip and the two halves, filled by paint.
    std::vector<juce::Rectangle<int>> backgroundAreas;
};
} // namespace linqora::quillon2::gui_widgets
