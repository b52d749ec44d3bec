/*
 * Converts records between the unit's big-endian order and the host's by swapping bytes at fixed
 * offsets. Each public converter first copies the source whole, then swaps the multi-byte fields
 * in the destination, which also makes conversion in place possible. The kit converter applies the
 * sound, FX and MIDI helpers to its embedded parts. The offsets repeat the packed layouts in
 * StorageLayouts.h, so a layout change must be made in both places.
 */
#include "models/quillon/model/data/StorageByteOrder.h"

#include <cstddef>
#include <cstring>
#include <utility>

namespace linqora::quillon
{
using namespace Quillon;

namespace
{
// Works on single bytes, so the offset need not be aligned.
void swap16(uint8_t* bytes, size_t offset, size_t count = 1)
{
    for (size_t i = 0; i < count; ++i, offset += 2)
        std::swap(bytes[offset], bytes[offset + 1]);
}

void swap32(uint8_t* bytes, size_t offset, size_t count = 1)
{
    for (size_t i = 0; i < count; ++i, offset += 4)
    {
        std::swap(bytes[offset], bytes[offset + 3]);
        std::swap(bytes[offset + 1], bytes[offset + 2]);
    }
}

// The source copied whole into the destination, which is then converted in
// place field by field.
template <typename Record>
uint8_t* copiedInto(const Record& source, Record& destination)
{
    // memmove also copes with records that partly overlap.
    if (&source != &destination)
        std::memmove(&destination, &source, sizeof(Record));
    return reinterpret_cast<uint8_t*>(&destination);
}

void swapSoundBytes(uint8_t* b, uint32_t version)
{
    // In an unknown layout only the version word is converted, so a reader can still report the
    // right number.
    if (version > kCurrentSoundVersion)
    {
        swap32(b, 0x04);
        return;
    }
    swap32(b, 0x00, 3);
    // Covers all 48 words, including the two that readSound skips.
    swap16(b, 0x1C, kStoredWords);
    swap32(b, 0x84, 4);
    swap32(b, 0x9C);
    // Layouts 0 and 1 have no meaning for these bytes; zeroing them keeps leftovers from being
    // read as setup or modulation values.
    if (version <= 1)
    {
        std::memset(b + 0x7C, 0, 3);
        std::memset(b + 0x94, 0, 8);
    }
}

void swapFxBytes(uint8_t* b)
{
    swap32(b, 0x00);
    swap16(b, 0x04, kStoredWords);
}

void swapMidiBytes(uint8_t* b)
{
    swap32(b, 0x00);
    // The extra word is the value at 0x64, directly after the 48 parameter words.
    swap16(b, 0x04, kStoredWords + 1);
}
} // namespace

// For example, kit version 7 gives sound layout 1, so its sounds get their setup and modulation
// bytes cleared.
uint32_t kitSoundLayoutVersion(uint32_t kitVersion)
{
    if (kitVersion <= 5)
        return 0;
    if (kitVersion <= 7)
        return 1;
    if (kitVersion <= 9)
        return 2;
    return 3;
}

// The version is passed in because the word in the record may be in either byte order, and an
// in-place conversion changes it.
soundStorageContainer_t& swapSoundStorage(const soundStorageContainer_t& source, soundStorageContainer_t& destination,
                                          uint32_t version)
{
    swapSoundBytes(copiedInto(source, destination), version);
    return destination;
}

fxSetupStorageContainer_t& swapFxSetupStorage(const fxSetupStorageContainer_t& source,
                                              fxSetupStorageContainer_t& destination)
{
    swapFxBytes(copiedInto(source, destination));
    return destination;
}

midiSetupStorageContainer_t& swapMidiSetupStorage(const midiSetupStorageContainer_t& source,
                                                  midiSetupStorageContainer_t& destination)
{
    swapMidiBytes(copiedInto(source, destination));
    return destination;
}

kitStorageContainer_t& swapKitStorage(const kitStorageContainer_t& source, kitStorageContainer_t& destination,
                                      uint32_t version)
{
    uint8_t* b = copiedInto(source, destination);
    swap32(b, 0x000);
    if (version > kCurrentKitVersion)
        return destination;
    swap16(b, 0x014, kTracks);
    // The layout follows from the kit's version; the version words inside the sounds are not
    // consulted.
    const uint32_t soundVersion = kitSoundLayoutVersion(version);
    for (size_t t = 0; t < kTracks; ++t)
    {
        swapSoundBytes(b + 0x024 + t * sizeof(soundStorageContainer_t), soundVersion);
        swapMidiBytes(b + 0x590 + t * sizeof(midiSetupStorageContainer_t));
    }
    swapFxBytes(b + 0x524);
    // Earlier kits store the masks as single bytes, which a 16-bit swap would exchange with each
    // other.
    if (version >= 3)
        swap16(b, 0x8F0, 2);
    return destination;
}

projectSettingsStorage_v7_t& swapSettingsStorage(const projectSettingsStorage_v7_t& source,
                                                 projectSettingsStorage_v7_t& destination)
{
    uint8_t* b = copiedInto(source, destination);
    swap32(b, 0x000);
    swap16(b, 0x004);
    swap16(b, 0x00C, 2);
    // 128 slots of four words: 512 words, ending at 0x846.
    swap32(b, 0x046, kSettingsSampleSlots * 4);
    swap16(b, 0x848, 2);
    // Track levels and the four FX blocks lie back to back: 8 + 10 + 10 + 8 + 8 = 44 words.
    swap16(b, 0x84E, 44);
    return destination;
}

LqAsyncSoundSetupData& swapSoundSetupData(const LqAsyncSoundSetupData& source, LqAsyncSoundSetupData& destination)
{
    uint8_t* b = copiedInto(source, destination);
    swap16(b, 0);
    swap32(b, 2);
    // The sample reference starts at an odd offset, which the bytewise swap allows.
    swap32(b, 25, 4);
    return destination;
}
} // namespace linqora::quillon
