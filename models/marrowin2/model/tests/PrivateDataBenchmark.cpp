// The cost of the Marrowin II's private data on the decoder's thread: whole
// cycles of frames (the three LFO frames and both controller frames) in the
// unit's bytes, queued, cut by the decoder's pass and handled by the receiver
// with every track holding a source and every controller pair routed. The
// figure is the time per frame.

#include "models/marrowin2/model/PrivateDataReceiver.h"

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
using namespace linqora::marrowin2;
using Packet = usb_audio_packet_device2host_t;
using Decoder = editor_core::PrivateDataDecoder<Packet, editor_core::CommonAudioProcessor::kPrivateDataQueueBytes + 1>;
constexpr int kTracks = PrivateDataReceiver::kTracks;
constexpr int kFramesPerPass = 64;
constexpr int kTypesPerCycle = 5;

// A frame as the unit sends it: each source's LFO entry on a destination,
// each record's controllers, each half's tracks one source apiece, a trig
// every other track.
std::vector<uint8_t> frameBytes(uint32_t sequence, uint8_t type)
{
    std::vector<uint8_t> bytes(Packet::kBytes, 0);
    bytes[0] = Packet::kStartMarker;
    foundation::writeBigEndian32(bytes.data() + 1, sequence);
    bytes[5] = type;
    for (size_t i = 6; i < 54; ++i)
        bytes[i] = static_cast<uint8_t>(type <= 2 ? 20 + i : 100);
    bytes[56] = static_cast<uint8_t>(sequence % 2);
    for (size_t t = 0; t < Packet::kTracksPerHalf; ++t)
        foundation::writeBigEndian16(bytes.data() + 57 + 2 * t, static_cast<uint16_t>(1u << (t + 8 * bytes[56])));
    foundation::writeBigEndian16(bytes.data() + 73, 0x5555);
    bytes[79] = Packet::kEndMarker;
    return bytes;
}

void framesThroughTheDecoder(benchmark::State& state)
{
    juce::MessageManager::getInstance();
    LqRealtimeStates states;
    states.stopTimer();
    auto modulation = editor_core::makeRealtimeModulationStates<kTracks>(PrivateDataReceiver::kModulationEntries);
    std::array<std::array<editor_core::ModulatorDataCache::Pair, 4>, PrivateDataReceiver::kControllerSources> pairs;
    PrivateDataReceiver receiver(states, modulation);
    for (size_t n = 0; n < pairs.size(); ++n)
        for (size_t i = 0; i < pairs[n].size(); ++i)
        {
            pairs[n][i].destination.store(static_cast<int32_t>(10 * n + i + 1));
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
        for (int f = 0; f < kFramesPerPass; ++f)
        {
            const auto type = static_cast<uint8_t>(sequence % kTypesPerCycle);
            for (uint8_t b : frameBytes(++sequence, type))
                queue->push(b);
        }
        state.ResumeTiming();
        decoder.decodePass();
    }
    // Seconds per frame, shown with its SI prefix ("1.2u": 1.2 µs).
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFramesPerPass,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(framesThroughTheDecoder)->Unit(benchmark::kMicrosecond);
} // namespace
