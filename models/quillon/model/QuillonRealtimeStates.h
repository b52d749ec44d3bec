#pragma once

// The unit's private data beside its audio, and what the editor animates
// from it. Each 80-byte frame gives every audio track's sample position,
// the compressor's value and the tracks triggered, and, in its first mode,
// each track's two LFO outputs with the modulation entry and amount of each;
// in its second, one amount per track for entry 26.
//
// The decoder's thread writes the states, the message thread's panels read
// them, each field whole; the 50 ms timer decays the trig lights.

#include "editor/core/processor/TrigLights.h"
#include "foundation/BigEndian.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace linqora::quillon::Quillon
{
#pragma pack(push, 1)
// As the unit sends it; the decoder delivers the 16- and 32-bit fields in
// host order (toHostOrder).
struct usb_audio_packet_device2host_t
{
    static constexpr uint8_t kStartMarker = 0xE0;
    static constexpr uint8_t kEndMarker = 0xEF;
    static constexpr size_t kBytes = 80;
    static constexpr int kTracks = 8;
    static constexpr size_t kGroupBytes = 6;

    uint8_t startMarker;
    uint32_t sequenceNumber;
    int16_t samplePositions[kTracks];
    // 0: eight groups of {LFO 1 value, entry, amount, LFO 2 value, entry,
    // amount}; 1: bytes 0..7 one amount per track for entry 26.
    uint8_t groupMode;
    uint8_t groups[kTracks * kGroupBytes];
    int16_t compressorValue;
    uint8_t trigMask; // bit t: track t + 1 triggered
    uint8_t unused[6];
    uint8_t endMarker;

    static void toHostOrder(usb_audio_packet_device2host_t& packet) noexcept
    {
        const auto* raw = reinterpret_cast<const uint8_t*>(&packet);
        packet.sequenceNumber =
            foundation::readBigEndian32(raw + offsetof(usb_audio_packet_device2host_t, sequenceNumber));
        for (int t = 0; t < kTracks; ++t)
            packet.samplePositions[t] = static_cast<int16_t>(foundation::readBigEndian16(
                raw + offsetof(usb_audio_packet_device2host_t, samplePositions) + 2 * static_cast<size_t>(t)));
        packet.compressorValue = static_cast<int16_t>(
            foundation::readBigEndian16(raw + offsetof(usb_audio_packet_device2host_t, compressorValue)));
    }
};
#pragma pack(pop)
static_assert(sizeof(usb_audio_packet_device2host_t) == usb_audio_packet_device2host_t::kBytes);
static_assert(offsetof(usb_audio_packet_device2host_t, groupMode) == 21);
static_assert(offsetof(usb_audio_packet_device2host_t, compressorValue) == 70);
static_assert(offsetof(usb_audio_packet_device2host_t, trigMask) == 72);

class LqRealtimeStates : public juce::Timer
{
public:
    static constexpr int kTracks = usb_audio_packet_device2host_t::kTracks;
    static constexpr int kTimerMs = 50;

    LqRealtimeStates() { startTimer(kTimerMs); }
    ~LqRealtimeStates() override { stopTimer(); }

    void timerCallback() override { editor_core::decayTrigLights(trigs); }

    // The panels show a position as value / 32767.
    std::array<std::atomic<int16_t>, kTracks> samplePositions{};
    // LFO 1's value, then LFO 2's; shown as value / 127.
    std::array<std::array<std::atomic<int8_t>, 2>, kTracks> lfoValues{};
    // Shown as min(value / 29000, 1).
    std::atomic<int16_t> compressorValue{0};
    std::array<std::atomic<float>, kTracks> trigs{};
    // The frames handled and the last one's trig mask, for whoever follows
    // the stream itself.
    std::atomic<uint32_t> frames{0};
    std::atomic<uint8_t> lastTrigMask{0};
};
} // namespace linqora::quillon::Quillon
