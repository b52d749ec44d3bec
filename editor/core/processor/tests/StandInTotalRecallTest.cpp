// The stand-in model's total recall face against a scripted unit: what it
// sends, what it reads and what the unit's notifications do to the holder.

#include "editor/core/link/ThreadPoolJobExecutor.h"
#include "editor/core/testing/ScriptedWorker.h"
#include "editor/core/testing/StandInModel.h"
#include "editor/core/testing/WireReader.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>

namespace linqora::editor_core
{
namespace
{
using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

// Counts resets and ignores the other notifications. The count is atomic, so it can be read
// whichever thread reports.
class ResetCounter : public TotalRecallState::Listener
{
public:
    void totalRecallStateChanged() override {}
    void totalRecallSessionIdChanged() override {}
    void totalRecallDataChanged() override {}
    void totalRecallReset() override { ++resets; }
    std::atomic<int> resets{0};
};

struct StandIn
{
    // The counter is registered before the unit accepts requests, so it is in place before any
    // exchange with the unit starts.
    StandIn()
        : model(unit.getWorker(), jobs, {}, [this](const std::string& line) {
              const std::lock_guard<std::mutex> lock(mutex);
              lines.push_back(line);
          })
    {
        model.getTotalRecallState().addListener(&counter);
        unit.enableRequests();
    }
    // The listener is removed first because the counter is destroyed before the model. The jobs
    // are then interrupted and given up to five seconds to end: the model goes before the pool
    // does, so a job still running could otherwise reach a model that no longer exists.
    ~StandIn()
    {
        model.getTotalRecallState().removeListener(&counter);
        jobs.getThreadPool().removeAllJobs(true, 5000);
    }

    // The transactions the editor sent with this command, as the unit reads them.
    std::vector<testing::WireReader::Transaction> sentWith(uint8_t cmd) const
    {
        // A new reader goes through everything sent so far on each call, so polling this
        // repeatedly does not count a transaction twice.
        testing::WireReader reader;
        reader.readAll(unit.sentFrames());
        std::vector<testing::WireReader::Transaction> found;
        for (const auto& transaction : reader.transactions())
            if (transaction.header.cmd == cmd)
                found.push_back(transaction);
        return found;
    }

    testing::ScriptedWorker unit;
    editor_link::ThreadPoolJobExecutor jobs{2};
    // The mutex and the lines come before the model, whose log callback writes to them, so they
    // outlive it.
    std::mutex mutex;
    std::vector<std::string> lines;
    testing::StandInModel model;
    ResetCounter counter;
};

Bytes pattern(size_t size, uint8_t step)
{
    Bytes bytes(size);
    // The values wrap at 256: with step 7 they run 1, 8, 15 and so on, and index 37 gives 260,
    // stored as 4. Neighbouring bytes differ, so a shifted or shortened image does not compare
    // equal.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * step + 1);
    return bytes;
}

TEST(StandInTotalRecall, TheSessionCommandAndTheImageGoOutOnChannelOne)
{
    StandIn standIn;
    standIn.model.sendTotalRecallCommand(11, 0x01020304);
    const auto image = pattern(1000, 7);
    standIn.model.sendTotalRecallProject(juce::MemoryBlock(image.data(), image.size()));

    // Only the image is waited for. The command was sent before it, and the check that follows
    // relies on that order.
    ASSERT_TRUE(testsupport::waitFor([&] { return standIn.sentWith(0x10).size() == 1; }, 5000ms));
    const auto commands = standIn.sentWith(TotalRecallDevice::kSessionCommand);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].channelId, 1);
    // The command byte comes first, then the 32-bit value with its highest byte leading:
    // 0x01020304 becomes 1, 2, 3, 4.
    EXPECT_EQ(commands[0].expanded(), (Bytes{11, 1, 2, 3, 4}));
    const auto projects = standIn.sentWith(0x10);
    EXPECT_EQ(projects[0].channelId, 1);
    EXPECT_EQ(projects[0].header.type, testing::StandInModel::kProjectObjectType);
    EXPECT_EQ(projects[0].header.index, 0);
    EXPECT_EQ(projects[0].expanded(), image);
}

TEST(StandInTotalRecall, AProjectUpdateFillsTheHolderOrEndsOnAFailure)
{
    foundation::testing::LogCapture log;
    StandIn standIn;
    const auto image = pattern(3000, 3);
    standIn.unit.setRecord(testing::StandInModel::kProjectObjectType, 0, image);
    auto done = standIn.model.requestProjectUpdate();
    ASSERT_TRUE(done->wait(5000));
    const auto held = standIn.model.getTotalRecallState().getProjectData();
    EXPECT_EQ(Bytes(static_cast<const uint8_t*>(held.getData()), static_cast<const uint8_t*>(held.getData()) + held.getSize()),
              image);

    // A unit without the record is asked again until the requests are
    // released (the unit closed): the read fails, the wait ends and the last
    // image stays.
    standIn.unit.removeRecord(testing::StandInModel::kProjectObjectType, 0);
    // The count is taken before the new request, so a higher one proves that the unit has answered
    // this request at least once. Only then does the zero wait show that an answer without a
    // record does not end the update.
    const auto answered = standIn.unit.answeredReads();
    done = standIn.model.requestProjectUpdate();
    ASSERT_TRUE(testsupport::waitFor([&] { return standIn.unit.answeredReads() > answered; }, 5000ms));
    EXPECT_FALSE(done->wait(0));
    standIn.unit.getWorker().clearPendingRequests();
    ASSERT_TRUE(done->wait(5000)) << "a failed read ends the wait too";
    EXPECT_TRUE(log.has("error Project Data Transfer From Machine Has Failed"));
    EXPECT_EQ(standIn.model.getTotalRecallState().getProjectData().getSize(), image.size());
}

TEST(StandInTotalRecall, TheUnitsNotificationsSetTheStateAndFetchTheSessionId)
{
    StandIn standIn;
    auto& holder = standIn.model.getTotalRecallState();
    // Only the low byte counts as the state: 0x0108 gives 8.
    standIn.unit.sendNotification(35, 0, 0, 0, 0x0108);
    ASSERT_TRUE(testsupport::waitFor([&] { return holder.getState() == 8; }, 5000ms)) << "the low byte";

    // The record has to be there before the notification, which carries no id itself (its value is
    // 0) but makes the model read the record. The four bytes are big-endian, so 00 00 12 34 is
    // 0x1234.
    standIn.unit.setRecord(36, 0, {0x00, 0x00, 0x12, 0x34});
    standIn.unit.sendNotification(36, 0, 0, 0, 0);
    ASSERT_TRUE(testsupport::waitFor([&] { return holder.getSessionId() == 0x1234; }, 5000ms));

    // Neither notification counted as a reset. The model's own reset() reports before it returns,
    // so the next check needs no wait.
    EXPECT_EQ(standIn.counter.resets.load(), 0);
    standIn.model.reset();
    EXPECT_EQ(standIn.counter.resets.load(), 1) << "the unit closed: the session is gone";
}
} // namespace
} // namespace linqora::editor_core
