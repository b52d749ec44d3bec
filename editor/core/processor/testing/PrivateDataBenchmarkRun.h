#pragma once

// The run of a model's private data benchmark on the decoder's thread: the
// model's receiver on fresh realtime states and the tracks' modulation
// states, every track's controller sources routed onto the same four pairs
// apiece (destination as the model gives it, depth 0.25); each iteration
// queues a pass of frames in the unit's bytes untimed and times the
// decoder's pass over them, each frame handled by the receiver. The named
// counter is the time per frame. Header only: each benchmark compiles it.

#include "editor/core/processor/CommonAudioProcessor.h"
#include "editor/core/processor/ModulatorDataCache.h"
#include "editor/core/processor/PrivateDataDecoder.h"
#include "editor/core/processor/RealtimeModulationStates.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace linqora::editor_core::testing
{
inline constexpr int kBenchmarkFramesPerPass = 64;
inline constexpr float kBenchmarkPairDepth = 0.25f;

// Receiver: the model's receiver over States and the tracks' modulation
// states, with its kTracks, kFirstControllerSource and kControllerSources.
// destinationOf(source, pair) routes pair 0..3 of controller source 0..;
// frameOf(sequence, n) gives the bytes of the n-th frame of the run, the
// sequence counting from 1.
template <typename Receiver, typename States, typename Packet, typename DestinationOf, typename FrameOf>
void runPrivateDataBenchmark(benchmark::State& state, int modulationEntries, DestinationOf&& destinationOf,
                             FrameOf&& frameOf, const char* counterName)
{
    using Decoder = PrivateDataDecoder<Packet, CommonAudioProcessor::kPrivateDataQueueBytes + 1>;
    constexpr int kTracks = Receiver::kTracks;
    juce::MessageManager::getInstance();
    States states;
    states.stopTimer();
    auto modulation = makeRealtimeModulationStates<kTracks>(modulationEntries);
    std::array<std::array<ModulatorDataCache::Pair, 4>, Receiver::kControllerSources> pairs;
    Receiver receiver(states, modulation);
    for (size_t n = 0; n < pairs.size(); ++n)
        for (size_t i = 0; i < pairs[n].size(); ++i)
        {
            pairs[n][i].destination.store(static_cast<int32_t>(destinationOf(n, i)));
            pairs[n][i].depth.store(kBenchmarkPairDepth);
        }
    for (int t = 0; t < kTracks; ++t)
        for (int n = 0; n < Receiver::kControllerSources; ++n)
            receiver.setControllerPairs(t, Receiver::kFirstControllerSource + n, pairs[static_cast<size_t>(n)]);

    auto queue = std::make_unique<typename Decoder::Queue>();
    Decoder decoder(*queue, [&receiver](const Packet& packet) { receiver.processPacket(packet); });
    uint32_t sequence = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int f = 0; f < kBenchmarkFramesPerPass; ++f)
        {
            ++sequence;
            for (uint8_t b : frameOf(sequence, f))
                queue->push(b);
        }
        state.ResumeTiming();
        decoder.decodePass();
    }
    // Seconds per frame, shown with its SI prefix ("1.2u": 1.2 µs).
    state.counters[counterName] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBenchmarkFramesPerPass,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace linqora::editor_core::testing
