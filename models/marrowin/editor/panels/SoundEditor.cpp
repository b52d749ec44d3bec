/*
 * Builds one tab per track plus a kit-wide tab and keeps them in step with the processor. A
 * changed edit track in the settings selects the matching tab, while a tab change reaches
 * changeListenerCallback through the tab bar and is published as the keyboard track and the editor
 * tab. Separately, a timer polls the trigger levels and repaints a light once its level has moved
 * far enough.
 */
#include "models/marrowin/editor/panels/SoundEditor.h"

#include "models/marrowin/editor/panels/KitTab.h"
#include "models/marrowin/editor/panels/TrackTab.h"
#include "models/marrowin/model/MarrowinAudioProcessor.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <cmath>

namespace linqora::marrowin
{
SoundEditor::SoundEditor(MarrowinAudioProcessor& owner)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(owner, &owner.getSettings(), {}),
      processor(owner), tabs(std::make_unique<widgets::MyTabbedComponent>())
{
    addAndMakeVisible(*tabs);
    auto& kit = owner.getKit();
    for (int track = 0; track < kTracks; ++track)
    {
        auto trig = std::make_unique<widgets::TrackTrig>();
        trig->setSize(kTrigSize, kTrigSize);
        // Clicks on the light must fall through to the tab button it sits on, or that spot would
        // not select the tab.
        trig->setInterceptsMouseClicks(false, false);
        trig->setOpaque(true);
        // A track beyond the kit's sounds shares the last one: with two sounds, tracks 2 and 3
        // both edit sound 1.
        auto& sound = kit.getSound(std::clamp(track, 0, std::max(0, kit.getSoundCount() - 1)));
        tabs->addTab("TR " + juce::String(track + 1), juce::Colour(kTabColour), new TrackTab(owner, track, sound));
        if (auto* button = tabs->getTabbedButtonBar().getTabButton(track))
            button->setExtraComponent(trig.get());
        trackTrigs[static_cast<size_t>(track)] = std::move(trig);
    }
    tabs->addTab(juce::translate("FX/MASTER"), juce::Colour(kTabColour), new KitTab(owner));
    tabs->setTabBarDepth(kTabBarDepth);
    tabs->getTabbedButtonBar().addChangeListener(this);
    addParameterIds({Settings_ActiveEditTrack, Settings_ActiveSynthParamPage});
    startTimer(kTimerMs);
    setOpaque(true);
}

SoundEditor::~SoundEditor()
{
    stopTimer();
    tabs->getTabbedButtonBar().removeChangeListener(this);
    // The tab buttons hold the trigger lights: the tabs go first.
    tabs.reset();
}

void SoundEditor::paint(juce::Graphics& g)
{
    g.fillAll(findColour(TrackTab::kBackgroundColourId));
}

void SoundEditor::resized()
{
    tabs->setBounds(getLocalBounds());
}

void SoundEditor::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int)
{
    if (id != Settings_ActiveEditTrack && id != Settings_ActiveSynthParamPage)
        return;
    // While the kit-wide tab is shown, a new edit track must not pull the user away from it.
    if (tabs->getCurrentTabIndex() == kFxMasterTab)
        return;
    // Either id can bring us here, and a page change carries no track number, so the track is read
    // from the settings instead of the value argument.
    int track = -1;
    if (processor.getSettings().getValue(Settings_ActiveEditTrack, track) && track >= 0 && track < kTracks)
        tabs->setCurrentTabIndex(track);
}

void SoundEditor::changeListenerCallback(juce::ChangeBroadcaster*)
{
    const int tab = tabs->getCurrentTabIndex();
    processor.keyboardTrack = tab >= 0 && tab < kTracks ? tab : -1;
    processor.getEditorBroadcaster().sendChangeMessage({});
    processor.editorTab = tab;
    processor.getEditorBroadcaster().sendChangeMessage({});
}

void SoundEditor::timerCallback()
{
    auto& states = processor.getRealtimeStates();
    for (int track = 0; track < kTracks; ++track)
    {
        auto& trig = *trackTrigs[static_cast<size_t>(track)];
        const float level = states.triggerLevel[static_cast<size_t>(track)].load();
        // The comparison is with the level last drawn, so slow drift still adds up: from 0.500, a
        // poll of 0.506 is skipped and a following 0.512 repaints.
        if (std::abs(level - trig.triggerLevel) > kTrigThreshold)
        {
            trig.triggerLevel = level;
            trig.repaint();
        }
    }
}

void SoundEditor::setMouseWheelChangesValue(bool enabled)
{
    blockWheel = enabled;
}
} // namespace linqora::marrowin
