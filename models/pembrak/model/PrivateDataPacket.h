#pragma once

// The Pembrak's private data packet: 80 bytes that say which tracks were
// triggered, where the LFOs are and what the modulation sources do. The
// editor core's PrivateDataDecoder cuts them from the queued bytes.

#include "foundation/BigEndian.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace linqora::pembrak
{
#pragma pack(push, 1)
// As the unit sends it, except that the decoder delivers the packet number
// and the trig mask in host order (toHostOrder).
struct usb_audio_packet_device2host_t
{
    static constexpr uint8_t kStartMarker = 0xE0;
    static constexpr uint8_t kEndMarker = 0xEF;
    static constexpr size_t kBytes = 80;
    static constexpr size_t kContentOffset = 6;

    uint8_t startMarker;
    uint32_t packetNumber; // one more than the previous packet's
    uint8_t packetType;    // 0 LFO 1, 1 LFO 2, 2 sources of tracks 1-6, 3 of tracks 7-12
    uint8_t content[47];
    uint8_t unused53[4];
    uint8_t unused57;
    uint16_t trigMask; // bit i: track i + 1 triggered (12: the FX track)
    uint8_t unused60[19];
    uint8_t endMarker;

    // Byte `offset` of the whole packet (6..52 is the content).
    uint8_t byteAt(size_t offset) const noexcept
    {
        uint8_t b = 0;
        std::memcpy(&b, reinterpret_cast<const uint8_t*>(this) + offset, 1);
        return b;
    }

    // The unit sends the packet number and the trig mask big-endian.
    static void toHostOrder(usb_audio_packet_device2host_t& packet) noexcept
    {
        const auto* raw = reinterpret_cast<const uint8_t*>(&packet);
        packet.packetNumber =
            foundation::readBigEndian32(raw + offsetof(usb_audio_packet_device2host_t, packetNumber));
        packet.trigMask = foundation::readBigEndian16(raw + offsetof(usb_audio_packet_device2host_t, trigMask));
    }
};
#pragma pack(pop)
static_assert(sizeof(usb_audio_packet_device2host_t) == usb_audio_packet_device2host_t::kBytes);
} // namespace linqora::pembrak
