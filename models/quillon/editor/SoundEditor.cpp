#include "models/quillon/editor/SoundEditor.h"

#include "models/quillon/editor/KitTab.h"
#include "models/quillon/editor/SampleSelectionComponent.h"
#include "models/quillon/editor/TrackTab.h"
#include "models/quillon/model/KitDataObject.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/SettingsDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <memory>

namespace linqora::quillon
{
namespace
{
juce::String trackCaption(int track) { return juce::translate("TRK " + juce::String(track + 1)); }

editor_components::KitSoundEditorBase::Options soundEditorOptions()
{
    editor_components::KitSoundEditorBase::Options options;
    options.editTrackId = Settings_ActiveEditTrack;
    options.kitNameId = Kit_Name;
    options.tracks = SoundEditor::kTracks;
    options.lastEditTrack = SoundEditor::kTracks - 1;
    // Tabs 0..7 are tracks 0..7 here, with no kit page before them.
    options.firstTrackPage = 0;
    // The ten tabs under any look: the sound editor is the Quillon's only
    // way to its sounds.
    options.pagesUnderAnyLook = true;
    return options;
}

bool isEffectPage(int page) { return page >= SoundEditor::kFirstEffectPage && page <= SoundEditor::kLastEffectPage; }
} // namespace

SoundEditor::SoundEditor(QuillonAudioProcessor& owner)
    : TrigDotsSoundEditor(owner, owner.getSettings(), owner.getKit(), soundEditorOptions(),
                          [&owner](int track) {
                              const auto& trigs = owner.getRealtimeStates().trigs;
                              return static_cast<size_t>(track) < trigs.size()
                                         ? trigs[static_cast<size_t>(track)].load()
                                         : 0.0f;
                          },
                          {Settings_ActiveSynthParamPage, kSampleAssignTab}),
      processor(owner)
{
    if (buildsPages())
        buildTabs();
    finishPages();
    setOpaque(true);
}

SoundEditor::~SoundEditor() = default;

void SoundEditor::buildTabs()
{
    auto& kit = processor.getKit();
    for (int track = 0; track < kTracks; ++track)
        addPage(trackCaption(track), std::make_unique<TrackTab>(processor, track, kit.getSound(track)));
    attachTrigDots(0);
    addPage(juce::translate("FX/MASTER"), std::make_unique<KitTab>(processor));
    addPage(juce::translate("ASSIGN SAMPLES"), std::make_unique<SampleSelectionComponent>(processor));
}

void SoundEditor::followUnit(int track, int page)
{

    // The unit moved to another track on the effect page it showed: that
    // track's tab, the page still seen.
    if (page == lastPage && track >= 0 && track < kTracks)
    {
        openTab(track);
        return;
    }
    if (isEffectPage(page))
    {
        lastTrack = kKitTab;
        lastPage = page;
        getTabs().getTabbedButtonBar().setCurrentTabIndex(kKitTab);
        return;
    }
    // A MIDI track has no tab; the track already open keeps the page it was
    // opened with, so that leaving an effect page alone does not reopen it.
    if (track < 0 || track >= kTracks || track == lastTrack)
        return;
    lastPage = page;
    openTab(track);
}

void SoundEditor::openTab(int track)
{
    lastTrack = track;
    getTabs().getTabbedButtonBar().setCurrentTabIndex(track);
}

juce::String SoundEditor::kitCaption(const juce::String&) const { return trackCaption(0); }
} // namespace linqora::quillon
