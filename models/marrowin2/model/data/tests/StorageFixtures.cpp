/*
 * Describes the stored records as lists of word positions and builds small valid images for the
 * tests. The put helpers add one block at a given offset, so the same description serves a
 * standalone record and the copies embedded in a kit. Kit layouts differ by version, and both the
 * kit map and the kit image take their offsets from one table, which keeps them in step.
 */
#include "models/marrowin2/model/data/tests/StorageFixtures.h"

#include <algorithm>

namespace linqora::marrowin2::testing
{
namespace
{
constexpr int kTracks = 16;
// A modulation slot is a two-byte word followed by a single byte, so the words repeat every three
// bytes and the third byte is not turned.
constexpr size_t kModulationSlotBytes = 3;

// Versions 1 and 2 share one layout. Version 0 has 106 parameter words instead of 108, 20
// modulation slots instead of 24 and no arpeggiator mask, so its modulation and tail need their
// own offsets.
void putSound(FieldMap& map, size_t at, uint32_t version)
{
    const bool old = version == 0;
    map.words(at + 0, 4, 3);
    map.words(at + sound::kParams, 2, old ? 106 : 108);
    map.words(at + (old ? sound0::kModulation : sound::kModulation), 2, old ? 20 : 24, kModulationSlotBytes);
    if (! old)
        map.words(at + sound::kArpMask, 2);
    map.words(at + (old ? sound0::kTail : sound::kTail), 4);
}

void putMidiSetup(FieldMap& map, size_t at)
{
    map.words(at + 0, 4, 3);
    map.words(at + midi::kValues, 2, 74);
    map.words(at + midi::kControllerWord, 2);
    map.words(at + midi::kTail, 4);
}

// The 74 words start at 4 and take 148 bytes, which puts the closing word at 152.
void putFx(FieldMap& map, size_t at)
{
    map.words(at, 4);
    map.words(at + 4, 2, 74);
    map.words(at + 152, 4);
}
} // namespace

// The version indexes the table directly and must be 0 to 3. The returned reference stays valid,
// as the table is static.
const KitOffsets& kitOffsets(uint32_t version)
{
    // Rows must agree with the widths they contain. In version 3 the two masks grow from 2 to 4
    // bytes each, which moves everything after them by 4, such as 10256 to 10260. A 0 before the
    // tail means the version has no block of 33 words; where present it takes 66 bytes, as in
    // 10341 + 66 = 10407.
    static const KitOffsets kits[] = {
        {kKitVersion0Bytes, kSoundVersion0Bytes, 5164, 5324, 9612, 2, 9616, 9620, 0, 9701},
        {kKitBytes, kSoundBytes, 5804, 5964, 10252, 2, 10256, 10260, 0, 10341},
        {kKitBytes, kSoundBytes, 5804, 5964, 10252, 2, 10256, 10260, 10341, 10407},
        {kKitBytes, kSoundBytes, 5804, 5964, 10252, 4, 10260, 10264, 10345, 10411},
    };
    return kits[version];
}

FieldMap soundFieldMap(uint32_t version)
{
    FieldMap map;
    map.size = version == 0 ? kSoundVersion0Bytes : kSoundBytes;
    putSound(map, 0, version);
    return map;
}

FieldMap kitFieldMap(uint32_t version)
{
    const KitOffsets& k = kitOffsets(version);
    FieldMap map;
    map.size = k.size;
    map.words(0, 4, 2);
    map.words(kKitWord, 4);
    map.words(kKitLevels, 2, kTracks);
    // A kit's sounds carry their own version: kit 0 holds version 0, kits 1 and 2 hold version 1,
    // and kit 3 holds version 2. The kit image builder repeats this rule and must change with it.
    for (size_t t = 0; t < kTracks; ++t)
        putSound(map, kKitSounds + t * k.soundBytes, version == 3 ? 2 : (version == 0 ? 0 : 1));
    putFx(map, k.fx);
    for (size_t t = 0; t < kTracks; ++t)
        putMidiSetup(map, k.midi + t * kMidiSetupBytes);
    map.words(k.masks, k.maskWidth, 2);
    map.words(k.kitWordA, 2, 2);
    if (k.kitWords != 0)
        map.words(k.kitWords, 2, 33);
    map.words(k.tail, 4);
    return map;
}

FieldMap midiSetupFieldMap()
{
    FieldMap map;
    map.size = kMidiSetupBytes;
    putMidiSetup(map, 0);
    return map;
}

FieldMap fxFieldMap()
{
    FieldMap map;
    map.size = kFxBytes;
    putFx(map, 0);
    return map;
}

// Only multi-byte fields are listed; the single-byte settings between them are copied. The 71
// level words run from 94 to 235 and end right before master tune at 236.
FieldMap settingsFieldMap()
{
    FieldMap map;
    map.size = kSettingsBytes;
    map.words(0, 4);
    map.words(4, 2);
    map.words(12, 2, 2);
    map.words(70, 4, 2);
    map.words(79, 4, 2);
    map.words(94, 2, 71);
    map.words(236, 2);
    return map;
}

FieldMap kitSetupFieldMap()
{
    FieldMap map;
    map.size = kKitSetupBytes;
    map.words(16, 2, 32);
    return map;
}

FieldMap soundSetupFieldMap()
{
    FieldMap map;
    map.size = kSoundSetupBytes;
    map.words(0, 2);
    map.words(2, 4);
    // Four words of 4 bytes from 37 end at 53, where the modulation slots begin. Many of these
    // offsets are odd, as the record has no padding.
    map.words(37, 4, 4);
    map.words(53, 2, 24, kModulationSlotBytes);
    return map;
}

RecordImage soundOfVersion(uint32_t version)
{
    RecordImage image(version == 0 ? kSoundVersion0Bytes : kSoundBytes, Order::Host);
    image.u32(sound::kVersion, version);
    return image;
}

RecordImage currentSound()
{
    return soundOfVersion(2);
}

RecordImage midiSetup(uint32_t version)
{
    RecordImage image(kMidiSetupBytes, Order::Host);
    image.u32(0, kMagicHead).u32(midi::kVersion, version).u32(midi::kTail, kMagicTail);
    return image;
}

// Sets only the markers, the versions and one voice per track. The buffer has the current kit size
// even for version 0, whose tail still goes to its own offset, 9701.
RecordImage kit(uint32_t version)
{
    const KitOffsets& k = kitOffsets(version);
    RecordImage image(kKitBytes, Order::Host);
    image.u32(0, kMagicHead).u32(4, version).u32(k.tail, kMagicTail);
    const uint32_t soundVersion = version == 3 ? 2 : (version == 0 ? 0 : 1);
    const uint32_t setupVersion = version == 3 ? 2 : (version == 0 ? 0 : 1);
    for (size_t t = 0; t < kTracks; ++t)
    {
        image.u32(kKitSounds + t * k.soundBytes + sound::kVersion, soundVersion);
        // The voice configuration has one leading byte and then five bytes per track, and the
        // count is the second of the five. Track 2 therefore writes at offset 1 + 10 + 1 = 12
        // within the block.
        image.u8(k.voiceConfig + 1 + 5 * t + 1, 1); // one voice
        const RecordImage setup = midiSetup(setupVersion);
        std::copy(setup.bytes.begin(), setup.bytes.end(),
                  image.bytes.begin() + static_cast<std::ptrdiff_t>(k.midi + t * kMidiSetupBytes));
    }
    return image;
}
} // namespace linqora::marrowin2::testing
