/*
 * Exercises a pool job both by calling runJob directly and through the threads of a
 * ThreadPoolJobExecutor. A job reads the time and pauses through hooks, so a ManualClock can stand
 * in for two real seconds. The direct tests look at single calls, where the job either runs its
 * body or pauses and asks to be put back. The pool tests cover repeating, one-time, refused and
 * removed jobs, and wait for an effect to show before they check what a body running on a pool
 * thread has written.
 */
#include "editor/core/link/Job.h"
#include "editor/core/link/ThreadPoolJobExecutor.h"
#include "foundation/testing/ManualClock.h"
#include "linqora/testing/ProcessHarness.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace linqora::editor_link
{
namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using linqora::foundation::testing::ManualClock;
using linqora::testsupport::waitFor;

// Returns once a job on the pool has looked at the clock twice since now (call
// it after moving the clock): the first look saw the clock's present time, and
// what it decided (its body run or its pause) has been done before the second.
bool poolLookedAtTheClock(const ManualClock& clock)
{
    // The count belongs to the clock and not to a job, so this holds while one repeating job uses
    // the clock. Two jobs could supply one read each.
    const auto reads = clock.readCount();
    return waitFor([&] { return clock.readCount() >= reads + 2; });
}

std::chrono::microseconds processCpuTime()
{
    // RUSAGE_SELF adds up the threads of the whole process, so a pool thread that spins shows here
    // although the test thread does the asking.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto toUs = [](const timeval& t) { return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec); };
    return toUs(usage.ru_utime) + toUs(usage.ru_stime);
}

bool poolHoldsJobNamed(juce::ThreadPool& pool, const juce::String& name)
{
    // Passing false asks for the queued jobs too, not just the running ones. A repeating job
    // between two runs would otherwise be missed.
    return pool.getNamesOfAllJobs(false).contains(name);
}
} // namespace

TEST(Job, AJobNotDueYetIsPutBackWithoutRunningItsBody)
{
    int runs = 0;
    ManualClock clock;
    Job job(
        "Repeat",
        [&](juce::ThreadPoolJob* self) {
            ++runs;
            EXPECT_EQ(self->getJobName(), "Repeat");
            return juce::ThreadPoolJob::jobNeedsRunningAgain;
        },
        {clock.hook(), [](int) {}});
    // A job that has never run is due at once, so the first call runs the body. The second finds
    // the clock unmoved and skips it. Both return the same status, so the counter is what tells
    // them apart.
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
    // The exit signal is looked at before the body: the counter stays at 2, and the job reports
    // that it has finished although its body would have asked for another run.
    stopped.signalJobShouldExit();
    EXPECT_EQ(stopped.runJob(), juce::ThreadPoolJob::jobHasFinished);
    EXPECT_EQ(runs, 2);

    // Calling an empty std::function throws, so a job without a body has to finish without calling
    // it.
    Job empty("Empty", {});
    EXPECT_EQ(empty.runJob(), juce::ThreadPoolJob::jobHasFinished);
}

TEST(Job, ANotDueJobPausesForWhatIsLeftOfItsTwoSecondsButNeverMoreThanFiveMilliseconds)
{
    ManualClock clock;
    std::vector<int> pauses;
    std::vector<int64_t> runs;
    Job job(
        "Repeat",
        [&](juce::ThreadPoolJob*) {
            runs.push_back(clock.peekMs());
            return juce::ThreadPoolJob::jobNeedsRunningAgain;
        },
        {clock.hook(), [&](int ms) { pauses.push_back(ms); }});

    // The interval counts from the end of the last run, even a late one.
    struct Look
    {
        int64_t atMs;
        std::optional<int> pause; // none: the body runs
    };
    // One job goes through the rows in order, so each row depends on the last run before it. The
    // pause is the time left plus 1 ms, capped at 5: at 1996 ms 4 are left, giving 5; at 1997 3
    // are left, giving 4; at 1999 1 is left, giving 2. The run due at 4000 comes late at 4700, so
    // the next is due at 6700 and not at 6000.
    const Look looks[] = {{0, {}},       {0, 5},    {1000, 5}, {1996, 5}, {1997, 4}, {1999, 2},
                          {2000, {}},    {2001, 5}, {3999, 2}, {4700, {}}, {6699, 2}, {6700, {}}};
    for (const auto& look : looks)
    {
        clock.set(look.atMs);
        const auto runsBefore = runs.size();
        // Cleared for each row, so the check below sees the pauses of this one call and also
        // catches a second pause.
        pauses.clear();
        EXPECT_EQ(job.runJob(), juce::ThreadPoolJob::jobNeedsRunningAgain) << "at " << look.atMs;
        if (look.pause)
        {
            EXPECT_EQ(runs.size(), runsBefore) << "at " << look.atMs;
            EXPECT_EQ(pauses, std::vector<int>{*look.pause}) << "at " << look.atMs;
        }
        else
        {
            EXPECT_EQ(runs.size(), runsBefore + 1) << "at " << look.atMs;
            EXPECT_TRUE(pauses.empty()) << "at " << look.atMs;
        }
    }
    EXPECT_EQ(runs, (std::vector<int64_t>{0, 2000, 4700, 6700}));
}

TEST(Job, ARepeatingJobRunsAgainNoSoonerThanTwoSecondsLaterWithoutKeepingACoreBusy)
{
    ManualClock clock;
    // Only the clock is replaced. With no pause hook the pool thread really sleeps, which the wall
    // and CPU time checks below depend on.
    ThreadPoolJobExecutor executor(ThreadPoolJobExecutor::kDefaultNumThreads, {clock.hook(), {}});
    std::mutex mutex;
    std::vector<int64_t> starts;
    auto runs = [&] {
        const std::lock_guard<std::mutex> lock(mutex);
        return starts.size();
    };

    ASSERT_TRUE(executor.addJob("UpdateSound", [&](juce::ThreadPoolJob*) {
        const std::lock_guard<std::mutex> lock(mutex);
        starts.push_back(clock.peekMs());
        // The size is taken after the push: runs one and two see 1 and 2 and ask for more, the
        // third sees 3 and ends the job.
        return starts.size() < 3 ? juce::ThreadPoolJob::jobNeedsRunningAgain : juce::ThreadPoolJob::jobHasFinished;
    }));
    ASSERT_TRUE(waitFor([&] { return runs() == 1; }));

    // While time stands still the pool looks at the job again and again, each
    // look followed by a real pause of the pool thread.
    const auto cpuBefore = processCpuTime();
    const auto wallBefore = Clock::now();
    const auto readsBefore = clock.readCount();
    ASSERT_TRUE(waitFor([&] { return clock.readCount() >= readsBefore + 40; }));
    const auto wall = Clock::now() - wallBefore;
    const auto cpu = processCpuTime() - cpuBefore;
    // So far from the due time a pause is 5 ms, so a bound of 1 ms a look leaves plenty of slack.
    EXPECT_GE(wall, 40 * 1ms) << "a look that is not due pauses";
    // A spinning thread would use about as much CPU time as wall time; a quarter of that leaves
    // room for the looks themselves and for the polling in waitFor.
    EXPECT_LT(cpu, wall / 4) << "waiting for its next run should not spin";

    // Due two seconds after a run, not a moment sooner.
    for (const int64_t runAt : {2000, 4000})
    {
        // At 1999 ms one run is expected (2000 / 2000) and at 2000 ms two; at 3999 ms still two
        // and at 4000 ms three.
        clock.set(runAt - 1);
        ASSERT_TRUE(poolLookedAtTheClock(clock));
        EXPECT_EQ(runs(), static_cast<size_t>(runAt / 2000)) << "ran before " << runAt << " ms";
        clock.set(runAt);
        ASSERT_TRUE(waitFor([&] { return runs() == static_cast<size_t>(runAt / 2000 + 1); }));
        // The next run is counted from this one's end: wait for the job to read
        // the clock after its body before time moves on.
        if (runAt < 4000)
            ASSERT_TRUE(poolLookedAtTheClock(clock));
    }
    // The third run ends the job and the pool drops it. No further clock reads follow, which is
    // why the loop does not wait for any after 4000 ms.
    ASSERT_TRUE(waitFor([&] { return executor.getThreadPool().getNumJobs() == 0; }));

    const std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(starts, (std::vector<int64_t>{0, 2000, 4000}));
}

TEST(Job, OneTimeJobsRunOnceOnThePoolUnderTheirName)
{
    ThreadPoolJobExecutor executor;
    std::atomic<int> runs{0};
    // Plain strings written on the pool thread; they are read only after the pool reports that it
    // holds no job.
    juce::String jobName, threadName;
    // The body returns no status, so it cannot ask for another run.
    ASSERT_TRUE(executor.addOneTimeJob("UpdateKit", [&](juce::ThreadPoolJob* job) {
        jobName = job->getJobName();
        threadName = juce::Thread::getCurrentThread()->getThreadName();
        ++runs;
    }));
    ASSERT_TRUE(waitFor([&] { return executor.getThreadPool().getNumJobs() == 0; }));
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
    // Notes the name and passes the job on to the real addJob, so the body still runs on the pool.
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
    // The call is made through the interface and must still reach the override, so that an
    // executor which replaces addJob sees one-time jobs as well.
    JobExecutor& face = executor;
    ASSERT_TRUE(face.addOneTimeJob("UpdateSettings", [&](juce::ThreadPoolJob*) { ran = true; }));
    EXPECT_EQ(executor.names, std::vector<std::string>{"UpdateSettings"});
    EXPECT_TRUE(waitFor([&] { return ran.load(); }));
}

TEST(Job, RemovingJobsTakesTheSelectedOnesAndWaitsForThoseRunning)
{
    ThreadPoolJobExecutor executor(2);
    std::atomic<int> keepRuns{0}, dropRuns{0};
    std::atomic<bool> slowStarted{false}, slowEnded{false};
    auto repeating = [](std::atomic<int>& counter) {
        // The capture refers to the caller's atomic and not to the helper's parameter, so it stays
        // valid after the helper returns.
        return [&counter](juce::ThreadPoolJob*) {
            ++counter;
            return juce::ThreadPoolJob::jobNeedsRunningAgain;
        };
    };
    ASSERT_TRUE(executor.addJob("Keep", repeating(keepRuns)));
    ASSERT_TRUE(executor.addJob("Drop", repeating(dropRuns)));
    ASSERT_TRUE(waitFor([&] { return keepRuns > 0 && dropRuns > 0; }));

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
    // Without this wait the job could be removed while still queued; it would then never run, and
    // slowEnded would stay false.
    ASSERT_TRUE(waitFor([&] { return slowStarted.load(); }));
    EXPECT_TRUE(executor.removeJobs([](juce::ThreadPoolJob* job) { return job->getJobName() == "Slow"; }));
    EXPECT_TRUE(slowEnded.load());

    // The counters are declared after the executor and so are destroyed before it. The repeating
    // job that refers to one of them has to be out of the pool by then.
    EXPECT_TRUE(executor.removeJobs([](juce::ThreadPoolJob*) { return true; }));
    EXPECT_EQ(pool.getNumJobs(), 0);
    // An empty selector is refused with false and does not count as selecting everything.
    EXPECT_FALSE(executor.removeJobs({}));
}
} // namespace linqora::editor_link
