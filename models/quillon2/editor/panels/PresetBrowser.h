#pragma once

// The editor's preset browser page: the kit's sixteen tracks with their
// presets ("KIT TRACK PRESETS") above the project's preset pool ("PROJECT
// PRESET POOL") on the left, the unit's Orvalt preset library with its bank
// and tag filters ("ORVALT PRESET LIBRARY") on the right; presets move
// between them by drag and drop. The shared browser set up for presets: no
// track filter, the pool table alone in its panel, four rows of four track
// keys. Message thread only.

#include "editor/components/browser/SoundBrowser.h"
#include "editor/core/processor/SynthAudioProcessor.h"

namespace linqora::quillon2
{
// The shared browser's options for presets.
editor_components::SoundBrowserOptions presetBrowserOptions();

class PresetBrowser : public editor_components::SoundBrowser
{
public:
    explicit PresetBrowser(editor_core::SynthAudioProcessor& processor);
};
} // namespace linqora::quillon2
