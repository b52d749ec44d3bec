#pragma once

// A kit and sound editor whose track tabs carry activity dots and which
// follows the unit's active track together with its synth parameter page:
// what the sample-based models' editors share. It paints the family's page
// colour behind a tab set 12 pixels below its top, lights each track tab's
// dot from the model's trig levels on a 33 ms timer, and hands the model
// the unit's track and page once per pair, so that the model decides which
// tab the pair opens.
//
// The model adds its pages (KitSoundEditorBase::addPage), then calls
// attachTrigDots and finishPages. Message thread only.

#include "editor/components/KitSoundEditor.h"
#include "editor/components/TabTrigIndicators.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <utility>

namespace linqora::editor_components
{
class TrigDotsSoundEditor : public KitSoundEditorBase, public juce::Timer
{
public:
    static constexpr int kTopBand = 12;
    static constexpr int kTrigPeriodMs = 33;
    static constexpr int kBackgroundColourId = 0x2000100;

    // Track t's activity, 0 idle to 1 just triggered.
    using TrigLevel = std::function<float(int track)>;

    // How the editor follows the unit: the settings' page value read with
    // the active track, and the tab (the sample assignment page) while which
    // the unit moves nothing.
    struct Following
    {
        juce::Identifier pageId;
        int holdingTab = -1;
    };

    // Options.tracks dots, fed from trigLevel; the timer runs from here on.
    TrigDotsSoundEditor(editor_core::SynthAudioProcessor& processor, editor_core::MachineDataObject& settings,
                        editor_core::MachineDataObject& kit, Options options, TrigLevel trigLevel,
                        Following following);
    // The dots leave their tab buttons before the tab set goes with its
    // pages.
    ~TrigDotsSoundEditor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    // The dots from the trig levels.
    void timerCallback() override;
    // The unit's active track or page: the pair, once, to followUnit.
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    using KitSoundEditorBase::valueChanged;

    widgets::TrackTrig* getTrigIndicator(int track) const { return trigDots.get(track); }
    // How often a dot was repainted for a new level.
    int getTrigRepaints() const noexcept { return trigDots.getRepaints(); }

protected:
    // Track t's dot on tab firstTab + t.
    void attachTrigDots(int firstTab);
    // After the last page: the base's, and the page value watched after the
    // active track (the listener reports in the order it watches).
    void finishPages();

    // The unit's active track and page as the settings hold them now (either
    // one's change is read together with the other). Not called while the
    // holding tab is shown, when either value is missing, or for the pair
    // taken last: a pass that reports both values calls back twice with the
    // same pair, and taking it twice would undo what the first took.
    virtual void followUnit(int track, int page) = 0;

private:
    editor_core::MachineDataObject& settings;
    const Options editorOptions;
    const Following following;
    const TrigLevel trigLevel;
    TabTrigIndicators trigDots;
    std::optional<std::pair<int, int>> decidedOn;
};
} // namespace linqora::editor_components
