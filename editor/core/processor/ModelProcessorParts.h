#pragma once

// What the synth models' processors set up alike: the output buses (the main
// pair, one pair per track, then the model's own pairs), the options a test
// or a build gives the processor, and the editor it makes.

#include "editor/core/processor/CommonAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <initializer_list>
#include <set>

namespace linqora::editor_core
{
// "Main", "Track 1" .. "Track <tracks>", then the names given.
juce::StringArray trackBusNames(int tracks, std::initializer_list<const char*> after);
// Every bus of the list, each a stereo pair.
std::set<int> everyBus(const juce::StringArray& names);

template <typename Processor>
struct ModelProcessorOptions
{
    // A test that drives the decoder's passes itself leaves it off.
    bool startDecoderThread = true;
    // Makes the editor window. Empty: the editor core's stand-in, which shows
    // nothing and runs the data-object update timer while it exists.
    std::function<juce::AudioProcessorEditor*(Processor&)> editorFactory;
};

// The factory's editor, or the stand-in.
juce::AudioProcessorEditor* makeStandInEditor(CommonAudioProcessor& processor);
template <typename Processor>
juce::AudioProcessorEditor* makeModelEditor(const std::function<juce::AudioProcessorEditor*(Processor&)>& factory,
                                            Processor& processor)
{
    return factory ? factory(processor) : makeStandInEditor(processor);
}
} // namespace linqora::editor_core
