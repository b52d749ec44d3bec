#pragma once

// The Torvasse's kit and sound editor: the kit tab, the twelve track tabs and
// the FX tab. The tab the user selects sets the edited track and selected tab
// (the synth processor's keyboard track and editor tab) and announces each on
// its editor broadcaster; the unit's active edit track selects its tab; the
// kit's name shows in the kit tab's text.
//
// Message thread only: both data listeners are polled by the processor's
// update timer, the tab bar's change messages arrive there too.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/MainTabComponent.h"
#include "editor/widgets/MouseWheelValueChangeEnabler.h"
#include "editor/widgets/MyTabbedComponent.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::torvasse
{
using SettingsListener = editor_core::MachineDataObject::Listener<int, juce::Identifier>;
using KitNameListener = editor_core::MachineDataObject::Listener<juce::String, juce::Identifier>;

class TorvasseKitSoundEditor : public widgets::MainTabComponent,
                               public SettingsListener,
                               public KitNameListener,
                               public widgets::MouseWheelValueChangeEnabler,
                               public juce::ChangeListener
{
public:
    static constexpr int kInitialTabBarDepth = 30;
    static constexpr int kTabBarDepth = 22;
    static constexpr int kTopBand = 16;
    static constexpr int kKitTab = 0;
    static constexpr int kFxTab = 13;
    static constexpr int kTabs = 14;

    explicit TorvasseKitSoundEditor(TorvasseAudioProcessor& processor);
    ~TorvasseKitSoundEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void lookAndFeelChanged() override;

    // "Settings_ActiveEditTrack" 0..12 selects that track's tab.
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    // "Kit_Name" shows in the kit tab's text.
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, juce::String value) override;
    // The wheel preference: true keeps wheel events on the page.
    void setMouseWheelChangesValue(bool enabled) override;
    // The tab bar's new current tab, to the processor.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    widgets::MyTabbedComponent& getTabs() { return *tabs; }

private:
    void buildTabs(juce::Colour tabColour);

    TorvasseAudioProcessor& processor;
    std::unique_ptr<widgets::MyTabbedComponent> tabs;
};
} // namespace linqora::torvasse
