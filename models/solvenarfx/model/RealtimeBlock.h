#pragma once

// The +FX's realtime block: 80 bytes in the private data the unit sends
// beside its audio, framed like the family's (start marker 0xE0, end marker
// 0xEF). Its multi-byte fields are little-endian on the link, so the host's
// order needs no change. Bytes 0..22 are common: the follower level and the
// envelope, the control inputs, the status bits and the block kind; kind 0
// carries six modulation pairs and the three LFOs, kind 1 the bass band, the
// gain reduction and the gate; any other kind nothing more.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace linqora::solvenarfx
{
struct usb_audio_packet_device2host_t
{
    static constexpr uint8_t kStartMarker = 0xE0;
    static constexpr uint8_t kEndMarker = 0xEF;
    static constexpr size_t kBytes = 80;

    static constexpr size_t kFollowerOffset = 5;
    static constexpr size_t kEnvelopeOffset = 7;
    static constexpr size_t kControlInputOffset = 13; // four words
    static constexpr int kControlInputs = 4;
    static constexpr size_t kStatusOffset = 21;
    static constexpr size_t kKindOffset = 22;
    static constexpr uint8_t kModulationKind = 0;
    static constexpr uint8_t kDynamicsKind = 1;

    // Kind 0.
    static constexpr size_t kPairsOffset = 23;
    static constexpr int kPairs = 6;
    static constexpr size_t kPairBytes = 3;
    static constexpr int kLfos = 3;
    static constexpr size_t kLfoOutputOffsets[kLfos] = {47, 57, 67};
    static constexpr size_t kLfoValueOffsets[kLfos] = {49, 59, 69};

    // Kind 1.
    static constexpr size_t kBassSampleOffsets[2] = {23, 27};
    static constexpr size_t kGainReductionOffset = 31;
    static constexpr size_t kGateOffset = 37;

    uint8_t bytes[kBytes];

    static void toHostOrder(usb_audio_packet_device2host_t&) {}

    uint8_t kind() const { return bytes[kKindOffset]; }
    int16_t word(size_t offset) const { return read<int16_t>(offset); }
    uint16_t unsignedWord(size_t offset) const { return read<uint16_t>(offset); }
    int32_t longWord(size_t offset) const { return read<int32_t>(offset); }
    // The status bits, sign-extended as the unit means them.
    int16_t status() const { return static_cast<int8_t>(bytes[kStatusOffset]); }
    int8_t pairSlot(int pair) const { return static_cast<int8_t>(bytes[kPairsOffset + pair * kPairBytes]); }
    int16_t pairAmount(int pair) const { return word(kPairsOffset + pair * kPairBytes + 1); }

private:
    template <typename T>
    T read(size_t offset) const
    {
        T value;
        std::memcpy(&value, bytes + offset, sizeof value);
        return value;
    }
};
static_assert(sizeof(usb_audio_packet_device2host_t) == usb_audio_packet_device2host_t::kBytes);
} // namespace linqora::solvenarfx
