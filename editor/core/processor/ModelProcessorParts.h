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

// The editor of a processor that has no window of its own (a headless host,
// or a build without its model's editor): it shows nothing, and runs the
// data-object update timer while it exists, as a real editor does.
class BlankEditor : public juce::AudioProcessorEditor
{
public:
    explicit BlankEditor(CommonAudioProcessor& processor);
    void paint(juce::Graphics&) override {}
};

// The factory of a host that wants the blank editor (a headless one, which
// never shows a window): it gets it without a word, on any screen.
template <typename Processor>
struct BlankEditorFactory
{
    juce::AudioProcessorEditor* operator()(Processor& processor) const { return new BlankEditor(processor); }
};

template <typename Processor>
struct ModelProcessorOptions
{
    // A test that drives the decoder's passes itself leaves it off.
    bool startDecoderThread = true;
    // Makes the editor window. Empty: a build that forgot its factory, which
    // gets the blank editor with a warning in the log.
    std::function<juce::AudioProcessorEditor*(Processor&)> editorFactory;
};

// Whether the display can show an editor window. A screen on which no
// window can be drawn (an 8-bit one) cannot: the framework would make the
// editor without a window, and leave its drawing context to fail. False
// then, with the reason in the process log. Without an X server at all the
// answer is yes, as for a host that never shows the editor.
bool displayShowsEditorWindows();

// Logs that a build gives no editor factory, so that the empty window a
// host then shows has its reason in the log.
void warnOfMissingEditorFactory();

// The factory's editor. None where the display cannot show the window
// (displayShowsEditorWindows): the host then has no editor of ours to show,
// and the process keeps running. The blank editor for the blank factory, and
// for a missing one, which the log names.
template <typename Processor>
juce::AudioProcessorEditor* makeModelEditor(const std::function<juce::AudioProcessorEditor*(Processor&)>& factory,
                                            Processor& processor)
{
    if (factory.template target<BlankEditorFactory<Processor>>() != nullptr)
        return new BlankEditor(processor);
    if (! factory)
    {
        warnOfMissingEditorFactory();
        return new BlankEditor(processor);
    }
    return displayShowsEditorWindows() ? factory(processor) : nullptr;
}
} // namespace linqora::editor_core
