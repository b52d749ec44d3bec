/*
 * Runs timing tests so that a failure counts only when the machine left the test its processors. A
 * meter compares the steal ticks in /proc/stat at its construction with those now and turns the
 * difference into a share of all core time. runTimed holds back the results of each attempt, then
 * passes, repeats, skips or reports them again depending on that share.
 */
#include "linqora/testing/TimedRun.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace linqora::testsupport
{
namespace
{
// The fields of /proc/stat's "cpu" line: user nice system idle iowait irq
// softirq steal guest guest_nice.
constexpr int kStealField = 7;

// Raises a held-back result anew at its original file and line. GTEST_FAIL_AT contains a return,
// which the lambda confines. A skip becomes a failure, and a success is dropped.
void reportAgain(const ::testing::TestPartResult& result)
{
    const char* file = result.file_name();
    const int line = result.line_number();
    if (result.fatally_failed())
        [&] { GTEST_FAIL_AT(file, line) << result.message(); }();
    else if (result.nonfatally_failed())
        ADD_FAILURE_AT(file, line) << result.message();
    else if (result.skipped())
        ADD_FAILURE_AT(file, line) << "a timing test never skips: " << result.message();
}
} // namespace

StealMeter::StealMeter()
    : startTime(std::chrono::steady_clock::now()), startTicks(stealTicks()), coreCount(countedCores())
{
}

// Reads fields 0 to 7 after the label and keeps the last, so "cpu  10 0 5 900 2 0 1 30" gives 30.
// The result is -1 when the line or the field cannot be read.
long long StealMeter::stealTicks()
{
    std::ifstream stat("/proc/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind("cpu ", 0) != 0)
        return -1;
    std::istringstream fields(line.substr(4));
    long long value = 0;
    for (int field = 0; field <= kStealField; ++field)
        if (!(fields >> value))
            return -1;
    return value;
}

int StealMeter::countedCores()
{
    std::ifstream stat("/proc/stat");
    int cores = 0;
    // A core's own line has a digit after "cpu"; the total line has a space there and is left out.
    for (std::string line; std::getline(stat, line);)
        if (line.size() > 3 && line.rfind("cpu", 0) == 0 && line[3] >= '0' && line[3] <= '9')
            ++cores;
    return cores;
}

std::chrono::duration<double> StealMeter::stolen() const
{
    const long long now = stealTicks();
    // A failed reading (-1) at either end, or a counter that went backwards, counts as no steal.
    // Otherwise 50 ticks at 100 per second make 0.5 s.
    if (startTicks < 0 || now < startTicks)
        return std::chrono::duration<double>(0.0);
    return std::chrono::duration<double>(static_cast<double>(now - startTicks)
                                         / static_cast<double>(::sysconf(_SC_CLK_TCK)));
}

std::chrono::duration<double> StealMeter::elapsed() const
{
    return std::chrono::steady_clock::now() - startTime;
}

double StealMeter::share() const
{
    // 0.5 s stolen within 2 s on 4 cores is 0.5 / 8 = 0.0625. When no cores were counted the
    // product is 0, and the share is 0 rather than a division by zero.
    const double available = elapsed().count() * coreCount;
    return available > 0.0 ? stolen().count() / available : 0.0;
}

std::string StealMeter::describe() const
{
    char text[128];
    std::snprintf(text, sizeof(text), "steal %.2f s of %.1f s on %d cores (%.2f %%)", stolen().count(),
                  elapsed().count(), coreCount, share() * 100.0);
    return text;
}

void runTimed(int attempts, const std::function<void()>& body)
{
    runTimed(attempts, body, [](const std::function<void()>& attempt) {
        const StealMeter meter;
        attempt();
        std::fprintf(stderr, "timing: %s\n", meter.describe().c_str());
        return meter.share();
    });
}

void runTimed(int attempts, const std::function<void()>& body, const StealMeasure& measure)
{
    for (int attempt = 1;; ++attempt)
    {
        ::testing::TestPartResultArray results;
        const double steal = measure([&] {
            // The reporter lives only inside this lambda, so the real one is back in place before
            // anything below fails or skips.
            const ::testing::ScopedFakeTestPartResultReporter holdBack(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
            body();
        });
        bool failed = false;
        for (int i = 0; i < results.size(); ++i)
            failed = failed || results.GetTestPartResult(i).failed() || results.GetTestPartResult(i).skipped();
        std::fprintf(stderr, "timing: attempt %d of %d %s\n", attempt, attempts, failed ? "failed" : "passed");
        if (!failed)
            return;
        // With 3 attempts, a failure above the steal limit is repeated after attempts 1 and 2 and
        // skipped after 3. A failure at or below the limit ends the loop at once.
        if (steal > kStealLimit && attempt < attempts)
        {
            std::fprintf(stderr, "timing: the machine took %.2f %% of its processors away; again\n", steal * 100.0);
            continue;
        }
        if (steal > kStealLimit)
        {
            // Every attempt ran on a machine that gave its processors away:
            // nothing here says whether the product is on time. Say so, show
            // what the last attempt saw, and leave the verdict open.
            std::string seen;
            for (int i = 0; i < results.size(); ++i)
                seen += std::string("\n  ") + results.GetTestPartResult(i).message();
            std::fprintf(stderr, "timing: not judged: the last attempt failed with%s\n", seen.c_str());
            GTEST_SKIP() << "not judged: the machine took CPU time away during each of " << attempt
                         << " attempts (the last " << steal * 100.0 << " %)";
        }
        if (attempt < attempts)
            std::fprintf(stderr, "timing: no steal to excuse it: the failure stands\n");
        for (int i = 0; i < results.size(); ++i)
            reportAgain(results.GetTestPartResult(i));
        return;
    }
}
} // namespace linqora::testsupport
