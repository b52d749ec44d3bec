#pragma once

// The headless editor: an editor without a window, which a model's host
// program builds on. It builds the engine link of the model's build, finds a
// unit through the engine (the first free one, or the one whose UID is given
// on the command line), opens it through the processor a host would load (the
// VST3 build's wrapper type) and counts the audio cycles and the asynchronous
// data it receives, until it is sent SIGINT or SIGTERM or its --seconds limit
// passes. The counts go to the log and, one line each, to standard output.
//
// With --host RATE/BLOCK a host thread drives the processor's audio callback,
// paced at the host's rate, with a play head at 120 BPM playing, and reports
// what it hears on "Main" once a second: level, zero crossings, the blocks
// either stream was not ready for, how late the host thread woke, the longest
// time between two engine cycles and from a cycle's stamp to the editor's
// audio thread taking it, and for a sine its seams (see SineSeamTracker).
// --host-dump keeps what Main returned for a closer look.
//
// The processor's editor is created (and never shown) for the whole run, so
// that the data-object update timer polls its listeners. With --probe the
// probe settings object runs on the processor's worker, its level as a host
// parameter of the processor; its listener's calls and what the host sees of
// the parameter are printed, and --probe-edit makes a widget's edits once a
// unit is open. Every notification shown or hidden is printed.
//
// What the model brings (its processor, its plug-in state, its own options and
// what its run does besides) comes through a `HeadlessModel`. A synthesizer
// model's processor (a SynthAudioProcessor) adds its total recall question to
// the printed notifications.

#include "editor/core/RemoteDeviceClientFactory.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "editor/core/testing/ParameterToSend.h"
#include "foundation/GlobalPreferencesIfc.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace linqora::editor_core
{
// What the engine delivered to the hosted processor. The audio figures are
// written on "shared memory audio", read by the host thread and the reports.
struct HeadlessCounts
{
    std::atomic<uint64_t> audioCycles{0};
    std::atomic<uint64_t> asyncFrames{0};
    std::atomic<uint64_t> asyncBytes{0};
    std::atomic<int> opened{0};
    std::atomic<int> closed{0};
    std::atomic<int> characteristicsChanges{0};
    // Shared-memory cycles whose host-to-unit pull was not ready.
    std::atomic<uint32_t> unitNotReady{0};
    // The longest time between two cycles' stamps since the host last took it.
    std::atomic<double> longestCycleGapMs{0.0};
    // The longest time from a cycle's stamp to this thread taking it.
    std::atomic<double> longestHandOverMs{0.0};
    // The stamp of the cycle before ("shared memory audio" only).
    double lastTimeStamp = 0.0;

    // The steps of CountingProcessor's callbacks.
    void characteristicsChanged(ProcessorDeviceLink& link);
    void cycleStarts(float* const* outputs, int numOutputs, int frames, double timeStamp);
    void cycleEnded(bool unitGotAudio, double timeStamp);
    void asyncReceived(int length);
};

// A model's processor, counting what the engine delivers into `counts`. Until
// a host runs its callback nothing goes to the unit: its channels are cleared
// first, the processor then writes those its sidechains feed.
template <class Processor>
class CountingProcessor : public Processor
{
public:
    template <class... Arguments>
    explicit CountingProcessor(HeadlessCounts& counts, Arguments&&... arguments)
        : Processor(std::forward<Arguments>(arguments)...), counts(counts)
    {
    }

    void deviceOpened() override
    {
        ++counts.opened;
        Processor::deviceOpened();
    }
    void deviceClosed() override
    {
        ++counts.closed;
        Processor::deviceClosed();
    }
    void deviceCharacteristicsChanged() override
    {
        ++counts.characteristicsChanges;
        Processor::deviceCharacteristicsChanged();
        counts.characteristicsChanged(this->getDeviceLink());
    }

    void processDeviceAudio(float* const* inputs, int numInputs, float* const* outputs, int numOutputs, int frames,
                            double timeStamp) override
    {
        counts.cycleStarts(outputs, numOutputs, frames, timeStamp);
        Processor::processDeviceAudio(inputs, numInputs, outputs, numOutputs, frames, timeStamp);
        // What the unit was given: a cycle whose host-to-unit pull was not
        // ready sent it silence.
        counts.cycleEnded(this->getOutputStream().isOutputValid(), timeStamp);
    }

    bool asyncDataReceived(const uint8_t* data, int length) override
    {
        counts.asyncReceived(length);
        return Processor::asyncDataReceived(data, length);
    }

private:
    HeadlessCounts& counts;
};

// What a model's processor is made of.
struct HeadlessProcessorSetup
{
    CommonAudioProcessor::Config config;
    std::shared_ptr<PluginState> pluginState;
    std::shared_ptr<foundation::GlobalPreferencesIfc> preferences;
    std::unique_ptr<ProcessorDeviceLink> deviceLink;
    // --send-parameter: changes to send once a unit is open, for a model that sends them.
    std::vector<testing::ParameterToSend> parameters;
};

// A synthesizer model's plug-in state for the headless editor: sidechain
// input i routed to track i, as a user routes them in the editor (a restored
// state brings its own routing). HeadlessModel::createPluginState's default.
std::shared_ptr<PluginState> makeSynthHeadlessState(const std::set<int>& productTypes);

// What a model's host adds to the headless editor.
class HeadlessModel
{
public:
    virtual ~HeadlessModel() = default;

    // Names the usage, the errors and the log file.
    virtual const char* getProgramName() const = 0;
    // The units' name in the usage.
    virtual const char* getModelName() const = 0;
    // The product types the model's build opens.
    virtual std::set<int> getProductTypes() const = 0;
    // The family protocol version of the units it opens.
    virtual uint16_t getProtocolVersion() const { return kSupportedLinqoraProtocolVersion; }

    // The model's own lines of the usage, after the editor's.
    virtual void printUsage() const {}

    enum class Option
    {
        notMine,
        taken,
        refused
    };
    // The model's option at arguments[at]: taken (with its value, `at` moved
    // onto the last argument it took), refused with `error` set, or not one
    // of the model's.
    virtual Option parseOption(const std::vector<std::string>& arguments, size_t& at, std::string& error) = 0;

    // The plug-in state the processor and the engine link share, before
    // either is made: a synthesizer model's (makeSynthHeadlessState) unless
    // the model keeps its own.
    virtual std::shared_ptr<PluginState> createPluginState(const std::set<int>& productTypes)
    {
        return makeSynthHeadlessState(productTypes);
    }
    // The hosted processor, a CountingProcessor of the model's.
    virtual std::unique_ptr<CommonAudioProcessor> createProcessor(HeadlessProcessorSetup setup,
                                                                  HeadlessCounts& counts) = 0;
    // The records the model's own reads have requested so far.
    virtual uint64_t getRecordsRequested() const { return 0; }

    // Message thread. Once the processor, its editor and the editor's
    // printers exist, before the host thread starts.
    virtual void start(const std::shared_ptr<PluginState>&) {}
    // Every poll of the run, after the editor's own work.
    virtual void poll() {}
    // Once the host thread has stopped, before the state is saved and the
    // processor goes.
    virtual void stop() {}
};

// Runs the headless editor with the model's processor; the program's exit
// code (2 for a command line it does not understand).
int runHeadlessEditor(int argc, char** argv, HeadlessModel& model);

// One line of the run: to the log and, at once, to standard output.
void printHeadlessLine(const std::string& line);

// A whole number of the command line, decimal or hexadecimal with 0x, at
// most `maximum`.
std::optional<uint32_t> parseHeadlessNumber(const std::string& text, uint32_t maximum);
} // namespace linqora::editor_core
