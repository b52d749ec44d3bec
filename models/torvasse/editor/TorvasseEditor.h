#pragma once

// The Torvasse editor: the shared window configured as the Torvasse (its
// colour, name and logo, the kit and sound editor as the first page, the
// sync modes with song position, the capture channels, one toggle for the
// keyboard and the pads side by side, the keyboard over the tracks' notes).
//
// Message thread only.

#include "editor/components/window/EditorModel.h"
#include "editor/components/window/PluginAudioProcessorEditor.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace linqora::torvasse
{
struct TorvasseEditorModel
{
    static constexpr juce::uint32 kColour = 0xFF0078A8u;
    static constexpr int kBaseWidth = 1200;
    static constexpr int kBaseHeight = 708;
    static constexpr int kBaseHeightWithStrip = 768;
    static constexpr int kContentWidth = 1209;
    static constexpr int kLowestKey = 12;
    static constexpr int kHighestKey = 59;
    static constexpr const char* kName = "Torvasse";
    static constexpr const char* kSnapshotName = "Torvasse Linqora Plugin";

    static editor_window::EditorModel make();
    // The project's own drawing of the name (a DrawableComposite).
    static std::unique_ptr<juce::Drawable> makeLogo();
};

// What the deliverables hand to the processor as its editor factory: the
// shared window as the Torvasse, with the Torvasse's pads.
juce::AudioProcessorEditor* createPluginEditor(TorvasseAudioProcessor& processor);
} // namespace linqora::torvasse
