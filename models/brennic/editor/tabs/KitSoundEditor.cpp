/*
 * Adds the pages in the order that fixes their indices, 0 for the kit, 1 to 4 for the synth
 * tracks, 5 for FX and 6 for CV, then captions them with the names the kit holds at that moment.
 * After that, one listener per sound renames its own page when the name changes. The listeners get
 * a raw pointer to the tab set, so the tab set has to exist before them.
 */
#include "models/brennic/editor/tabs/KitSoundEditor.h"

#include "models/brennic/editor/panels/CvTab.h"
#include "models/brennic/editor/tabs/FxTab.h"
#include "models/brennic/editor/tabs/KitTab.h"
#include "models/brennic/editor/tabs/TheTrackTab.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/SettingsDataObject.h"
#include "models/brennic/model/SoundDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

namespace linqora::brennic
{
namespace
{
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
    // The track is both the page index and the number shown, which works because page 0 is the
    // kit's: track 2 and the name "bass" give "Track 2 - BASS" on page 2.
    if (id == Sound_Name && tabs != nullptr)
        tabs->setTabName(track, "Track " + juce::String(track) + " - " + value.toUpperCase());
}

KitSoundEditor::KitSoundEditor(BrennicAudioProcessor& processor)
    : KitSoundEditorBase(processor, processor.getSettings(), processor.getKit(),
                         {.editTrackId = Settings_ActiveEditTrack, .kitNameId = Kit_Name, .tracks = kSynthTracks,
                          .lastEditTrack = kLastEditTrack, .bottomBand = kBottomBand, .pagesUnderAnyLook = true})
{
    // Pages under any look: the family look names their colour, under any
    // other the editor's own lookup stands in, where anything names it.
    auto& kit = processor.getKit();
    addPage("Kit", std::make_unique<KitTab>(processor));
    for (int track = 0; track < kSynthTracks; ++track)
        addPage("TR " + juce::String(track + 1), std::make_unique<TheTrackTab>(processor, track));
    addPage("FX", std::make_unique<FxTab>(processor));
    addPage("CV", std::make_unique<CvTab>(processor));
    finishPages();

    auto& tabs = getTabs();
    juce::String name;
    if (kit.getStringValue(Kit_Name, name))
        tabs.setTabName(kKitPage, kitCaption(name));
    // Pages count from 1 here and sounds from 0, so page 3 takes the name of getSound(2). When no
    // name can be read, the caption given in addPage stays.
    for (int track = 1; track <= kSynthTracks; ++track)
        if (kit.getSound(track - 1).getStringValue(Sound_Name, name))
            tabs.setTabName(track, "TR " + juce::String(track) + " - " + name.toUpperCase());
    for (int track = 1; track <= kSynthTracks; ++track)
        soundNameHandlers[static_cast<size_t>(track - 1)] =
            std::make_unique<SoundNameHandler>(processor, kit.getSound(track - 1), track, &tabs);
    setOpaque(true);
}

KitSoundEditor::~KitSoundEditor()
{
    // The tab set with its pages first, then the name handlers.
    deleteTabs();
    // Each handler still holds the raw pointer to the deleted tab set, so no name change may reach
    // one between these two steps.
    for (auto& handler : soundNameHandlers)
        handler.reset();
}

juce::String KitSoundEditor::kitCaption(const juce::String& name) const { return "Kit - " + name.toUpperCase(); }

void KitSoundEditor::pageTurned()
{
    // Turning a page leaves the editor's size as it was, so the layout has to be asked for.
    resized();
    repaint();
}
} // namespace linqora::brennic
