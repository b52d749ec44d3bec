/*
 * Converts a packet in place, once: on a little-endian host a second call would swap the sequence
 * number's four bytes back.
 */
#include "models/marrowin/model/PrivateDataPacket.h"

#include "foundation/BigEndian.h"

namespace linqora::marrowin
{
void usb_audio_packet_device2host_t::toHostOrder(usb_audio_packet_device2host_t& packet) noexcept
{
    const auto* raw = reinterpret_cast<const uint8_t*>(&packet);
    packet.sequenceNumber =
        foundation::readBigEndian32(raw + offsetof(usb_audio_packet_device2host_t, sequenceNumber));
}
} // namespace linqora::marrowin
