#include "models/torvasse/editor/tabs/TorvasseKitSoundEditor.h"

#include "editor/components/EditedTab.h"
#include "editor/components/TabColour.h"
#include "models/torvasse/editor/kit/KitTab.h"
#include "models/torvasse/editor/tabs/FxTab.h"
#include "models/torvasse/editor/tabs/TrackTab.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::torvasse
{
namespace
{
constexpr int kFxTrack = 12;

// The kit tab's page.
std::unique_ptr<juce::Component> makeKitPage(TorvasseAudioProcessor& processor)
{
    return std::make_unique<KitTab>(processor);
}
} // namespace

TorvasseKitSoundEditor::TorvasseKitSoundEditor(TorvasseAudioProcessor& owner)
    : SettingsListener(owner, &owner.getSettings(), {}), KitNameListener(owner, &owner.getKit(), {}), processor(owner)
{
    blockWheel = false;
    tabs = std::make_unique<widgets::MyTabbedComponent>(widgets::MyTabbedButtonBar::TabsAtTop);
    tabs->setTabBarDepth(kInitialTabBarDepth);
    tabs->setOutline(1);
    tabs->getTabbedButtonBar().setMinimumTabScaleFactor(0.7);
    addAndMakeVisible(*tabs);

    // Without a parent yet, this is the default look-and-feel the editor
    // window installed: with any other look the page stays without tabs.
    if (const auto colour = editor_components::familyTabColour(getLookAndFeel()))
        buildTabs(*colour);

    tabs->setTabBarDepth(kTabBarDepth);
    tabs->getTabbedButtonBar().addChangeListener(this);
    SettingsListener::addParameterIds({Settings_ActiveEditTrack});
    KitNameListener::addParameterIds({Kit_Name});
}

TorvasseKitSoundEditor::~TorvasseKitSoundEditor()
{
    tabs->getTabbedButtonBar().removeChangeListener(this);
    tabs.reset();
}

void TorvasseKitSoundEditor::buildTabs(juce::Colour tabColour)
{
    auto& kit = processor.getKit();
    tabs->addTab("KIT", tabColour, makeKitPage(processor).release());
    for (int track = 0; track < TorvasseAudioProcessor::kTracks; ++track)
        tabs->addTab(Torvasse::getTrackName(track), tabColour, new TrackTab(processor, track, kit.getSound(track)));
    tabs->addTab(Torvasse::getTrackName(kFxTrack), tabColour, new FxTab(processor));
}

void TorvasseKitSoundEditor::paint(juce::Graphics& g) { g.fillAll(juce::Colour(0xff1e1e1eu)); }

void TorvasseKitSoundEditor::resized()
{
    tabs->setBounds(0, kTopBand, std::max(getWidth() + 1, 0), std::max(getHeight() - kTopBand, 0));
}

void TorvasseKitSoundEditor::lookAndFeelChanged()
{
    if (tabs != nullptr)
        editor_components::reapplyTabColour(*tabs, getLookAndFeel());
}

void TorvasseKitSoundEditor::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    auto& bar = tabs->getTabbedButtonBar();
    if (id != Settings_ActiveEditTrack || value < 0 || value > kFxTrack || bar.getNumTabs() == 0)
        return;
    bar.setCurrentTabIndex(value + 1);
}

void TorvasseKitSoundEditor::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id,
                                          juce::String value)
{
    auto& bar = tabs->getTabbedButtonBar();
    auto* button = bar.getTabButton(kKitTab);
    if (id != Kit_Name || button == nullptr)
        return;
    const auto text = "KIT - " + value;
    if (button->getButtonText() == text)
        return;
    bar.tabs[(size_t)kKitTab]->name = text;
    button->setButtonText(text);
    bar.resized();
}

void TorvasseKitSoundEditor::setMouseWheelChangesValue(bool enabled) { blockWheel = enabled; }

void TorvasseKitSoundEditor::changeListenerCallback(juce::ChangeBroadcaster*)
{
    editor_components::announceEditedPage(processor, tabs->getTabbedButtonBar().getCurrentTabIndex(),
                                          TorvasseAudioProcessor::kTracks);
}
} // namespace linqora::torvasse
