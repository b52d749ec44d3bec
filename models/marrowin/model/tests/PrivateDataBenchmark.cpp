// The cost of the Marrowin's private data on the decoder's thread: a frame's
// packets (LFO, input, a kind of neither) in the unit's bytes, queued, cut by
// the decoder's pass and handled by the receiver with every track playing
// and every controller pair routed, one of them onto a combined slot. The
// figure is the time per packet.

#include "models/marrowin/model/PrivateDataReceiver.h"

#include "editor/core/processor/CommonAudioProcessor.h"
#include "editor/core/processor/PrivateDataDecoder.h"
#include "foundation/BigEndian.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace
{
using namespace linqora;
using namespace linqora::marrowin;
using Packet = usb_audio_packet_device2host_t;
using Decoder = editor_core::PrivateDataDecoder<Packet, editor_core::CommonAudioProcessor::kPrivateDataQueueBytes + 1>;
constexpr int kTracks = PrivateDataReceiver::kTracks;
constexpr int kPacketsPerPass = 64;

// A packet as the unit sends it: every voice's LFOs at slots 1..79 and the
// combined ones, each track's inputs and voices.
std::vector<uint8_t> packetBytes(uint32_t sequence, uint8_t kind)
{
    std::vector<uint8_t> bytes(Packet::kBytes, 0);
    bytes[0] = Packet::kStartMarker;
    foundation::writeBigEndian32(bytes.data() + 1, sequence);
    bytes[5] = kind;
    for (size_t i = 6; i < 54; ++i)
        bytes[i] = static_cast<uint8_t>(kind == Packet::kLfoKind ? 40 + i : 100);
    for (size_t i = 54; i < 62; ++i)
        bytes[i] = static_cast<uint8_t>(i);
    for (size_t t = 0; t < kTracks; ++t)
        bytes[62 + t] = static_cast<uint8_t>(1u << (2 * t));
    bytes[79] = Packet::kEndMarker;
    return bytes;
}

void packetsThroughTheDecoder(benchmark::State& state)
{
    juce::MessageManager::getInstance();
    LqRealtimeStates states;
    states.stopTimer();
    auto modulation = editor_core::makeRealtimeModulationStates<kTracks>(kModulationSlots);
    std::array<std::array<editor_core::ModulatorDataCache::Pair, 4>, PrivateDataReceiver::kControllerSources> pairs;
    PrivateDataReceiver receiver(states, modulation);
    for (size_t n = 0; n < pairs.size(); ++n)
        for (size_t i = 0; i < pairs[n].size(); ++i)
        {
            pairs[n][i].destination.store(static_cast<int32_t>(n == 0 && i == 0 ? 44 : 10 * n + i));
            pairs[n][i].depth.store(0.25f);
        }
    for (int t = 0; t < kTracks; ++t)
        for (int n = 0; n < PrivateDataReceiver::kControllerSources; ++n)
            receiver.setControllerPairs(t, PrivateDataReceiver::kFirstControllerSource + n,
                                        pairs[static_cast<size_t>(n)]);

    auto queue = std::make_unique<Decoder::Queue>();
    Decoder decoder(*queue, [&receiver](const Packet& packet) { receiver.processPacket(packet); });
    uint32_t sequence = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int p = 0; p < kPacketsPerPass; ++p)
        {
            static constexpr uint8_t kKinds[] = {Packet::kLfoKind, Packet::kInputKind, 2};
            for (uint8_t b : packetBytes(++sequence, kKinds[p % 3]))
                queue->push(b);
        }
        state.ResumeTiming();
        decoder.decodePass();
    }
    // Seconds per packet, shown with its SI prefix ("1.2u": 1.2 µs).
    state.counters["per_packet"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kPacketsPerPass,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(packetsThroughTheDecoder)->Unit(benchmark::kMicrosecond);
} // namespace
