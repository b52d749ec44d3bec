// Seeds of the Quillon II's private data target: streams of packets in the
// unit's byte order behind the target's header (the pass size and the
// controller pairs): a whole cycle with LFO and controller modulation, a
// cycle broken by a counter gap and the next one, and frames among junk and
// a frame without its end marker.
#include "models/quillon2/model/common/PrivateDataPacket.h"

#include "foundation/BigEndian.h"
#include "linqora/testing/FuzzSeeds.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
using linqora::quillon2::usb_audio_packet_device2host_t;
using Bytes = std::vector<uint8_t>;
constexpr size_t kPairBytes = 24;

// Pass size 80; the pairs point at entries 0, 10, .. 89 and beyond.
Bytes header()
{
    Bytes bytes(1, 80);
    for (size_t i = 0; i < kPairBytes; ++i)
        bytes.push_back(static_cast<uint8_t>(i * 5));
    return bytes;
}

// One packet as the unit sends it: the LFO records point each track at
// entry track + 1 (types 0..2); the controller records are all 100 (3, 4).
Bytes packet(uint32_t counter, uint8_t type, uint16_t trigMask)
{
    Bytes bytes(usb_audio_packet_device2host_t::kBytes, 0);
    bytes[0] = usb_audio_packet_device2host_t::kStartMarker;
    linqora::foundation::writeBigEndian32(bytes.data() + 1, counter);
    bytes[5] = type;
    for (size_t i = 0; i < usb_audio_packet_device2host_t::kBodyBytes; ++i)
        bytes[6 + i] = type <= 2 ? static_cast<uint8_t>(i % 3 == 1 ? i / 3 + 1 : 60 + i) : uint8_t{100};
    bytes[54] = counter % 2;
    for (size_t i = 0; i < 8; ++i)
        linqora::foundation::writeBigEndian16(bytes.data() + 55 + 2 * i, static_cast<uint16_t>(1000 * i + counter));
    linqora::foundation::writeBigEndian16(bytes.data() + 71, 0x1234);
    linqora::foundation::writeBigEndian16(bytes.data() + 73, trigMask);
    bytes[79] = usb_audio_packet_device2host_t::kEndMarker;
    return bytes;
}

void append(Bytes& to, const Bytes& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }
} // namespace

int main(int argc, char** argv)
{
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    const auto write = [&](const std::string& name, const Bytes& bytes) {
        seeds.write("Quillon2PrivateDataFuzz", name, bytes);
    };

    Bytes cycle = header();
    for (uint8_t type = 0; type <= 4; ++type)
        append(cycle, packet(1 + type, type, type == 0 ? 0x8001 : 0));
    write("cycle", cycle);

    Bytes gap = header();
    for (uint32_t counter : {5u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u})
        append(gap, packet(counter, static_cast<uint8_t>((counter + 3) % 5), 0x0001));
    write("gap", gap);

    Bytes junk = header();
    append(junk, {0x00, 0x12, 0xEF, 0x7F});
    auto unterminated = packet(1, 0, 0xFFFF);
    unterminated[20] = usb_audio_packet_device2host_t::kStartMarker;
    unterminated.back() = 0xEE;
    append(junk, unterminated);
    append(junk, packet(2, 4, 0x0100));
    write("junk", junk);
    return seeds.finish();
}
