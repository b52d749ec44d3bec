#include "models/quillon2/model/common/PrivateDataPacket.h"

#include "foundation/BigEndian.h"

namespace linqora::quillon2
{
usb_audio_packet_device2host_t convertDevicePacket(const usb_audio_packet_device2host_t& devicePacket) noexcept
{
    using Packet = usb_audio_packet_device2host_t;
    uint8_t raw[Packet::kBytes];
    std::memcpy(raw, &devicePacket, sizeof raw);
    // The marker, the type and body, the half selector and the reserved
    // bytes with the end marker travel as they are.
    Packet host = devicePacket;
    host.packetCounter = foundation::readBigEndian32(raw + offsetof(Packet, packetCounter));
    for (int i = 0; i < Packet::kTracksPerHalf; ++i)
        host.trackValues[i] =
            foundation::readBigEndian16(raw + offsetof(Packet, trackValues) + 2 * static_cast<size_t>(i));
    host.value = foundation::readBigEndian16(raw + offsetof(Packet, value));
    host.trigMask = foundation::readBigEndian16(raw + offsetof(Packet, trigMask));
    return host;
}
} // namespace linqora::quillon2
