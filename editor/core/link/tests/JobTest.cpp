#include "editor/core/link/Job.h"
#include "editor/core/link/ThreadPoolJobExecutor.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace linqora::editor_link
{
namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s)
{
    return linqora::testsupport::waitFor(condition, timeout, 2ms);
}

std::chrono::microseconds processCpuTime()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto toUs = [](const timeval& t) { return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec); };
    return toUs(usage.ru_utime) + toUs(usage.ru_stime);
}

bool poolHoldsJobNamed(juce::ThreadPool& pool, const juce::String& name)
{
    return pool.getNamesOfAllJobs(false).contains(name);
}
} // namespace

TEST(Job, AJobNotDueYetIsPutBackWithoutRunningItsBody)
{
    int runs = 0;
    Job job("Repeat", [&](juce::ThreadPoolJob* self) {
        ++runs;
        EXPECT_EQ(self->getJobName(), "Repeat");
        return juce::ThreadPoolJob::jobNeedsRunningAgain;
    });
    EXPECT_EQ(job.runJob(), juce::ThreadPoolJob::jobNeedsRunningAgain);
    EXPECT_EQ(job.runJob(), juce::ThreadPoolJob::jobNeedsRunningAgain);
    EXPECT_EQ(runs, 1);

    Job finishing("Once", [&](juce::ThreadPoolJob*) {
        ++runs;
        return juce::ThreadPoolJob::jobHasFinished;
    });
    EXPECT_EQ(finishing.runJob(), juce::ThreadPoolJob::jobHasFinished);
    EXPECT_EQ(runs, 2);

    Job stopped("Stopped", [&](juce::ThreadPoolJob*) {
        ++runs;
        return juce::ThreadPoolJob::jobNeedsRunningAgain;
    });
    stopped.signalJobShouldExit();
    EXPECT_EQ(stopped.runJob(), juce::ThreadPoolJob::jobHasFinished);
    EXPECT_EQ(runs, 2);

    Job empty("Empty", {});
    EXPECT_EQ(empty.runJob(), juce::ThreadPoolJob::jobHasFinished);
}

TEST(Job, ARepeatingJobRunsAgainNoSoonerThanTwoSecondsLaterWithoutKeepingACoreBusy)
{
    ThreadPoolJobExecutor executor;
    std::mutex mutex;
    std::vector<Clock::time_point> starts;
    const auto cpuBefore = processCpuTime();
    const auto wallBefore = Clock::now();

    ASSERT_TRUE(executor.addJob("UpdateSound", [&](juce::ThreadPoolJob*) {
        const std::lock_guard<std::mutex> lock(mutex);
        starts.push_back(Clock::now());
        return starts.size() < 3 ? juce::ThreadPoolJob::jobNeedsRunningAgain : juce::ThreadPoolJob::jobHasFinished;
    }));

    ASSERT_TRUE(waitUntil([&] { return executor.getThreadPool().getNumJobs() == 0; }, 15s));
    const auto wall = Clock::now() - wallBefore;
    const auto cpu = processCpuTime() - cpuBefore;

    const std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(starts.size(), 3u);
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_GE(starts[i] - starts[i - 1], 2000ms) << "run " << i;
    EXPECT_LT(cpu, wall / 4) << "waiting for its next run should not spin";
}

TEST(Job, OneTimeJobsRunOnceOnThePoolUnderTheirName)
{
    ThreadPoolJobExecutor executor;
    std::atomic<int> runs{0};
    juce::String jobName, threadName;
    ASSERT_TRUE(executor.addOneTimeJob("UpdateKit", [&](juce::ThreadPoolJob* job) {
        jobName = job->getJobName();
        threadName = juce::Thread::getCurrentThread()->getThreadName();
        ++runs;
    }));
    ASSERT_TRUE(waitUntil([&] { return executor.getThreadPool().getNumJobs() == 0; }));
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(jobName, "UpdateKit");
    EXPECT_EQ(threadName, "Pool");
    EXPECT_EQ(executor.getThreadPool().getNumThreads(), 8);
}

TEST(Job, NoJobIsTakenOnceTheExecutorStoppedAcceptingThem)
{
    ThreadPoolJobExecutor executor(2);
    executor.setAcceptingJobs(false);
    std::atomic<bool> ran{false};
    EXPECT_FALSE(executor.addJob("Late", [&](juce::ThreadPoolJob*) {
        ran = true;
        return juce::ThreadPoolJob::jobHasFinished;
    }));
    EXPECT_FALSE(executor.addOneTimeJob("LateOnce", [&](juce::ThreadPoolJob*) { ran = true; }));
    EXPECT_EQ(executor.getThreadPool().getNumJobs(), 0);
    EXPECT_FALSE(ran.load());
}

TEST(Job, OneTimeJobsGoThroughAnOverriddenAddJob)
{
    struct Recording : ThreadPoolJobExecutor
    {
        Recording() : ThreadPoolJobExecutor(1) {}
        bool addJob(const std::string& name, std::function<JobStatus(juce::ThreadPoolJob*)> body) override
        {
            names.push_back(name);
            return ThreadPoolJobExecutor::addJob(name, std::move(body));
        }
        std::vector<std::string> names;
    } executor;

    std::atomic<bool> ran{false};
    JobExecutor& face = executor;
    ASSERT_TRUE(face.addOneTimeJob("UpdateSettings", [&](juce::ThreadPoolJob*) { ran = true; }));
    EXPECT_EQ(executor.names, std::vector<std::string>{"UpdateSettings"});
    EXPECT_TRUE(waitUntil([&] { return ran.load(); }));
}

TEST(Job, RemovingJobsTakesTheSelectedOnesAndWaitsForThoseRunning)
{
    ThreadPoolJobExecutor executor(2);
    std::atomic<int> keepRuns{0}, dropRuns{0};
    std::atomic<bool> slowStarted{false}, slowEnded{false};
    auto repeating = [](std::atomic<int>& counter) {
        return [&counter](juce::ThreadPoolJob*) {
            ++counter;
            return juce::ThreadPoolJob::jobNeedsRunningAgain;
        };
    };
    ASSERT_TRUE(executor.addJob("Keep", repeating(keepRuns)));
    ASSERT_TRUE(executor.addJob("Drop", repeating(dropRuns)));
    ASSERT_TRUE(waitUntil([&] { return keepRuns > 0 && dropRuns > 0; }));

    EXPECT_TRUE(executor.removeJobs([](juce::ThreadPoolJob* job) { return job->getJobName() == "Drop"; }));
    auto& pool = executor.getThreadPool();
    EXPECT_FALSE(poolHoldsJobNamed(pool, "Drop"));
    EXPECT_TRUE(poolHoldsJobNamed(pool, "Keep"));

    // A selected job that is running is waited for.
    ASSERT_TRUE(executor.addOneTimeJob("Slow", [&](juce::ThreadPoolJob*) {
        slowStarted = true;
        std::this_thread::sleep_for(300ms);
        slowEnded = true;
    }));
    ASSERT_TRUE(waitUntil([&] { return slowStarted.load(); }));
    EXPECT_TRUE(executor.removeJobs([](juce::ThreadPoolJob* job) { return job->getJobName() == "Slow"; }));
    EXPECT_TRUE(slowEnded.load());

    EXPECT_TRUE(executor.removeJobs([](juce::ThreadPoolJob*) { return true; }));
    EXPECT_EQ(pool.getNumJobs(), 0);
    EXPECT_FALSE(executor.removeJobs({}));
}
} // namespace linqora::editor_link
