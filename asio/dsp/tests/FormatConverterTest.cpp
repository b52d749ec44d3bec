/*
 * Plays both ends of the sample-rate converters and checks what passes between them. A test fills
 * an interleaved device block and runs process; the converter then calls back into the simulated
 * driver, whose handler reads or fills the host halves before process returns the output block.
 * The driver logs the half index, time and sample position of its calls, and the tests compare
 * them with the expected pace. A marker pattern shows which memory was written, and a constant
 * input with a known settled value shows when the filter histories are full. The ring queue is
 * also tested by itself.
 */
#include "asio/dsp/FormatConverter44_1k.h"
#include "asio/dsp/FormatConverter48k.h"
#include "asio/dsp/FormatConverter96k.h"
#include "asio/dsp/SampleFifo.h"

#include "editor/core/tests/AllocationCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numeric>
#include <vector>

namespace linqora::asio_dsp
{
namespace
{
// Marks host and device memory before use, so a sample the converter skipped can be told from
// silence, which is 0, and from the settled signal.
constexpr int32_t kUntouched = 0x5A5A5A5A;
constexpr int32_t kSettled = 1004288;  // 1,000,000 after one pass of the table's gain
constexpr int32_t kSettledNegative = -1004416;  // -1,000,000: the shifts round towards minus infinity

struct HostCall
{
    int bufferIndex;
    uint64_t systemTimeNs;
    uint64_t samplePosition;
};

// The driver's side: host buffers, the channel lists and the callback, which
// records every call and lets the test play the host's buffer switch.
struct FakeDriver : FormatConverterIfc::CallbackIfc
{
    // The half pointers lead into storage and buffers() passes on this as the callback, so the
    // driver must stay in place and outlive its converter. Declared first in each test, it is
    // destroyed last.
    FakeDriver(std::vector<int> inputs, std::vector<int> outputs, int bufferSize)
        : activeInputs(std::move(inputs)), activeOutputs(std::move(outputs)), bufferSize(bufferSize)
    {
        for (size_t i = 0; i < activeInputs.size() + activeOutputs.size(); ++i)
            storage.emplace_back(2 * static_cast<size_t>(bufferSize), kUntouched);
        for (size_t i = 0; i < storage.size(); ++i)
        {
            // Both halves lie end to end in one block: with bufferSize 64, half[0] starts at
            // sample 0 and half[1] at sample 64 of 128. Storage holds the inputs first, then the
            // outputs.
            BufferPair pair{{storage[i].data(), storage[i].data() + bufferSize}};
            (i < activeInputs.size() ? inputBuffers : outputBuffers).push_back(pair);
        }
        // Reserving here keeps push_back in the callback from allocating, which the allocation
        // test would otherwise count against the converter.
        calls.reserve(100000);
    }

    ConverterBuffers buffers()
    {
        return ConverterBuffers{this, inputBuffers, outputBuffers, activeInputs, activeOutputs, bufferSize};
    }

    void hostBufferReady(int bufferIndex, uint64_t systemTimeNs, uint64_t samplePosition) override
    {
        // Logged before the handler runs, so calls.size() already includes the current call:
        // inside the first onBuffer it is 1.
        calls.push_back({bufferIndex, systemTimeNs, samplePosition});
        if (onBuffer)
            onBuffer(bufferIndex);
    }

    void fillOutputs(int half, int32_t value)
    {
        for (const BufferPair& pair : outputBuffers)
            std::fill_n(pair.half[half], bufferSize, value);
    }

    std::vector<int> activeInputs;
    std::vector<int> activeOutputs;
    int bufferSize;
    std::vector<std::vector<int32_t>> storage;
    std::vector<BufferPair> inputBuffers;
    std::vector<BufferPair> outputBuffers;
    std::vector<HostCall> calls;
    std::function<void(int)> onBuffer;
};

// One device buffer's interleaved blocks.
struct DeviceBlock
{
    DeviceBlock(unsigned frames, int inputChannels, int outputChannels)
        : frames(frames), inputStride(inputChannels), outputStride(outputChannels),
          input(frames * static_cast<unsigned>(inputChannels)), output(frames * static_cast<unsigned>(outputChannels))
    {
    }
    // Frames are interleaved: with a stride of 4, in(3, 2) is element 2 * 4 + 3 = 11.
    int32_t& in(int channel, unsigned frame) { return input[frame * static_cast<unsigned>(inputStride) + channel]; }
    int32_t out(int channel, unsigned frame) const
    {
        return output[frame * static_cast<unsigned>(outputStride) + channel];
    }
    void fillInput(int32_t value) { std::fill(input.begin(), input.end(), value); }
    void run(FormatConverterIfc& converter, uint64_t time)
    {
        // Marked afresh on every run, so output left by the previous device buffer cannot pass for
        // new output, and a write to an inactive channel shows.
        std::fill(output.begin(), output.end(), kUntouched);
        converter.process(frames, inputStride, input.data(), outputStride, output.data(), time);
    }

    unsigned frames;
    int inputStride;
    int outputStride;
    std::vector<int32_t> input;
    std::vector<int32_t> output;
};

TEST(FormatConverter48k, CopiesChannelsAroundEveryHostBuffer)
{
    FakeDriver driver({3}, {1}, 64);
    FormatConverter48k converter(driver.buffers());
    ASSERT_EQ(converter.getDeviceBufferSize(), 64);
    DeviceBlock block(64, 4, 2);
    // Runs inside process, while block still holds the input being converted. A failing ASSERT in
    // here leaves only the lambda, and the test goes on.
    driver.onBuffer = [&](int half) {
        // The host sees this device buffer's channel 3 in the current half and
        // answers in the same half.
        for (unsigned j = 0; j < 64; ++j)
            ASSERT_EQ(driver.inputBuffers[0].half[half][j], block.in(3, j));
        for (unsigned j = 0; j < 64; ++j)
            driver.outputBuffers[0].half[half][j] = static_cast<int32_t>(driver.calls.size() * 100000 + j);
    };
    for (int n = 0; n < 5; ++n)
    {
        // Every sample names its origin: buffer 2, channel 3, frame 5 is 2003005. A mixed-up
        // channel, frame or device buffer therefore gives a wrong number.
        for (unsigned j = 0; j < 64; ++j)
            for (int c = 0; c < 4; ++c)
                block.in(c, j) = n * 1000000 + c * 1000 + static_cast<int32_t>(j);
        block.run(converter, 1000000u * static_cast<unsigned>(n + 1));
        ASSERT_EQ(driver.calls.size(), static_cast<size_t>(n + 1));
        EXPECT_EQ(driver.calls[static_cast<size_t>(n)].bufferIndex, n % 2);
        EXPECT_EQ(driver.calls[static_cast<size_t>(n)].samplePosition, 64u * static_cast<unsigned>(n));
        EXPECT_EQ(driver.calls[static_cast<size_t>(n)].systemTimeNs, 1000000u * static_cast<unsigned>(n + 1));
        for (unsigned j = 0; j < 64; ++j)
        {
            // The host's answer comes back in the same run, without delay: for n = 0 the handler
            // wrote 1 * 100000 + j.
            ASSERT_EQ(block.out(1, j), static_cast<int32_t>((n + 1) * 100000 + static_cast<int>(j)));
            ASSERT_EQ(block.out(0, j), kUntouched);
        }
    }
    // After five buffers the next call would use half 1 at position 320, so half 0 at position 0
    // can only come from the reset.
    EXPECT_EQ(converter.reset(), 0);
    block.run(converter, 42);
    EXPECT_EQ(driver.calls.back().bufferIndex, 0);
    EXPECT_EQ(driver.calls.back().samplePosition, 0u);
}

TEST(FormatConverter96k, EveryDeviceBufferMakesOneHostBuffer)
{
    FakeDriver driver({2}, {0}, 128);
    FormatConverter96k converter(driver.buffers());
    ASSERT_EQ(converter.getDeviceBufferSize(), 64);
    DeviceBlock block(64, 4, 2);
    block.fillInput(1000000);
    driver.onBuffer = [&](int half) { driver.fillOutputs(half, 1000000); };

    // Both directions start one sample short: 64 device frames give 127 host samples and later
    // 128, while 128 host samples give 63 device frames and later 64.
    block.run(converter, 500);
    // The first call gives one sample less: the half's last sample is left.
    EXPECT_EQ(driver.inputBuffers[0].half[0][126] == kUntouched, false);
    EXPECT_EQ(driver.inputBuffers[0].half[0][127], kUntouched);
    EXPECT_EQ(block.out(0, 63), 0);  // the output's missing frame is silent
    for (unsigned j = 0; j < 64; ++j)
        ASSERT_EQ(block.out(1, j), kUntouched);
    // Ends with n = 39, which is odd, so half 1 is the one filled last and checked after the loop.
    for (int n = 1; n < 40; ++n)
    {
        block.run(converter, 500 + 1333333u * static_cast<unsigned>(n));
        ASSERT_EQ(driver.calls.size(), static_cast<size_t>(n + 1));
        const HostCall& call = driver.calls.back();
        EXPECT_EQ(call.bufferIndex, n % 2);
        EXPECT_EQ(call.samplePosition, 128u * static_cast<unsigned>(n));
        EXPECT_EQ(call.systemTimeNs, 500 + 1333333u * static_cast<unsigned>(n));
    }
    // Settled: the whole half and the whole device block carry the signal.
    for (int j = 0; j < 128; ++j)
        ASSERT_EQ(driver.inputBuffers[0].half[1][j], kSettled) << j;
    for (unsigned j = 0; j < 64; ++j)
        ASSERT_EQ(block.out(0, j), kSettled) << j;

    // The 41st buffer would use half 0 even without a reset, but at position 40 * 128 = 5120. The
    // position is what proves the restart here.
    converter.reset();
    driver.calls.clear();
    block.run(converter, 7);
    ASSERT_EQ(driver.calls.size(), 1u);
    EXPECT_EQ(driver.calls[0].bufferIndex, 0);
    EXPECT_EQ(driver.calls[0].samplePosition, 0u);
    // The histories stay: no new start-up transient.
    for (int j = 0; j < 128; ++j)
        ASSERT_EQ(driver.inputBuffers[0].half[0][j], kSettled) << j;
}

TEST(FormatConverter44_1k, WithoutInputsFifoZeroPacesTheHost)
{
    FakeDriver driver({}, {0}, 128);
    FormatConverter44_1k converter(driver.buffers());
    ASSERT_EQ(converter.getDeviceBufferSize(), 32);
    DeviceBlock block(32, 2, 2);
    block.fillInput(1000000);
    driver.onBuffer = [&](int half) { driver.fillOutputs(half, 1000000); };
    // 32 frames at 48000 Hz last 666667 ns. The sum is 32-bit unsigned and still fits at n = 3000,
    // where it is 3000001000.
    const auto timeOf = [](int n) { return 1000000000u + 666667u * static_cast<unsigned>(n); };

    // 29, 29, 30 and 29 samples make 117 after four device buffers.
    for (int n = 1; n <= 4; ++n)
    {
        // Until the host has been called there is nothing to play, and the converter must write
        // zeros itself: a skipped channel would still show kUntouched.
        block.run(converter, timeOf(n));
        EXPECT_TRUE(driver.calls.empty()) << "device buffer " << n;
        for (unsigned j = 0; j < 32; ++j)
            ASSERT_EQ(block.out(0, j), 0) << "device buffer " << n;
    }
    block.run(converter, timeOf(5));
    ASSERT_EQ(driver.calls.size(), 1u);
    EXPECT_EQ(driver.calls[0].bufferIndex, 0);
    EXPECT_EQ(driver.calls[0].samplePosition, 0u);
    // The time is moved back by the 117 samples queued before this device buffer, at 22676 ns
    // each: 2653092 ns. That gives 1000680243, close to timeOf(1), when the first of them arrived.
    EXPECT_EQ(driver.calls[0].systemTimeNs, timeOf(5) - 117u * 22676u);

    // The host buffers follow the rate (32 device frames are 29.4 host
    // frames), at most one per device buffer. The output FIFO starts with one
    // host buffer and may run short once or twice early on; each silent device
    // buffer leaves 32 samples more in it, and once settled it never starves.
    size_t lastCalls = driver.calls.size();
    int silentBuffers = 0;
    for (int n = 6; n <= 3000; ++n)
    {
        block.run(converter, timeOf(n));
        ASSERT_LE(driver.calls.size(), lastCalls + 1) << "device buffer " << n;
        lastCalls = driver.calls.size();
        // The host sends a constant, so zeros at both ends of the block mean that the output queue
        // had too little to play. This is tolerated only among the first 100 device buffers.
        if (block.out(0, 0) == 0 && block.out(0, 31) == 0)
        {
            ++silentBuffers;
            ASSERT_LT(n, 100) << "the output starved at device buffer " << n;
        }
        ASSERT_EQ(block.out(1, 0), kUntouched);
    }
    EXPECT_LE(silentBuffers, 2);
    for (unsigned j = 0; j < 32; ++j)
        EXPECT_EQ(block.out(0, j), kSettled);
    // 96000 device frames make 88200 host samples, or about 689 host buffers of 128. The margin
    // allows for the samples still queued at the end.
    const double hostBuffers = 3000 * 32 * 44100.0 / 48000 / 128;
    EXPECT_NEAR(static_cast<double>(driver.calls.size()), hostBuffers, 1.5);
    for (size_t i = 0; i < driver.calls.size(); ++i)
    {
        ASSERT_EQ(driver.calls[i].bufferIndex, static_cast<int>(i % 2));
        ASSERT_EQ(driver.calls[i].samplePosition, 128u * i);
    }
}

TEST(FormatConverter44_1k, InputsFillTheirHalvesAndResetKeepsTheHistories)
{
    FakeDriver driver({2, 5}, {1}, 64);
    FormatConverter44_1k converter(driver.buffers());
    DeviceBlock block(32, 6, 2);
    for (unsigned j = 0; j < 32; ++j)
    {
        // Opposite signs on the two active channels reveal a swap, and the other channels stay at
        // 0.
        block.in(2, j) = 1000000;
        block.in(5, j) = -1000000;
    }
    std::vector<int> filledHalves;
    driver.onBuffer = [&](int half) {
        driver.fillOutputs(half, 1000000);
        filledHalves.push_back(half);
    };
    for (int n = 1; n <= 400; ++n)
    {
        block.run(converter, 1000000u * static_cast<unsigned>(n));
        // At most one host buffer per device buffer, each one whole.
        ASSERT_LE(driver.calls.size(), static_cast<size_t>(n));
    }
    // 400 device buffers give 11760 host samples, enough for about 183 host buffers of 64.
    ASSERT_GT(driver.calls.size(), 150u);
    const int half = driver.calls.back().bufferIndex;
    for (int j = 0; j < 64; ++j)
    {
        ASSERT_EQ(driver.inputBuffers[0].half[half][j], kSettled) << j;
        ASSERT_EQ(driver.inputBuffers[1].half[half][j], kSettledNegative) << j;
    }
    EXPECT_EQ(converter.reset(), 0);
    driver.calls.clear();
    // Two device buffers give at most 60 samples and three at least 87, so three are enough for a
    // host buffer of 64 even from an empty queue. The loop stops at the first call, which leaves
    // that run's output in block.
    for (int n = 0; n < 3 && driver.calls.empty(); ++n)
        block.run(converter, 5);
    ASSERT_EQ(driver.calls.size(), 1u);
    EXPECT_EQ(driver.calls[0].bufferIndex, 0);
    EXPECT_EQ(driver.calls[0].samplePosition, 0u);
    for (int j = 0; j < 64; ++j)
        ASSERT_EQ(driver.inputBuffers[0].half[0][j], kSettled) << j;
    for (unsigned j = 0; j < 32; ++j)
        ASSERT_EQ(block.out(1, j), kSettled) << j;
}

TEST(FormatConverter44_1k, OutputThatCannotFitItsFifoIsDroppedAndStaysSilent)
{
    // A host buffer of 960 frames resamples to about 1045 device frames,
    // more than an output FIFO holds: every block is dropped whole.
    FakeDriver driver({}, {0}, 960);
    FormatConverter44_1k converter(driver.buffers());
    DeviceBlock block(32, 1, 1);
    block.fillInput(1000000);
    driver.onBuffer = [&](int half) { driver.fillOutputs(half, 1000000); };
    for (int n = 0; n < 300; ++n)
    {
        block.run(converter, 1);
        for (unsigned j = 0; j < 32; ++j)
            ASSERT_EQ(block.out(0, j), 0);
    }
    // The host keeps its pace although its output is dropped: 300 device buffers give about 8820
    // samples, which hold nine host buffers of 960.
    EXPECT_GE(driver.calls.size(), 7u);
}

TEST(SampleFifo, PushesAndPopsWholeBlocksAcrossTheWrap)
{
    SampleFifo fifo;
    std::vector<int32_t> ramp(1100);
    std::iota(ramp.begin(), ramp.end(), 1);
    EXPECT_EQ(fifo.filled(), 0);
    EXPECT_EQ(fifo.free(), 1024);
    EXPECT_TRUE(fifo.push(ramp.data(), 1000));
    EXPECT_FALSE(fifo.push(ramp.data(), 25));  // 24 free: nothing written
    EXPECT_EQ(fifo.filled(), 1000);
    // Fills the ring to its last slot. Full must not be mistaken for empty, so free() is 0 here
    // and even one more sample is refused.
    EXPECT_TRUE(fifo.push(ramp.data() + 1000, 24));
    EXPECT_EQ(fifo.free(), 0);
    EXPECT_FALSE(fifo.push(ramp.data(), 1));

    std::vector<int32_t> out(1024);
    // Must be refused before anything is copied, since out has room for 1024 samples only.
    EXPECT_FALSE(fifo.pop(out.data(), 1025));
    EXPECT_TRUE(fifo.pop(out.data(), 1000));
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 1000, ramp.begin()));
    // The next block wraps the ring's end.
    EXPECT_TRUE(fifo.push(ramp.data(), 900));
    EXPECT_EQ(fifo.filled(), 924);
    // This pop crosses the end of the ring: the 24 samples left over, 1001 to 1024, come out
    // first, then the 900 new ones from 1 on.
    EXPECT_TRUE(fifo.pop(out.data(), 924));
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 24, ramp.begin() + 1000));
    EXPECT_TRUE(std::equal(out.begin() + 24, out.begin() + 924, ramp.begin()));
    EXPECT_FALSE(fifo.pop(out.data(), 1));
    // -1 is less than any free count, so a comparison with the free space alone would accept it.
    EXPECT_FALSE(fifo.push(ramp.data(), -1));
}

TEST(FormatConverter, ProcessAllocatesNothingAtAnyRate)
{
    std::vector<int> inputs(20);
    std::vector<int> outputs(8);
    std::iota(inputs.begin(), inputs.end(), 0);
    std::iota(outputs.begin(), outputs.end(), 0);
    FakeDriver driver(inputs, outputs, 128);
    driver.onBuffer = [&](int half) { driver.fillOutputs(half, 12345); };
    std::vector<std::unique_ptr<FormatConverterIfc>> converters;
    converters.push_back(std::make_unique<FormatConverter48k>(driver.buffers()));
    converters.push_back(std::make_unique<FormatConverter96k>(driver.buffers()));
    converters.push_back(std::make_unique<FormatConverter44_1k>(driver.buffers()));
    for (auto& converter : converters)
    {
        DeviceBlock block(static_cast<unsigned>(converter->getDeviceBufferSize()), 20, 8);
        // Cutting the product to 32 bits scatters the samples over both signs, unlike the constant
        // input of the other tests.
        for (size_t i = 0; i < block.input.size(); ++i)
            block.input[i] = static_cast<int32_t>(i * 2654435761u);
        const size_t before = driver.calls.size();
        {
            // Counts only inside this scope: the block, the converters and the log's storage were
            // all allocated earlier.
            editor_core::testing::AllocationCounter counter;
            for (int n = 0; n < 200; ++n)
                converter->process(block.frames, 20, block.input.data(), 8, block.output.data(), 1000u * n);
            EXPECT_EQ(counter.count(), 0u);
        }
        // The log is shared by the three converters, hence the difference. The 44.1 kHz one sets
        // the bound: 200 buffers of 32 frames give 5880 samples, or 45 host buffers of 128.
        EXPECT_GT(driver.calls.size(), before + 40);
    }
}
} // namespace
} // namespace linqora::asio_dsp
