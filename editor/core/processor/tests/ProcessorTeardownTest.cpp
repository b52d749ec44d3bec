// The processor's teardown when the engine stops reading: the async worker's
// thread is blocked in a send that cannot finish. The teardown releases it by
// closing the link's sockets and ends within its deadline, killing nothing.

#include "editor/core/link/testsupport/LinkTestSupport.h"
#include "editor/core/processor/testing/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace linqora::editor_core
{
namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::ProcessorRig;
} // namespace

TEST(ProcessorTeardown, AWorkerBlockedInASendIsReleasedByClosingTheLinkAndNothingIsKilled)
{
    editor_link::testing::JuceLogCapture juceLog;
    editor_link::testing::LogCapture log;
    auto rig = std::make_unique<ProcessorRig>();
    std::atomic<bool> released{false};
    std::atomic<bool> entered{false};
    std::atomic<int> releases{0};
    // A send to an engine that stopped reading returns once the socket is
    // closed under it (and, should nothing close it, after a while, so that
    // the test ends either way).
    rig->link->onWrite = [&](const void*, int) {
        entered = true;
        const auto until = Clock::now() + 20s;
        while (! released && Clock::now() < until)
            std::this_thread::sleep_for(1ms);
        return false;
    };
    rig->link->onReleaseSends = [&] {
        ++releases;
        released = true;
    };
    rig->processor->getAsyncWorker().getIoProcessor().queueTransmission(25, 0, 0, 1, 5);
    ASSERT_TRUE(editor_link::testing::waitUntil([&] { return entered.load(); }, 10s)) << "the worker never wrote";

    const auto start = Clock::now();
    rig.reset();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);

    EXPECT_LT(took.count(), CommonAudioProcessor::kTeardownBoundMs);
    EXPECT_EQ(releases.load(), 1) << "the link's sockets were not closed under the send";
    EXPECT_FALSE(juceLog.threadKilled());
    EXPECT_FALSE(log.has("still runs")) << log.text();
}
} // namespace linqora::editor_core
