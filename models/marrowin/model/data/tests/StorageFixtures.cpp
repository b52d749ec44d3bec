/*
 * Holds the offset tables of the sound and kit versions and builds minimal valid records from
 * them. A test looks up a version's table, computes addresses inside the record with the "At"
 * helpers, and starts from a valid image that it then changes. The builders write through
 * RecordImage in the order they are given, so one set of offsets serves both unit-order and
 * host-order records. Version numbers index or select the tables, and an unknown one throws for
 * sounds and kits.
 */
#include "StorageFixtures.h"

#include <stdexcept>

namespace linqora::marrowin::testing
{
namespace
{
//                          size vvm  mod  w  arp  mask notes keys trans play porta tail
const SoundOffsets kSound0{283, 0, 192, 1, 233, 238, 240, 257, 263, 0, 0, 279};
// Same as version 0 except that the two bytes at 190 are named fields here.
const SoundOffsets kSound1{283, 190, 192, 1, 233, 238, 240, 257, 263, 0, 0, 279};
// The values end at 28 + 2 * 80 = 188 and the velocity byte now follows at once; twenty 2-byte
// assignments from 190 then reach the arpeggiator at 230.
const SoundOffsets kSound23{282, 188, 190, 1, 230, 235, 237, 254, 260, 0, 263, 278};
// Amounts of two bytes add 20 bytes, which moves what follows the modulation area: 230 becomes 250
// and the tail goes from 278 to 298.
const SoundOffsets kSound456{302, 188, 190, 2, 250, 255, 257, 274, 280, 281, 283, 298};

//                      size  sv fx    fv midi  conv   voice bytes masks macros entry
const KitOffsets kKits[] = {
    {2048, 0, 1160, 0, 1268, false, 0, 0, 0, 0, 0},
    {2048, 1, 1160, 1, 1268, true, 1961, 17, 0, 0, 0},
    {2048, 1, 1160, 1, 1268, true, 1961, 17, 1978, 0, 0},
    {2560, 2, 1156, 1, 1264, true, 1957, 17, 1974, 1978, 25},
    {2560, 3, 1156, 1, 1264, true, 1957, 17, 1974, 1978, 25},
    {2560, 3, 1156, 1, 1264, true, 1957, 17, 1974, 1978, 25},
    {2560, 4, 1236, 1, 1344, true, 2032, 21, 2053, 2057, 29},
    {2560, 4, 1236, 1, 1344, true, 2032, 21, 2053, 2057, 29},
    {2560, 5, 1236, 1, 1344, true, 2032, 21, 2053, 2057, 29},
    {2560, 5, 1236, 2, 1352, true, 2040, 21, 2061, 2065, 29},
    {2560, 5, 1236, 2, 1352, true, 2040, 21, 2061, 2065, 29},
    {2560, 6, 1236, 2, 1352, true, 2040, 21, 2061, 2065, 29},
};
} // namespace

// Throws instead of falling back to some layout, so a wrong version in a test fails at once and
// does not yield plausible offsets.
const SoundOffsets& soundOffsets(uint32_t version)
{
    switch (version)
    {
        case 0:
            return kSound0;
        case 1:
            return kSound1;
        case 2:
        case 3:
            return kSound23;
        case 4:
        case 5:
        case 6:
            return kSound456;
        default:
            throw std::out_of_range("no sound layout");
    }
}

size_t assignmentAt(const SoundOffsets& sound, int group, int assignment)
{
    // The extra byte is the destination. Group 4, assignment 3 is entry 19: 190 + 3 * 19 = 247 in
    // version 6, 192 + 2 * 19 = 230 in version 1. The result is relative to the start of the
    // sound.
    const size_t width = static_cast<size_t>(sound.amountWidth) + 1;
    return sound.modulation + width * static_cast<size_t>(4 * group + assignment);
}

const KitOffsets& kitOffsets(uint32_t version)
{
    // The row number is the version, so rows must stay in version order and this bound must follow
    // the table's length.
    if (version > 11)
        throw std::out_of_range("no kit layout");
    return kKits[version];
}

size_t soundAt(const KitOffsets& kit, int track)
{
    // The step is the size of the embedded sound version: track 2 of a version 11 kit is at 28 + 2
    // * 302 = 632. Tracks count from 0.
    return kKitSounds + soundOffsets(kit.soundVersion).size * static_cast<size_t>(track);
}

size_t midiAt(const KitOffsets& kit, int track)
{
    return kit.midi + kMidiTrackBytes * static_cast<size_t>(track);
}

size_t macroAt(const KitOffsets& kit, int macro)
{
    // Nine setting bytes precede the entries. Meaningful only for a kit with macros, since the
    // offset is 0 in the others.
    return kit.macros + 9 + kit.macroEntryBytes * static_cast<size_t>(macro);
}

size_t fxSize(uint32_t version)
{
    // The 8 bytes more are the four additional 16-bit values of version 2.
    return version == 2 ? 116 : 108;
}

int fxStoredValues(uint32_t version)
{
    return version == 2 ? 52 : 48;
}

void putValidSound(RecordImage& image, size_t base, uint32_t version)
{
    // Writes just the two magic words and the version, so whatever else the image holds at this
    // place is kept.
    image.u32(base, kMagicHead).u32(base + kSoundVersion, version).u32(base + soundOffsets(version).tail, kMagicTail);
}

RecordImage validSound(uint32_t version, Order order)
{
    RecordImage image(soundOffsets(version).size, order);
    putValidSound(image, 0, version);
    return image;
}

RecordImage validFx(uint32_t version, Order order)
{
    RecordImage image(fxSize(version), order);
    image.u32(0, version);
    return image;
}

RecordImage validKit(uint32_t version, Order order)
{
    const KitOffsets& kit = kitOffsets(version);
    RecordImage image(kit.size, order);
    // The kit, its four sounds and its effect block each carry a version of their own, and all
    // must fit together for the upgrade to accept the kit.
    image.u32(0, version);
    for (int t = 0; t < 4; ++t)
        putValidSound(image, soundAt(kit, t), kit.soundVersion);
    image.u32(kit.fx, kit.fxVersion);
    return image;
}

RecordImage validSettings(Order order)
{
    RecordImage image(kSettingsBytes, order);
    image.u32(0, 7).u16(kSettingsTempo, 14400).u16(kSettingsMasterTune, 4400);
    return image;
}

RecordImage validSoundSetup(int track, Order order)
{
    RecordImage image(kSoundSetupBytes, order);
    image.u16(0, track).text(6, "SETUP");
    return image;
}

RecordImage validVoiceConfig()
{
    return RecordImage(kVoiceConfigBytes, Order::Unit);
}
} // namespace linqora::marrowin::testing
