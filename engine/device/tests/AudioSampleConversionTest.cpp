#include "engine/device/AudioSampleConversion.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace linqora::engine_device
{
namespace
{
struct InputCase
{
    int32_t sample;
    float expected;
};

TEST(AudioSampleConversion, InputSamplesScaleByTwoToTheMinus31)
{
    const InputCase cases[] = {
        {std::numeric_limits<int32_t>::min(), -1.0f},
        {std::numeric_limits<int32_t>::max(), 1.0f},  // its float is 2^31
        {0, 0.0f},
        {1 << 30, 0.5f},
        {-(1 << 30), -0.5f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(driverSampleToFloat(c.sample), c.expected) << c.sample;
}

struct OutputCase
{
    float value;
    int32_t expected;
};

TEST(AudioSampleConversion, OutputSamplesScaleToTheLargestFloatBelowTwoTo31AndClamp)
{
    const OutputCase cases[] = {
        {1.0f, 2147483392},
        {1.5f, 2147483392},
        {1000.0f, 2147483392},
        {std::numeric_limits<float>::infinity(), 2147483392},
        {-1.0f, -2147483392},
        {-7.0f, -2147483392},
        {0.0f, 0},
        {0.5f, 1073741696},
        {-0.5f, -1073741696},
        // A host's NaN is silence, not the negative full scale the
        // processor's conversion makes of it.
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {-std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(floatToDriverSample(c.value), c.expected) << c.value;
}

TEST(AudioSampleConversion, OutputRoundsToTheNearestInteger)
{
    // 2^-31 scales to 0.99999988..., 3 * 2^-32 to 1.4999998...
    EXPECT_EQ(floatToDriverSample(0x1p-31f), 1);
    EXPECT_EQ(floatToDriverSample(0x3p-32f), 1);
    EXPECT_EQ(floatToDriverSample(-0x1p-31f), -1);
    // Halfway cases go to the even neighbour: 2^-9 scales to 4194303.5,
    // 3 * 2^-9 to 12582910.5.
    EXPECT_EQ(floatToDriverSample(0x1p-9f), 4194304);
    EXPECT_EQ(floatToDriverSample(0x3p-9f), 12582910);
    EXPECT_EQ(floatToDriverSample(-0x1p-9f), -4194304);
}

TEST(AudioSampleConversion, InterleavingFollowsFrameTimesChannelsPlusChannel)
{
    constexpr uint32_t frames = 3;
    constexpr uint32_t channels = 2;
    // frame f, channel c holds (f * 10 + c) << 24
    std::array<int32_t, frames * channels> interleaved{};
    for (uint32_t f = 0; f < frames; ++f)
        for (uint32_t c = 0; c < channels; ++c)
            interleaved[f * channels + c] = static_cast<int32_t>((f * 10 + c) << 24);

    std::array<std::array<float, frames>, channels> buffers{};
    float* pointers[channels] = {buffers[0].data(), buffers[1].data()};
    deinterleaveDriverInput(interleaved.data(), frames, channels, pointers);
    for (uint32_t f = 0; f < frames; ++f)
        for (uint32_t c = 0; c < channels; ++c)
            EXPECT_EQ(buffers[c][f], static_cast<float>((f * 10 + c) << 24) / 2147483648.0f);

    std::array<int32_t, frames * channels> back{};
    interleaveDriverOutput(pointers, frames, channels, back.data());
    for (uint32_t f = 0; f < frames; ++f)
        for (uint32_t c = 0; c < channels; ++c)
            EXPECT_EQ(back[f * channels + c], floatToDriverSample(buffers[c][f]));
}
} // namespace
} // namespace linqora::engine_device
