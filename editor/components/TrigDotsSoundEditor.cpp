#include "editor/components/TrigDotsSoundEditor.h"

#include <algorithm>

namespace linqora::editor_components
{
TrigDotsSoundEditor::TrigDotsSoundEditor(editor_core::SynthAudioProcessor& processor,
                                         editor_core::MachineDataObject& settingsObject,
                                         editor_core::MachineDataObject& kit, Options options, TrigLevel level)
    : KitSoundEditorBase(processor, settingsObject, kit, options), settings(settingsObject),
      trigLevel(std::move(level)), trigDots(options.tracks)
{
    startTimer(kTrigPeriodMs);
}

TrigDotsSoundEditor::~TrigDotsSoundEditor()
{
    stopTimer();
    trigDots.detach();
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

std::optional<std::pair<int, int>> TrigDotsSoundEditor::takeTrackAndPage(const juce::Identifier& trackId,
                                                                           const juce::Identifier& pageId)
{
    int track = 0;
    int page = 0;
    if (! settings.getValue(trackId, track) || ! settings.getValue(pageId, page))
        return std::nullopt;
    if (decidedOn == std::pair{track, page})
        return std::nullopt;
    decidedOn = std::pair{track, page};
    return decidedOn;
}
} // namespace linqora::editor_components
