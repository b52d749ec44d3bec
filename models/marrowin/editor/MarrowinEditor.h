#pragma once

// The Marrowin editor: the shared window configured as the Marrowin (its
// accent, name and mark, the sound editor as "Kit Editor", the shared sound
// browser over the four tracks, the unit's capture channels, the keyboard
// alone in the strip) with the header arranged the Marrowin's way. The
// window's height follows the keyboard toggle, which keeps "ShowKeyboard".
//
// Message thread only.

#include "editor/components/window/EditorModel.h"
#include "editor/components/window/MainContentComponent.h"
#include "models/marrowin/model/MarrowinAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace linqora::marrowin
{
struct MarrowinEditorModel
{
    static constexpr juce::uint32 kColour = 0xFFFE7652u;
    static constexpr int kBaseWidth = 1200;
    static constexpr int kBaseHeight = 832;
    static constexpr int kBaseHeightWithKeyboard = 892;
    static constexpr int kContentWidth = 1209;
    static constexpr const char* kName = "Marrowin";
    // The synth editors' one name for their snapshots.
    static constexpr const char* kSnapshotName = "Brennic Linqora Plugin";
    static inline const juce::Identifier kKeyboardProperty{"ShowKeyboard"};

    static editor_window::EditorModel make();
    // The outline of the project's own mark (resources/MarrowinLogo.svg).
    static juce::Path makeLogoMark();
};

// The header, footer, keyboard and pages of the window's content, in
// unscaled units, the kit synths' arrangement (KitSynthLayout.h) in the
// Marrowin's places: logo, unit selector and total recall from the left
// (the zoom box at a fixed place over the logo's strip); section tabs, the
// keyboard toggle, the standalone program's capture button and the sync
// settings from the right; the keyboard above the footer while its toggle
// is on.
void layOutMainContent(editor_window::MainContentComponent& content);

// What the deliverables hand to the processor as its editor factory.
juce::AudioProcessorEditor* createPluginEditor(MarrowinAudioProcessor& processor);
} // namespace linqora::marrowin
