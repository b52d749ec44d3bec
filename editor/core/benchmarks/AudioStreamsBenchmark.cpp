// The audio streams' cost on the audio threads: the resampler per 1024 frames
// of one channel, and a whole 128-frame cycle of 20 channels (push on one
// side, pull and read on the other) between two 48 kHz clocks, one push per
// pull.

#include "editor/core/AudioStreamBuffers.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using linqora::editor_core::AudioStreamBuffers;
using linqora::editor_core::StreamPosition;

// Pushes one block of 4096 sine frames into channel 0, so that the resampler works on varying
// samples instead of silence.
std::unique_ptr<AudioStreamBuffers> makeFilled()
{
    auto buffers = std::make_unique<AudioStreamBuffers>();
    buffers->configure(48000.0, 4096, 44100.0, 1024, 100, 0.0);
    std::vector<float> block(4096);
    for (std::size_t k = 0; k < block.size(); ++k)
        block[k] = static_cast<float>(std::sin(0.05 * static_cast<double>(k)));
    const float* channels[1] = {block.data()};
    buffers->push(1000.0, channels, 1, 4096);
    return buffers;
}

void resamplePer1024Frames(benchmark::State& state)
{
    auto buffers = makeFilled();
    // Arg 0 gives 48000 / 44100, about 1.088, the ratio of the two rates makeFilled configures;
    // Arg 1 gives 0.5.
    const double step = state.range(0) == 0 ? 48000.0 / 44100.0 : 0.5;
    std::vector<float> out(1024);
    StreamPosition start{100, 0.25};
    for (auto _ : state)
    {
        buffers->resample(out.data(), buffers->getRing(0), 1024, start, step, 1.0);
        // Nothing reads the output, so without this pair the compiler could drop the work being
        // timed.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        // Varies the start between 100 and 1099: 100 becomes 207, then 314. Even from 1099, 1024
        // steps of 1.088 end near frame 2214, within the 4096 pushed.
        start.frame = 100 + (start.frame + 7) % 1000;
    }
    state.SetItemsProcessed(state.iterations() * 1024);
    state.SetLabel(state.range(0) == 0 ? "step 48000/44100" : "step 0.5");
}
BENCHMARK(resamplePer1024Frames)->Arg(0)->Arg(1);

void pushPullRead20ChannelsPer128FrameCycle(benchmark::State& state)
{
    constexpr int channelsCount = 20;
    constexpr int frames = 128;
    auto buffers = std::make_unique<AudioStreamBuffers>();
    buffers->configure(48000.0, frames, 48000.0, frames, 100, 0.0);
    std::vector<std::vector<float>> input(channelsCount, std::vector<float>(frames, 0.25f));
    std::vector<const float*> channels;
    for (auto& c : input)
        channels.push_back(c.data());
    std::vector<float> out(frames);
    // 128 frames at 48 kHz last about 2.667 ms. Both sides use the same period, so the 0.3 ms by
    // which a pull follows its push stays constant.
    const double pushPeriodMs = 1000.0 * frames / 48000.0;
    const double pullPeriodMs = pushPeriodMs;
    double pushTime = 1000000.0;
    double pullTime = 1000000.0 + 0.3;
    int ready = 0;

    // Run past the warm-up first so that every measured pull reads.
    auto cycle = [&] {
        buffers->push(pushTime, channels.data(), channelsCount, frames);
        pushTime += pushPeriodMs;
        const int status = buffers->pull(pullTime, frames);
        ready += status == AudioStreamBuffers::kPullReady;
        // Reads all 20 channels whatever the pull answered, so a cycle that is not ready is timed
        // as well; readyShare tells how many were ready.
        for (int c = 0; c < channelsCount; ++c)
            buffers->read(c, out.data(), frames);
        pullTime += pullPeriodMs;
        benchmark::DoNotOptimize(out.data());
    };
    // 2000 cycles of 2.667 ms make about 5.3 seconds of stream time.
    for (int k = 0; k < 2000; ++k)
        cycle();
    // Drops the warm-up's count, so that readyShare divides measured pulls by measured iterations;
    // 1.0 means that each of them was ready.
    ready = 0;
    for (auto _ : state)
        cycle();
    state.counters["readyShare"] = benchmark::Counter(static_cast<double>(ready) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * channelsCount * frames);
}
BENCHMARK(pushPullRead20ChannelsPer128FrameCycle);
} // namespace
