#pragma once

// The Quillon II editor: the shared window configured as the Quillon II (its
// colour, name and mark, the sound editor as "Kit Editor", the "Preset
// Browser", the unit's capture channels, the keyboard or the sixteen pads in
// the strip, one at a time) with the header arranged the Quillon II's way.
// The window's height follows the stored "OpenedKeyboard" and "OpenedPads".
//
// Message thread only.

#include "editor/components/window/EditorModel.h"
#include "editor/components/window/MainContentComponent.h"
#include "editor/components/window/PluginAudioProcessorEditor.h"
#include "models/quillon2/model/Quillon2AudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace linqora::quillon2
{
struct Quillon2EditorModel
{
    static constexpr juce::uint32 kColour = 0xFFE89B4Fu;
    static constexpr int kBaseWidth = 1200;
    static constexpr int kBaseHeight = 612;
    static constexpr int kBaseHeightWithStrip = 672;
    // The window shows 1200 of them, from x 1: the pages reach its right edge.
    static constexpr int kContentWidth = 1209;
    static constexpr const char* kName = "Quillon II";
    static constexpr const char* kPresetBrowserName = "Preset Browser";
    // The name the snapshot key's pictures have always had.
    static constexpr const char* kSnapshotName = "Quillon Linqora Plugin";

    static editor_window::EditorModel make();
    // The kit synths' arrangement with the header on the 1200 px the window
    // shows, so that the section tabs end at its edge.
    static void layOut(editor_window::MainContentComponent& content);
    // The outline of the project's own mark (resources/Quillon2Logo.svg).
    static juce::Path makeLogoMark();
};

// What the deliverables hand to the processor as its editor factory.
juce::AudioProcessorEditor* createPluginEditor(Quillon2AudioProcessor& processor);
} // namespace linqora::quillon2
