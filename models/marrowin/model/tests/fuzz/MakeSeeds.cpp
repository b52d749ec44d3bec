// Seeds of the Marrowin's private data target: streams of packets in the
// unit's byte order behind the target's header (the pass size and the
// controller pairs): frames of an LFO and an input packet with every track
// playing, frames broken by a sequence gap and the next ones, and frames
// among junk and a frame without its end marker.
#include "models/marrowin/model/PrivateDataPacket.h"

#include "foundation/BigEndian.h"
#include "linqora/testing/FuzzSeeds.h"

#include <string>
#include <vector>

namespace
{
using linqora::marrowin::usb_audio_packet_device2host_t;
using Bytes = std::vector<uint8_t>;
constexpr size_t kPairBytes = 20;

// Pass size 80; the pairs point at slots 0, 7, .. 133 (the combined ones
// among them, and beyond the last).
Bytes header()
{
    Bytes bytes(1, 80);
    for (size_t i = 0; i < kPairBytes; ++i)
        bytes.push_back(static_cast<uint8_t>(i * 7));
    return bytes;
}

// One packet as the unit sends it: the LFOs of voice v point at slots
// 40 + 2v and 41 + 2v (kind 0), the inputs are all 100 (kind 1); the filter
// envelopes rise by voice and track t plays voices 2t and 2t + 1.
Bytes packet(uint32_t sequence, uint8_t kind)
{
    Bytes bytes(usb_audio_packet_device2host_t::kBytes, 0);
    bytes[0] = usb_audio_packet_device2host_t::kStartMarker;
    linqora::foundation::writeBigEndian32(bytes.data() + 1, sequence);
    bytes[5] = kind;
    for (size_t i = 0; i < usb_audio_packet_device2host_t::kBodyBytes; ++i)
        bytes[6 + i] = kind == 0 ? static_cast<uint8_t>(i % 3 == 1 ? 40 + i / 3 : 60 + i) : uint8_t{100};
    for (size_t v = 0; v < 8; ++v)
        bytes[54 + v] = static_cast<uint8_t>(16 * v);
    for (size_t t = 0; t < 4; ++t)
        bytes[62 + t] = static_cast<uint8_t>(3u << (2 * t));
    bytes[79] = usb_audio_packet_device2host_t::kEndMarker;
    return bytes;
}

void append(Bytes& to, const Bytes& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }
} // namespace

int main(int argc, char** argv)
{
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    const auto write = [&](const std::string& name, const Bytes& bytes) {
        seeds.write("MarrowinPrivateDataFuzz", name, bytes);
    };

    Bytes frames = header();
    for (uint32_t sequence = 1; sequence <= 6; ++sequence)
        append(frames, packet(sequence, static_cast<uint8_t>((sequence - 1) % 3)));
    write("frames", frames);

    Bytes gap = header();
    for (uint32_t sequence : {5u, 6u, 8u, 9u, 10u, 11u, 12u})
        append(gap, packet(sequence, static_cast<uint8_t>(sequence % 2)));
    write("gap", gap);

    Bytes junk = header();
    append(junk, {0x00, 0x12, 0xEF, 0x7F});
    auto unterminated = packet(1, 0);
    unterminated[20] = usb_audio_packet_device2host_t::kStartMarker;
    unterminated.back() = 0xEE;
    append(junk, unterminated);
    append(junk, packet(1, 0));
    append(junk, packet(2, 1));
    write("junk", junk);
    return seeds.finish();
}
