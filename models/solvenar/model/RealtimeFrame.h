#pragma once

// The Solvenar's realtime status frame: 80 bytes in the private data the
// unit sends beside its audio, from the start marker 0xE0 to the end marker
// 0xEF. Its multi-byte fields are big-endian on the link; toHostOrder turns
// them round in place, and the accessors read them as the host holds them.
// Bytes 50 to 78 are not used.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace linqora::solvenar
{
struct usb_audio_packet_device2host_t
{
    static constexpr uint8_t kStartMarker = 0xE0;
    static constexpr uint8_t kEndMarker = 0xEF;
    static constexpr size_t kBytes = 80;

    static constexpr size_t kCounterOffset = 1;
    static constexpr size_t kFollowerOffset = 5;
    static constexpr size_t kEnvelopeOffset = 7;
    static constexpr size_t kLfoOutputOffset = 9;
    static constexpr size_t kLfoValueOffset = 11;
    static constexpr size_t kSpareOffsets[2] = {13, 15};
    static constexpr size_t kControlInputOffset = 17; // CV A, CV B, expression A, expression B
    static constexpr int kControlInputs = 4;
    static constexpr size_t kStatusOffset = 25;
    static constexpr size_t kReportsOffset = 26;
    static constexpr int kReports = 8;
    static constexpr size_t kReportBytes = 3;

    uint8_t bytes[kBytes];

    static void toHostOrder(usb_audio_packet_device2host_t& frame)
    {
        swap32(frame.bytes + kCounterOffset);
        for (size_t at = kFollowerOffset; at < kStatusOffset; at += 2)
            swap16(frame.bytes + at);
        for (int report = 0; report < kReports; ++report)
            swap16(frame.bytes + kReportsOffset + report * kReportBytes + 1);
    }

    uint32_t counter() const { return read<uint32_t>(kCounterOffset); }
    int16_t word(size_t offset) const { return read<int16_t>(offset); }
    // The status bits, sign-extended as the unit means them.
    int16_t status() const { return static_cast<int8_t>(bytes[kStatusOffset]); }
    uint8_t reportDeviceNumber(int report) const { return bytes[kReportsOffset + report * kReportBytes]; }
    int16_t reportAmount(int report) const { return read<int16_t>(kReportsOffset + report * kReportBytes + 1); }

private:
    template <typename T>
    T read(size_t offset) const
    {
        T value;
        std::memcpy(&value, bytes + offset, sizeof value);
        return value;
    }
    static void swap16(uint8_t* at)
    {
        const uint8_t first = at[0];
        at[0] = at[1];
        at[1] = first;
    }
    static void swap32(uint8_t* at)
    {
        swap16(at);
        swap16(at + 2);
        const uint8_t a = at[0];
        const uint8_t b = at[1];
        at[0] = at[2];
        at[1] = at[3];
        at[2] = a;
        at[3] = b;
    }
};
static_assert(sizeof(usb_audio_packet_device2host_t) == usb_audio_packet_device2host_t::kBytes);
} // namespace linqora::solvenar
