/*
 * Builds zero-filled record images through chained setters and supplies ready-made valid records
 * for the tests. WireImage writes values most significant byte first, while HostImage copies them
 * in the machine's own order. The two offset functions turn a device number into a byte position,
 * and the builders of valid records combine them with fixed record offsets.
 */
#include "StorageFixtures.h"

namespace linqora::quillon::testing
{
WireImage& WireImage::u8(size_t offset, int value)
{
    bytes.at(offset) = static_cast<uint8_t>(value);
    return *this;
}

WireImage& WireImage::u16(size_t offset, int value)
{
    bytes.at(offset) = static_cast<uint8_t>(value >> 8);
    bytes.at(offset + 1) = static_cast<uint8_t>(value);
    return *this;
}

WireImage& WireImage::u32(size_t offset, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes.at(offset + i) = static_cast<uint8_t>(value >> (24 - 8 * i));
    return *this;
}

HostImage& HostImage::u16(size_t offset, uint16_t value)
{
    // The index checked is that of the word's last byte, so a word running past the end throws
    // before anything is copied; stepping back one gives its first byte.
    std::memcpy(&bytes.at(offset + 1) - 1, &value, sizeof value);
    return *this;
}

HostImage& HostImage::u32(size_t offset, uint32_t value)
{
    std::memcpy(&bytes.at(offset + 3) - 3, &value, sizeof value);
    return *this;
}

uint16_t HostImage::word(size_t offset) const
{
    uint16_t value;
    std::memcpy(&value, &bytes.at(offset + 1) - 1, sizeof value);
    return value;
}

uint32_t HostImage::word32(size_t offset) const
{
    uint32_t value;
    std::memcpy(&value, &bytes.at(offset + 3) - 3, sizeof value);
    return value;
}

size_t soundWordOffset(int device)
{
    if (device == 0)
        return 0x1C;
    // Devices 1 to 8 and 9 to 16 alternate word by word: device 1 is at 0x1E, 9 at 0x20, 2 at
    // 0x22.
    if (device >= 1 && device <= 8)
        return 0x1E + 4 * static_cast<size_t>(device - 1);
    if (device >= 9 && device <= 16)
        return 0x20 + 4 * static_cast<size_t>(device - 9);
    if (device >= 17 && device <= 36)
        return 0x3E + 2 * static_cast<size_t>(device - 17);
    if (device == 37)
        return 0x76;
    return 0x66 + 2 * static_cast<size_t>(device - 38);
}

size_t midiWordOffset(int device)
{
    if (device >= 17)
        return 0x04 + 2 * static_cast<size_t>(device);
    // Device 16 gives 0x3C - 0x18 = 0x24, just before device 17 at 0x26.
    return soundWordOffset(device) - 0x18;
}

WireImage validSettings()
{
    WireImage image(2560);
    image.u32(0x000, 7).u16(0x004, 14400);
    return image;
}

void putValidSound(WireImage& image, size_t base)
{
    image.u32(base + 0x04, 3);
    image.u16(base + soundWordOffset(20), 0x0100);
}

WireImage validKit()
{
    WireImage image(2560);
    image.u32(0x000, 10);
    for (size_t t = 0; t < 8; ++t)
    {
        // Eight sounds of 160 bytes from 0x024 end at 0x524, where the FX record starts; its 108
        // bytes end at 0x590, the first MIDI setup.
        putValidSound(image, 0x024 + 160 * t);
        image.u32(0x590 + 108 * t, 1);
    }
    image.u32(0x524, 3);
    return image;
}
} // namespace linqora::quillon::testing
