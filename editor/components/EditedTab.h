#pragma once

// What the models' kit and sound editors tell their processor when the user
// turns to another page: the synth track whose page shows and the page
// itself, each announced on the processor's editor broadcaster (the main
// content's keyboard follows the track). Message thread only.

#include "editor/core/processor/SynthAudioProcessor.h"

namespace linqora::editor_components
{
// page: the tab bar's current index, where pages firstTrackPage ..
// firstTrackPage + tracks - 1 show tracks 0..tracks - 1 (after a kit page by
// default); any other page shows no track (-1). Two empty change messages:
// one after the track, one after the page.
void announceEditedPage(editor_core::SynthAudioProcessor& processor, int page, int tracks, int firstTrackPage = 1);
} // namespace linqora::editor_components
