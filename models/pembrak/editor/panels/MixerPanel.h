#pragma once

// The kit's mix: one strip per audio track (name, mute, pattern mute, pan,
// level and a meter of the track's audio) and one for the FX track (name,
// level and a stereo meter). A track's level has a pattern value in the kit
// and a global value in the settings; the strip shows the one that the
// mixer's global mode bit chooses, and its slider writes that one. Controls
// run on the message thread; the meters take samples on the sample
// publisher's thread, which holds only weak references to them.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/LevelMeters.h"
#include "editor/widgets/MixerControls.h"
#include "editor/widgets/Panel.h"
#include "models/pembrak/editor/panels/FxPanelSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

class MixerPanel : public vostrel::Panel
{
public:
    class MixerChannelComponent : public juce::Component,
                                  public juce::Slider::Listener,
                                  public juce::Button::Listener,
                                  public editor_core::MachineDataObject::Listener<int, juce::Identifier>
    {
    public:
        static constexpr int kGlobalModeBit = 0;

        MixerChannelComponent(WembelAudioProcessor& processor, int track, int bus);
        ~MixerChannelComponent() override;

        void bindParameters(const juce::Identifier& patternLevel, const juce::Identifier& globalLevel,
                            const juce::Identifier& mute, const juce::Identifier& patternMute);

        // The kit's values; the settings' and the sound's come through their watchers.
        void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
        void settingsValueChanged(const juce::Identifier& id, int value);
        void soundValueChanged(const juce::Identifier& id, int value);
        void sliderValueChanged(juce::Slider* slider) override;
        void buttonClicked(juce::Button* button) override;
        void paint(juce::Graphics& g) override;
        void resized() override;

        bool isInGlobalMode() const noexcept { return globalMode; }

        widgets::SmallLabel trackLabel;
        widgets::VolumeSlider volumeSlider;
        widgets::VolumeSlider globalVolumeSlider;
        std::unique_ptr<widgets::ChannelButton> muteButton;
        std::unique_ptr<widgets::ChannelButton> patternMuteButton;
        widgets::PanSlider panSlider;
        std::shared_ptr<widgets::PlainVerticalLevelMeter> levelMeter;
        juce::Identifier patternLevelId, globalLevelId, muteId, patternMuteId;
        const juce::Identifier panId{"Sound_AmpPan"};
        const juce::Identifier maskId{"Settings_GlobalModeMask"};

    private:
        static void write(editor_core::MachineDataObject* object, const juce::Identifier& id, int value);

        WembelAudioProcessor& processor;
        bool globalMode = false;
        DataWatcher settings;
        DataWatcher sound;
    };

    class FxChannelComponent : public juce::Component,
                               public juce::Slider::Listener,
                               public juce::Button::Listener,
                               public editor_core::MachineDataObject::Listener<int, juce::Identifier>
    {
    public:
        FxChannelComponent(WembelAudioProcessor& processor, int track, int bus);
        ~FxChannelComponent() override;

        void bindParameters(const juce::Identifier& level);
        void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
        void sliderValueChanged(juce::Slider* slider) override;
        void buttonClicked(juce::Button*) override {}
        void paint(juce::Graphics& g) override;
        void resized() override;

        widgets::SmallLabel trackLabel;
        widgets::VolumeSlider volumeSlider;
        std::shared_ptr<widgets::PlainVerticalLevelMeter> leftMeter, rightMeter;
        juce::Identifier levelId;

    private:
        WembelAudioProcessor& processor;
    };

    explicit MixerPanel(WembelAudioProcessor& processor);
    void resized() override;

    std::vector<std::unique_ptr<MixerChannelComponent>> strips;
    std::unique_ptr<FxChannelComponent> fxStrip;
};
} // namespace linqora::pembrak
