#pragma once

// The kit tab's level mixer: one strip per drum track (name, mute, solo, the
// sound's pan, the kit's level of the track and a meter of the bus that
// carries the track) and a strip for the FX track's level. Every control
// writes its parameter through its listener and shows the unit's value at
// the next tick; mute and solo are two plain switches each, the unit lets
// solo win. A strip writes nothing until it is bound.
//
// Message thread only; the meters take their samples on the publisher's
// thread (they only subscribe and unsubscribe here).

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/LevelMeters.h"
#include "editor/widgets/MixerControls.h"
#include "editor/widgets/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace linqora::torvasse
{
class TorvasseAudioProcessor;

class MixerPanel : public vostrel::Panel
{
public:
    using IntListener = editor_core::MachineDataObject::Listener<int>;

    static constexpr int kStripWidth = 50;
    // The bus of each track's audio: tracks sharing a pair of outputs share it.
    static constexpr int kMeterBuses[12] = {1, 2, 3, 3, 4, 5, 6, 6, 7, 7, 8, 8};

    // The solo switch: its text on orange while on, on dark grey while off.
    class SoloButton : public juce::Button
    {
    public:
        SoloButton();
        void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;
    };

    // A listener that hands each report to its strip.
    class Forwarder : public IntListener
    {
    public:
        using Callback = std::function<void(const juce::Identifier&, int)>;
        Forwarder(TorvasseAudioProcessor& processor, editor_core::MachineDataObject* data, Callback callback);
        void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value) override;

    private:
        const Callback callback;
    };

    class MixerChannelComponent : public juce::Component
    {
    public:
        MixerChannelComponent(TorvasseAudioProcessor& processor, int track, int meterBus);
        ~MixerChannelComponent() override;

        void bindParameters(const juce::Identifier& level, const juce::Identifier& mute, const juce::Identifier& solo);

        void paint(juce::Graphics& g) override;
        void resized() override;

        Forwarder kit;
        Forwarder settings;
        Forwarder sound;
        widgets::SmallLabel nameLabel;
        widgets::VolumeSlider volumeSlider;
        widgets::ChannelButton muteButton{"M"};
        SoloButton soloButton;
        widgets::PanSlider panSlider;
        std::shared_ptr<widgets::PlainVerticalLevelMeter> levelMeter;
        juce::Identifier levelId, muteId, soloId, panId;
        const int meterBus;

    private:
        void kitValue(const juce::Identifier& id, int value);
        void settingsValue(const juce::Identifier& id, int value);
        void soundValue(const juce::Identifier& id, int value);

        TorvasseAudioProcessor& processor;
    };

    class FxChannelComponent : public juce::Component
    {
    public:
        FxChannelComponent(TorvasseAudioProcessor& processor, int track);

        void bindParameters();

        void paint(juce::Graphics& g) override;
        void resized() override;

        Forwarder kit;
        widgets::SmallLabel nameLabel;
        widgets::VolumeSlider volumeSlider;
        juce::Identifier levelId;
    };

    explicit MixerPanel(TorvasseAudioProcessor& processor);
    ~MixerPanel() override;

    void resized() override;

    std::vector<std::unique_ptr<MixerChannelComponent>> strips;
    std::unique_ptr<FxChannelComponent> fxStrip;
};
} // namespace linqora::torvasse
