#pragma once

// The Halvern's editor: the Brennic's window under the Halvern's name, colour
// and mark, opening only the Halvern's units. Texts the Brennic's editor
// spells out (its snapshot's name among them) stay as they are.
//
// Message thread only.

#include "builds/halvern/HalvernAudioProcessor.h"
#include "editor/components/window/EditorModel.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace linqora::builds
{
struct HalvernEditorModel
{
    static constexpr juce::uint32 kColour = 0xFF50766Eu;

    static editor_window::EditorModel make();
    // The outline of the project's own mark (resources/HalvernLogo.svg).
    static juce::Path makeLogoMark();
};

// What the Halvern builds hand to the processor as its editor factory.
juce::AudioProcessorEditor* createHalvernEditor(brennic::BrennicAudioProcessor& processor);
} // namespace linqora::builds
