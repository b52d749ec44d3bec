// A Torvasse processor in the test's process against the real programs
// (linqora-driverd serving a simulated Torvasse, linqora-engine as the
// master, which starts the unit's slave) whose driver host is stopped
// (SIGSTOP) while the open's reads are out: nothing answers them any more
// (some are still out once what the host had sent before has come in), and
// destroying the processor still ends within five seconds, with every
// thread it started ended and every reference it took to the plug-in state
// and the preferences given back. The host goes on (SIGCONT) before the
// programs are stopped.
//
// As root the test runs in network and mount namespaces of its own; the
// master gets a port of its own either way.

#include "models/torvasse/model/TorvasseAudioProcessor.h"

#include "editor/core/testsupport/ProcessorOnTheEngine.h"
#include "foundation/GlobalPreferences.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/SystemTestSupport.h"
#include "linqora/testing/UnitAndEngine.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <spdlog/async.h>

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace linqora::torvasse
{
namespace
{
using namespace std::chrono_literals;

constexpr uint64_t kUnit = 0x5EED5708;
// What a host may wait for a plug-in it closes.
constexpr auto kDestructionLimit = 5s;
// Far longer than an answer the host sent just before it stopped takes to
// come through the slave and the master over loopback.
constexpr auto kAnswersOnTheirWay = 500ms;
// A destruction still under way this long after the stop is let go on by
// the host's SIGCONT, so that a hang shows as a long destruction; one still
// under way long after that ends the test's process.
constexpr auto kReleaseAfter = 20s;
constexpr auto kGiveUpAfter = 60s;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

// This process's threads: id and name.
std::map<int, std::string> threadsOfThisProcess()
{
    std::map<int, std::string> threads;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error))
    {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        std::getline(comm, name);
        threads[std::stoi(entry.path().filename().string())] = name;
    }
    return threads;
}

// The threads of `now` that `before` did not have, as "name (id)".
std::string newThreads(const std::map<int, std::string>& before, const std::map<int, std::string>& now)
{
    std::string listed;
    for (const auto& [id, name] : now)
        if (before.count(id) == 0)
            listed += fmt::format("{}{} ({})", listed.empty() ? "" : ", ", name, id);
    return listed;
}

// Lets the stopped host go on when the destruction takes far too long, and
// ends the programs and the test's process when even that does not end it:
// the test's one unbounded call is the destructor under test.
class Watchdog
{
public:
    Watchdog(pid_t stoppedHost, pid_t master)
        : thread([this, stoppedHost, master] {
              std::unique_lock<std::mutex> lock(mutex);
              if (changed.wait_for(lock, kReleaseAfter, [this] { return done; }))
                  return;
              released = true;
              ::kill(stoppedHost, SIGCONT);
              if (changed.wait_for(lock, kGiveUpAfter, [this] { return done; }))
                  return;
              std::fprintf(stderr, "the processor's destruction did not end even with the unit answering again\n");
              // The slave ends with its master.
              ::kill(master, SIGKILL);
              ::kill(stoppedHost, SIGKILL);
              std::_Exit(1);
          })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        changed.notify_all();
        thread.join();
    }

    std::atomic<bool> released{false};

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    std::thread thread;
};

class TorvasseTeardownOnTheEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::GlobalPreferences settings(true);
        settings.setCheckForUpdates(false);
        settings.setLinqoraBufferSize(128);
        ASSERT_TRUE(programs.start(LINQORA_DRIVER_HOST, {"--unit", fmt::format("torvasse:{:x}", kUnit)},
                                   LINQORA_ENGINE));
    }

    void TearDown() override
    {
        goOn();
        processor.reset();
        programs.stop();
    }

    void stopTheHost()
    {
        programs.host->signal(SIGSTOP);
        hostStopped = true;
    }
    void goOn()
    {
        if (hostStopped && programs.host != nullptr)
            programs.host->signal(SIGCONT);
        hostStopped = false;
    }

    testsupport::UnitAndEngine programs;
    std::unique_ptr<TorvasseAudioProcessor> processor;
    bool hostStopped = false;
};
} // namespace

TEST_F(TorvasseTeardownOnTheEngine, AProcessorWhoseUnitStopsAnsweringMidOpenIsDestroyedWithinFiveSeconds)
{
    // The process logger's thread, which a plug-in's log starts once for the
    // whole process, is there before.
    if (spdlog::thread_pool() == nullptr)
        spdlog::init_thread_pool(8192, 1);
    const auto threadsBefore = threadsOfThisProcess();
    processor = editor_core::testing::makeProcessorOnTheEngine<TorvasseAudioProcessor>(getCompatibleProductTypes(),
                                                                                        programs.masterPort);
    const std::weak_ptr<editor_core::PluginState> state = processor->getPluginState();
    const std::weak_ptr<foundation::GlobalPreferencesIfc> preferences = processor->getPreferences();

    // The open's first reads are out: the unit stops there.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return processor->getOutstandingJobCount() > 0; }, 30s));
    stopTheHost();
    // Answers the host sent before it stopped may still be on their way, and
    // end reads that are out now: once they are in, reads must still be out,
    // or the destruction below would meet none and pass whatever it does.
    testsupport::pumpMessagesUntil([] { return false; }, kAnswersOnTheirWay);
    ASSERT_GT(processor->getOutstandingJobCount(), 0) << "the open's reads ended before the unit stopped";

    std::chrono::steady_clock::duration took{};
    bool released = false;
    {
        Watchdog watchdog(programs.host->pid(), programs.master->pid());
        const auto start = std::chrono::steady_clock::now();
        processor.reset();
        took = std::chrono::steady_clock::now() - start;
        released = watchdog.released;
    }
    if (released)
        hostStopped = false;
    EXPECT_FALSE(released) << "the destruction waited until the unit answered again";
    EXPECT_LT(took, kDestructionLimit) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                                       << " ms";

    EXPECT_TRUE(state.expired()) << "something of the processor still holds the plug-in state";
    EXPECT_TRUE(preferences.expired()) << "something of the processor still holds the preferences";
    // JUCE's timer thread, once started, serves the process to its end.
    const auto onlyLasting = [&] {
        for (const auto& [id, name] : threadsOfThisProcess())
            if (threadsBefore.count(id) == 0 && name != "JUCE Timer")
                return false;
        return true;
    };
    EXPECT_TRUE(testsupport::waitFor(onlyLasting, 5s))
        << "threads left: " << newThreads(threadsBefore, threadsOfThisProcess());
}
} // namespace linqora::torvasse
