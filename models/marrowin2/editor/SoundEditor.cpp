/*
 * Builds the sound editor page by filling the second-generation editor's Sources with this model's
 * settings, kit and page factories, each factory capturing the processor by reference, so the
 * processor must outlive the editor.
 */
#include "models/marrowin2/editor/SoundEditor.h"

#include "models/marrowin2/editor/MixerPages.h"
#include "models/marrowin2/editor/TrackTab.h"
#include "models/marrowin2/model/Marrowin2AudioProcessor.h"

#include "models/quillon2/editor/panels/PageSources.h"

namespace linqora::marrowin2
{
std::unique_ptr<quillon2::SoundEditor> makeSoundEditor(Marrowin2AudioProcessor& processor)
{
    // The values are matched to the fields by position. The last lambda casts without a check, so
    // it may only be handed pages made by the track factory above.
    quillon2::SoundEditor::Sources sources{
        processor,
        processor.getSettings(),
        processor.getKit(),
        quillon2::trigLevelOf(processor),
        quillon2::kitTabFactory(processor, processor.getMarrowin2Interface()),
        [&processor](int track) -> std::unique_ptr<juce::Component> {
            return std::make_unique<TrackTab>(processor, processor.getKit().getSound(track));
        },
        [&processor]() -> std::unique_ptr<juce::Component> { return std::make_unique<SendFx>(processor); },
        [&processor]() -> std::unique_ptr<juce::Component> { return makeMixerTab(processor); },
        {},
        kSoundEditorHoldingTab,
        [](juce::Component& page) { return &static_cast<TrackTab&>(page).setupSection; }};
    return std::make_unique<quillon2::SoundEditor>(sources);
}
} // namespace linqora::marrowin2
