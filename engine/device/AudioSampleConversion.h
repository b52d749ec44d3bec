#pragma once

// The driver's audio is signed 32-bit, interleaved frame by frame; the
// engine's clients work on float channel buffers. These conversions run on
// the audio thread once per buffer: no allocation, no branch per sample
// beyond the clamp.

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace linqora::engine_device
{
// Input scale: the float 2^-31, so -2^31 is exactly -1.0 (and 2^31-1, whose
// float is 2^31, becomes 1.0).
inline constexpr float kDriverInputScale = 1.0f / 2147483648.0f;
// Output scale and limit: 0x7FFFFF00, the largest float below 2^31; a scale
// of 2^31-1 would round to 2^31 in float and overflow.
inline constexpr double kDriverOutputScale = 2147483392.0;

inline float driverSampleToFloat(int32_t sample)
{
    return static_cast<float>(sample) * kDriverInputScale;
}

inline int32_t floatToDriverSample(float value)
{
    // A NaN passes the clamp and would convert to INT32_MIN, a full-scale
    // click at the unit: it goes as silence (a select, not a branch).
    const double finite = value == value ? static_cast<double>(value) : 0.0;
    const double scaled = std::clamp(finite * kDriverOutputScale, -kDriverOutputScale, kDriverOutputScale);
    // The default rounding mode: to nearest, ties to even.
#if defined(__SSE2__)
    // The processor's conversion rounds in that mode itself, as nearbyint
    // does, without a library call for every sample.
    return _mm_cvtsd_si32(_mm_set_sd(scaled));
#else
    return static_cast<int32_t>(std::nearbyint(scaled));
#endif
}

// interleaved[f * numChannels + c] -> channels[c][f]
inline void deinterleaveDriverInput(const int32_t* interleaved, uint32_t numFrames, uint32_t numChannels,
                                    float* const* channels)
{
    for (uint32_t c = 0; c < numChannels; ++c)
    {
        float* out = channels[c];
        const int32_t* in = interleaved + c;
        for (uint32_t f = 0; f < numFrames; ++f)
            out[f] = driverSampleToFloat(in[static_cast<size_t>(f) * numChannels]);
    }
}

// channels[c][f] -> interleaved[f * numChannels + c]
inline void interleaveDriverOutput(const float* const* channels, uint32_t numFrames, uint32_t numChannels,
                                   int32_t* interleaved)
{
    for (uint32_t c = 0; c < numChannels; ++c)
    {
        const float* in = channels[c];
        int32_t* out = interleaved + c;
        for (uint32_t f = 0; f < numFrames; ++f)
            out[static_cast<size_t>(f) * numChannels] = floatToDriverSample(in[f]);
    }
}
} // namespace linqora::engine_device
