#pragma once

// The private data packet of the second-generation units: 80 bytes inside
// the audio stream that say, many times a second, which tracks were
// triggered, where each track's three LFOs are and what they modulate, and
// what the six controller sources of each track do. A cycle is five packets:
// types 0, 1 and 2 carry LFO 1, 2 and 3 of all sixteen tracks, types 3 and 4
// the controllers of tracks 1..8 and 9..16.
//
// The editor core's PrivateDataDecoder cuts the packets from the queued
// bytes and brings them into host order (convertDevicePacket);
// dispatchPrivateDataMessage hands a packet's body to the handler of its
// type. Neither allocates nor locks.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace linqora::quillon2
{
#pragma pack(push, 1)
// One track's LFO in a packet of type 0..2.
struct device2host_lfo_track_t
{
    uint8_t output;     // the LFO's current output
    int8_t destination; // the modulation destination it moves; 0: none
    int8_t amount;      // how far, -127..127
};

// Types 0..2: each track's LFO of that number, tracks in order.
struct device2host_lfo_modulation_t
{
    static constexpr int kTracks = 16;
    device2host_lfo_track_t tracks[kTracks];
};

// Types 3 and 4: one track's controller sources.
struct device2host_track_input_modulation_t
{
    int8_t pitchBend; // 64: centre
    int8_t modWheel;
    int8_t breath;
    int8_t aftertouch;
    int8_t velocity;
    int8_t keyTracking;
};

// The packet; the unit sends its multi-byte fields big-endian, the decoder
// delivers them in host order.
struct usb_audio_packet_device2host_t
{
    static constexpr uint8_t kStartMarker = 0xE0;
    static constexpr uint8_t kEndMarker = 0xEF;
    static constexpr size_t kBytes = 80;
    static constexpr size_t kBodyBytes = 48;
    static constexpr int kTracksPerHalf = 8;
    static constexpr int kTrackInputRecords = kTracksPerHalf;

    uint8_t startMarker;
    uint32_t packetCounter; // one more than the previous packet's
    uint8_t messageType;    // 0..4
    uint8_t body[kBodyBytes];
    // 0: trackValues are tracks 1..8's, 1: tracks 9..16's, else nobody's.
    uint8_t halfSelector;
    uint16_t trackValues[kTracksPerHalf];
    uint16_t value;
    uint16_t trigMask; // bit i: track i + 1 triggered
    uint8_t reserved[4];
    uint8_t endMarker;

    // For the editor core's decoder.
    static void toHostOrder(usb_audio_packet_device2host_t& packet) noexcept;

    // The body as the records of a packet of type 0..2, or as the
    // controller record `i` (0..7) of a packet of type 3 or 4.
    device2host_lfo_modulation_t lfoModulation() const noexcept;
    device2host_track_input_modulation_t trackInput(size_t i) const noexcept;
};
#pragma pack(pop)
static_assert(sizeof(device2host_lfo_modulation_t) == usb_audio_packet_device2host_t::kBodyBytes);
static_assert(sizeof(device2host_track_input_modulation_t) * usb_audio_packet_device2host_t::kTrackInputRecords ==
              usb_audio_packet_device2host_t::kBodyBytes);
static_assert(sizeof(usb_audio_packet_device2host_t) == usb_audio_packet_device2host_t::kBytes);
static_assert(offsetof(usb_audio_packet_device2host_t, halfSelector) == 54);
static_assert(offsetof(usb_audio_packet_device2host_t, value) == 71);
static_assert(offsetof(usb_audio_packet_device2host_t, trigMask) == 73);

// A second-generation packet's body as the records of a packet of type
// 0..2, or as the controller record `i` (0..7) of a packet of type 3 or 4.
inline device2host_lfo_modulation_t lfoModulationOf(const uint8_t* body) noexcept
{
    device2host_lfo_modulation_t record;
    std::memcpy(&record, body, sizeof record);
    return record;
}
inline device2host_track_input_modulation_t trackInputOf(const uint8_t* body, size_t i) noexcept
{
    device2host_track_input_modulation_t record;
    std::memcpy(&record, body + i * sizeof record, sizeof record);
    return record;
}

inline device2host_lfo_modulation_t usb_audio_packet_device2host_t::lfoModulation() const noexcept
{
    return lfoModulationOf(body);
}
inline device2host_track_input_modulation_t usb_audio_packet_device2host_t::trackInput(size_t i) const noexcept
{
    return trackInputOf(body, i);
}

// The packet with its counter and its ten 16-bit values (the eight track
// values, the value, the trig mask) in host order; every other byte as sent.
usb_audio_packet_device2host_t convertDevicePacket(const usb_audio_packet_device2host_t& devicePacket) noexcept;

inline void usb_audio_packet_device2host_t::toHostOrder(usb_audio_packet_device2host_t& packet) noexcept
{
    packet = convertDevicePacket(packet);
}

// The packet's body to its type's handler: types 0, 1, 2 call
// lfo(number 0..2, records); types 3 and 4 call trackInput(track, record)
// for tracks 0..7 and 8..15 in order; any other type calls nothing. Any
// second-generation packet with this body: its messageType, lfoModulation()
// and trackInput(i).
template <typename Packet, typename LfoHandler, typename TrackInputHandler>
void dispatchPrivateDataMessage(const Packet& packet, LfoHandler&& lfo, TrackInputHandler&& trackInput)
{
    switch (packet.messageType)
    {
        case 0:
        case 1:
        case 2: lfo(static_cast<int>(packet.messageType), packet.lfoModulation()); break;
        case 3:
        case 4:
        {
            const int first = packet.messageType == 3 ? 0 : Packet::kTracksPerHalf;
            for (int i = 0; i < Packet::kTrackInputRecords; ++i)
                trackInput(first + i, packet.trackInput(static_cast<size_t>(i)));
            break;
        }
        default: break;
    }
}
} // namespace linqora::quillon2
