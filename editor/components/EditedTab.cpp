/*
 * Stores the shown track before the first message and the page only between the two.
 */
#include "editor/components/EditedTab.h"

namespace linqora::editor_components
{
void announceEditedPage(editor_core::SynthAudioProcessor& processor, int page, int tracks, int firstTrackPage)
{
    // With firstTrackPage 1 and 8 tracks, page 3 gives track 2, while pages 0 and 9 give -1.
    const int track = page - firstTrackPage;
    auto& broadcaster = processor.getEditorBroadcaster();
    processor.keyboardTrack = track >= 0 && track < tracks ? track : -1;
    broadcaster.sendChangeMessage({});
    processor.editorTab = page;
    broadcaster.sendChangeMessage({});
}
} // namespace linqora::editor_components
