/*
 * Checks the resampler through its C-style interface: a handle is initialised with an allocator,
 * fed blocks of samples, and released with the matching free function. Each processed block
 * reaches a sink callback, which logs its size and samples in the record passed as the handle's
 * context. The tests compare that log with the return codes, the expected counts per call and the
 * long-run rate ratio. Further tests cover clamping at full scale, allocations while processing,
 * and the heap-based create and destroy pair.
 */
#include "asio/dsp/PolyphaseResampler.h"

#include "ResamplerTestSupport.h"
#include "editor/core/tests/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace linqora::asio_dsp
{
namespace
{
using testing::makeHandle;
using testing::SinkRecord;

// Static members let allocate be passed as a plain function pointer. They are shared by all cases,
// so calls and fail must be set again before each one.
struct AllocatorLog
{
    static inline int calls = 0;
    static inline std::size_t lastSize = 0;
    static inline bool fail = false;
    static void* allocate(std::size_t bytes)
    {
        ++calls;
        lastSize = bytes;
        return fail ? nullptr : std::malloc(bytes);
    }
};

// Releases the state at the end of the scope, also when a failing ASSERT leaves the test early.
// std::free matches the malloc used by both allocators in these tests.
struct Released
{
    PolyphaseResampler handle;
    ~Released() { resamplerRelease(&handle, std::free); }
};

TEST(PolyphaseResampler, InitGivesItsCodes)
{
    enum class Allocator { Counting, None, Failing };
    struct Case
    {
        const char* name;
        uint64_t size;
        int inputRate;
        int outputRate;
        Allocator allocator;
        int code;
        // Tells the two kinds of -3 apart. Two known rates that form no supported pair fail after
        // the state is allocated and attached; an unknown rate is refused before the allocator is
        // called.
        bool stateAttached;
        int delay;
    };
    const Case cases[] = {
        {"48000 -> 96000", 40, 48000, 96000, Allocator::Counting, 0, true, 16},
        {"96000 -> 48000", 40, 96000, 48000, Allocator::Counting, 0, true, 16},
        {"48000 -> 44100", 40, 48000, 44100, Allocator::Counting, 0, true, 16},
        {"44100 -> 48000", 40, 44100, 48000, Allocator::Counting, 0, true, 16},
        {"48000 -> 48000", 40, 48000, 48000, Allocator::Counting, 0, true, 0},
        {"96000 -> 96000", 40, 96000, 96000, Allocator::Counting, 0, true, 0},
        {"44100 -> 96000 is a pair of known rates", 40, 44100, 96000, Allocator::Counting, -3, true, -1},
        {"96000 -> 44100 is a pair of known rates", 40, 96000, 44100, Allocator::Counting, -3, true, -1},
        {"22050 -> 48000", 40, 22050, 48000, Allocator::Counting, -3, false, -1},
        {"48000 -> 192000", 40, 48000, 192000, Allocator::Counting, -3, false, -1},
        {"size 32", 32, 48000, 96000, Allocator::Counting, -2, false, -1},
        {"no allocator", 40, 48000, 96000, Allocator::None, -2, false, -1},
        {"failed allocation", 40, 48000, 96000, Allocator::Failing, -4, false, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AllocatorLog::calls = 0;
        AllocatorLog::fail = c.allocator == Allocator::Failing;
        Released r{makeHandle(nullptr, c.inputRate, c.outputRate)};
        // Set after makeHandle so that a case can present a wrong size, such as 32, to
        // resamplerInit.
        r.handle.size = c.size;
        EXPECT_EQ(resamplerInit(&r.handle, c.allocator == Allocator::None ? nullptr : AllocatorLog::allocate),
                  c.code);
        EXPECT_EQ(r.handle.state != nullptr, c.stateAttached);
        EXPECT_EQ(r.handle.delay, c.delay);
        // The conditional covers the whole || expression. A failing allocator is still called
        // once, although no state gets attached.
        EXPECT_EQ(AllocatorLog::calls, c.stateAttached || c.allocator == Allocator::Failing ? 1 : 0);
        if (AllocatorLog::calls > 0)
        {
            // The same size is requested for every rate pair, equal rates included.
            EXPECT_EQ(AllocatorLog::lastSize, 16584u);
        }
        // The state exists here but has no process function, so a later resamplerProcess must
        // return -1, the same code as for a handle never initialised.
        if (c.code == -3 && c.stateAttached)
        {
            EXPECT_EQ(r.handle.state->process, nullptr);
            SinkRecord record;
            const int32_t in[4] = {};
            EXPECT_EQ(resamplerProcess(&r.handle, in, 4, SinkRecord::sink), -1);
        }
        // The destructor of r runs at the end of this iteration, so the handle gets its valid size
        // back first.
        r.handle.size = 40;
    }
    EXPECT_EQ(resamplerInit(nullptr, AllocatorLog::allocate), -2);
}

TEST(PolyphaseResampler, ProcessRefusesBadArguments)
{
    SinkRecord record;
    Released r{makeHandle(&record, 48000, 96000)};
    ASSERT_EQ(resamplerInit(&r.handle, std::malloc), 0);
    const int32_t in[8] = {};
    EXPECT_EQ(resamplerProcess(nullptr, in, 8, SinkRecord::sink), -2);
    EXPECT_EQ(resamplerProcess(&r.handle, nullptr, 8, SinkRecord::sink), -2);
    EXPECT_EQ(resamplerProcess(&r.handle, in, 8, nullptr), -2);
    EXPECT_EQ(resamplerProcess(&r.handle, in, -1, SinkRecord::sink), -2);
    // polyphaseProcess can also be called directly, past the checks in resamplerProcess, so it has
    // to refuse a negative count itself.
    EXPECT_EQ(polyphaseProcess(&r.handle, in, -1, SinkRecord::sink), -2);
    // One more than the valid 40: the size must match exactly, and a larger handle is refused as
    // well.
    r.handle.size = 41;
    EXPECT_EQ(resamplerProcess(&r.handle, in, 8, SinkRecord::sink), -2);
    r.handle.size = 40;
    // One record watched all the calls above, so this shows that no refusal reached the sink.
    EXPECT_TRUE(record.counts.empty());

    // Not wrapped in Released, as it never receives a state. The arguments are valid here, which
    // is why the code is -1 and not -2.
    PolyphaseResampler uninitialised = makeHandle(&record, 48000, 96000);
    EXPECT_EQ(resamplerProcess(&uninitialised, in, 8, SinkRecord::sink), -1);
}

TEST(PolyphaseResampler, RefusesACallThatWouldOverrunItsOutputBlock)
{
    struct Case
    {
        int inputRate;
        int outputRate;
        int largest;  // the largest count accepted
    };
    // At each limit the ideal output lies between 4094 and 4095 samples, for example 2047 * 2 =
    // 4094 or 4457 * 0.91875 = 4094.87. One more input sample brings it to 4095 or beyond.
    const Case cases[] = {{48000, 96000, 2047}, {44100, 48000, 3762}, {48000, 44100, 4457}, {96000, 48000, 8189}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.inputRate << " -> " << c.outputRate);
        SinkRecord record;
        Released r{makeHandle(&record, c.inputRate, c.outputRate)};
        ASSERT_EQ(resamplerInit(&r.handle, std::malloc), 0);
        const std::vector<int32_t> in(static_cast<size_t>(c.largest + 1), 1000000);
        // The oversized call comes first on the same handle, so the accepted call after it also
        // shows that a refusal leaves the resampler usable.
        EXPECT_EQ(resamplerProcess(&r.handle, in.data(), c.largest + 1, SinkRecord::sink), -2);
        EXPECT_TRUE(record.counts.empty());
        ASSERT_EQ(resamplerProcess(&r.handle, in.data(), c.largest, SinkRecord::sink), 0);
        ASSERT_EQ(record.counts.size(), 1u);
        EXPECT_LE(record.counts[0], kResamplerOutputCapacity);
    }
}

TEST(PolyphaseResampler, EqualRatesHandTheSinkTheCallersBlock)
{
    SinkRecord record;
    Released r{makeHandle(&record, 48000, 48000)};
    ASSERT_EQ(resamplerInit(&r.handle, std::malloc), 0);
    const std::vector<int32_t> in = {5, -7, 1 << 30, INT32_MIN, 0, 3};
    ASSERT_EQ(resamplerProcess(&r.handle, in.data(), static_cast<int>(in.size()), SinkRecord::sink), 0);
    // The same address means that nothing was copied, so the sink reads the caller's own memory.
    // The values also pass without the table's gain, even INT32_MIN.
    EXPECT_EQ(record.lastBlock, in.data());
    EXPECT_EQ(record.samples, in);
}

TEST(PolyphaseResampler, CountZeroStillCallsTheSinkOnce)
{
    const int pairs[][2] = {{48000, 48000}, {48000, 96000}, {96000, 48000}, {48000, 44100}, {44100, 48000}};
    for (const auto& pair : pairs)
    {
        SCOPED_TRACE(::testing::Message() << pair[0] << " -> " << pair[1]);
        SinkRecord record;
        Released r{makeHandle(&record, pair[0], pair[1])};
        ASSERT_EQ(resamplerInit(&r.handle, std::malloc), 0);
        const int32_t in[64] = {};
        ASSERT_EQ(resamplerProcess(&r.handle, in, 0, SinkRecord::sink), 0);
        EXPECT_EQ(record.counts, std::vector<int>{0});
        // An empty call leaves the state as it was: the counts that follow are
        // those of a fresh resampler.
        SinkRecord fresh;
        Released f{makeHandle(&fresh, pair[0], pair[1])};
        ASSERT_EQ(resamplerInit(&f.handle, std::malloc), 0);
        for (int i = 0; i < 5; ++i)
        {
            resamplerProcess(&r.handle, in, 32, SinkRecord::sink);
            resamplerProcess(&f.handle, in, 32, SinkRecord::sink);
        }
        // Skips the leading 0 of the empty call. At 48000 -> 44100 the counts vary from call to
        // call, so a shifted phase could show up as a different sequence.
        EXPECT_EQ(std::vector<int>(record.counts.begin() + 1, record.counts.end()), fresh.counts);
    }
}

TEST(PolyphaseResampler, CountsPerCall)
{
    struct Case
    {
        int inputRate;
        int outputRate;
        int block;
        std::vector<int> firstCounts;
        int steadyCount;  // every later call; 0 where it varies
    };
    // The 2:1 and 1:2 pairs give one sample less on the first call and a fixed count afterwards.
    // 32 samples at 48000 -> 44100 make 29.4, so that pair has no steady count.
    const Case cases[] = {
        {96000, 48000, 64, {31}, 32},
        {48000, 96000, 64, {127}, 128},
        {48000, 96000, 32, {63}, 64},
        {96000, 48000, 128, {63}, 64},
        {48000, 44100, 32, {29, 29, 30, 29}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.inputRate << " -> " << c.outputRate << " by " << c.block);
        SinkRecord record;
        record.keepSamples = false;
        Released r{makeHandle(&record, c.inputRate, c.outputRate)};
        ASSERT_EQ(resamplerInit(&r.handle, std::malloc), 0);
        std::vector<int32_t> in(static_cast<size_t>(c.block), 1000);
        for (int call = 0; call < 200; ++call)
            ASSERT_EQ(resamplerProcess(&r.handle, in.data(), c.block, SinkRecord::sink), 0);
        ASSERT_EQ(record.counts.size(), 200u);
        EXPECT_EQ(std::vector<int>(record.counts.begin(), record.counts.begin() + c.firstCounts.size()),
                  c.firstCounts);
        // A steadyCount of 0 ends the loop at once, leaving only the first counts checked for that
        // case.
        for (size_t i = c.firstCounts.size(); c.steadyCount != 0 && i < record.counts.size(); ++i)
            ASSERT_EQ(record.counts[i], c.steadyCount) << "call " << i;
    }
}

// The 44100 Hz pairs: over a long run the output is the input times the
// rate ratio, never off by more than one sample, in blocks that differ by
// at most one from the ideal count.
TEST(PolyphaseResampler, FortyFourPairsFollowTheirRatioOverALongRun)
{
    struct Case
    {
        int inputRate;
        int outputRate;
        int block;
    };
    const Case cases[] = {{48000, 44100, 32}, {44100, 48000, 32}, {44100, 48000, 128}, {48000, 44100, 7}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.inputRate << " -> " << c.outputRate << " by " << c.block);
        SinkRecord record;
        record.keepSamples = false;
        Released r{makeHandle(&record, c.inputRate, c.outputRate)};
        ASSERT_EQ(resamplerInit(&r.handle, std::malloc), 0);
        std::vector<int32_t> in(static_cast<size_t>(c.block), 0);
        const double ratio = static_cast<double>(c.outputRate) / c.inputRate;
        int64_t total = 0;
        for (int call = 1; call <= 20000; ++call)
        {
            ASSERT_EQ(resamplerProcess(&r.handle, in.data(), c.block, SinkRecord::sink), 0);
            const int count = record.counts.back();
            total += count;
            const double ideal = static_cast<double>(call) * c.block * ratio;
            // Compares the running total, not the single call, so an error too small to see in one
            // block would add up and be caught. At 48000 -> 44100 by 32 the ideal total grows to
            // 588000. The 1e-9 absorbs rounding in the doubles.
            ASSERT_LE(std::abs(static_cast<double>(total) - ideal), 1.0 + 1e-9) << "after call " << call;
            // Leaves only the whole numbers on either side of the ideal: 29 or 30 for 29.4, and 6
            // or 7 for blocks of 7 at 48000 -> 44100.
            ASSERT_LT(std::abs(count - c.block * ratio), 1.0 + 1e-9) << "call " << call;
        }
    }
}

TEST(PolyphaseResampler, FullScaleSquareClampsInsteadOfWrapping)
{
    const int pairs[][2] = {{48000, 96000}, {96000, 48000}, {48000, 44100}, {44100, 48000}};
    for (const auto& pair : pairs)
    {
        SCOPED_TRACE(::testing::Message() << pair[0] << " -> " << pair[1]);
        SinkRecord record;
        Released r{makeHandle(&record, pair[0], pair[1])};
        ASSERT_EQ(resamplerInit(&r.handle, std::malloc), 0);
        constexpr int kHalfPeriod = 200;
        std::vector<int32_t> in(4000);
        for (size_t i = 0; i < in.size(); ++i)
            in[i] = (i / kHalfPeriod) % 2 == 0 ? INT32_MAX : INT32_MIN;
        // 4000 is a multiple of 50, so the last block ends exactly at the end of the input.
        for (size_t at = 0; at < in.size(); at += 50)
            ASSERT_EQ(resamplerProcess(&r.handle, in.data() + at, 50, SinkRecord::sink), 0);
        const auto [low, high] = std::minmax_element(record.samples.begin(), record.samples.end());
        // The table's gain of about 1.0043 would lift a full-scale plateau to roughly 2157
        // million, above INT32_MAX, so the output must stop exactly at the limits.
        EXPECT_EQ(*high, INT32_MAX);
        EXPECT_EQ(*low, INT32_MIN);
        // A wrapped sum would flip the sign on the plateaus.
        const double ratio = static_cast<double>(pair[1]) / pair[0];
        const double latency = 40 * ratio;  // generous: filter centre plus the window's trail
        for (size_t j = static_cast<size_t>(latency); j < record.samples.size(); ++j)
        {
            // Maps an output back to the input it stands for, allowing 22 samples of delay. At
            // 48000 -> 96000, output 300 gives 300 / 2 - 22 = 128, in the middle of the first,
            // positive half period.
            const double inputPosition = static_cast<double>(j) / ratio - 22;
            // Outputs within 30 input samples of an edge are skipped, because the filter is still
            // passing from one level to the other there.
            const double intoHalf = std::fmod(inputPosition, kHalfPeriod);
            if (inputPosition < 0 || intoHalf < 30 || intoHalf > kHalfPeriod - 30)
                continue;
            const bool positive = static_cast<int>(inputPosition / kHalfPeriod) % 2 == 0;
            // Together the two checks demand more than half of full scale on the expected side, so
            // a value near zero fails as surely as one with the wrong sign.
            ASSERT_EQ(record.samples[j] > (1 << 30), positive) << "output " << j << " = " << record.samples[j];
            ASSERT_EQ(record.samples[j] < -(1 << 30), !positive) << "output " << j << " = " << record.samples[j];
        }
    }
}

TEST(PolyphaseResampler, ProcessAllocatesNothingAtAnyRate)
{
    const int pairs[][2] = {{48000, 48000}, {48000, 96000}, {96000, 48000}, {48000, 44100}, {44100, 48000}};
    for (const auto& pair : pairs)
    {
        SCOPED_TRACE(::testing::Message() << pair[0] << " -> " << pair[1]);
        SinkRecord record;
        // The sink's log must not allocate while the counter runs. The largest case, 48000 ->
        // 96000, makes about 25600 samples in 100 calls, well within this reserve.
        record.samples.reserve(100000);
        record.counts.reserve(1000);
        Released r{makeHandle(&record, pair[0], pair[1])};
        ASSERT_EQ(resamplerInit(&r.handle, std::malloc), 0);
        std::vector<int32_t> in(128);
        for (size_t i = 0; i < in.size(); ++i)
            in[i] = static_cast<int32_t>(i * 1234567);
        // Starts after resamplerInit, which does allocate, so only the processing calls are
        // counted.
        editor_core::testing::AllocationCounter counter;
        for (int call = 0; call < 100; ++call)
            resamplerProcess(&r.handle, in.data(), static_cast<int>(in.size()), SinkRecord::sink);
        EXPECT_EQ(counter.count(), 0u);
    }
}

TEST(PolyphaseResampler, CreateAndDestroyOnTheHeap)
{
    int context = 0;
    PolyphaseResampler* r = createResampler(&context, 48000, 44100);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->size, 40u);
    EXPECT_EQ(r->context, &context);
    EXPECT_EQ(r->delay, 16);
    ASSERT_NE(r->state, nullptr);
    EXPECT_EQ(r->state->process, polyphaseProcess);
    destroyResampler(r);
    // resamplerInit leaves a state attached for this pair, but createResampler returns null, so
    // its caller has nothing to destroy. The unknown rate below ends the same way.
    EXPECT_EQ(createResampler(&context, 44100, 96000), nullptr);
    EXPECT_EQ(createResampler(&context, 22050, 48000), nullptr);
    destroyResampler(nullptr);

    PolyphaseResampler handle = makeHandle(nullptr, 48000, 96000);
    ASSERT_EQ(resamplerInit(&handle, std::malloc), 0);
    resamplerRelease(&handle, std::free);
    // Clearing the pointer is what lets the handle be released again without freeing the same
    // state twice.
    EXPECT_EQ(handle.state, nullptr);
    resamplerRelease(&handle, std::free);  // nothing left to give
}
} // namespace
} // namespace linqora::asio_dsp
