#pragma once

// The kit tab's level mixer: a strip for each of the four synth tracks and
// one for the FX track. A track strip holds the track's name, its mute (a
// settings value), the pan of the track's sound, the track's level (a kit
// value) and a meter of the track's audio; the FX strip has no meter and its
// pan is bound to nothing. The user's moves are written as the unit's words
// (level x * 256, mute 256 or 0, pan (x + 64) * 256); the unit's values move
// the controls and are not written back. A strip writes nothing until it is
// given its identifiers.
//
// Message thread only; a meter takes its samples on the publisher's thread,
// from its subscription in the strip's constructor to the strip's destructor,
// which ends it before the meter goes.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/LevelMeters.h"
#include "editor/widgets/MixerControls.h"
#include "editor/widgets/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace linqora::brennic
{
class BrennicAudioProcessor;

class FourChannelComponent : public juce::Component
{
public:
    static constexpr int kLabelHeight = 24;
    static constexpr int kMuteRow = 28;
    static constexpr int kMuteSize = 22;
    static constexpr int kPanHeight = 16;
    static constexpr int kSliderWidth = 12;
    // A mute value above this is on.
    static constexpr int kMuteThreshold = 128;
    static constexpr int kMuted = 256;

    // One data object's reports, handed to the strip.
    class Face : public editor_core::MachineDataObject::Listener<int>
    {
    public:
        using Report = std::function<void(const juce::Identifier&, int)>;
        Face(BrennicAudioProcessor& processor, editor_core::MachineDataObject* object, Report report);
        void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value) override;

    private:
        const Report report;
    };

    // track: 0..3 a synth track, 4 the FX track (which sits on the last
    // sound but watches nothing there). meterChannel: the publisher's channel
    // of the track's audio; none for no meter.
    FourChannelComponent(BrennicAudioProcessor& processor, int track, std::optional<int> meterChannel);
    ~FourChannelComponent() override;

    // An empty mute or pan identifier leaves that control unbound.
    void setParameterIds(const juce::Identifier& level, const juce::Identifier& mute, const juce::Identifier& pan);

    void paint(juce::Graphics& g) override;
    void resized() override;

    Face kitFace;
    Face settingsFace;
    Face soundFace;
    widgets::SmallLabel nameLabel;
    widgets::VolumeSlider volumeSlider;
    widgets::ChannelButton muteButton{"M"};
    widgets::PanSlider panSlider;
    std::shared_ptr<widgets::PlainVerticalLevelMeter> meter;
    juce::Identifier levelId, muteId, panId;

private:
    void kitValue(const juce::Identifier& id, int value);
    void settingsValue(const juce::Identifier& id, int value);
    void soundValue(const juce::Identifier& id, int value);

    BrennicAudioProcessor& processor;
};

class MixerPanel : public vostrel::Panel
{
public:
    static constexpr int kTracks = 4;
    static constexpr int kFxTrack = 4;
    static constexpr int kSlotWidth = 62;
    static constexpr int kMargin = 8;

    explicit MixerPanel(BrennicAudioProcessor& processor);
    ~MixerPanel() override;

    void resized() override;

    std::vector<std::unique_ptr<FourChannelComponent>> strips;
    std::unique_ptr<FourChannelComponent> fxStrip;
};
} // namespace linqora::brennic
