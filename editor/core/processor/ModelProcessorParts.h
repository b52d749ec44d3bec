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
    // Makes the editor window. Empty: the blank editor below.
    std::function<juce::AudioProcessorEditor*(Processor&)> editorFactory;
};

// The editor of a processor that has no window of its own (a headless host,
// or a build without its model's editor): it shows nothing, and runs the
// data-object update timer while it exists, as a real editor does.
class BlankEditor : public juce::AudioProcessorEditor
{
public:
    explicit BlankEditor(CommonAudioProcessor& processor);
    void paint(juce::Graphics&) override {}
};

// The factory's editor, or the blank one.
template <typename Processor>
juce::AudioProcessorEditor* makeModelEditor(const std::function<juce::AudioProcessorEditor*(Processor&)>& factory,
                                            Processor& processor)
{
    return factory ? factory(processor) : new BlankEditor(processor);
}
} // namespace linqora::editor_core
