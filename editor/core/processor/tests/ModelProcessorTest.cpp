// What every model's processor has of the core: the host's MIDI as the
// unit's notes and track controllers, the end that stops the jobs before the
// model's parts go, and the factory of the builds; each on a model's
// processor as the models write theirs, on the model rig.

#include "editor/core/processor/PluginFilterFactory.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"

#include "editor/core/link/VostrelIpcMessages.h"
#include "editor/core/link/testsupport/LinkTestSupport.h"
#include "editor/core/testing/WireReader.h"
#include "editor/core/tests/AllocationCounter.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace linqora::editor_core
{
namespace
{
using Bytes = std::vector<uint8_t>;

// What a test can vary in the model below. The tracks limit which MIDI channels carry controllers,
// the controller tracks set the size of the controller record, and the mark shows that the options
// arrived unchanged.
struct ModelOptions
{
    int tracks = 12;
    std::string mark;
    int controllerTracks = AsyncIoProcessor::RealtimeControllerRecord::kTrackSlots;
};

// A model's processor: its config filled in, its options last; when it goes,
// its jobs are stopped first, then a part of its own goes that a job may use.
class ModelProcessor : public SynthAudioProcessor
{
public:
    using Options = ModelOptions;

    // Stands for something a running job may use. The flag is shared, so a test that copied the
    // pointer can still read it after the part and the processor are gone.
    struct Part
    {
        ~Part() { gone->store(true); }
        std::shared_ptr<std::atomic<bool>> gone = std::make_shared<std::atomic<bool>>(false);
    };

    // The base class is initialised before the members, so modelConfig still reads the options
    // intact and the move into the member comes afterwards.
    ModelProcessor(Config config, std::shared_ptr<PluginState> state,
                   std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                   std::unique_ptr<ProcessorDeviceLink> link, Options o = {})
        : SynthAudioProcessor(modelConfig(std::move(config), o), std::move(state), std::move(preferences),
                              std::move(link)),
          options(std::move(o))
    {
    }
    ~ModelProcessor() override
    {
        // This has to happen here and not in a base destructor: members of this class are
        // destroyed before the base destructor runs, so jobs still running then would find the
        // part gone.
        stopJobsAndWait();
        part.reset();
    }

    juce::StringArray getDeviceChannelNames() override { return {"Main L", "Main R"}; }

    const Options options;
    std::unique_ptr<Part> part = std::make_unique<Part>();

private:
    // Static because it runs to produce the base class's argument, when no member of this object
    // exists yet.
    static Config modelConfig(Config config, const Options& options)
    {
        config.modelName = "Model";
        config.outputBusNames = testing::standInBusNames();
        config.stereoOutputBuses = testing::kStandInStereoBuses;
        config.trackCount = options.tracks;
        config.realtimeControllerTracks = options.controllerTracks;
        return config;
    }
};

using Rig = testing::ModelProcessorRig<ModelProcessor>;

std::unique_ptr<Rig> makeRig(ModelOptions options = {})
{
    return std::make_unique<Rig>(std::make_shared<SynthPluginState>(testing::kPembrakTypes), Rig::Host{},
                                 std::move(options));
}

// --- the host's MIDI ---------------------------------------------------------------

struct MidiCase
{
    int tracks;
    Bytes message;
    // One entry per record expected on the realtime side: {3, note} for a note, or {2, track,
    // controller, value}, with tracks counted from 0.
    std::vector<std::vector<int>> sent;
};

// Notes are taken from channel 16, and controllers from the channels that match a track.
TEST(ModelProcessorMidi, HostMidiBecomesTheUnitsNotesAndTheControllersOfTheModelsTracks)
{
    // Seven-bit values are multiplied by 256, so pressure 64 gives 16384. Pitch bend is a 14-bit
    // value doubled: 0x7F, 0x7F is 16383 and gives 32766. A note with velocity 0, a note number of
    // 128, other controllers and the clock byte send nothing.
    const MidiCase cases[] = {
        {12, {0x9F, 60, 0}, {}},
        {12, {0x9F, 60, 100}, {{3, 60}}},
        {12, {0x9F, 128, 100}, {}},
        {12, {0xD2, 64}, {{2, 2, 1, 16384}}},
        {12, {0xDD, 64}, {}},
        {12, {0xE0, 0, 64}, {{2, 0, 4, 16384}}},
        {12, {0xE1, 0x7F, 0x7F}, {{2, 1, 4, 32766}}},
        {12, {0xB0, 1, 10}, {{2, 0, 2, 2560}}},
        {12, {0xB3, 2, 5}, {{2, 3, 8, 1280}}},
        {12, {0xBB, 1, 10}, {{2, 11, 2, 2560}}},
        {12, {0xBC, 1, 10}, {}},
        {12, {0xB0, 7, 10}, {}},
        {12, {0x90, 60, 100}, {}},
        {12, {0xF8}, {}},
        // A model of six tracks: channels 7 to 15 carry nothing, 16 its notes.
        {6, {0xB5, 1, 10}, {{2, 5, 2, 2560}}},
        {6, {0xB6, 1, 10}, {}},
        {6, {0xD6, 64}, {}},
        {6, {0x9F, 61, 1}, {{3, 61}}},
    };
    std::unique_ptr<Rig> rig;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.tracks) + " tracks, " +
                     juce::String::toHexString(c.message.data(), static_cast<int>(c.message.size())).toStdString());
        // Cases with the same track count share one rig, so the table keeps them together. The old
        // rig is taken down before the next is built, and the two never exist side by side.
        if (! rig || rig->processor->getTrackCount() != c.tracks)
        {
            rig.reset();
            rig = makeRig({c.tracks, {}});
        }
        const juce::MidiMessage message(c.message.data(), static_cast<int>(c.message.size()));
        const auto sent = rig->realtimeSentFor([&] {
            // The counter lives inside the lambda so that it covers the MIDI call and not the
            // building of the message or the rig. Handling host MIDI must not allocate.
            testing::AllocationCounter allocations;
            rig->processor->handleHostMidiMessage(message);
            EXPECT_EQ(allocations.count(), 0u);
        });
        ASSERT_TRUE(sent.has_value());
        EXPECT_EQ(*sent, c.sent);
    }
}

// The model's config sets the tracks of the controller records apart from
// its MIDI tracks; the unit gets records of that many tracks, and a MIDI
// track beyond them sends nothing.
TEST(ModelProcessorMidi, ControllerRecordsHaveTheTracksTheModelsConfigGives)
{
    // A record takes 2 bytes plus 10 for each controller track: 6 tracks give 62, 13 give 132 and
    // 4 give 42. A channel must lie below both counts: 0xD4 is track 4, which fails with 4 MIDI
    // tracks and 6 controller tracks, and 0xB4 fails with the counts the other way round.
    const struct
    {
        int tracks;
        int controllerTracks;
        Bytes message;
        std::vector<std::vector<int>> sent;
        size_t recordBytes;
    } cases[] = {
        {4, 6, {0xE1, 0x00, 0x40}, {{2, 1, 4, 16384}}, 62},
        {4, 6, {0xB3, 2, 0x7F}, {{2, 3, 8, 0x7F00}}, 62},
        {4, 6, {0xD4, 64}, {}, 0},
        {4, 6, {0x9F, 60, 0}, {}, 0},
        {12, 13, {0xE1, 0x00, 0x40}, {{2, 1, 4, 16384}}, 132},
        {12, 13, {0xBB, 1, 10}, {{2, 11, 2, 2560}}, 132},
        {6, 4, {0xB3, 1, 10}, {{2, 3, 2, 2560}}, 42},
        {6, 4, {0xB4, 1, 10}, {}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.tracks) + "/" + std::to_string(c.controllerTracks) + " tracks, " +
                     juce::String::toHexString(c.message.data(), static_cast<int>(c.message.size())).toStdString());
        // A new rig for each case keeps the frames of earlier cases out of the ones read below.
        auto rig = makeRig({c.tracks, {}, c.controllerTracks});
        const juce::MidiMessage message(c.message.data(), static_cast<int>(c.message.size()));
        const auto sent = rig->realtimeSentFor([&] { rig->processor->handleHostMidiMessage(message); });
        ASSERT_TRUE(sent.has_value());
        EXPECT_EQ(*sent, c.sent);
        testing::WireReader reader;
        reader.readAll(rig->realtimeFrames);
        std::vector<size_t> records;
        for (const auto& t : reader.onChannel(0))
            if (t.header.cmd == 0x32 && t.header.type == 2)
                records.push_back(t.payload.size());
        // Comparing the whole list also checks the number of records: exactly one where a size is
        // given, none where it is 0.
        EXPECT_EQ(records, c.recordBytes == 0 ? std::vector<size_t>{} : std::vector<size_t>{c.recordBytes});
    }
}

// --- the end ----------------------------------------------------------------------

TEST(ModelProcessorEnd, ItAsksRunningJobsToStopDropsQueuedOnesAndWaitsBeforeTheModelsPartsGo)
{
    auto rig = makeRig();
    // The jobs use this plain pointer because the rig's own pointer is already null while reset
    // destroys the rig.
    auto* processor = rig->processor.get();
    const auto gone = processor->part->gone;
    // As many jobs as the pool has threads by default, so that no thread is left for the queued
    // job.
    constexpr int kBusy = editor_link::ThreadPoolJobExecutor::kDefaultNumThreads;
    std::atomic<int> running{0};
    std::atomic<int> sawPartGone{0};
    std::atomic<int> lateJobsTaken{0};
    std::atomic<bool> queuedRan{false};
    for (int i = 0; i < kBusy; ++i)
        ASSERT_TRUE(processor->addJob("Busy", [&, processor](juce::ThreadPoolJob* job) {
            ++running;
            // Runs until asked to stop, as a read waits for its record.
            while (! job->shouldExit())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Reached after the job was asked to stop, so the processor is already closing and
            // must refuse new work.
            if (processor->addJob("Late", [](juce::ThreadPoolJob*) { return juce::ThreadPoolJob::jobHasFinished; }))
                ++lateJobsTaken;
            // Read as the job's last act: had the processor not waited for it, the part could
            // already be gone here.
            if (gone->load())
                ++sawPartGone;
            return juce::ThreadPoolJob::jobHasFinished;
        }));
    // Without this wait a thread might still be free and run the job that is meant to stay in the
    // queue.
    ASSERT_TRUE(testsupport::waitFor([&] { return running.load() == kBusy; }));
    // Every thread is busy: this one waits in the queue.
    ASSERT_TRUE(processor->addJob("Queued", [&](juce::ThreadPoolJob*) {
        queuedRan = true;
        return juce::ThreadPoolJob::jobHasFinished;
    }));

    // Returns after the busy jobs have ended, so the locals they captured by reference can be
    // checked from here on.
    rig.reset();
    EXPECT_TRUE(gone->load());
    EXPECT_EQ(sawPartGone.load(), 0) << "a part went while a job still ran";
    EXPECT_EQ(lateJobsTaken.load(), 0);
    EXPECT_FALSE(queuedRan.load());
}

TEST(ModelProcessorEnd, AJobThatOutlastsTheWaitIsLoggedOnceAndStillWaitedFor)
{
    foundation::testing::LogCapture log;
    auto rig = makeRig();
    // Taken before the rig is reset on another thread, since this thread must not reach through
    // the rig after that.
    auto clock = rig->nowMs;
    std::atomic<bool> running{false};
    std::atomic<bool> release{false};
    std::atomic<bool> ended{false};
    // Unlike the busy jobs above, this one ignores the request to stop and ends when the test
    // releases it.
    ASSERT_TRUE(rig->processor->addJob("Stubborn", [&](juce::ThreadPoolJob*) {
        running = true;
        while (! release.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ended = true;
        return juce::ThreadPoolJob::jobHasFinished;
    }));
    ASSERT_TRUE(testsupport::waitFor([&] { return running.load(); }));
    // The reset blocks until the job ends, so it runs on its own thread while this one moves the
    // clock and releases the job.
    std::thread closing([&] { rig.reset(); });
    // The clock moves on until the waiting side has seen more than the limit
    // pass (it may not have begun waiting at the first step).
    EXPECT_TRUE(testsupport::waitFor([&] {
        // Each step is longer than the whole limit, so wherever the wait began, the next step
        // takes it past the limit.
        clock->store(clock->load() + CommonAudioProcessor::kJobWaitLogMs + 1);
        return log.has("Jobs still running after 5000 ms");
    }));
    // Ten more seconds are two further limits, and the count at the end shows that they add no
    // second message.
    clock->store(clock->load() + 10000);
    EXPECT_FALSE(ended.load()) << "the processor is still waiting";
    // The release has to come before the join, or both threads would wait forever.
    release = true;
    closing.join();
    EXPECT_TRUE(ended.load());
    EXPECT_EQ(log.count("Jobs still running after"), 1);
}

// --- the factory ------------------------------------------------------------------

TEST(ModelProcessorFactory, ItMakesTheModelsProcessorOverTheBuildsStateAndAnEngineLinkOnTheEnvironmentsPort)
{
    foundation::ScopedReportCapture quiet;
    editor_link::testing::LoopbackListener master;
    // The port travels through the process environment. It is set just before the factory call and
    // removed right after it, so the factory must read it during the call and later tests do not
    // see it.
    const char* variable = editor_link::VostrelIpcMessages::kEngineMasterPortVariable;
    ::setenv(variable, std::to_string(master.port()).c_str(), 1);
    // The first list holds the product types for the state. The second fills the options in order,
    // 6 tracks and the mark, and the controller tracks keep their default.
    std::unique_ptr<juce::AudioProcessor> made(makePluginFilter<ModelProcessor>({33, 34}, {6, "options"}));
    ::unsetenv(variable);
    auto* processor = dynamic_cast<ModelProcessor*>(made.get());
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(processor->options.mark, "options");
    EXPECT_EQ(processor->getTrackCount(), 6);
    ASSERT_NE(std::dynamic_pointer_cast<SynthPluginState>(processor->getPluginState()), nullptr);
    EXPECT_EQ(processor->getPluginState()->getCompatibleProductTypes(), (std::set<int>{33, 34}));
    EXPECT_NE(processor->getPreferences(), nullptr);
    EXPECT_NE(master.accept(), nullptr) << "the engine link looks for the master on the environment's port";
}

TEST(ModelProcessorFactory, AModelMayMakeItsOwnPluginState)
{
    foundation::ScopedReportCapture quiet;
    editor_link::testing::LoopbackListener master;
    const char* variable = editor_link::VostrelIpcMessages::kEngineMasterPortVariable;
    ::setenv(variable, std::to_string(master.port()).c_str(), 1);
    std::set<int> askedFor;
    // The function given last replaces the default making of the state. It records the types it
    // receives, which shows that the factory passes them on.
    std::unique_ptr<juce::AudioProcessor> made(makePluginFilter<ModelProcessor>(
        {11}, {}, [&askedFor](const std::set<int>& types) {
            askedFor = types;
            return std::make_shared<PluginState>(types);
        }));
    ::unsetenv(variable);
    auto* processor = dynamic_cast<ModelProcessor*>(made.get());
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(askedFor, (std::set<int>{11}));
    // The null result proves that the model's plain state was kept and that no SynthPluginState
    // was made in its place.
    EXPECT_EQ(std::dynamic_pointer_cast<SynthPluginState>(processor->getPluginState()), nullptr);
    EXPECT_EQ(processor->getPluginState()->getCompatibleProductTypes(), (std::set<int>{11}));
}
} // namespace
} // namespace linqora::editor_core
