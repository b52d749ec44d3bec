/*
 * Fills the shared kit and sound editor base with this machine's pages and tells it which settings
 * and kit values to follow. The base decides through buildsPages whether there are pages at all;
 * finishPages runs last in either case. Tab numbers come purely from the order of the addPage
 * calls.
 */
#include "models/torvasse/editor/tabs/TorvasseKitSoundEditor.h"

#include "models/torvasse/editor/kit/KitTab.h"
#include "models/torvasse/editor/tabs/FxTab.h"
#include "models/torvasse/editor/tabs/TrackTab.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/SettingsDataObject.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

namespace linqora::torvasse
{
namespace
{
constexpr int kFxTrack = 12;
} // namespace

TorvasseKitSoundEditor::TorvasseKitSoundEditor(TorvasseAudioProcessor& processor)
    : KitSoundEditorBase(processor, processor.getSettings(), processor.getKit(),
                         {.editTrackId = Settings_ActiveEditTrack, .kitNameId = Kit_Name,
                          .tracks = TorvasseAudioProcessor::kTracks, .lastEditTrack = kFxTrack,
                          .initialTabBarDepth = kInitialTabBarDepth, .outline = 1, .minimumTabScale = 0.7})
{
    if (buildsPages())
        buildTabs(processor);
    finishPages();
}

void TorvasseKitSoundEditor::buildTabs(TorvasseAudioProcessor& processor)
{
    // The kit page must come first and FX last: track n then sits at tab n + 1, and FX at tab 13,
    // which kFxTab relies on.
    auto& kit = processor.getKit();
    addPage("KIT", std::make_unique<KitTab>(processor));
    for (int track = 0; track < TorvasseAudioProcessor::kTracks; ++track)
        addPage(Torvasse::getTrackName(track), std::make_unique<TrackTab>(processor, track, kit.getSound(track)));
    addPage(Torvasse::getTrackName(kFxTrack), std::make_unique<FxTab>(processor));
}

juce::String TorvasseKitSoundEditor::kitCaption(const juce::String& name) const { return "KIT - " + name; }
} // namespace linqora::torvasse
