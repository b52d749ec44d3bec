#pragma once

// The "Kit Editor" page: fourteen tabs (twelve tracks, the analog FX block,
// the effects) that follow the track being edited on the unit. The current
// tab tells the processor which track the on-screen keyboard plays; each
// track's tab lights while the unit plays that track.
//
// Message thread only: the settings listener is polled by the processor's
// update timer, the tab bar's change messages and the trig timer call back
// there.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/LevelMeters.h"
#include "editor/widgets/MainTabComponent.h"
#include "editor/widgets/MouseWheelValueChangeEnabler.h"
#include "editor/widgets/MyTabbedComponent.h"
#include "models/pembrak/editor/KitEditorPages.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace linqora::pembrak
{
class WembelKitSoundEditor : public widgets::MainTabComponent,
                             public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                             public widgets::MouseWheelValueChangeEnabler,
                             public juce::ChangeListener,
                             public juce::Timer
{
public:
    static constexpr int kTabBarDepth = 22;
    static constexpr int kTopBand = 16;
    static constexpr int kTrigPeriodMs = 33;
    static constexpr float kTrigThreshold = 0.01f;

    explicit WembelKitSoundEditor(WembelAudioProcessor& processor, KitEditorPages::Factory pages = {});
    ~WembelKitSoundEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void lookAndFeelChanged() override;

    // Settings listener: the unit's active edit track selects its tab.
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    // The wheel preference: true blocks wheel events on the page.
    void setMouseWheelChangesValue(bool enabled) override;
    // The tab bar's new current tab.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    // Lights the trig indicators from the processor's levels.
    void timerCallback() override;

    widgets::MyTabbedComponent& getTabs() { return *tabs; }
    widgets::TrackTrig* getTrigIndicator(int track) const
    {
        return track >= 0 && track < static_cast<int>(trigIndicators.size()) ? trigIndicators[static_cast<size_t>(track)].get()
                                                                             : nullptr;
    }
    // How often an indicator was repainted for a new level (for tests and the benchmark).
    int getTrigRepaints() const noexcept { return trigRepaints; }

private:
    void buildTabs(juce::Colour tabColour, const KitEditorPages::Factory& pages);

    WembelAudioProcessor& processor;
    std::vector<std::unique_ptr<widgets::TrackTrig>> trigIndicators;
    std::unique_ptr<widgets::MyTabbedComponent> tabs;
    int trigRepaints = 0;
};
} // namespace linqora::pembrak
