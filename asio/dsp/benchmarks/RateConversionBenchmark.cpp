// The cost of rate conversion on the ASIO driver's audio thread: one channel
// through each rate pair, per output sample; and one device buffer of each
// converter for a 20-in, 8-out unit at a host buffer size of 128, as a share
// of that device buffer's period (32 frames at 44100 Hz, 64 at 96000 Hz, 128
// at 48000 Hz, all streamed at 48000 Hz).

#include "asio/dsp/FormatConverter44_1k.h"
#include "asio/dsp/FormatConverter48k.h"
#include "asio/dsp/FormatConverter96k.h"
#include "asio/dsp/PolyphaseResampler.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <memory>
#include <numeric>
#include <vector>

namespace linqora::asio_dsp
{
namespace
{
constexpr int kPairs[][2] = {{48000, 96000}, {96000, 48000}, {48000, 44100}, {44100, 48000}};
constexpr int kInputs = 20;
constexpr int kOutputs = 8;
constexpr int kBufferSize = 128;

struct OutputTally
{
    int64_t samples = 0;
    static void sink(PolyphaseResampler* handle, const int32_t* block, int count)
    {
        auto* self = static_cast<OutputTally*>(handle->context);
        self->samples += count;
        benchmark::DoNotOptimize(block);
    }
};

std::vector<int32_t> noise(size_t count)
{
    std::vector<int32_t> out(count);
    uint32_t seed = 12345;
    for (auto& s : out)
        s = static_cast<int32_t>(seed = seed * 1103515245 + 12345) >> 2;
    return out;
}

// The loop's own wall time, for counters in plain units.
class LoopClock
{
public:
    LoopClock() : start(std::chrono::steady_clock::now()) {}
    double nanoseconds() const
    {
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }

private:
    std::chrono::steady_clock::time_point start;
};

void BM_ResamplePerOutputSample(benchmark::State& state)
{
    const auto& pair = kPairs[state.range(0)];
    state.SetLabel(std::to_string(pair[0]) + " -> " + std::to_string(pair[1]));
    OutputTally tally;
    PolyphaseResampler handle{sizeof(PolyphaseResampler), &tally, pair[0], pair[1], nullptr, 0};
    if (resamplerInit(&handle, std::malloc) != 0)
    {
        state.SkipWithError("resamplerInit failed");
        return;
    }
    const std::vector<int32_t> in = noise(64);
    const LoopClock clock;
    for (auto _ : state)
        handle.state->process(&handle, in.data(), 64, OutputTally::sink);
    state.counters["ns_per_output_sample"] = clock.nanoseconds() / static_cast<double>(tally.samples);
    resamplerRelease(&handle, std::free);
}
BENCHMARK(BM_ResamplePerOutputSample)->DenseRange(0, 3);

struct QuietHost : FormatConverterIfc::CallbackIfc
{
    void hostBufferReady(int bufferIndex, uint64_t, uint64_t) override { benchmark::DoNotOptimize(bufferIndex); }
};

// One device buffer of the converter for the rate; the counter is the share
// of the device buffer's period it takes.
void BM_ProcessPerDeviceBuffer(benchmark::State& state)
{
    const int rate = static_cast<int>(state.range(0));
    state.SetLabel(std::to_string(rate) + " Hz, 20 in, 8 out, bufferSize 128");
    std::vector<int> inputs(kInputs);
    std::vector<int> outputs(kOutputs);
    std::iota(inputs.begin(), inputs.end(), 0);
    std::iota(outputs.begin(), outputs.end(), 0);
    std::vector<int32_t> storage = noise(static_cast<size_t>(2 * kBufferSize * (kInputs + kOutputs)));
    std::vector<BufferPair> inputBuffers;
    std::vector<BufferPair> outputBuffers;
    for (int i = 0; i < kInputs + kOutputs; ++i)
    {
        int32_t* base = storage.data() + 2 * kBufferSize * i;
        (i < kInputs ? inputBuffers : outputBuffers).push_back(BufferPair{{base, base + kBufferSize}});
    }
    QuietHost host;
    const ConverterBuffers buffers{&host, inputBuffers, outputBuffers, inputs, outputs, kBufferSize};
    std::unique_ptr<FormatConverterIfc> converter;
    if (rate == 48000)
        converter = std::make_unique<FormatConverter48k>(buffers);
    else if (rate == 96000)
        converter = std::make_unique<FormatConverter96k>(buffers);
    else
        converter = std::make_unique<FormatConverter44_1k>(buffers);
    const auto frames = static_cast<unsigned>(converter->getDeviceBufferSize());
    const std::vector<int32_t> input = noise(frames * kInputs);
    std::vector<int32_t> output(frames * kOutputs);
    uint64_t time = 0;
    const LoopClock clock;
    for (auto _ : state)
    {
        converter->process(frames, kInputs, input.data(), kOutputs, output.data(), time += 1000);
        benchmark::DoNotOptimize(output.data());
    }
    const double periodNs = frames * 1e9 / 48000.0;
    state.counters["percent_of_period"] =
        100 * clock.nanoseconds() / static_cast<double>(state.iterations()) / periodNs;
}
BENCHMARK(BM_ProcessPerDeviceBuffer)->Arg(44100)->Arg(48000)->Arg(96000);
} // namespace
} // namespace linqora::asio_dsp
