// The audio thread's cost of the capture: one device block of 512 frames
// through 16 recorders (the Pembrak's buses over 20 channels), each writer
// buffering it for a meter. Every 64 blocks (half a fifo) the clock stops
// until the writer thread has caught up, so that every timed block is taken
// whole and none is dropped.
#include "editor/components/capture/AudioRecorderCollection.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace
{
using linqora::editor_capture::AudioRecorderCollection;

class CountingMeter : public linqora::editor_core::SampleSubscriberIfc
{
public:
    void receiveSamples(const float*, int count) override { received += count; }
    std::atomic<int64_t> received{0};
    void delayChanged(int) override {}
    void reset() override {}
};

void sixteenRecorders(benchmark::State& state)
{
    std::vector<linqora::editor_core::AudioRecorderCollection::OutputDescription> outputs{{0, true, "Main"}};
    for (int t = 1; t <= 12; ++t)
        outputs.push_back({t + 1, false, "Track " + juce::String(t)});
    outputs.push_back({14, true, "FX track"});
    outputs.push_back({16, true, "Delay/Reverb"});
    outputs.push_back({18, true, "Input"});
    AudioRecorderCollection collection("Pembrak", outputs);
    auto meter = std::make_shared<CountingMeter>();
    for (int i = 0; i < collection.getNumRecorders(); ++i)
        collection.getRecorder(i).addSubscriber(0, meter);
    juce::AudioBuffer<float> block(20, 512);
    block.clear();
    std::vector<const float*> pointers;
    for (int c = 0; c < 20; ++c)
        pointers.push_back(block.getReadPointer(c));
    int channels = 20;
    int frames = 512;
    int64_t pushed = 0;
    int sinceDrained = 0;
    for (auto _ : state)
    {
        collection.processBlock(pointers.data(), channels, frames);
        benchmark::ClobberMemory();
        pushed += frames;
        if (++sinceDrained == 64)
        {
            state.PauseTiming();
            const int64_t expected = pushed * collection.getNumRecorders();
            while (meter->received.load() < expected)
                std::this_thread::yield();
            sinceDrained = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(sixteenRecorders);
} // namespace
