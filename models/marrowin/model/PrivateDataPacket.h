#pragma once

// The Marrowin's private data packet: 80 bytes inside the audio stream that
// say, many times a second, which voices play on each of the four tracks,
// where each voice's two LFOs are and what they modulate (kind 0), what the
// controllers of each track and each voice's velocity are (kind 1), and in
// every packet how far each voice's filter envelope has opened.
//
// The editor core's PrivateDataDecoder cuts the packets from the queued bytes
// and brings them into host order (toHostOrder: only the sequence number is
// wider than a byte). Neither allocates nor locks.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace linqora::marrowin
{
#pragma pack(push, 1)
// One LFO of one voice in a packet of kind 0.
struct device2host_lfo_t
{
    int8_t output;       // the LFO's current output
    uint8_t destination; // the slot it moves; 0: none
    int8_t value;        // how far, -127..127
};

// Kind 0: LFO 1 and LFO 2 of each voice, voices in order.
struct device2host_lfo_modulation_t
{
    static constexpr int kVoices = 8;
    static constexpr int kLfos = 2;
    struct Voice
    {
        device2host_lfo_t lfos[kLfos];
    };
    Voice voices[kVoices];
};

// Kind 1: each track's controllers, then each voice's velocity.
struct device2host_input_modulation_t
{
    static constexpr int kTracks = 4;
    static constexpr int kVoices = 8;
    struct Track
    {
        int8_t pitchBend; // 64: centre
        int8_t modWheel;
        int8_t breath;
        int8_t aftertouch;
    };
    Track tracks[kTracks];
    int8_t velocity[kVoices];
};

// Every kind: each voice's filter envelope.
struct device2host_filter_env_modulation_t
{
    static constexpr int kVoices = 8;
    int8_t voices[kVoices];
};

// The packet; the unit sends the sequence number big-endian, the decoder
// delivers it in host order.
struct usb_audio_packet_device2host_t
{
    static constexpr uint8_t kStartMarker = 0xE0;
    static constexpr uint8_t kEndMarker = 0xEF;
    static constexpr size_t kBytes = 80;
    static constexpr size_t kBodyBytes = 48;
    static constexpr int kTracks = 4;
    static constexpr uint8_t kLfoKind = 0;
    static constexpr uint8_t kInputKind = 1;

    uint8_t startMarker;
    uint32_t sequenceNumber; // one more than the previous packet's
    uint8_t kind;            // kLfoKind, kInputKind; other kinds carry neither
    uint8_t body[kBodyBytes];
    device2host_filter_env_modulation_t filterEnvelope;
    uint8_t voiceMask[kTracks]; // bit v: voice v plays on the track
    uint8_t unused[13];
    uint8_t endMarker;

    // For the editor core's decoder.
    static void toHostOrder(usb_audio_packet_device2host_t& packet) noexcept;

    // The body as the record of a packet of kind 0, or of kind 1.
    device2host_lfo_modulation_t lfoModulation() const noexcept
    {
        device2host_lfo_modulation_t record;
        std::memcpy(&record, body, sizeof record);
        return record;
    }
    device2host_input_modulation_t inputModulation() const noexcept
    {
        device2host_input_modulation_t record;
        std::memcpy(&record, body, sizeof record);
        return record;
    }
};
#pragma pack(pop)
static_assert(sizeof(device2host_lfo_t) == 3);
static_assert(sizeof(device2host_lfo_modulation_t) == usb_audio_packet_device2host_t::kBodyBytes);
static_assert(sizeof(device2host_input_modulation_t) == 24);
static_assert(offsetof(device2host_input_modulation_t, velocity) == 16);
static_assert(sizeof(device2host_filter_env_modulation_t) == 8);
static_assert(sizeof(usb_audio_packet_device2host_t) == usb_audio_packet_device2host_t::kBytes);
static_assert(offsetof(usb_audio_packet_device2host_t, sequenceNumber) == 1);
static_assert(offsetof(usb_audio_packet_device2host_t, kind) == 5);
static_assert(offsetof(usb_audio_packet_device2host_t, body) == 6);
static_assert(offsetof(usb_audio_packet_device2host_t, filterEnvelope) == 54);
static_assert(offsetof(usb_audio_packet_device2host_t, voiceMask) == 62);
static_assert(offsetof(usb_audio_packet_device2host_t, unused) == 66);
static_assert(offsetof(usb_audio_packet_device2host_t, endMarker) == 79);
} // namespace linqora::marrowin
