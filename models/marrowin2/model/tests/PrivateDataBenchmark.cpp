// The cost of the Marrowin II's private data on the decoder's thread: whole
// cycles of frames (the three LFO frames and both controller frames) in the
// unit's bytes, queued, cut by the decoder's pass and handled by the receiver
// with every track holding a source and every controller pair routed. The
// figure is the time per frame.

#include "models/marrowin2/model/PrivateDataReceiver.h"

#include "editor/core/processor/testing/PrivateDataBenchmarkRun.h"
#include "foundation/BigEndian.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using namespace linqora;
using namespace linqora::marrowin2;
using Packet = usb_audio_packet_device2host_t;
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
    editor_core::testing::runPrivateDataBenchmark<PrivateDataReceiver, LqRealtimeStates, Packet>(
        state, PrivateDataReceiver::kModulationEntries, [](size_t n, size_t i) { return 10 * n + i + 1; },
        [](uint32_t sequence, int) {
            return frameBytes(sequence, static_cast<uint8_t>((sequence - 1) % kTypesPerCycle));
        },
        "per_frame");
}
BENCHMARK(framesThroughTheDecoder)->Unit(benchmark::kMicrosecond);
} // namespace
