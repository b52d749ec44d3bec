#include "editor/core/testing/SineSeamTracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <ostream>

namespace linqora::editor_core::testing
{
namespace
{
constexpr double kRate = 44100.0;
constexpr int kUnitFrames = 128;
// One unit period in host samples, as the tracker rounds it.
const int kPeriod = static_cast<int>(std::ceil(kUnitFrames * kRate / 48000.0));

// What Main returns: a 1 kHz half-scale sine read at a source position that
// normally moves one sample per sample. At `at` the returned signal does one
// of the things a seam is made of.
struct SeamCase
{
    const char* name;
    int silentPeriods; // the source's samples replaced by silence, in periods
    int dropAfter;     // periods after the silence when a period is skipped; -1 none
    int jump;          // samples the position jumps at `at` without silence (+ skips, - repeats)
    int expectedUnexplained;
};

void PrintTo(const SeamCase& c, std::ostream* os)
{
    *os << c.name;
}

class SineSeamTrackerCases : public ::testing::TestWithParam<SeamCase>
{
};

TEST_P(SineSeamTrackerCases, OnlyTheDriversSilenceAndDropGoUnexplainedFree)
{
    const SeamCase c = GetParam();
    SineSeamTracker tracker(kRate, kUnitFrames);
    const int64_t at = static_cast<int64_t>(1.5 * kRate) + 7;
    const int64_t silenceEnd = at + static_cast<int64_t>(c.silentPeriods) * kPeriod;
    const int64_t dropAt = c.dropAfter >= 0 ? silenceEnd + static_cast<int64_t>(c.dropAfter) * kPeriod : -1;
    int64_t offset = 0;
    for (int64_t n = 0; n < static_cast<int64_t>(3 * kRate); ++n)
    {
        if (n == at)
            offset += c.jump;
        if (n == dropAt)
            offset += kPeriod;
        const bool silent = n >= at && n < silenceEnd;
        const double value = 0.5 * std::sin(2.0 * std::numbers::pi * 1000.0 * static_cast<double>(n + offset) / kRate);
        tracker.add(n, silent ? 0.0f : static_cast<float>(value), n > 1000);
    }
    const auto figures = tracker.take(false);
    EXPECT_EQ(figures.unexplained, c.expectedUnexplained);
    if (c.silentPeriods == 0 && c.jump == 0 && c.dropAfter < 0)
        EXPECT_EQ(figures.seams, 0);
    else
        EXPECT_GE(figures.seams, 1);
    EXPECT_EQ(figures.silences, c.silentPeriods > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Seams, SineSeamTrackerCases,
    ::testing::Values(SeamCase{"clean", 0, -1, 0, 0}, SeamCase{"silenceThenDropNextPeriod", 1, 1, 0, 0},
                      SeamCase{"silenceThenDropLater", 1, 20, 0, 0}, SeamCase{"twoSilentPeriodsOneDrop", 2, 1, 0, 0},
                      SeamCase{"silenceNeverPaid", 1, -1, 0, 0}, SeamCase{"repeatedStretch", 0, -1, -kPeriod, 1},
                      SeamCase{"skippedStretch", 0, -1, kPeriod / 3, 1},
                      SeamCase{"dropLongAfterTheSilence", 1, static_cast<int>(kRate / kPeriod), 0, 1}),
    [](const ::testing::TestParamInfo<SeamCase>& info) { return info.param.name; });
} // namespace
} // namespace linqora::editor_core::testing
