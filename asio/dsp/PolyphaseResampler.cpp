/*
 * Converts one channel between sample rates by stepping a fractional position through the input
 * and running a FIR filter at each step. resamplerInit looks up the rate pair and stores a process
 * function in the state, which resamplerProcess then calls. polyphaseProcess carries its phase, a
 * ring of recent samples and the count stored ahead from call to call, so a stream may be cut into
 * blocks of varying size. The widened coefficient table is shared by all converting handles and
 * must be filled before filter reads it, which resamplerInit ensures.
 */
#include "asio/dsp/PolyphaseResampler.h"

#include "asio/dsp/PolyphaseCoefficients.h"

#include <cstddef>
#include <cstdlib>

namespace linqora::asio_dsp
{
// Both records cross module boundaries with these layouts.
static_assert(sizeof(void*) != 8 || sizeof(PolyphaseResampler) == 40);
static_assert(sizeof(void*) != 8 || sizeof(ResamplerState) == 16584);
static_assert(sizeof(void*) != 8
              || (offsetof(PolyphaseResampler, inputRate) == 16 && offsetof(PolyphaseResampler, state) == 24
                  && offsetof(PolyphaseResampler, delay) == 32));
static_assert(sizeof(void*) != 8
              || (offsetof(ResamplerState, output) == 8 && offsetof(ResamplerState, outputCount) == 16392
                  && offsetof(ResamplerState, history) == 16396 && offsetof(ResamplerState, writeIndex) == 16552
                  && offsetof(ResamplerState, phase) == 16564 && offsetof(ResamplerState, phaseScale) == 16576));

namespace
{
int64_t wideCoefficients[kPolyphaseRows * kPolyphaseRowLength];

// Each output advances the input by increment / modulus samples, the reduced ratio of the rates:
// 48000 / 44100 is 160 / 147 after dividing both by 300. Integer steps keep the position from
// drifting over a long stream.
struct RatePair
{
    int inputRate;
    int outputRate;
    uint32_t increment;
    uint32_t modulus;
    uint64_t phaseScale;  // floor(2^32 / modulus)
};

constexpr RatePair kRatePairs[] = {
    {48000, 96000, 1, 2, 0x80000000ull},
    {96000, 48000, 2, 1, 0x100000000ull},
    {48000, 44100, 160, 147, 0x1BDD2B8ull},
    {44100, 48000, 147, 160, 0x1999999ull},
};
static_assert(kRatePairs[2].phaseScale == (1ull << 32) / 147);
static_assert(kRatePairs[3].phaseScale == (1ull << 32) / 160);

bool isSupportedRate(int rate)
{
    return rate == 44100 || rate == 48000 || rate == 96000;
}

int step(int index)
{
    return index + 1 == kResamplerHistory ? 0 : index + 1;
}

// One output: the window's 33 samples against two adjacent phases of the row,
// then the linear interpolation between the two by the weight W (of 2^30).
int32_t filter(const ResamplerState& s, uint32_t row, int64_t weight)
{
    const int64_t* c = wideCoefficients + row * kPolyphaseRowLength;
    int64_t a = 0;
    int64_t b = 0;
    int index = s.readIndex;
    // Three passes of 11 taps, so that the ring's wrap is tested once per pass
    // rather than once per tap.
    for (int pass = 0; pass < 3; ++pass)
    {
        const int first = pass * 11;
        // An index of 28 still fits (28 + 11 = 39) and then wraps to 0; from 29 on the pass
        // crosses the ring's end and must wrap sample by sample.
        if (index + 11 <= kResamplerHistory)
        {
            for (int k = 0; k < 11; ++k)
            {
                const int64_t x = s.history[index + k] >> 1;
                a += x * c[2 * (first + k)];
                b += x * c[2 * (first + k) + 1];
            }
            index += 11;
            if (index == kResamplerHistory)
                index = 0;
        }
        else
        {
            for (int k = 0; k < 11; ++k)
            {
                const int64_t x = s.history[index] >> 1;
                a += x * c[2 * (first + k)];
                b += x * c[2 * (first + k) + 1];
                index = step(index);
            }
        }
    }
    // The shifts cancel the scaling. For a steady input of 2^24 and a unity sum of 2^26: halved to
    // 2^23, summed to 2^49, shifted by 32 to 2^17, weighted by a total of 2^30 to 2^47, and
    // shifted by 23 back to 2^24. Dropping 32 bits before weighting keeps the products within 64
    // bits.
    const int64_t y = ((((int64_t{1} << 30) - weight) * (a >> 32)) + weight * (b >> 32)) >> 23;
    // The gain is slightly above one and a filter can overshoot, so loud input may leave the
    // 32-bit range; clamping prevents a wrap to the opposite sign.
    if (y > INT32_MAX)
        return INT32_MAX;
    if (y < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(y);
}
} // namespace

const int64_t* prepareCoefficientTable()
{
    static const bool widened = [] {
        for (int r = 0; r < kPolyphaseRows; ++r)
            for (int p = 0; p < kPolyphaseRowLength; ++p)
                wideCoefficients[r * kPolyphaseRowLength + p] = kPolyphaseCoefficients[r][p];
        return true;
    }();
    (void)widened;
    return wideCoefficients;
}

int resamplerInit(PolyphaseResampler* handle, ResamplerAllocate allocate)
{
    if (handle == nullptr || handle->size != sizeof(PolyphaseResampler) || allocate == nullptr)
        return kResamplerBadArgument;
    if (!isSupportedRate(handle->inputRate) || !isSupportedRate(handle->outputRate))
        return kResamplerUnsupportedRate;
    auto* state = static_cast<ResamplerState*>(allocate(sizeof(ResamplerState)));
    if (state == nullptr)
        return kResamplerNoMemory;
    handle->state = state;
    // Stays null unless a process function is chosen: 44100 to 96000 passes the rate check but has
    // no entry in kRatePairs, and resamplerProcess then returns kResamplerNoProcess.
    state->process = nullptr;
    state->outputCount = 0;
    if (handle->inputRate == handle->outputRate)
    {
        state->process = passThroughProcess;
        handle->delay = 0;
        return kResamplerOk;
    }
    const RatePair* pair = nullptr;
    for (const RatePair& candidate : kRatePairs)
        if (candidate.inputRate == handle->inputRate && candidate.outputRate == handle->outputRate)
            pair = &candidate;
    if (pair == nullptr)
        return kResamplerUnsupportedRate;
    prepareCoefficientTable();
    state->increment = pair->increment;
    state->modulus = pair->modulus;
    state->phaseScale = pair->phaseScale;
    handle->delay = 16;
    state->process = polyphaseProcess;
    // From here on writeIndex equals readIndex + pending, modulo kResamplerHistory. Each branch of
    // polyphaseProcess that moves one of the three must keep this true.
    state->pending = 0;
    state->phase = 0;
    state->writeIndex = 0;
    state->readIndex = 0;
    for (int32_t& sample : state->history)
        sample = 0;
    return kResamplerOk;
}

int resamplerProcess(PolyphaseResampler* handle, const int32_t* input, int count, ResamplerSink sink)
{
    if (handle == nullptr || input == nullptr || sink == nullptr || handle->size != sizeof(PolyphaseResampler)
        || count < 0)
        return kResamplerBadArgument;
    if (handle->state == nullptr || handle->state->process == nullptr)
        return kResamplerNoProcess;
    return handle->state->process(handle, input, count, sink);
}

void resamplerRelease(PolyphaseResampler* handle, ResamplerRelease release)
{
    if (handle == nullptr || release == nullptr || handle->state == nullptr)
        return;
    release(handle->state);
    handle->state = nullptr;
}

int passThroughProcess(PolyphaseResampler* handle, const int32_t* input, int count, ResamplerSink sink)
{
    if (handle == nullptr || input == nullptr || sink == nullptr || count < 0)
        return kResamplerBadArgument;
    // No copy is made: the sink gets the caller's own array, so kResamplerOutputCapacity does not
    // limit count here.
    sink(handle, input, count);
    return kResamplerOk;
}

int polyphaseProcess(PolyphaseResampler* handle, const int32_t* input, int count, ResamplerSink sink)
{
    if (handle == nullptr || input == nullptr || sink == nullptr || count < 0)
        return kResamplerBadArgument;
    ResamplerState& s = *handle->state;
    // A call whose output could overrun the output block is refused whole,
    // before it touches the state.
    const uint64_t available = static_cast<uint64_t>(count) + static_cast<uint64_t>(s.pending > 0 ? s.pending : 0);
    // Pending samples count as well: at 48000 to 96000, 2047 new samples give 2047 * 2 + 2 = 4096
    // and pass with nothing pending, but with one pending they give 4098 and are refused.
    if (available * s.modulus / s.increment + 2 > kResamplerOutputCapacity)
        return kResamplerBadArgument;
    int consumed = 0;
    int advance = 0;
    int produced = 0;
    if (count > 0)
    {
        for (;;)
        {
            s.phase += s.increment;
            while (s.phase >= s.modulus)
            {
                s.phase -= s.modulus;
                ++advance;
            }
            // This output needs more input than is left (one sample must stay
            // unconsumed after its advance); it comes first in the next call.
            if (static_cast<uint32_t>(advance - s.pending + consumed) >= static_cast<uint32_t>(count))
                break;
            // The top 5 of the 32 fraction bits choose the row; the low 27, times 8, become the
            // weight of 2^30. At 44100 to 48000 the first phase is 147 of 160, or 29.4 rows: row
            // 29 with a weight of about 0.4. As phase is below modulus, row stays below 32.
            const uint64_t position = uint64_t{s.phase} * s.phaseScale;
            const auto row = static_cast<uint32_t>(position >> 27);
            const auto weight = static_cast<int64_t>((position & ((uint64_t{1} << 27) - 1)) * 8);
            if (advance > 0)
            {
                // These samples are already in the ring, so only the window moves. An advance of 2
                // with one pending leaves -1, meaning the window is one sample ahead of the
                // writes.
                if (s.pending > 0)
                {
                    for (int i = 0; i < advance; ++i)
                        s.readIndex = step(s.readIndex);
                    s.pending -= advance;
                }
                else
                {
                    for (int i = 0; i < advance; ++i)
                    {
                        s.history[s.writeIndex] = input[consumed++];
                        s.writeIndex = step(s.writeIndex);
                        s.readIndex = step(s.readIndex);
                    }
                }
                advance = 0;
            }
            s.output[produced++] = filter(s, row, weight);
        }
        // Takes back the step of the output that was not made, so the next call repeats it. With 4
        // samples at 48000 to 96000 the loop stops at phase 0 and advance 1; 0 + 2 * 1 - 1
        // restores phase 1.
        s.phase = s.phase + s.modulus * static_cast<uint32_t>(advance) - s.increment;
    }
    for (int i = consumed; i < count; ++i)
    {
        s.history[s.writeIndex] = input[i];
        s.writeIndex = step(s.writeIndex);
        ++s.pending;
    }
    s.outputCount = produced;
    sink(handle, s.output, produced);
    return kResamplerOk;
}

PolyphaseResampler* createResampler(void* context, int inputRate, int outputRate)
{
    auto* handle = static_cast<PolyphaseResampler*>(std::malloc(sizeof(PolyphaseResampler)));
    if (handle == nullptr)
        return nullptr;
    *handle = PolyphaseResampler{sizeof(PolyphaseResampler), context, inputRate, outputRate, nullptr, 0};
    if (resamplerInit(handle, std::malloc) != kResamplerOk)
    {
        // An unsupported pair fails with the state already attached; in the other failures state
        // is still null, which free accepts.
        std::free(handle->state);
        std::free(handle);
        return nullptr;
    }
    return handle;
}

void destroyResampler(PolyphaseResampler* handle)
{
    if (handle == nullptr)
        return;
    std::free(handle->state);
    std::free(handle);
}
} // namespace linqora::asio_dsp
