// Seeds of the Marrowin II's private data target: streams of frames in the
// unit's byte order behind the target's header (the pass size and the
// controller pairs): whole cycles with every track holding a source, cycles
// broken by a sequence gap and the next ones, tracks falling silent on the
// source they had, and frames among junk and a frame without its end marker.
#include "models/marrowin2/model/PrivateDataPacket.h"

#include "foundation/BigEndian.h"
#include "linqora/testing/FuzzSeeds.h"

#include <string>
#include <vector>

namespace
{
using linqora::marrowin2::usb_audio_packet_device2host_t;
using Bytes = std::vector<uint8_t>;
constexpr size_t kPairBytes = 24;
constexpr uint8_t kTypes = 5;

// Pass size 80; the pairs point at entries 0, 5, .. 115 (beyond the last
// among them).
Bytes header()
{
    Bytes bytes(1, 80);
    for (size_t i = 0; i < kPairBytes; ++i)
        bytes.push_back(static_cast<uint8_t>(i * 5));
    return bytes;
}

// One frame as the unit sends it: each source's LFO entry points at entry
// 40 + source (types 0..2), the controllers are all 100 (types 3 and 4); the
// half alternates with the sequence, track t of the half holds source t (or
// nothing when `silent`), every other track trigs.
Bytes frame(uint32_t sequence, uint8_t type, bool silent = false)
{
    Bytes bytes(usb_audio_packet_device2host_t::kBytes, 0);
    bytes[0] = usb_audio_packet_device2host_t::kStartMarker;
    linqora::foundation::writeBigEndian32(bytes.data() + 1, sequence);
    bytes[5] = type;
    for (size_t i = 0; i < usb_audio_packet_device2host_t::kBodyBytes; ++i)
        bytes[6 + i] = type <= 2 ? static_cast<uint8_t>(i % 3 == 1 ? 40 + i / 3 : 60 + i) : uint8_t{100};
    linqora::foundation::writeBigEndian16(bytes.data() + 54, static_cast<uint16_t>(sequence));
    bytes[56] = static_cast<uint8_t>(sequence % 2);
    for (size_t t = 0; t < 8; ++t)
        linqora::foundation::writeBigEndian16(bytes.data() + 57 + 2 * t,
                                              silent ? uint16_t{0} : static_cast<uint16_t>(1u << (t + 8 * bytes[56])));
    linqora::foundation::writeBigEndian16(bytes.data() + 73, 0x5555);
    bytes[79] = usb_audio_packet_device2host_t::kEndMarker;
    return bytes;
}

void append(Bytes& to, const Bytes& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }
} // namespace

int main(int argc, char** argv)
{
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    const auto write = [&](const std::string& name, const Bytes& bytes) {
        seeds.write("Marrowin2PrivateDataFuzz", name, bytes);
    };

    Bytes cycles = header();
    for (uint32_t sequence = 1; sequence <= 10; ++sequence)
        append(cycles, frame(sequence, static_cast<uint8_t>((sequence - 1) % kTypes)));
    write("cycles", cycles);

    Bytes gap = header();
    for (uint32_t sequence : {1u, 2u, 3u, 6u, 7u, 8u, 9u, 10u, 11u, 12u})
        append(gap, frame(sequence, static_cast<uint8_t>((sequence - 1) % kTypes)));
    write("gap", gap);

    Bytes silent = header();
    for (uint32_t sequence = 1; sequence <= 10; ++sequence)
        append(silent, frame(sequence, static_cast<uint8_t>((sequence - 1) % kTypes), sequence > 5));
    write("silent", silent);

    Bytes junk = header();
    append(junk, {0x00, 0x12, 0xEF, 0x7F});
    auto unterminated = frame(1, 0);
    unterminated[20] = usb_audio_packet_device2host_t::kStartMarker;
    unterminated.back() = 0xEE;
    append(junk, unterminated);
    append(junk, frame(1, 0));
    append(junk, frame(2, 1));
    write("junk", junk);
    return seeds.finish();
}
