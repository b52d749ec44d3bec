#include "models/brennic/editor/tabs/KitSoundEditor.h"

#include "editor/components/EditedTab.h"
#include "editor/components/TabColour.h"
#include "models/brennic/editor/panels/CvTab.h"
#include "models/brennic/editor/tabs/FxTab.h"
#include "models/brennic/editor/tabs/KitTab.h"
#include "models/brennic/editor/tabs/TheTrackTab.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/SettingsDataObject.h"
#include "models/brennic/model/SoundDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::brennic
{
namespace
{
constexpr int kTabColourId = 0x2000100;
constexpr int kLastEditTrack = 5;
} // namespace

KitSoundEditor::SoundNameHandler::SoundNameHandler(BrennicAudioProcessor& processor, Brennic::Sound& sound,
                                                   int trackNumber, widgets::MyTabbedComponent* tabSet)
    : NameListener(processor, &sound, {Sound_Name}), track(trackNumber), tabs(tabSet)
{
}

void KitSoundEditor::SoundNameHandler::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id,
                                                    juce::String value)
{
    if (id == Sound_Name && tabs != nullptr)
        tabs->setTabName(track, "Track " + juce::String(track) + " - " + value.toUpperCase());
}

KitSoundEditor::KitSoundEditor(BrennicAudioProcessor& owner)
    : EditTrackListener(owner, &owner.getSettings(), {}), NameListener(owner, &owner.getKit(), {}), processor(owner)
{
    blockWheel = false;
    tabs = std::make_unique<widgets::MyTabbedComponent>(widgets::MyTabbedButtonBar::TabsAtTop);
    addAndMakeVisible(*tabs);

    // The family look names the pages' colour; under any other the editor's
    // own lookup stands in, where anything names it.
    const bool named = isColourSpecified(kTabColourId) || getLookAndFeel().isColourSpecified(kTabColourId);
    const auto colour = editor_components::familyTabColour(getLookAndFeel())
                            .value_or(named ? findColour(kTabColourId, true) : juce::Colour());
    auto& kit = processor.getKit();
    tabs->addTab("Kit", colour, new KitTab(processor));
    for (int track = 0; track < kSynthTracks; ++track)
        tabs->addTab("TR " + juce::String(track + 1), colour, new TheTrackTab(processor, track));
    tabs->addTab("FX", colour, new FxTab(processor));
    tabs->addTab("CV", colour, new CvTab(processor));
    tabs->setTabBarDepth(kTabBarDepth);
    tabs->getTabbedButtonBar().addChangeListener(this);

    juce::String name;
    if (kit.getStringValue(Kit_Name, name))
        tabs->setTabName(kKitPage, "Kit - " + name.toUpperCase());
    for (int track = 1; track <= kSynthTracks; ++track)
        if (kit.getSound(track - 1).getStringValue(Sound_Name, name))
            tabs->setTabName(track, "TR " + juce::String(track) + " - " + name.toUpperCase());
    for (int track = 1; track <= kSynthTracks; ++track)
        soundNameHandlers[static_cast<size_t>(track - 1)] =
            std::make_unique<SoundNameHandler>(processor, kit.getSound(track - 1), track, tabs.get());

    EditTrackListener::addParameterIds({Settings_ActiveEditTrack});
    NameListener::addParameterIds({Kit_Name});
    setOpaque(true);
}

KitSoundEditor::~KitSoundEditor()
{
    tabs->getTabbedButtonBar().removeChangeListener(this);
    // The tab set with its pages first, then the name handlers.
    tabs.reset();
    for (auto& handler : soundNameHandlers)
        handler.reset();
}

void KitSoundEditor::paint(juce::Graphics& g) { g.fillAll(juce::Colour(0xff1e1e1eu)); }

void KitSoundEditor::resized()
{
    tabs->setBounds(0, kTopBand, getWidth() + 1, std::max(0, getHeight() - kTopBand - kBottomBand));
}

void KitSoundEditor::lookAndFeelChanged()
{
    if (tabs != nullptr)
        editor_components::reapplyTabColour(*tabs, getLookAndFeel());
}

void KitSoundEditor::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id != Settings_ActiveEditTrack || value < 0 || value > kLastEditTrack)
        return;
    tabs->getTabbedButtonBar().setCurrentTabIndex(value + 1);
}

void KitSoundEditor::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, juce::String value)
{
    if (id == Kit_Name)
        tabs->setTabName(kKitPage, "Kit - " + value.toUpperCase());
}

void KitSoundEditor::setMouseWheelChangesValue(bool enabled) { blockWheel = enabled; }

void KitSoundEditor::changeListenerCallback(juce::ChangeBroadcaster*)
{
    editor_components::announceEditedPage(processor, tabs->getTabbedButtonBar().getCurrentTabIndex(), kSynthTracks);
    resized();
    repaint();
}
} // namespace linqora::brennic
