#pragma once

// The Marrowin editor's "Kit Editor" page: a tab per track, "TR 1" to
// "TR 4", each a TrackTab of that track's sound with a trigger light on its
// tab button, and "FX/MASTER", the kit-wide effects and mixer. The page
// follows the unit's active edit track while a track tab is shown, tells
// the processor which track the on-screen keyboard plays and which tab is
// shown, and lights the trigger lights from the processor's realtime states
// on a 33 ms timer. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/LevelMeters.h"
#include "editor/widgets/MainTabComponent.h"
#include "editor/widgets/MouseWheelValueChangeEnabler.h"
#include "editor/widgets/MyTabbedComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace linqora::marrowin
{
class MarrowinAudioProcessor;

class SoundEditor : public widgets::MainTabComponent,
                    public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                    public widgets::MouseWheelValueChangeEnabler,
                    public juce::ChangeListener,
                    public juce::Timer
{
public:
    static constexpr int kTracks = 4;
    static constexpr int kFxMasterTab = 4;
    static constexpr int kTimerMs = 33;
    static constexpr int kTabBarDepth = 22;
    static constexpr int kTrigSize = 16;
    static constexpr float kTrigThreshold = 0.01f;
    static constexpr juce::uint32 kTabColour = 0xFF202020;

    explicit SoundEditor(MarrowinAudioProcessor& processor);
    ~SoundEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void timerCallback() override;
    void setMouseWheelChangesValue(bool enabled) override;

    widgets::MyTabbedComponent& getTabs() noexcept { return *tabs; }
    widgets::TrackTrig& getTrackTrig(int track) { return *trackTrigs[static_cast<size_t>(track)]; }

private:
    MarrowinAudioProcessor& processor;
    std::unique_ptr<widgets::MyTabbedComponent> tabs;
    std::array<std::unique_ptr<widgets::TrackTrig>, kTracks> trackTrigs;
};
} // namespace linqora::marrowin
