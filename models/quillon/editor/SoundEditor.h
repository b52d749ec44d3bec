#pragma once

// The Quillon's "Kit Editor" page: ten tabs, "TRK 1".."TRK 8" (the sounds of
// the eight audio tracks), "FX/MASTER" (the kit's effects and mixer) and
// "ASSIGN SAMPLES". It follows the unit: the track the unit edits opens its
// tab, an effect page on the unit opens "FX/MASTER", a MIDI track changes
// nothing, and nothing moves while the user assigns samples. The tab the
// user turns to sets the processor's keyboard track (tabs 0..7 are tracks
// 0..7) and editor tab. Each track's tab carries a dot that flashes with the
// track's trigs.
//
// Message thread only: the settings listener is polled by the processor's
// update timer, the tab bar's change messages and the trig timer call back
// there.

#include "editor/components/TrigDotsSoundEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::quillon
{
class QuillonAudioProcessor;

class SoundEditor : public editor_components::TrigDotsSoundEditor
{
public:
    static constexpr int kTracks = 8;
    static constexpr int kKitTab = 8;
    static constexpr int kSampleAssignTab = 9;
    static constexpr int kTabs = 10;
    // The unit's synth parameter pages that show the effects.
    static constexpr int kFirstEffectPage = 5;
    static constexpr int kLastEffectPage = 7;

    // The processor is not owned and outlives the editor.
    explicit SoundEditor(QuillonAudioProcessor& processor);
    ~SoundEditor() override;

    // The track tab last opened because of the unit (8: "FX/MASTER"), and
    // the unit's page seen with it; -1 before the first.
    int getLastTrack() const noexcept { return lastTrack; }
    int getLastPage() const noexcept { return lastPage; }

private:
    // The unit's active edit track and synth parameter page: see the
    // header comment.
    void followUnit(int track, int page) override;
    // The kit's name shows on no tab: tab 0 keeps its track's text.
    juce::String kitCaption(const juce::String& name) const override;

    void buildTabs();
    void openTab(int index);

    QuillonAudioProcessor& processor;
    int lastTrack = -1;
    int lastPage = -1;
};
} // namespace linqora::quillon
