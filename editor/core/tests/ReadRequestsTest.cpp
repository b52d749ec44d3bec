// postReadJob: the named update job of one typed read, as a model's device
// interface posts it.

#include "editor/core/ReadRequests.h"
#include "editor/core/testing/ModelRecords.h"
#include "editor/core/testing/RecordingExecutor.h"
#include "editor/core/testing/ScriptedWorker.h"
#include "editor/core/testing/WireReader.h"

#include "foundation/testing/LogCapture.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace linqora::editor_core::testing
{
namespace
{
using Status = juce::ThreadPoolJob::JobStatus;

// Each test posts reads to an executor that keeps the jobs until runJob is called with their
// position, so a test decides when, and how often, a read happens. The unit is declared before the
// executor and so outlives the kept jobs, which use its worker.
class PostedReadTest : public ::testing::Test
{
protected:
    PostedReadTest()
    {
        // Enabling takes effect asynchronously, so the constructor waits for it before a test can
        // run a job. EXPECT is used because the fatal ASSERT macros cannot be used in a
        // constructor.
        unit.enableRequests();
        EXPECT_TRUE(testsupport::waitFor([&] { return unit.getWorker().areRequestsEnabled(); }));
    }

    // The read requests the unit has seen: {type, 16-bit index, word 1, word 2}.
    std::vector<std::vector<uint32_t>> readsSent() const
    {
        // Reads everything sent since the unit was made, so counts add up over a test instead of
        // starting again after each job.
        WireReader reader;
        reader.readAll(unit.sentFrames());
        std::vector<std::vector<uint32_t>> reads;
        for (const auto& t : reader.onChannel(1))
            if (t.header.cmd == AsyncCommand::kReadRequest)
            {
                // The two words are read at offsets 0 and 4, so the expanded payload must hold at
                // least eight bytes.
                const auto words = t.expanded();
                reads.push_back({t.header.type, t.header.index, foundation::readBigEndian32(words.data()),
                                 foundation::readBigEndian32(words.data() + 4)});
            }
        return reads;
    }

    ScriptedWorker unit;
    RecordingExecutor jobs;
};

TEST_F(PostedReadTest, TheJobReadsItsRecordUnderItsNameAndHandsItToTheClient)
{
    // The four bytes are taken high byte first, so the client is expected to receive 0x00010203.
    unit.setRecord(SessionIdRead::kObjectType, 3, {0x00, 0x01, 0x02, 0x03});
    std::atomic<uint32_t> received{0};
    ASSERT_TRUE(postReadJob<SessionIdRead>(jobs, unit.getWorker(), "UpdateTotalRecallSessionId", 3, {3, 9},
                                           [&](uint32_t id) { received = id; }));
    EXPECT_EQ(jobs.names(), std::vector<std::string>{"UpdateTotalRecallSessionId"});
    EXPECT_TRUE(readsSent().empty()) << "nothing is read before the job runs";

    EXPECT_EQ(jobs.runJob(0), std::optional<Status>(juce::ThreadPoolJob::jobHasFinished));
    EXPECT_EQ(received.load(), 0x00010203u);
    EXPECT_EQ(readsSent(), (std::vector<std::vector<uint32_t>>{{SessionIdRead::kObjectType, 3, 3, 9}}));

    // Each run of the job is a read of its own.
    unit.setEmptyRecord(SessionIdRead::kObjectType, 3);
    // An empty record does not finish the job: it asks to be run again, where the filled record
    // above ended it.
    EXPECT_EQ(jobs.runJob(0), std::optional<Status>(juce::ThreadPoolJob::jobNeedsRunningAgain));
    EXPECT_EQ(readsSent().size(), 2u);
}

TEST_F(PostedReadTest, AJobMayAskUnderAnotherTypeThanItsRecords)
{
    // The session id's record answering a request of type 41: the request
    // and its answer carry 41, and the record is made as under its own type.
    constexpr uint8_t kOtherType = SessionIdRead::kObjectType + 1;
    // Stored under the requested type, since the unit looks for the answer by what the request
    // carries and not by the record's own type.
    unit.setRecord(kOtherType, 0, {0x0A, 0x0B, 0x0C, 0x0D});
    std::atomic<uint32_t> received{0};
    ASSERT_TRUE(postReadJob<SessionIdRead>(kOtherType, jobs, unit.getWorker(), "UpdateOther", 0, {77, 0},
                                           [&](uint32_t id) { received = id; }));
    EXPECT_EQ(jobs.names(), std::vector<std::string>{"UpdateOther"});
    EXPECT_EQ(jobs.runJob(0), std::optional<Status>(juce::ThreadPoolJob::jobHasFinished));
    EXPECT_EQ(received.load(), 0x0A0B0C0Du);
    // The pair {77, 0} given to the post comes out as the request's two words, after the type and
    // the index.
    EXPECT_EQ(readsSent(), (std::vector<std::vector<uint32_t>>{{kOtherType, 0, 77, 0}}));
}

TEST_F(PostedReadTest, ARefusedJobIsDroppedAndABrokenReadRunsTheFailureCallback)
{
    jobs.accepting = false;
    EXPECT_FALSE(postReadJob<PatternSettingsSetup>(jobs, unit.getWorker(), "UpdatePatternSettings", 0, {0, 0}, {}));
    // The refused post still takes position 0 in the executor's list, which is why the next job is
    // run as number 1.
    jobs.accepting = true;

    foundation::testing::LogCapture log;
    std::atomic<int> clientCalls{0};
    std::atomic<int> failures{0};
    ASSERT_TRUE(postReadJob<ProjectImageRead>(
        jobs, unit.getWorker(), "UpdateProject", 0, {0, 0}, [&](std::vector<uint8_t>) { ++clientCalls; },
        [&] { ++failures; }));
    // Nothing answers it; dropping the pending requests breaks its promise.
    auto done = std::async(std::launch::async, [&] { return jobs.runJob(1); });
    // The job blocks on its answer, so it runs on another thread. The request has to be pending
    // before the clear: clearing too early would drop nothing and leave the job waiting.
    ASSERT_TRUE(testsupport::waitFor([&] { return unit.getWorker().pendingRequestCount() == 1; }));
    unit.getWorker().clearPendingRequests();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    // A broken read ends as finished, unlike an empty record, so it is not run again; the failure
    // callback runs once in place of the client's.
    EXPECT_EQ(done.get(), std::optional<Status>(juce::ThreadPoolJob::jobHasFinished));
    EXPECT_EQ(failures.load(), 1);
    EXPECT_EQ(clientCalls.load(), 0);
    EXPECT_TRUE(log.has("error Error: "));
}
} // namespace
} // namespace linqora::editor_core::testing
