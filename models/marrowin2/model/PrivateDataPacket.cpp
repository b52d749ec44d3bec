/*
 * Turns the multi-byte words of a received frame from big-endian to host order in place, leaving
 * its single bytes alone.
 */
#include "models/marrowin2/model/PrivateDataPacket.h"

#include "foundation/BigEndian.h"

namespace linqora::marrowin2
{
void usb_audio_packet_device2host_t::toHostOrder(usb_audio_packet_device2host_t& packet) noexcept
{
    using Packet = usb_audio_packet_device2host_t;
    // The words are read from this copy because the assignments below overwrite the packet.
    uint8_t raw[Packet::kBytes];
    std::memcpy(raw, &packet, sizeof raw);
    packet.sequenceNumber = foundation::readBigEndian32(raw + offsetof(Packet, sequenceNumber));
    packet.globalValue = foundation::readBigEndian16(raw + offsetof(Packet, globalValue));
    // Mask i starts at byte 57 + 2i, so mask 7 is bytes 71 and 72.
    for (int i = 0; i < Packet::kTracksPerHalf; ++i)
        packet.sourceMasks[i] =
            foundation::readBigEndian16(raw + offsetof(Packet, sourceMasks) + 2 * static_cast<size_t>(i));
    packet.trigMask = foundation::readBigEndian16(raw + offsetof(Packet, trigMask));
}
} // namespace linqora::marrowin2
