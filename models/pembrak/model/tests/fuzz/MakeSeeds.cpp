// Seeds of the Pembrak's private data target: streams of packets in the
// unit's byte order behind the target's header (the pass size and the
// controller pairs): a whole cycle of the four packet types, a cycle broken
// by a packet number gap and the next one, and packets among junk and a
// packet without its end marker.
#include "models/pembrak/model/PrivateDataPacket.h"

#include "foundation/BigEndian.h"
#include "linqora/testing/FuzzSeeds.h"

#include <string>
#include <vector>

namespace
{
using linqora::pembrak::usb_audio_packet_device2host_t;
using Bytes = std::vector<uint8_t>;
// Six controller sources, four pairs each.
constexpr size_t kPairBytes = 24;
constexpr size_t kTrigMaskOffset = 58;

// Pass size 80; the pairs point at slots 0, 3, .. 69 (the filter frequency
// among them).
Bytes header()
{
    Bytes bytes(1, 80);
    for (size_t i = 0; i < kPairBytes; ++i)
        bytes.push_back(static_cast<uint8_t>(i * 3));
    return bytes;
}

// One packet as the unit sends it: the LFOs of types 0 and 1 point track i
// at slot i + 1 with amounts rising by track, and move the filter frequency
// of tracks 1 to 8; the sources of types 2 and 3 rise by track and source.
Bytes packet(uint32_t number, uint8_t type, uint16_t trigMask)
{
    Bytes bytes(usb_audio_packet_device2host_t::kBytes, 0);
    bytes[0] = usb_audio_packet_device2host_t::kStartMarker;
    linqora::foundation::writeBigEndian32(bytes.data() + 1, number);
    bytes[5] = type;
    constexpr size_t base = usb_audio_packet_device2host_t::kContentOffset;
    if (type <= 1)
    {
        for (size_t i = 0; i < 13; ++i)
        {
            bytes[base + 3 * i] = static_cast<uint8_t>(10 * i);
            bytes[base + 3 * i + 1] = static_cast<uint8_t>(i + 1);
            bytes[base + 3 * i + 2] = static_cast<uint8_t>(9 * i);
        }
        for (size_t k = 0; k < 8; ++k)
            bytes[45 + k] = static_cast<uint8_t>(15 * k);
    }
    else
    {
        for (size_t i = 0; i < 36; ++i)
            bytes[base + i] = static_cast<uint8_t>(3 * i);
    }
    linqora::foundation::writeBigEndian16(bytes.data() + kTrigMaskOffset, trigMask);
    bytes[79] = usb_audio_packet_device2host_t::kEndMarker;
    return bytes;
}

void append(Bytes& to, const Bytes& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }
} // namespace

int main(int argc, char** argv)
{
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    const auto write = [&](const std::string& name, const Bytes& bytes) {
        seeds.write("PembrakPrivateDataFuzz", name, bytes);
    };

    Bytes cycle = header();
    for (uint8_t type = 0; type <= 3; ++type)
        append(cycle, packet(1 + type, type, type == 0 ? 0x1001 : 0));
    write("cycle", cycle);

    Bytes gap = header();
    for (uint32_t number : {5u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u})
        append(gap, packet(number, static_cast<uint8_t>(number % 4), 0x0003));
    write("gap", gap);

    Bytes junk = header();
    append(junk, {0x00, 0x12, 0xEF, 0x7F});
    auto unterminated = packet(1, 0, 0x1FFF);
    unterminated[20] = usb_audio_packet_device2host_t::kStartMarker;
    unterminated.back() = 0xEE;
    append(junk, unterminated);
    append(junk, packet(2, 2, 0x0100));
    append(junk, packet(3, 7, 0x0800));
    write("junk", junk);
    return seeds.finish();
}
