#include "asio/dsp/PolyphaseCoefficients.h"
#include "asio/dsp/PolyphaseResampler.h"

#include "ResamplerTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace linqora::asio_dsp
{
namespace
{
using testing::makeHandle;
using testing::SinkRecord;

static_assert(sizeof(kPolyphaseCoefficients) == 32 * 66 * sizeof(int32_t));

constexpr int kPrototypeTaps = 1057;

// Phase p (0 ... 32), tap k, read from the row that holds it at the even
// positions (phases 0 ... 31) or, for phase 32, at the odd positions of row 31.
int32_t phaseTap(int p, int k)
{
    return p < kPolyphaseRows ? kPolyphaseCoefficients[p][2 * k] : kPolyphaseCoefficients[p - 1][2 * k + 1];
}

// The prototype at 32 times the input rate: phase p, tap k is h[32 k - p + 32].
std::vector<double> prototype()
{
    std::vector<double> h(kPrototypeTaps);
    for (int p = 1; p <= 32; ++p)
        for (int k = 0; k < kPolyphaseTaps; ++k)
            h[static_cast<size_t>(32 * k - p + 32)] = phaseTap(p, k);
    h[kPrototypeTaps - 1] = phaseTap(0, 32);
    return h;
}

// |H(f)| relative to the gain at 0, f in units of the input rate.
double responseDb(const std::vector<double>& h, double f)
{
    const std::complex<double> rotation = std::polar(1.0, -2 * std::numbers::pi * f / 32);
    std::complex<double> turn = 1;
    std::complex<double> sum = 0;
    double dc = 0;
    for (double tap : h)
    {
        sum += tap * turn;
        turn *= rotation;
        dc += tap;
    }
    return 20 * std::log10(std::abs(sum) / dc);
}

TEST(PolyphaseTable, RowsInterleaveAdjacentPhases)
{
    for (int r = 0; r + 1 < kPolyphaseRows; ++r)
        for (int k = 0; k < kPolyphaseTaps; ++k)
            ASSERT_EQ(kPolyphaseCoefficients[r][2 * k + 1], kPolyphaseCoefficients[r + 1][2 * k])
                << "row " << r << ", tap " << k;
    // Phase 32 is phase 0 one tap later: the step from row 31 back to row 0
    // with the window moved on by one sample is seamless.
    for (int k = 0; k + 1 < kPolyphaseTaps; ++k)
        ASSERT_EQ(phaseTap(32, k + 1), phaseTap(0, k)) << "tap " << k;
}

TEST(PolyphaseTable, EveryPhaseSumsToTheGainThatKeepsTheEdgeValue)
{
    for (int p = 0; p <= 32; ++p)
    {
        int64_t sum = 0;
        for (int k = 0; k < kPolyphaseTaps; ++k)
            sum += phaseTap(p, k);
        EXPECT_GE(sum, 67396627) << "phase " << p;
        EXPECT_LE(sum, 67405216) << "phase " << p;
    }
    const int64_t* wide = prepareCoefficientTable();
    for (int r = 0; r < kPolyphaseRows; ++r)
        for (int p = 0; p < kPolyphaseRowLength; ++p)
            ASSERT_EQ(wide[r * kPolyphaseRowLength + p], kPolyphaseCoefficients[r][p]);
}

TEST(PolyphaseTable, ConstantMillionComesOutAs1004288AtEveryPair)
{
    const int pairs[][2] = {{48000, 96000}, {96000, 48000}, {48000, 44100}, {44100, 48000}};
    for (const auto& pair : pairs)
    {
        SCOPED_TRACE(::testing::Message() << pair[0] << " -> " << pair[1]);
        SinkRecord record;
        PolyphaseResampler handle = makeHandle(&record, pair[0], pair[1]);
        ASSERT_EQ(resamplerInit(&handle, std::malloc), 0);
        const std::vector<int32_t> in(64, 1000000);
        for (int call = 0; call < 20; ++call)
            ASSERT_EQ(resamplerProcess(&handle, in.data(), 64, SinkRecord::sink), 0);
        // Once the 39-sample history is full of the input, every output is it.
        const size_t settled = static_cast<size_t>(80 * pair[1] / pair[0]);
        ASSERT_GT(record.samples.size(), settled + 100);
        for (size_t j = settled; j < record.samples.size(); ++j)
            ASSERT_EQ(record.samples[j], 1004288) << "output " << j;
        resamplerRelease(&handle, std::free);
    }
}

TEST(PolyphaseTable, PrototypeIsFlatInThePassBandAndQuietInTheStopBand)
{
    const std::vector<double> h = prototype();
    double worstPass = 0;
    for (int i = 0; i <= 750; ++i)
        worstPass = std::max(worstPass, std::abs(responseDb(h, 0.375 * i / 750)));
    EXPECT_LE(worstPass, 0.05);
    // Up to the prototype's own Nyquist frequency (16 input rates), finely
    // enough to meet every lobe of a 1057-tap filter.
    double loudestStop = -300;
    for (double f = 0.54; f <= 16.0; f += 0.002)
        loudestStop = std::max(loudestStop, responseDb(h, f));
    EXPECT_LE(loudestStop, -110.0);
    std::printf("prototype: pass band within %.4f dB up to 0.375, stop band %.1f dB from 0.54\n", worstPass,
                -loudestStop);
}
} // namespace
} // namespace linqora::asio_dsp
