// The cost of the Marrowin's private data on the decoder's thread: a frame's
// packets (LFO, input, a kind of neither) in the unit's bytes, queued, cut by
// the decoder's pass and handled by the receiver with every track playing
// and every controller pair routed, one of them onto a combined slot. The
// figure is the time per packet.

#include "models/marrowin/model/PrivateDataReceiver.h"

#include "editor/core/processor/testing/PrivateDataBenchmarkRun.h"
#include "foundation/BigEndian.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using namespace linqora;
using namespace linqora::marrowin;
using Packet = usb_audio_packet_device2host_t;
constexpr int kTracks = PrivateDataReceiver::kTracks;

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
    static constexpr uint8_t kKinds[] = {Packet::kLfoKind, Packet::kInputKind, 2};
    editor_core::testing::runPrivateDataBenchmark<PrivateDataReceiver, LqRealtimeStates, Packet>(
        state, kModulationSlots, [](size_t n, size_t i) { return n == 0 && i == 0 ? 44 : 10 * n + i; },
        [](uint32_t sequence, int p) { return packetBytes(sequence, kKinds[p % 3]); }, "per_packet");
}
BENCHMARK(packetsThroughTheDecoder)->Unit(benchmark::kMicrosecond);
} // namespace
