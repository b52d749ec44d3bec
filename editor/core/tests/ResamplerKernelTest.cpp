#include "editor/core/ResamplerKernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace linqora::editor_core::testing
{
namespace
{
double firstRowSum(int phase)
{
    double sum = 0.0;
    for (int j = 0; j < kResamplerTaps; ++j)
        sum += kResamplerKernel[phase][j][0];
    return sum;
}

int largestTap(int phase)
{
    int best = 0;
    for (int j = 1; j < kResamplerTaps; ++j)
        if (kResamplerKernel[phase][j][0] > kResamplerKernel[phase][best][0])
            best = j;
    return best;
}
} // namespace

TEST(ResamplerKernel, EveryPhaseHasTheRowPropertiesTheResamplerReliesOn)
{
    for (int p = 0; p < kResamplerPhases; ++p)
    {
        SCOPED_TRACE(::testing::Message() << "phase " << p);
        const double sum = firstRowSum(p);
        // Unit gain for a constant signal once the resampler's factor is applied.
        EXPECT_GE(sum, 0.0313849);
        EXPECT_LE(sum, 0.0313861);
        EXPECT_NEAR(kResamplerGain * sum, 1.0, 4e-5);
        // The window never reaches the last tap.
        EXPECT_EQ(kResamplerKernel[p][kResamplerTaps - 1][0], 0.0);
        // The interpolated position moves from the sample before the read
        // position towards it as the phase grows.
        EXPECT_EQ(largestTap(p), p < kResamplerPhases / 2 ? 15 : 16);
    }
}

TEST(ResamplerKernel, SecondRowsContinueIntoTheNextPhaseAndWrapOneTapLater)
{
    for (int p = 0; p + 1 < kResamplerPhases; ++p)
        for (int j = 0; j < kResamplerTaps; ++j)
            ASSERT_EQ(kResamplerKernel[p][j][1], kResamplerKernel[p + 1][j][0]) << "phase " << p << " tap " << j;

    const int last = kResamplerPhases - 1;
    EXPECT_EQ(kResamplerKernel[last][0][1], 0.0);
    for (int j = 1; j < kResamplerTaps; ++j)
        ASSERT_EQ(kResamplerKernel[last][j][1], kResamplerKernel[0][j - 1][0]) << "tap " << j;
}

TEST(ResamplerKernel, PassesTheAudibleBandAndStopsAboveTheCutOff)
{
    // The 1024 rows (32 phases, each 32 frames apart in time) interleave into
    // one impulse response sampled at 32 times the rate; its spectrum is the
    // interpolator's response.
    const int n = kResamplerPhases * kResamplerTaps;
    std::vector<double> impulse(n, 0.0);
    for (int p = 0; p < kResamplerPhases; ++p)
        for (int j = 0; j < kResamplerTaps; ++j)
            impulse[static_cast<std::size_t>(j * kResamplerPhases + (kResamplerPhases - 1 - p))] =
                kResamplerKernel[p][j][0];
    const double dc = std::accumulate(impulse.begin(), impulse.end(), 0.0);
    auto gainAt = [&](double frequencyOfRate)
    {
        // frequencyOfRate: cycles per input frame
        double re = 0.0;
        double im = 0.0;
        for (int k = 0; k < n; ++k)
        {
            const double phase = 2.0 * M_PI * frequencyOfRate * k / kResamplerPhases;
            re += impulse[static_cast<std::size_t>(k)] * std::cos(phase);
            im += impulse[static_cast<std::size_t>(k)] * std::sin(phase);
        }
        return std::hypot(re, im) / dc;
    };
    auto dB = [](double gain) { return 20.0 * std::log10(gain); };
    // 1 kHz and 16 kHz at 48 kHz: flat within 0.1 dB.
    EXPECT_NEAR(dB(gainAt(1000.0 / 48000.0)), 0.0, 0.1);
    EXPECT_NEAR(dB(gainAt(16000.0 / 48000.0)), 0.0, 0.1);
    // Images of the input around the input rate are what resampling upwards
    // would let through: well down.
    EXPECT_LT(dB(gainAt(1.0 - 1000.0 / 48000.0)), -80.0);
    EXPECT_LT(dB(gainAt(2.0 - 16000.0 / 48000.0)), -80.0);
}
} // namespace linqora::editor_core::testing
