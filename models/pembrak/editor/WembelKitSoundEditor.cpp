/*
 * Keeps a row of tabs in step with the unit. A change of the active edit track arrives in
 * valueChanged and selects a tab; the tab bar's change message then leads to
 * changeListenerCallback, which stores the tab in the processor and notifies the editor's
 * broadcaster. Independently, a timer copies trig levels from the processor into indicators
 * mounted on the tab buttons.
 */
#include "models/pembrak/editor/WembelKitSoundEditor.h"

#include "editor/components/TabColour.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <cmath>

namespace linqora::pembrak
{
WembelKitSoundEditor::WembelKitSoundEditor(WembelAudioProcessor& owner, KitEditorPages::Factory pages)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(
          owner, &owner.getWembelInterface().getSettings(), {}),
      processor(owner)
{
    blockWheel = false;
    tabs = std::make_unique<widgets::MyTabbedComponent>(widgets::MyTabbedButtonBar::TabsAtTop);
    addAndMakeVisible(*tabs);

    // Without a parent yet, this is the default look-and-feel the editor
    // window installed: with any other look the page stays without tabs.
    if (const auto colour = editor_components::familyTabColour(getLookAndFeel()))
        buildTabs(*colour, pages ? pages : KitEditorPages::Factory(&KitEditorPages::makeDefaultPage));

    tabs->setTabBarDepth(kTabBarDepth);
    tabs->getTabbedButtonBar().addChangeListener(this);
    addParameterIds({Settings_ActiveEditTrack});
    startTimer(kTrigPeriodMs);
}

WembelKitSoundEditor::~WembelKitSoundEditor()
{
    // Callbacks are cut off before what they use is taken apart: the timer reads trigIndicators,
    // and the bar's messages read tabs.
    stopTimer();
    tabs->getTabbedButtonBar().removeChangeListener(this);
    // The indicators leave their tab buttons before the buttons go.
    for (int i = 0; i < tabs->getNumTabs(); ++i)
        if (auto* button = tabs->getTabbedButtonBar().getTabButton(i))
            button->setExtraComponent(nullptr);
    trigIndicators.clear();
    tabs.reset();
}

void WembelKitSoundEditor::buildTabs(juce::Colour tabColour, const KitEditorPages::Factory& pages)
{
    auto& bar = tabs->getTabbedButtonBar();
    for (int index = 0; index < KitEditorPages::kTabs; ++index)
    {
        tabs->addTab(juce::translate(KitEditorPages::caption(index)), tabColour, pages(processor, index).release());
        // Tabs after the processing tab get no indicator.
        if (index > KitEditorPages::kProcessingTab)
            continue;
        auto* button = bar.getTabButton(index);
        if (button == nullptr)
            continue;
        auto trig = std::make_unique<widgets::TrackTrig>();
        button->setExtraComponent(trig.get());
        // Appended in tab order, because timerCallback and getTrigIndicator use the vector's index
        // as the track number.
        trigIndicators.push_back(std::move(trig));
    }
}

void WembelKitSoundEditor::paint(juce::Graphics& g) { g.fillAll(juce::Colour(0xFF1E1E1Eu)); }

void WembelKitSoundEditor::resized()
{
    // The height is held at zero for a page shorter than the band: 10 high would otherwise give 10
    // - 16 = -6.
    tabs->setBounds(0, kTopBand, getWidth(), std::max(getHeight() - kTopBand, 0));
}

void WembelKitSoundEditor::lookAndFeelChanged()
{
    // The tabs are null until the constructor makes them and again once the destructor has reset
    // them.
    if (tabs != nullptr)
        editor_components::reapplyTabColour(*tabs, getLookAndFeel());
}

void WembelKitSoundEditor::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // A value outside 0 to the processing tab leaves the current tab where it is.
    if (id != Settings_ActiveEditTrack || value < 0 || value > KitEditorPages::kProcessingTab)
        return;
    tabs->getTabbedButtonBar().setCurrentTabIndex(value);
}

void WembelKitSoundEditor::setMouseWheelChangesValue(bool enabled) { blockWheel = enabled; }

void WembelKitSoundEditor::changeListenerCallback(juce::ChangeBroadcaster*)
{
    const int index = tabs->getTabbedButtonBar().getCurrentTabIndex();
    // Tabs beyond the tracks, and an index of -1 for no tab, all become -1 here.
    processor.keyboardTrack = index >= 0 && index < WembelAudioProcessor::kTracks ? index : -1;
    processor.getEditorBroadcaster().sendChangeMessage({});
    // Keeps the index as it is, so tabs that share keyboardTrack -1 can still be told apart.
    processor.editorTab = index;
    processor.getEditorBroadcaster().sendChangeMessage({});
}

void WembelKitSoundEditor::timerCallback()
{
    auto& levels = processor.getRealtimeStates().trigActivity;
    for (size_t i = 0; i < trigIndicators.size() && i < levels.size(); ++i)
    {
        // Loaded once, so the level compared is also the level stored.
        const float level = levels[i].load();
        auto& trig = *trigIndicators[i];
        // Compares with the level last drawn, not the one last read, so a slow drift still shows:
        // after drawing 0.500, 0.506 is skipped but 0.512 is drawn.
        if (std::abs(level - trig.triggerLevel) <= kTrigThreshold)
            continue;
        trig.triggerLevel = level;
        trig.repaint();
        ++trigRepaints;
    }
}
} // namespace linqora::pembrak
