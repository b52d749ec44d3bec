#pragma once

// The Marrowin II editor: the shared window configured as the Marrowin II
// (its colour, name and mark, the sound editor as "Kit Editor", the
// "Preset Browser", the unit's capture channels, the keyboard alone in the
// strip) with the second-generation kit synths' header. The window's height
// follows the stored "OpenedKeyboard".
//
// Message thread only.

#include "editor/components/window/EditorModel.h"
#include "models/marrowin2/model/Marrowin2AudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace linqora::marrowin2
{
struct Marrowin2EditorModel
{
    static constexpr juce::uint32 kColour = 0xFF4EC7D1u;
    static constexpr int kBaseWidth = 1200;
    static constexpr int kBaseHeight = 832;
    static constexpr int kBaseHeightWithKeyboard = 892;
    // The window shows 1200 of them, from x 1: the pages reach its right edge.
    static constexpr int kContentWidth = 1209;
    static constexpr const char* kName = "Marrowin II";
    static constexpr const char* kPresetBrowserName = "Preset Browser";
    // The name of the snapshot key's pictures.
    static constexpr const char* kSnapshotName = "Marrowin II Linqora Plugin";

    static editor_window::EditorModel make();
    // The kit synths' arrangement with the header on the 1200 px the window
    // shows, so that the section tabs end at its edge.
    static void layOut(editor_window::MainContentComponent& content);
    // The outline of the project's own mark (resources/Marrowin2Logo.svg).
    static juce::Path makeLogoMark();
};

// What the deliverables hand to the processor as its editor factory.
juce::AudioProcessorEditor* createPluginEditor(Marrowin2AudioProcessor& processor);
} // namespace linqora::marrowin2
