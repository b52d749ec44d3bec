/*
 * Drives a tabbed editor from two sources: a timer that passes trig levels to the dots, and the
 * polled track and page values, which reach followUnit as one pair. The page value is watched once
 * finishPages has run.
 */
#include "editor/components/TrigDotsSoundEditor.h"

#include <algorithm>

namespace linqora::editor_components
{
TrigDotsSoundEditor::TrigDotsSoundEditor(editor_core::SynthAudioProcessor& processor,
                                         editor_core::MachineDataObject& settingsObject,
                                         editor_core::MachineDataObject& kit, Options options, TrigLevel level,
                                         Following followed)
    : KitSoundEditorBase(processor, settingsObject, kit, options), settings(settingsObject), editorOptions(options),
      following(std::move(followed)), trigLevel(std::move(level)), trigDots(options.tracks)
{
    startTimer(kTrigPeriodMs);
}

TrigDotsSoundEditor::~TrigDotsSoundEditor()
{
    stopTimer();
    trigDots.detach();
    // This class's members are destroyed before the base, so the tab set is deleted here while
    // they still exist.
    deleteTabs();
}

void TrigDotsSoundEditor::attachTrigDots(int firstTab) { trigDots.attach(getTabs().getTabbedButtonBar(), firstTab); }

void TrigDotsSoundEditor::paint(juce::Graphics& g) { g.fillAll(getLookAndFeel().findColour(kBackgroundColourId)); }

void TrigDotsSoundEditor::resized()
{
    getTabs().setBounds(0, kTopBand, getWidth(), std::max(getHeight() - kTopBand, 0));
}

void TrigDotsSoundEditor::timerCallback()
{
    if (trigLevel)
        trigDots.refresh(trigLevel);
}

void TrigDotsSoundEditor::finishPages()
{
    KitSoundEditorBase::finishPages();
    EditTrackListener::addParameterIds({following.pageId});
}

void TrigDotsSoundEditor::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int)
{
    if (id != editorOptions.editTrackId && id != following.pageId)
        return;
    auto& bar = getTabs().getTabbedButtonBar();
    // Leaving before the pair is recorded lets one skipped on the holding tab be taken when either
    // value is next reported.
    if (bar.getNumTabs() == 0 || bar.getCurrentTabIndex() == following.holdingTab)
        return;
    int track = 0;
    int page = 0;
    if (! settings.getValue(editorOptions.editTrackId, track) || ! settings.getValue(following.pageId, page))
        return;
    if (decidedOn == std::pair{track, page})
        return;
    // Recorded before the call, so a callback from within followUnit with the same pair ends at
    // the test above.
    decidedOn = std::pair{track, page};
    followUnit(track, page);
}
} // namespace linqora::editor_components
