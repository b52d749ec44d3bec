#pragma once

// The Marrowin II's private data frame: 80 bytes inside the audio stream
// that say, many times a second, which tracks were triggered, which source
// voices each track plays (its 16-bit source mask), where each track's three
// LFOs are and what they modulate, and what the six controller sources of
// each track do. A cycle is five frames: types 0, 1 and 2 carry LFO 1, 2 and
// 3, types 3 and 4 the controllers of tracks 1..8 and 9..16. The body's
// records are the second generation's (quillon2/model/common).
//
// The editor core's PrivateDataDecoder cuts the frames from the queued bytes
// and brings them into host order (toHostOrder). Neither allocates nor locks.

#include "models/quillon2/model/common/PrivateDataPacket.h"

#include <cstddef>
#include <cstdint>

namespace linqora::marrowin2
{
using quillon2::device2host_lfo_modulation_t;
using quillon2::device2host_track_input_modulation_t;

#pragma pack(push, 1)
struct usb_audio_packet_device2host_t
{
    static constexpr uint8_t kStartMarker = 0xE0;
    static constexpr uint8_t kEndMarker = 0xEF;
    static constexpr size_t kBytes = 80;
    static constexpr size_t kBodyBytes = 48;
    static constexpr int kTracksPerHalf = 8;
    static constexpr int kTrackInputRecords = kTracksPerHalf;
    static constexpr uint8_t kFirstLfoType = 0;

    uint8_t startMarker;
    uint32_t sequenceNumber; // one more than the previous frame's
    uint8_t messageType;     // 0..4
    uint8_t body[kBodyBytes];
    uint16_t globalValue;
    // 0: sourceMasks are tracks 1..8's, 1: tracks 9..16's, else nobody's.
    uint8_t halfSelector;
    uint16_t sourceMasks[kTracksPerHalf];
    uint16_t trigMask; // bit t: track t + 1 triggered
    uint8_t reserved[4];
    uint8_t endMarker;

    // For the editor core's decoder: the sequence number and the 16-bit
    // words turned from the unit's big-endian order; every other byte as
    // sent.
    static void toHostOrder(usb_audio_packet_device2host_t& packet) noexcept;

    device2host_lfo_modulation_t lfoModulation() const noexcept { return quillon2::lfoModulationOf(body); }
    device2host_track_input_modulation_t trackInput(size_t i) const noexcept
    {
        return quillon2::trackInputOf(body, i);
    }
};
#pragma pack(pop)
static_assert(sizeof(usb_audio_packet_device2host_t) == usb_audio_packet_device2host_t::kBytes);
static_assert(offsetof(usb_audio_packet_device2host_t, globalValue) == 54);
static_assert(offsetof(usb_audio_packet_device2host_t, halfSelector) == 56);
static_assert(offsetof(usb_audio_packet_device2host_t, sourceMasks) == 57);
static_assert(offsetof(usb_audio_packet_device2host_t, trigMask) == 73);
static_assert(offsetof(usb_audio_packet_device2host_t, endMarker) == 79);
} // namespace linqora::marrowin2
