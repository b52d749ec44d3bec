// The update jobs every model's interface posts alike: the session id and
// the project image into the total recall holder, the pool's listing and a
// library bank into their mirrors.

#include "editor/core/CommonReadJobs.h"
#include "editor/core/testing/ModelRecords.h"
#include "editor/core/testing/RecordingExecutor.h"
#include "editor/core/testing/ScriptedWorker.h"
#include "editor/core/testing/WireReader.h"

#include "StateTestSupport.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

namespace linqora::editor_core::testing
{
namespace
{
using Status = juce::ThreadPoolJob::JobStatus;
constexpr auto kFinished = std::optional<Status>(juce::ThreadPoolJob::jobHasFinished);

// A listing of `entries` records: record i named `name` + i at position
// `firstPosition` + i.
std::vector<uint8_t> listingBytes(size_t entries, int firstPosition, const std::string& name)
{
    // Zero-filled, so the bytes not written below stay 0 and each name is followed by zeros up to
    // the end of its record. Nothing limits the copy: the name with its number must fit in
    // kStoredBytes - 8 bytes.
    std::vector<uint8_t> bytes(entries * LqAsyncListingEntry::kStoredBytes, 0);
    for (size_t i = 0; i < entries; ++i)
    {
        auto* record = bytes.data() + i * LqAsyncListingEntry::kStoredBytes;
        const int position = firstPosition + static_cast<int>(i);
        record[0] = 1;
        // The position is stored high byte first. For firstPosition 512 and i = 7 it is 519, or
        // 0x0207, so byte 2 holds 0x02 and byte 3 holds 0x07.
        record[2] = static_cast<uint8_t>(position >> 8);
        record[3] = static_cast<uint8_t>(position & 0xFF);
        const auto text = name + std::to_string(i);
        std::copy(text.begin(), text.end(), record + 8);
    }
    return bytes;
}

// Each test sets the unit's records, posts jobs to the recording executor and then runs them by
// index, so it decides when a read happens and can check the state before and after.
class CommonReadJobsTest : public MessageThreadTest
{
protected:
    void SetUp() override
    {
        MessageThreadTest::SetUp();
        unit.enableRequests();
        // Enabling may not show at the worker at once, so the tests start only when it reports
        // that requests are enabled.
        ASSERT_TRUE(testsupport::waitFor([&] { return unit.getWorker().areRequestsEnabled(); }));
    }

    // The read requests the unit has seen: {type, 16-bit index}.
    std::vector<std::pair<int, int>> readsSent() const
    {
        // A new reader parses every sent frame on each call, so the result covers the whole test
        // so far, in sending order, and not just what came since the last call.
        WireReader reader;
        reader.readAll(unit.sentFrames());
        std::vector<std::pair<int, int>> reads;
        for (const auto& t : reader.onChannel(1))
            if (t.header.cmd == AsyncCommand::kReadRequest)
                reads.emplace_back(t.header.type, t.header.index);
        return reads;
    }

    // Members are destroyed in reverse order, so the unit, whose worker the posted jobs are given,
    // outlives the executor.
    ScriptedWorker unit;
    RecordingExecutor jobs;
    TotalRecallState holder;
};

TEST_F(CommonReadJobsTest, TheSessionIdAndTheProjectReachTheHolder)
{
    // The first byte is the most significant: these four are expected back as 0x12345678.
    unit.setRecord(SessionIdRead::kObjectType, 0, {0x12, 0x34, 0x56, 0x78});
    unit.setRecord(ProjectImageRead::kObjectType, 0, {7, 8, 9});
    // Posting only queues the job. No read is made until runJob, which is why the event can be
    // checked as unsignalled in between.
    ASSERT_TRUE(postSessionIdRead<SessionIdRead>(jobs, unit.getWorker(), holder));
    const auto done = postProjectImageRead<ProjectImageRead>(jobs, unit.getWorker(), holder);
    EXPECT_EQ(jobs.names(), (std::vector<std::string>{"UpdateTotalRecallSessionId", "UpdateProject"}));
    EXPECT_FALSE(done->wait(0)) << "signalled before the job ran";

    EXPECT_EQ(jobs.runJob(0), kFinished);
    EXPECT_EQ(jobs.runJob(1), kFinished);
    EXPECT_EQ(holder.getSessionId(), 0x12345678u);
    EXPECT_EQ(holder.getProjectData(), juce::MemoryBlock("\x07\x08\x09", 3));
    EXPECT_TRUE(done->wait(0));
    EXPECT_EQ(readsSent(), (std::vector<std::pair<int, int>>{{SessionIdRead::kObjectType, 0},
                                                             {ProjectImageRead::kObjectType, 0}}));
}

TEST_F(CommonReadJobsTest, AFailedProjectReadIsLoggedAndLeavesTheEventAndTheHolderAlone)
{
    // Capturing has to begin before the job runs, or the error line checked at the end could be
    // missed.
    foundation::testing::LogCapture log;
    const auto done = postProjectImageRead<ProjectImageRead>(jobs, unit.getWorker(), holder);
    // Nothing answers it; dropping the pending requests breaks its promise.
    auto run = std::async(std::launch::async, [&] { return jobs.runJob(0); });
    // The job runs on its own thread, so the request must be pending before it is dropped.
    // Clearing too early would find nothing, and the job would go on waiting for its answer.
    ASSERT_TRUE(testsupport::waitFor([&] { return unit.getWorker().pendingRequestCount() == 1; }));
    unit.getWorker().clearPendingRequests();
    ASSERT_EQ(run.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    // A failed read still ends the job as finished, so a thread pool would not run it again. The
    // failure shows only in the log and in the event left unsignalled.
    EXPECT_EQ(run.get(), kFinished);
    EXPECT_FALSE(done->wait(0));
    EXPECT_EQ(holder.getProjectData().getSize(), 0u);
    EXPECT_TRUE(log.has("error Project transfer has failed!"));
}

TEST_F(CommonReadJobsTest, TheListingsFillThePoolAndTheBankTheyName)
{
    SoundPool pool(nullptr);
    SoundLibrary library(nullptr, 1024);
    unit.setRecord(LqAsyncSoundPoolListing::kObjectType, 0, listingBytes(128, 0, "P"));
    // Bank 2 asked for; the records name positions 512.. themselves.
    unit.setRecord(LqAsyncSoundBankListing::kObjectType, 2, listingBytes(256, 512, "L"));
    ASSERT_TRUE(postSoundPoolRead<LqAsyncSoundPoolListing>(jobs, unit.getWorker(), pool));
    ASSERT_TRUE(postSoundLibraryBankRead<LqAsyncSoundBankListing>(jobs, unit.getWorker(), 2, library));
    EXPECT_EQ(jobs.names(), (std::vector<std::string>{"UpdateSoundPool", "UpdateSoundLibrary"}));

    EXPECT_EQ(jobs.runJob(0), kFinished);
    EXPECT_EQ(jobs.runJob(1), kFinished);
    EXPECT_EQ(readsSent(), (std::vector<std::pair<int, int>>{{LqAsyncSoundPoolListing::kObjectType, 0},
                                                             {LqAsyncSoundBankListing::kObjectType, 2}}));
    const auto poolEntries = pool.getEntries();
    ASSERT_EQ(poolEntries.size(), 128u);
    EXPECT_EQ(poolEntries[5].name, "P5");
    // Record 7 of the bank carries position 519, and the entry is found there.
    EXPECT_EQ(library.getEntry(512 + 7).name, "L7");
    // Had the records been placed by their index in the listing, L7 would have landed here
    // instead.
    EXPECT_FALSE(library.getEntry(7).occupied);
}

} // namespace
} // namespace linqora::editor_core::testing
