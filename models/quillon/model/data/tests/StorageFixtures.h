#pragma once

// Record images built byte by byte from the records' documented offsets, not
// from the layouts, so that a wrong layout shows up as a wrong value.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace linqora::quillon::testing
{
// Bytes in the unit's (big-endian) order, as it sends them.
struct WireImage
{
    explicit WireImage(size_t size) : bytes(size, 0) {}
    WireImage& u8(size_t offset, int value);
    WireImage& u16(size_t offset, int value);
    WireImage& u32(size_t offset, uint32_t value);
    const uint8_t* data() const { return bytes.data(); }
    std::vector<uint8_t> bytes;
};

// Bytes in host order, as the upgrades and readers take them.
struct HostImage
{
    explicit HostImage(size_t size) : bytes(size, 0) {}
    HostImage& u16(size_t offset, uint16_t value);
    HostImage& u32(size_t offset, uint32_t value);
    uint16_t word(size_t offset) const;
    uint32_t word32(size_t offset) const;
    template <typename Record>
    Record as() const
    {
        Record record;
        std::memcpy(&record, bytes.data(), sizeof record);
        return record;
    }
    template <typename Record>
    static HostImage of(const Record& record)
    {
        HostImage image(sizeof record);
        std::memcpy(image.bytes.data(), &record, sizeof record);
        return image;
    }
    std::vector<uint8_t> bytes;
};

// The byte offset of a device's word in a sound record (from its start).
size_t soundWordOffset(int device);
// The byte offset of a device's word in a MIDI setup record (devices 0..40).
size_t midiWordOffset(int device);

// A settings record of version 7 with every field in range.
WireImage validSettings();
// A version 3 sound at offset base of the image, its words by device.
void putValidSound(WireImage& image, size_t base);
// A version 10 kit of version 3 sounds, a version 3 FX record and version 1
// MIDI setups.
WireImage validKit();
} // namespace linqora::quillon::testing
