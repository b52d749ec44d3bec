// A 997 Hz sine at -6 dBFS through every rate pair and through 48000 ->
// 44100 -> 48000: the frequency stays (zero crossings over one second), the
// level moves by the table's gain per pass, and the rest is noise whose ratio
// to the signal is printed.

#include "asio/dsp/PolyphaseCoefficients.h"
#include "asio/dsp/PolyphaseResampler.h"

#include "ResamplerTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace linqora::asio_dsp
{
namespace
{
using testing::makeHandle;
using testing::SinkRecord;

constexpr double kFrequency = 997;
constexpr double kAmplitude = 1 << 30;  // -6 dBFS

std::vector<int32_t> sine(int rate, int count)
{
    std::vector<int32_t> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out[static_cast<size_t>(i)] =
            static_cast<int32_t>(std::lround(kAmplitude * std::sin(2 * std::numbers::pi * kFrequency * i / rate)));
    return out;
}

std::vector<int32_t> resample(const std::vector<int32_t>& in, int inputRate, int outputRate)
{
    SinkRecord record;
    PolyphaseResampler handle = makeHandle(&record, inputRate, outputRate);
    EXPECT_EQ(resamplerInit(&handle, std::malloc), 0);
    for (size_t at = 0; at + 32 <= in.size(); at += 32)
        resamplerProcess(&handle, in.data() + at, 32, SinkRecord::sink);
    resamplerRelease(&handle, std::free);
    return record.samples;
}

// The table's gain per pass: the mean of the phase sums, 2^26 being unity.
double tableGainDb()
{
    double sum = 0;
    for (int r = 0; r < kPolyphaseRows; ++r)
        for (int k = 0; k < kPolyphaseTaps; ++k)
            sum += kPolyphaseCoefficients[r][2 * k];
    return 20 * std::log10(sum / kPolyphaseRows / (1 << 26));
}

struct Analysis
{
    int zeroCrossings;
    double levelDb;  // relative to the input's
    double snrDb;
};

// One second of output from the given start: a whole number of periods, so
// the projections on sine and cosine give the fitted sine exactly.
Analysis analyse(const std::vector<int32_t>& y, int rate, size_t start)
{
    const size_t n = static_cast<size_t>(rate);
    EXPECT_GE(y.size(), start + n);
    double s = 0;
    double c = 0;
    int crossings = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const double angle = 2 * std::numbers::pi * kFrequency * static_cast<double>(i) / rate;
        s += y[start + i] * std::sin(angle);
        c += y[start + i] * std::cos(angle);
        if (i > 0 && (y[start + i - 1] < 0) != (y[start + i] < 0))
            ++crossings;
    }
    s *= 2.0 / static_cast<double>(n);
    c *= 2.0 / static_cast<double>(n);
    double noise = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const double angle = 2 * std::numbers::pi * kFrequency * static_cast<double>(i) / rate;
        const double e = y[start + i] - (s * std::sin(angle) + c * std::cos(angle));
        noise += e * e;
    }
    const double amplitude = std::hypot(s, c);
    const double rms = std::sqrt(noise / static_cast<double>(n));
    return {crossings, 20 * std::log10(amplitude / kAmplitude), 20 * std::log10(amplitude / std::sqrt(2.0) / rms)};
}

TEST(ResamplerSignal, SineKeepsItsFrequencyAndLevel)
{
    struct Case
    {
        const char* name;
        std::vector<int> rates;  // the first is the source's rate
    };
    const Case cases[] = {
        {"48000 -> 96000", {48000, 96000}},
        {"96000 -> 48000", {96000, 48000}},
        {"48000 -> 44100", {48000, 44100}},
        {"44100 -> 48000", {44100, 48000}},
        {"48000 -> 44100 -> 48000", {48000, 44100, 48000}},
    };
    const double gainDb = tableGainDb();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> signal = sine(c.rates.front(), 3 * c.rates.front());
        for (size_t i = 1; i < c.rates.size(); ++i)
            signal = resample(signal, c.rates[i - 1], c.rates[i]);
        const int rate = c.rates.back();
        const Analysis a = analyse(signal, rate, static_cast<size_t>(rate / 2));
        const double passes = static_cast<double>(c.rates.size() - 1);
        EXPECT_NEAR(a.zeroCrossings, 2 * kFrequency, 1);
        EXPECT_NEAR(a.levelDb, passes * gainDb, 0.01);
        std::printf("%-26s level %+.4f dB (table gain %+.4f dB), SNR %.1f dB\n", c.name, a.levelDb,
                    passes * gainDb, a.snrDb);
        ::testing::Test::RecordProperty(std::string("snr ") + c.name, std::to_string(a.snrDb));
        // Far below what a fault in the filter or the arithmetic would leave.
        EXPECT_GT(a.snrDb, 90.0);
    }
}
} // namespace
} // namespace linqora::asio_dsp
