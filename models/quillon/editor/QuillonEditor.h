#pragma once

// The Quillon editor: the shared window configured as the Quillon (its
// colour, name and mark, the sound editor as the first page, the eight-track
// sound browser, the capture channels, one toggle for the pads and the
// keyboard side by side, Alt+Tab left to the host) with the header arranged
// the Quillon's way. The window's height follows the keyboard toggle; the
// stored "ShowKeyboard" is read once, when the window is made.
//
// Message thread only.

#include "editor/components/window/EditorModel.h"
#include "editor/components/window/MainContentComponent.h"
#include "editor/components/window/PluginAudioProcessorEditor.h"
#include "models/quillon/model/QuillonAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace linqora::quillon
{
struct QuillonEditorModel
{
    static constexpr juce::uint32 kColour = 0xFF2D9EB2u;
    static constexpr int kBaseWidth = 1200;
    static constexpr int kBaseHeight = 612;
    static constexpr int kBaseHeightWithStrip = 672;
    static constexpr int kContentWidth = 1209;
    static constexpr int kLowestKey = 12;
    static constexpr int kHighestKey = 108;
    static constexpr const char* kName = "Quillon";
    static constexpr const char* kSnapshotName = "Quillon Linqora Plugin";
    static inline const juce::Identifier kKeyboardProperty{"ShowKeyboard"};

    static editor_window::EditorModel make();
    // The outline of the project's own mark (resources/QuillonLogo.svg).
    static juce::Path makeLogoMark();
};

// The header, footer, strip and pages of the window's content, in unscaled
// units, the kit synths' arrangement (KitSynthLayout.h) in the Quillon's
// places: logo, unit selector and total recall from the left; section tabs,
// keyboard toggle, capture and sync settings from the right; the pads and
// the keyboard side by side above the footer while the toggle is on.
void layOutMainContent(editor_window::MainContentComponent& content);

// What the deliverables hand to the processor as its editor factory: the
// shared window as the Quillon, with the Quillon's pads.
juce::AudioProcessorEditor* createPluginEditor(QuillonAudioProcessor& processor);
} // namespace linqora::quillon
