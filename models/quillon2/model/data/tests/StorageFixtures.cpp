/*
 * Holds the offset tables for the stored sound and kit layouts and builds record images that carry
 * the required version, magic and play mode values. The lookups turn a version into a table row,
 * and the soundAt and midiAt helpers turn a track into an offset inside a kit. validKit combines
 * these with the put helpers to fill all 16 tracks.
 */
#include "StorageFixtures.h"

#include <stdexcept>

namespace linqora::quillon2::testing
{
namespace
{
//                          size values setup mod sources play ref slices arp  mask steps flag last
const SoundOffsets kSound0{299, 88, 204, 212, 5, 272, 279, 0, 0, 0, 0, 0, 295};
// Versions 1 and 2 share this row, so a change here affects both.
const SoundOffsets kSound12{341, 90, 210, 218, 6, 290, 297, 0, 313, 318, 320, 336, 337};
const SoundOffsets kSound3{1109, 90, 210, 218, 6, 290, 297, 313, 1081, 1086, 1088, 1104, 1105};

//                     size  sounds sv fx     midi   mv masks  w  values n   tail
const KitOffsets kKit[] = {
    {9728, 60, 0, 4844, 5004, 0, 9292, 2, 9296, 2, 9300},
    {10272, 60, 1, 5516, 5676, 1, 9964, 2, 9968, 2, 9972},
    {10240, 60, 1, 5516, 5676, 1, 9964, 2, 9968, 35, 10038},
    {10240, 60, 2, 5516, 5676, 2, 9964, 4, 9972, 35, 10042},
    {22528, 60, 3, 17804, 17964, 3, 22252, 4, 22260, 35, 22330},
};
} // namespace

const SoundOffsets& soundOffsets(uint32_t version)
{
    switch (version)
    {
        case 0:
            return kSound0;
        case 1:
        case 2:
            return kSound12;
        case 3:
            return kSound3;
        default:
            throw std::out_of_range("no sound layout");
    }
}

const KitOffsets& kitOffsets(uint32_t version)
{
    // The bound must match the number of rows in kKit, since the index below is otherwise
    // unchecked.
    if (version > 4)
        throw std::out_of_range("no kit layout");
    return kKit[version];
}

size_t soundAt(const KitOffsets& kit, int track)
{
    // Tracks count from 0. In a version 4 kit, track 15 starts at 60 + 1109 x 15 = 16695 and ends
    // at 17804, where fx begins.
    return kit.sounds + soundOffsets(kit.soundVersion).size * static_cast<size_t>(track);
}

size_t midiAt(const KitOffsets& kit, int track)
{
    return kit.midi + kMidiRecordBytes * static_cast<size_t>(track);
}

void putValidSound(RecordImage& image, size_t base, uint32_t version)
{
    image.u32(base + kSoundVersion, version);
    image.u8(base + soundOffsets(version).play, 2);
}

void putValidMidiSetup(RecordImage& image, size_t base, uint32_t version)
{
    image.u32(base, kMagicHead).u32(base + 4, version).u32(base + kMidiTail, kMagicTail);
}

RecordImage validSound(uint32_t version, Order order)
{
    RecordImage image(soundOffsets(version).size, order);
    putValidSound(image, 0, version);
    return image;
}

RecordImage validKit(uint32_t version, Order order)
{
    const KitOffsets& kit = kitOffsets(version);
    RecordImage image(kit.size, order);
    image.u32(0, kMagicHead).u32(4, version).u32(kit.tail, kMagicTail);
    for (int t = 0; t < 16; ++t)
    {
        // The embedded records get the versions from the kit's row, not the kit's own: a version 2
        // kit holds version 1 sounds and MIDI setups.
        putValidSound(image, soundAt(kit, t), kit.soundVersion);
        putValidMidiSetup(image, midiAt(kit, t), kit.midiVersion);
    }
    return image;
}

RecordImage validSettings(Order order)
{
    RecordImage image(kSettingsBytes, order);
    image.u32(0, 1).u16(4, 14400).u16(16635, 4400);
    return image;
}
} // namespace linqora::quillon2::testing
