#pragma once

// The Torvasse's kit and sound editor: the kit tab, the twelve track tabs and
// the FX tab. The tab the user selects sets the edited track and selected tab
// (the synth processor's keyboard track and editor tab) and announces each on
// its editor broadcaster; the unit's active edit track selects its tab; the
// kit's name shows in the kit tab's text. Under any look but the family's
// there are no tabs.
//
// Message thread only: both data listeners are polled by the processor's
// update timer, the tab bar's change messages arrive there too.

#include "editor/components/KitSoundEditor.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::torvasse
{
class TorvasseKitSoundEditor : public editor_components::KitSoundEditorBase
{
public:
    static constexpr int kInitialTabBarDepth = 30;
    static constexpr int kKitTab = kKitPage;
    static constexpr int kFxTab = 13;
    static constexpr int kTabs = 14;

    explicit TorvasseKitSoundEditor(TorvasseAudioProcessor& processor);

private:
    // "KIT - " and the name as it comes.
    juce::String kitCaption(const juce::String& name) const override;

    void buildTabs(TorvasseAudioProcessor& processor);
};
} // namespace linqora::torvasse
