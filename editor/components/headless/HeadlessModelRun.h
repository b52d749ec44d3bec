#pragma once

// What every model's headless host does with its model, once: the model read
// (--dump prints every value once the open's reads are applied, and again
// whenever one has changed), edited as a host and the editor edit it (--set
// through a host parameter, --set-name as the sound's name field) and, for a
// synthesizer model, the total recall pop-up used as a user uses it
// (--total-recall-enable, -sync, -disable, -clock). A model's host fills a `HeadlessModelInterface`, most
// often through `HeadlessModelBase` on its processor's class; the run is the
// headless editor's `HeadlessModel` on it.
//
// The run waits for the open's full read ("full read: done": the processor's
// jobs seen and gone again) and then for the echo suppression of the values
// the read set before it makes the edits, so that a host value is not taken
// for the echo of the unit's. Every move of a host parameter is printed
// ("host parameter: 60@2 0.3797").
//
// Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/core/SoundLibrary.h"
#include "editor/core/SoundPool.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/ModelProcessorParts.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "editor/core/tools/HeadlessEditor.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace linqora::editor_components
{
class TotalRecallComponent;

// What a model gives the shared run.
class HeadlessModelInterface
{
public:
    using Option = editor_core::HeadlessModel::Option;

    virtual ~HeadlessModelInterface() = default;

    // Names the usage, the errors and the log file.
    virtual const char* getProgramName() const = 0;
    // The units' name in the usage.
    virtual const char* getModelName() const = 0;
    // The product types the model's build opens.
    virtual std::set<int> getProductTypes() const = 0;
    // The family protocol version of its units.
    virtual uint16_t getProtocolVersion() const { return editor_core::kSupportedLinqoraProtocolVersion; }
    // The sound tracks, indices 0..count-1 of --set and --set-name; 0 for a
    // model of one sound, whose --set takes no track, whose --set-name
    // takes the text alone and which has no total recall session pop-up
    // (its total recall is its plug-in state's own).
    virtual int getTrackCount() const = 0;

    // The plug-in state the run starts on (HeadlessModel::createPluginState).
    virtual std::shared_ptr<editor_core::PluginState> createPluginState(const std::set<int>& productTypes)
    {
        return editor_core::makeSynthHeadlessState(productTypes);
    }
    // The hosted processor, a CountingProcessor of the model's.
    virtual std::unique_ptr<editor_core::CommonAudioProcessor> createProcessor(
        editor_core::HeadlessProcessorSetup setup, editor_core::HeadlessCounts& counts) = 0;

    // The data objects whose values the dump lists, in its order; a track's
    // values print as "IDENTIFIER@TRACK", the others' with no track.
    struct DumpedObject
    {
        const editor_core::MachineDataObject* object = nullptr;
        int track = -1;
    };
    virtual std::vector<DumpedObject> getDumpedObjects() = 0;
    // The dump's lines after the objects' values, each whole ("dump: pool
    // NAME"); soundStorageDumpLines gives the pool's and the library's.
    virtual std::vector<std::string> getExtraDumpLines() { return {}; }

    // The object that holds `id` for `track` (-1 when none was given), and the
    // track index its host parameters were registered with (what
    // MachineParameter::makeHostId takes); no object: no such value.
    struct SetTarget
    {
        editor_core::MachineDataObject* object = nullptr;
        int hostTrack = -1;
    };
    virtual SetTarget findSetTarget(const juce::Identifier& id, int track) = 0;
    // The first of `candidates` whose object holds `id` with a range (a value
    // a host parameter can move); none when none does.
    static SetTarget firstHolding(const juce::Identifier& id, std::initializer_list<SetTarget> candidates)
    {
        for (const auto& candidate : candidates)
        {
            int minimum = 0;
            int maximum = 0;
            if (candidate.object != nullptr && candidate.object->getRange(id, minimum, maximum))
                return candidate;
        }
        return {};
    }

    // Names the sound of `track` (-1 for a model of one sound) as the
    // editor's name field does: the name the sound then holds, nothing when
    // it refused.
    virtual std::optional<juce::String> setSoundName(int track, const juce::String& text) = 0;

    // The model's own options, after the run's: their usage lines and their
    // parsing (as HeadlessModel::parseOption).
    virtual void printUsage() const {}
    virtual Option parseOption(const std::vector<std::string>&, size_t&, std::string&) { return Option::notMine; }
    // Every poll once a unit is open, after the run has followed its pop-up.
    virtual void follow() {}
    // Once, right after the run's own edits.
    virtual void makeEdits() {}
    // Before the run goes (the processor is still there).
    virtual void stop() {}
};

// What every model's interface has the same way: its program's and units'
// names and product types as it gives them, its tracks those of its
// processor (Processor::kTracks; none for a processor of one sound, which has
// no kTracks), and that processor, a CountingProcessor of `Processor` made
// from the run's setup, kept for the model's own steps.
template <class Processor>
class HeadlessModelBase : public HeadlessModelInterface
{
public:
    HeadlessModelBase(const char* programName, const char* modelName, std::set<int> productTypes)
        : programName(programName), modelName(modelName), productTypes(std::move(productTypes))
    {
    }

    const char* getProgramName() const override { return programName; }
    const char* getModelName() const override { return modelName; }
    std::set<int> getProductTypes() const override { return productTypes; }
    int getTrackCount() const override
    {
        if constexpr (requires { Processor::kTracks; })
            return Processor::kTracks;
        else
            return 0;
    }

    // The model's processor brings its own model; its reads are its jobs'.
    std::unique_ptr<editor_core::CommonAudioProcessor> createProcessor(editor_core::HeadlessProcessorSetup setup,
                                                                       editor_core::HeadlessCounts& counts) final
    {
        // It never shows a window: the blank editor is the one it wants.
        typename Processor::Options options;
        options.editorFactory = editor_core::BlankEditorFactory<Processor>{};
        auto owned = std::make_unique<editor_core::CountingProcessor<Processor>>(
            counts, std::move(setup.config), std::move(setup.pluginState), std::move(setup.preferences),
            std::move(setup.deviceLink), std::move(options));
        processor = owned.get();
        processorMade(*processor);
        return owned;
    }

    // The processor createProcessor made (it owns none).
    Processor* getProcessor() const noexcept { return processor; }

protected:
    // Once createProcessor has made the processor: the command line has been
    // read by then.
    virtual void processorMade(Processor&) {}

private:
    const char* const programName;
    const char* const modelName;
    const std::set<int> productTypes;
    Processor* processor = nullptr;
};

// A model whose processor decodes the unit's private data: with --realtime
// (its usage line given), every poll prints the line realtimeLine gives for
// what was decoded since the last one.
template <class Processor>
class HeadlessRealtimeModelBase : public HeadlessModelBase<Processor>
{
public:
    using Option = editor_core::HeadlessModel::Option;

    HeadlessRealtimeModelBase(const char* programName, const char* modelName, std::set<int> productTypes,
                              const char* realtimeUsage)
        : HeadlessModelBase<Processor>(programName, modelName, std::move(productTypes)), realtimeUsage(realtimeUsage)
    {
    }

    void printUsage() const override { std::fputs(realtimeUsage, stdout); }
    Option parseOption(const std::vector<std::string>& arguments, size_t& at, std::string&) override
    {
        if (arguments[at] != "--realtime")
            return Option::notMine;
        realtime = true;
        return Option::taken;
    }
    void follow() override
    {
        if (! realtime)
            return;
        if (const auto line = realtimeLine())
            editor_core::printHeadlessLine(*line);
    }

    // The line follow prints for what was decoded since the last one; none
    // when nothing new came.
    virtual std::optional<std::string> realtimeLine() = 0;

private:
    const char* const realtimeUsage;
    bool realtime = false;
};

// Names `sound` as the editor's name field does (the sound sends its name
// to the unit): the name it then holds under `nameId`, nothing when it
// refused; what a model's setSoundName does with its track's sound.
std::optional<juce::String> nameSound(editor_core::MachineDataObject& sound, const juce::String& text,
                                      const juce::Identifier& nameId = juce::Identifier("Sound_Name"));

// "dump: pool NAME" for each occupied pool entry, then "dump: library
// POSITION NAME" for each occupied library entry.
std::vector<std::string> soundStorageDumpLines(const editor_core::SoundPool& pool,
                                               const editor_core::SoundLibrary& library);

// "dump: kit library INDEX NAME" for each used entry of a kit library's
// entries (each with its `used` flag, its `index` within the library and its
// `name`).
template <class KitEntries>
std::vector<std::string> kitLibraryDumpLines(const KitEntries& entries)
{
    std::vector<std::string> lines;
    for (const auto& entry : entries)
        if (entry.used != 0)
            lines.push_back("dump: kit library " + std::to_string(entry.index) + " " + entry.name.toStdString());
    return lines;
}

// The run's options, as the command line gave them.
struct HeadlessModelOptions
{
    // --set IDENTIFIER[@TRACK]=VALUE.
    struct Set
    {
        std::string text;
        std::string identifier;
        int track = -1;
        int value = 0;
    };
    std::vector<Set> sets;
    // --set-name TRACK=TEXT.
    std::vector<std::pair<int, std::string>> names;
    bool dump = false;
    // --total-recall-enable, --total-recall-sync, --total-recall-disable
    // (each of the last two implies the first), --total-recall-clock MS.
    struct TotalRecallSteps
    {
        bool enable = false;
        bool sync = false;
        bool disable = false;
        std::optional<int64_t> clock;
    };
    TotalRecallSteps totalRecall;
};

// The run's option at arguments[at] into `options`, as HeadlessModel::parseOption.
editor_core::HeadlessModel::Option parseHeadlessModelOption(const std::vector<std::string>& arguments, size_t& at,
                                                            int trackCount, HeadlessModelOptions& options,
                                                            std::string& error);

// The run's lines of the usage.
void printHeadlessModelUsage(int trackCount);

class HeadlessModelRun : public editor_core::HeadlessModel,
                         private juce::AudioProcessorListener,
                         private foundation::SafeChangeListener
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // `now` paces the wait before the edits (the steady clock when empty).
    explicit HeadlessModelRun(HeadlessModelInterface& model, Clock now = {});
    ~HeadlessModelRun() override;

    const HeadlessModelOptions& getOptions() const noexcept { return options; }

    // HeadlessModel
    const char* getProgramName() const override { return model.getProgramName(); }
    const char* getModelName() const override { return model.getModelName(); }
    std::set<int> getProductTypes() const override { return model.getProductTypes(); }
    uint16_t getProtocolVersion() const override { return model.getProtocolVersion(); }
    void printUsage() const override;
    Option parseOption(const std::vector<std::string>& arguments, size_t& at, std::string& error) override;
    std::shared_ptr<editor_core::PluginState> createPluginState(const std::set<int>& productTypes) override
    {
        return model.createPluginState(productTypes);
    }
    std::unique_ptr<editor_core::CommonAudioProcessor> createProcessor(editor_core::HeadlessProcessorSetup setup,
                                                                       editor_core::HeadlessCounts& counts) override;
    void start(const std::shared_ptr<editor_core::PluginState>& state) override;
    void poll() override;
    void stop() override;

    // The steps of a run, each giving the lines it prints (the processor
    // made by createProcessor).
    // One --set through its host parameter: "set: Sound_X@2 12345 through
    // 60@2", or why it was refused.
    std::string applySet(const HeadlessModelOptions::Set& set);
    // One --set-name: "set-name: 2 \"KICK\"", or the refusal.
    std::string applyName(int track, const std::string& text);
    // Every value of the model, ending with "dump: end".
    std::vector<std::string> dumpLines();

    // The delay after the full read before the edits: longer than the echo
    // suppression of the values the read set.
    static constexpr std::chrono::milliseconds kEditDelay{editor_core::ParameterGestures::suppressionMs + 500};

private:
    void startTotalRecallSession();
    void followTotalRecall();
    void printTotalRecallView();
    void printDump(std::vector<std::string> lines);

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override;
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    HeadlessModelInterface& model;
    const Clock now;
    HeadlessModelOptions options;

    editor_core::CommonAudioProcessor* processor = nullptr;
    const editor_core::HeadlessCounts* counts = nullptr;
    // A synthesizer model's state, for its total recall; none for the others.
    std::shared_ptr<editor_core::SynthPluginState> state;
    bool listening = false;

    std::unique_ptr<TotalRecallComponent> totalRecallView;
    std::string lastView;
    bool enablePressed = false;
    bool enableReported = false;
    bool syncPressed = false;
    bool disablePressed = false;
    int imagesStored = 0;
    int imagesBeforeSync = 0;

    std::vector<std::string> dumped;
    bool sawJobs = false;
    bool readDone = false;
    bool editsMade = false;
    std::chrono::steady_clock::time_point readDoneAt;
};

// The headless editor with `model` through the shared run: the program's exit
// code.
int runHeadlessModel(int argc, char** argv, HeadlessModelInterface& model);
} // namespace linqora::editor_components
