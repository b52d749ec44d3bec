/*
 * Checks that runTimed repeats a failed timing attempt only when the machine's steal share was
 * above the limit, and that StealMeter gives plausible readings. The helper run() replaces the
 * measured share with scripted values, so the RunTimed tests don't depend on the machine's load.
 * It intercepts what runTimed reports and sorts it into an Outcome, which the tests compare with
 * the expected runs, failures and skips. The StealMeter test reads the real machine and therefore
 * checks only lower bounds and the wording.
 */
#include "linqora/testing/TimedRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace linqora::testsupport
{
using namespace linqora::testsupport;
using ::testing::HasSubstr;

namespace
{
// What runTimed reported to the test, and how often it ran the body.
struct Outcome
{
    int runs = 0;
    std::vector<std::string> failures; // "fatal: …" or "nonfatal: …"
    std::vector<std::string> skips;
};

// Runs runTimed with the given steal share for each attempt; the body gets
// the attempt's number.
Outcome run(int attempts, const std::vector<double>& steal, const std::function<void(int)>& body)
{
    Outcome outcome;
    ::testing::TestPartResultArray reported;
    {
        // Catches results from all threads, so a failure raised in a spawned thread lands in the
        // array too. The scope must end before the tests assert on the outcome, or their own
        // failures would be swallowed here.
        const ::testing::ScopedFakeTestPartResultReporter capture(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &reported);
        runTimed(
            attempts, [&] { body(++outcome.runs); },
            [&](const std::function<void()>& attempt) {
                // The attempt must run before the lookup, because the body raises outcome.runs:
                // after the second attempt runs is 2 and steal[1] applies. An attempt beyond the
                // script makes at() throw std::out_of_range.
                attempt();
                return steal.at(static_cast<size_t>(outcome.runs - 1));
            });
    }
    for (int i = 0; i < reported.size(); ++i)
    {
        const auto& result = reported.GetTestPartResult(i);
        if (result.failed())
            outcome.failures.push_back(std::string(result.fatally_failed() ? "fatal: " : "nonfatal: ")
                                       + result.message());
        else if (result.skipped())
            outcome.skips.push_back(result.message());
    }
    return outcome;
}
} // namespace

TEST(RunTimed, AFailedAttemptGoesAgainOnlyWhenTheMachineStoleMoreThanHalfAPercent)
{
    // One scripted call of runTimed and what must come out of it. With steal {0.02, 0.0} and fails
    // {true, true}, the first failure is dropped, the second stands, so runs is 2 and failures is
    // 1.
    struct Case
    {
        const char* name;
        int attempts;
        std::vector<double> steal;  // per attempt
        std::vector<bool> fails;    // per attempt
        int runs;
        size_t failures;
        bool notJudged = false;
    };
    const Case cases[] = {
        {"passes at once, steal or not", 3, {0.5}, {false}, 1, 0},
        {"fails without steal: stands at once", 3, {0.0}, {true}, 1, 1},
        {"fails at exactly the limit: stands", 3, {kStealLimit}, {true}, 1, 1},
        {"fails under steal, then passes", 3, {0.02, 0.0}, {true, false}, 2, 0},
        {"fails under steal, then without: stands", 3, {0.02, 0.0}, {true, true}, 2, 1},
        {"fails under steal every time: not judged", 3, {0.5, 0.5, 0.5}, {true, true, true}, 3, 0, true},
        {"one attempt only, without steal: stands", 1, {0.0}, {true}, 1, 1},
        {"one attempt only, under steal: not judged", 1, {0.02}, {true}, 1, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto outcome = run(c.attempts, c.steal, [&](int attempt) {
            if (c.fails.at(static_cast<size_t>(attempt - 1)))
                ADD_FAILURE() << "late on attempt " << attempt;
        });
        EXPECT_EQ(outcome.runs, c.runs);
        // Asserts rather than expects, since front() below is undefined on an empty vector.
        ASSERT_EQ(outcome.failures.size(), c.failures);
        ASSERT_EQ(outcome.skips.size(), c.notJudged ? 1u : 0u);
        if (c.notJudged)
        {
            EXPECT_THAT(outcome.skips.front(), HasSubstr("not judged"));
        }
        if (c.failures > 0)
        {
            // The surviving message must come from the last attempt, not from an earlier one that
            // was discarded.
            EXPECT_THAT(outcome.failures.front(), HasSubstr("late on attempt " + std::to_string(c.runs)));
        }
    }
}

TEST(RunTimed, FailuresKeepTheirKindAndThoseOfOtherThreadsAndSkipsCountToo)
{
    // ASSERT_EQ returns from the lambda, so exactly one failure may arrive.
    const auto fatal = run(2, {0.0}, [](int) {
        ASSERT_EQ(1, 2) << "assert";
        ADD_FAILURE() << "not reached";
    });
    ASSERT_EQ(fatal.failures.size(), 1u);
    EXPECT_THAT(fatal.failures[0], HasSubstr("fatal: "));
    EXPECT_THAT(fatal.failures[0], HasSubstr("assert"));

    const auto threaded = run(2, {0.0}, [](int) { std::thread([] { ADD_FAILURE() << "from a thread"; }).join(); });
    ASSERT_EQ(threaded.failures.size(), 1u);
    EXPECT_THAT(threaded.failures[0], HasSubstr("nonfatal: "));
    EXPECT_THAT(threaded.failures[0], HasSubstr("from a thread"));

    // A skip in the body comes out as a failure after a single run, not as a skip.
    const auto skipped = run(2, {0.0}, [](int) { GTEST_SKIP() << "busy"; });
    EXPECT_EQ(skipped.runs, 1);
    ASSERT_EQ(skipped.failures.size(), 1u);
    EXPECT_THAT(skipped.failures[0], HasSubstr("never skips"));
}

TEST(StealMeter, ReadsTheMachinesStealTimeAndCores)
{
    EXPECT_GE(StealMeter::stealTicks(), 0);
    EXPECT_GE(StealMeter::countedCores(), 1);
    const StealMeter meter;
    EXPECT_GE(meter.stolen().count(), 0.0);
    EXPECT_GE(meter.share(), 0.0);
    EXPECT_THAT(meter.describe(), HasSubstr(std::to_string(meter.cores()) + " cores"));
}
} // namespace linqora::testsupport
