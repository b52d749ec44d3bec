#pragma once

// The kit's mixer: one strip per audio track with the track's name, its
// mute (a settings value) and pattern mute (a kit value), the pan of the
// track's sound, a level fader and a meter of the track's audio. A track's
// level has a pattern value in the kit and a global value in the settings;
// while the mixer's bit of the settings' global mode mask is set the strip
// shows and writes the global one (its name drawn dark on light), otherwise
// the pattern one, which the hidden global fader follows. A strip writes
// nothing until it is given its identifiers.
//
// Message thread only; a meter takes its samples on the sample publisher's
// thread, which holds only a weak reference to it, from the strip's
// construction until its destruction.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/LevelMeters.h"
#include "editor/widgets/MixerControls.h"
#include "editor/widgets/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace linqora::quillon
{
class QuillonAudioProcessor;

class MixerPanel : public vostrel::Panel
{
public:
    static constexpr int kStrips = 8;
    static constexpr int kColumn = 48;

    class MixerChannelComponent : public juce::Component,
                                  public juce::Slider::Listener,
                                  public juce::Button::Listener,
                                  public widgets::HasHue
    {
    public:
        // The mixer's bit of the global mode mask.
        static constexpr int kGlobalMixLevels = 1;
        // A mute value above this is on.
        static constexpr int kMuteThreshold = 128;
        static constexpr juce::uint32 kMuteColour = 0xffdf575e;
        static constexpr juce::uint32 kPatternMuteColour = 0xffc4b4c4;
        static constexpr juce::uint32 kShade = 0x54333333;

        // One data object's reports, handed to the strip (the strip hears
        // three objects, and one class cannot be the same listener thrice).
        class Forwarder : public editor_core::MachineDataObject::Listener<int, juce::Identifier>
        {
        public:
            using Report = std::function<void(const juce::Identifier&, int)>;
            Forwarder(QuillonAudioProcessor& processor, editor_core::MachineDataObject* object, Report report);
            void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value) override;

        private:
            const Report report;
        };

        // trackIndex 0..7 (the sound's track, clamped to the kit's sounds);
        // trackNumber the publisher's key of the track's audio.
        MixerChannelComponent(QuillonAudioProcessor& processor, int trackIndex, int trackNumber,
                              const juce::String& name);
        ~MixerChannelComponent() override;

        // The strip adds the sound's pan and the settings' mask itself.
        void setParameterIds(const juce::Identifier& patternLevel, const juce::Identifier& globalLevel,
                             const juce::Identifier& trackMute, const juce::Identifier& patternMute);

        void sliderValueChanged(juce::Slider* slider) override;
        void buttonClicked(juce::Button* button) override;
        void paint(juce::Graphics& g) override;
        void resized() override;

        bool isInGlobalMode() const noexcept { return globalMode; }

        widgets::SmallLabel nameLabel;
        widgets::VolumeSlider patternFader;
        widgets::VolumeSlider globalFader;
        widgets::ChannelButton muteButton{"M"};
        widgets::ChannelButton patternMuteButton{"M"};
        widgets::PanSlider panSlider;
        std::shared_ptr<widgets::PlainVerticalLevelMeter> levelMeter;
        juce::Identifier patternLevelId, globalLevelId, muteId, panId, patternMuteId, maskId;

    private:
        void kitValue(const juce::Identifier& id, int value);
        void settingsValue(const juce::Identifier& id, int value);
        void soundValue(const juce::Identifier& id, int value);

        QuillonAudioProcessor& processor;
        bool globalMode = false;
        // Last, so that they leave the update timer before the controls go.
        Forwarder kit;
        Forwarder settings;
        Forwarder sound;
    };

    explicit MixerPanel(QuillonAudioProcessor& processor);
    ~MixerPanel() override;

    void resized() override;

    std::vector<std::unique_ptr<MixerChannelComponent>> strips;
};
} // namespace linqora::quillon
