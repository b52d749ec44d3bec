#pragma once

// The Marrowin mixer's vertical strips: one per track (pattern and global
// level, the two mutes, the sound's pan and a stereo meter), one per effect
// return, the external input (one stereo strip or two mono ones) and the
// pattern's master level. Each strip binds once (its owner names the
// identifiers) and follows its data objects through the processor's
// data-update timer; a set bit of the settings' global mode mask shows the
// strip's caption inverted, and the track strip then edits the global level
// in place of the pattern's.
//
// Message thread only, but for the meters: the processor's sample publisher
// feeds them on its own thread through weak references. A track strip's
// meters are subscribed from construction to destruction, the input strip's
// only while strip and meter are visible.

#include "models/marrowin/editor/panels/DataFace.h"

#include "editor/widgets/HasHue.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/LevelMeters.h"
#include "editor/widgets/MixerControls.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace linqora::marrowin
{
class MarrowinAudioProcessor;

// The strips' level fader: 0..127, or the unshifted 0..32512 of a
// high-resolution level shown as a fixed-point number.
class MRVolumeSlider : public juce::Slider, public widgets::HasHue
{
public:
    static constexpr int kBarWidth = 12;
    static constexpr double kMaximum = 127.0;
    static constexpr double kHighResolutionMaximum = 32512.0;

    explicit MRVolumeSlider(bool highResolution);

    void paint(juce::Graphics& g) override;
    juce::String getTextFromValue(double value) override;
    double getValueFromText(const juce::String& text) override;

    const bool highResolution;
};

// What every strip shares: the caption, the shaded background and the
// global-mode colours of the caption.
class MixerStrip : public juce::Component, public widgets::HasHue
{
public:
    static constexpr int kCaptionHeight = 24;
    static constexpr int kTextBoxWidth = 80;
    static constexpr int kTextBoxHeight = 20;
    static constexpr int kSliderTop = 114;
    static constexpr int kSliderBottomGap = 8;
    static constexpr juce::uint32 kShade = 0x54333333;
    static constexpr juce::uint32 kRule = 0x54444F4D;
    static constexpr juce::uint32 kGlobalBackground = 0xFFFAFAFA;
    static constexpr juce::uint32 kGlobalText = 0xFF1E1E1E;
    static constexpr juce::uint32 kText = 0xFFFAFAFA;
    static constexpr int kLabelBackgroundColourId = 0x200111F;
    static constexpr int kLabelTextColourId = 0x200110E;

    void paint(juce::Graphics& g) override;
    bool isGlobalMode() const noexcept { return globalMode; }

    widgets::SmallLabel nameLabel;

protected:
    explicit MixerStrip(const juce::String& name);
    void showGlobalMode(bool global);
    // A level fader's text box and wheel, added visible.
    void addLevelSlider(juce::Slider& slider, const juce::String& tooltip);
    // The height of a fader's bar plus its thumb: the meters' length.
    int meterLength(juce::Slider& slider);

    bool globalMode = false;
};

class MRChannelComponent : public MixerStrip
{
public:
    static constexpr juce::uint32 kGlobalMuteColour = 0xFFDF575E;
    static constexpr juce::uint32 kPatternMuteColour = 0xFFC4B4C4;

    MRChannelComponent(MarrowinAudioProcessor& processor, int trackIndex, int meterGroup, const juce::String& name);
    ~MRChannelComponent() override;

    void setParameterIds(const juce::Identifier& trackLevel, const juce::Identifier& globalMute,
                         const juce::Identifier& patternMute, const juce::Identifier& globalLevel);
    void resized() override;

    MarrowinAudioProcessor& processor;
    DataFace kitFace, settingsFace, soundFace;
    MRVolumeSlider trackLevelSlider{false};
    MRVolumeSlider globalLevelSlider{false};
    widgets::ChannelButton globalMuteButton{"M"};
    widgets::ChannelButton patternMuteButton{"M"};
    widgets::PanSlider panSlider;
    std::shared_ptr<widgets::PlainVerticalLevelMeter> leftMeter, rightMeter;
    juce::Identifier trackLevelId, globalMuteId, panId, patternMuteId, globalLevelId;

private:
    void kitChanged(const juce::Identifier& id, int value);
    void settingsChanged(const juce::Identifier& id, int value);
    void soundChanged(const juce::Identifier& id, int value);
};

class MRFXChannelComponent : public MixerStrip
{
public:
    MRFXChannelComponent(MarrowinAudioProcessor& processor, const juce::String& name, int modeBit);

    void setParameterId(const juce::Identifier& level);
    void resized() override;

    MarrowinAudioProcessor& processor;
    DataFace fxFace, settingsFace;
    MRVolumeSlider levelSlider{false};
    juce::Identifier levelId;
    const int modeBit;
};

class MRInputChannelComponent : public MixerStrip
{
public:
    static constexpr int kFaderWidth = 32;
    static constexpr int kMeterWidth = 12;

    MRInputChannelComponent(MarrowinAudioProcessor& processor, int meterGroup, int firstChannel,
                            const juce::String& name);
    ~MRInputChannelComponent() override;

    void setParameterIds(const juce::Identifier& level, const juce::Identifier& pan,
                         const juce::Identifier& stereoLevel, const juce::Identifier& stereoPan);
    void resized() override;
    void visibilityChanged() override;

    // Subscribes each visible meter (when asked to) and removes the others.
    const std::function<void(bool)> updateMeterSubscriptions;
    MarrowinAudioProcessor& processor;
    DataFace fxFace, settingsFace;
    MRVolumeSlider levelSlider{true};
    widgets::PanSlider panSlider;
    std::shared_ptr<widgets::PlainVerticalLevelMeter> firstMeter, secondMeter;
    juce::Identifier levelId, stereoLevelId, panId, stereoPanId;
    const int meterGroup;
    const int firstChannel;

private:
    void subscribe(bool subscribe);
};

class MRPatternChannelComponent : public MixerStrip
{
public:
    MRPatternChannelComponent(MarrowinAudioProcessor& processor, const juce::String& name);

    void bindMasterLevel();
    void resized() override;

    MarrowinAudioProcessor& processor;
    DataFace fxFace;
    MRVolumeSlider levelSlider{false};
    juce::Identifier levelId;
};
} // namespace linqora::marrowin
