#pragma once

// The Quillon II's "Kit Editor" page: twenty tabs, "KIT" (the unit's kit
// library), "TRK 1".."TRK 16" (the sixteen tracks' sounds), "SEND FX",
// "MIXER" and "ASSIGN SAMPLES". It follows the unit: the unit's send effect
// page (7) opens "SEND FX", its mixer page (8) "MIXER", any other page the
// active track's tab; a tab the user picked stays while the unit keeps its
// track; nothing moves while the user assigns samples. The tab the user
// turns to sets the processor's keyboard track (tabs 1..16 are tracks
// 0..15, -1 otherwise) and editor tab. Each track's tab carries a dot that
// flashes with the track's trigs.
//
// The pages come from the factories in Sources, so the editor takes no
// processor of its own type and the related models build theirs over their
// own processor (PageSources.h fills them from a Quillon II processor). A
// model without sample assignment leaves its factory empty and has no such
// tab; one whose track pages carry a setup tab set names it, and the sets
// of all sixteen pages then show the same setup page.
//
// Message thread only: the settings listener is polled by the processor's
// update timer, the tab bar's change messages and the dots' timer call back
// there.

#include "editor/components/TrigDotsSoundEditor.h"
#include "editor/widgets/StaticPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace linqora::quillon2
{
class SoundEditor : public editor_components::TrigDotsSoundEditor
{
public:
    using PageFactory = std::function<std::unique_ptr<juce::Component>()>;

    static constexpr int kTracks = 16;
    static constexpr int kKitTab = 0;
    static constexpr int kFirstTrackTab = 1;
    static constexpr int kSendFxTab = 17;
    static constexpr int kMixerTab = 18;
    static constexpr int kSampleAssignTab = 19;
    static constexpr int kTabs = 20;
    static constexpr int kInitialTabBarDepth = 30;
    // The unit's synth parameter pages of the send effects and the mixer.
    static constexpr int kSendFxPage = 7;
    static constexpr int kMixerPage = 8;

    struct Sources
    {
        editor_core::SynthAudioProcessor& processor;
        editor_core::MachineDataObject& settings;
        editor_core::MachineDataObject& kit;
        // Track t's activity, 0 idle to 1 just triggered.
        std::function<float(int track)> trigLevel;
        PageFactory makeKitTab;
        std::function<std::unique_ptr<juce::Component>(int track)> makeTrackTab;
        PageFactory makeSendFx;
        PageFactory makeMixerTab;
        // Empty: no "ASSIGN SAMPLES" tab.
        PageFactory makeSampleSelection;
        // The tab while which the unit switches no tab.
        int holdingTab = kSampleAssignTab;
        // A track page's setup tab set, kept on the other pages' setup page;
        // empty or null: nothing kept in step.
        std::function<vostrel::StaticTabSet*(juce::Component& trackPage)> setupTabsOf;
    };

    // The processor and the data objects outlive the editor.
    explicit SoundEditor(const Sources& sources);
    ~SoundEditor() override;

    // The tab last selected because of the unit, and the unit's page seen
    // with it; -1 before the first.
    int getLastTab() const noexcept { return lastTab; }
    int getLastPage() const noexcept { return lastPage; }

private:
    // The unit's active edit track and synth parameter page: see the
    // header comment.
    void followUnit(int track, int page) override;
    // The kit's tab keeps its "KIT": the kit's name is edited on the page.
    juce::String kitCaption(const juce::String& name) const override;

    void buildTabs(const Sources& sources);
    void select(int tab);

    int lastTab = -1;
    int lastPage = -1;
    vostrel::StaticTabSetTracker setupTracker;
};
} // namespace linqora::quillon2
