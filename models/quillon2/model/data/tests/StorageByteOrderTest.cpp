/*
 * Checks the byte order conversion of the stored sound, kit, effect, MIDI, level and settings
 * records. Small builders add each record's multi-byte words to a field map, and the kit map
 * reuses the sound, effect and MIDI builders at the places where a kit embeds those records. One
 * table-driven test converts a patterned image per layout and compares it with the map's expected
 * result. A second test writes chosen values at literal offsets and reads them back after the
 * swap, independently of the maps.
 */
#include "StorageFixtures.h"

#include "foundation/testing/ByteOrderFixture.h"
#include "models/quillon2/model/data/StorageByteOrder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace linqora::quillon2
{
namespace
{
using namespace Ferrowane;
using foundation::testing::Bytes;
using foundation::testing::expectedConversion;
using foundation::testing::FieldMap;
using foundation::testing::patterned;
using testing::kitOffsets;
using testing::soundOffsets;

// The field maps written out from the records' documented offsets.
void addSound(FieldMap& map, size_t base, uint32_t version)
{
    const auto& s = soundOffsets(version);
    map.words(base + 0, 4, 3); // first word, version, tags
    map.words(base + testing::kSoundValues, 2, s.values);
    // A source takes 12 bytes, four slots of a 2-byte depth and a destination byte, so the stride
    // of 3 passes over the destinations. In version 3, source 5 starts at 218 + 60 = 278 and its
    // last depth is at 287.
    for (int source = 0; source < s.sources; ++source)
        map.words(base + s.modulation + 12 * static_cast<size_t>(source), 2, 4, 3);
    map.words(base + s.sampleReference, 4, 4);
    // An offset of 0 means that the version lacks the field. This cannot be mistaken for a real
    // place, because offset 0 holds the record's first word. In version 3 the slices run from 313
    // for 64 x 12 bytes, ending where arp begins at 1081.
    if (s.slices != 0)
        map.words(base + s.slices, 4, 64 * 3);
    if (s.arpMask != 0)
        map.words(base + s.arpMask, 2);
    map.words(base + s.last, 4);
}

void addFx(FieldMap& map, size_t base)
{
    map.words(base + 0, 4);
    map.words(base + testing::kFxValues, 2, 74);
    map.words(base + testing::kFxWord, 4);
}

void addMidi(FieldMap& map, size_t base)
{
    map.words(base + 0, 4, 3);
    map.words(base + testing::kMidiValues, 2, 74);
    map.words(base + testing::kMidiWordLow, 2);
    map.words(base + testing::kMidiTail, 4);
}

FieldMap soundMap(uint32_t version)
{
    FieldMap map;
    map.size = soundOffsets(version).size;
    addSound(map, 0, version);
    return map;
}

// The embedded records are numbered separately from the kit: a version 4 kit holds version 3
// sounds. The sound builder therefore gets k.soundVersion, and passing the kit's version would
// pick the wrong layout or throw.
FieldMap kitMap(uint32_t version)
{
    const auto& k = kitOffsets(version);
    FieldMap map;
    map.size = k.size;
    map.words(0, 4, 2); // magic head, version
    map.words(testing::kKitWord, 4);
    map.words(testing::kKitTrackLevels, 2, 16);
    for (int t = 0; t < 16; ++t)
    {
        addSound(map, testing::soundAt(k, t), k.soundVersion);
        addMidi(map, testing::midiAt(k, t));
    }
    addFx(map, k.fx);
    // The width comes from the table because the two masks grow from 2 to 4 bytes in version 3,
    // which moves the kit values from 9968 to 9972.
    map.words(k.masks, k.maskWidth, 2);
    map.words(k.kitValues, 2, k.kitValueCount);
    map.words(k.tail, 4);
    return map;
}

FieldMap settingsMap()
{
    FieldMap map;
    map.size = testing::kSettingsBytes;
    map.words(0, 4);        // version
    map.words(4, 2);        // tempo
    map.words(12, 2, 2);    // mute mask, the word after it
    map.words(70, 4, 2);    // the two settings words
    map.words(79, 4, 2);    // routing masks
    map.words(94, 2, 71);   // level block
    map.words(242, 4, 2);   // preview start and end
    // These are 1024 slots of four words. They end at 251 + 4 x 4096 = 16635, an odd offset, where
    // the master tune follows directly.
    map.words(251, 4, 4096); // sample slot entries
    map.words(16635, 2);    // master tune
    return map;
}

// Swaps once into a separate record and once in place, so swapByteOrder must work both with
// distinct arguments and with the same object as source and destination. The first result is
// copied out before the second swap overwrites it. The checks are EXPECT because a gtest ASSERT
// cannot be used in a function that returns a value.
template <typename Record>
Bytes converted(const Bytes& image)
{
    EXPECT_EQ(image.size(), sizeof(Record));
    auto source = std::make_unique<Record>();
    std::memcpy(source.get(), image.data(), sizeof(Record));
    auto destination = std::make_unique<Record>();
    swapByteOrder(*source, *destination);
    Bytes once(sizeof(Record));
    std::memcpy(once.data(), destination.get(), sizeof(Record));
    // Again, in place: back to the input.
    swapByteOrder(*destination, *destination);
    EXPECT_EQ(std::memcmp(destination.get(), image.data(), sizeof(Record)), 0) << "twice is not the input";
    return once;
}

struct LayoutCase
{
    std::string name;
    FieldMap map;
    std::function<Bytes(const Bytes&)> convert;
};

TEST(Quillon2StorageByteOrderTest, EveryLayoutTurnsExactlyItsMultiByteFieldsAndTwiceGivesTheInput)
{
    const LayoutCase cases[] = {
        {"sound v0", soundMap(0), converted<soundStorage_v0_t>},
        {"sound v1", soundMap(1), converted<soundStorage_v1_t>},
        {"sound v2", soundMap(2), converted<soundStorage_v2_t>},
        {"sound v3", soundMap(3), converted<soundStorage_v3_t>},
        {"kit v0", kitMap(0), converted<kitStorage_v0_t>},
        {"kit v1", kitMap(1), converted<kitStorage_v1_t>},
        {"kit v2", kitMap(2), converted<kitStorage_v2_t>},
        {"kit v3", kitMap(3), converted<kitStorage_v3_t>},
        {"kit v4", kitMap(4), converted<kitStorage_v4_t>},
        {"fx block", [] { FieldMap m; m.size = 160; addFx(m, 0); return m; }(), converted<fxParamsStorage_t>},
        {"midi setup", [] { FieldMap m; m.size = 268; addMidi(m, 0); return m; }(), converted<midiSetupStorage_t>},
        {"level block", [] { FieldMap m; m.size = 142; m.words(0, 2, 71); return m; }(),
         converted<levelBlockStorage_t>},
        {"settings", settingsMap(), converted<projectSettingsStorage_v1_t>},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Bytes image = patterned(c.map.size);
        const Bytes expected = expectedConversion(image, c.map);
        const Bytes actual = c.convert(image);
        // Equal sizes are needed before the loop below indexes both vectors with one counter. A
        // mismatch ends the whole test, so later layouts are not run.
        ASSERT_EQ(actual.size(), expected.size());
        // The size stands for no difference. It also keeps the loop going until a mismatch
        // replaces it, so the report names one offset instead of printing two whole images.
        size_t firstDifference = actual.size();
        for (size_t i = 0; i < actual.size() && firstDifference == actual.size(); ++i)
            if (actual[i] != expected[i])
                firstDifference = i;
        EXPECT_EQ(firstDifference, actual.size()) << "first wrong byte at offset " << firstDifference;
    }
}

TEST(Quillon2StorageByteOrderTest, NamedFieldsLandInHostOrderAtTheirOffsets)
{
    // A few fields by value, so that a map and a layout wrong the same way
    // still fail here.
    testing::RecordImage wire(1109, testing::Order::Unit);
    // These places sit at the ends of arrays where a wrong count or stride shows: 218 + 12 x 5 + 3
    // x 3 = 287 is the last slot of the last source, with its destination byte at 289.
    wire.u32(4, 3).u16(28 + 2 * 76, 0x1234).u16(218 + 12 * 5 + 3 * 3, 0xABCD).u8(218 + 12 * 5 + 3 * 3 + 2, 0x41);
    wire.u32(297 + 4, 0xCAFEF00D).u32(313 + 12 * 63 + 8, 0x01020304).u16(1086, 0x8001).u32(1105, 0x11223344);
    soundStorage_v3_t sound;
    wire.into(sound);
    swapByteOrder(sound, sound);
    const auto host = testing::RecordImage::of(sound);
    EXPECT_EQ(host.word32(4), 3u);
    EXPECT_EQ(host.word16(28 + 2 * 76), 0x1234);
    EXPECT_EQ(host.word16(218 + 12 * 5 + 3 * 3), 0xABCD);
    EXPECT_EQ(host.byte(218 + 12 * 5 + 3 * 3 + 2), 0x41);
    EXPECT_EQ(host.word32(297 + 4), 0xCAFEF00Du);
    EXPECT_EQ(host.word32(313 + 12 * 63 + 8), 0x01020304u);
    EXPECT_EQ(host.word16(1086), 0x8001);
    EXPECT_EQ(host.word32(1105), 0x11223344u);

    testing::RecordImage settingsWire(16896, testing::Order::Unit);
    // The last word of the last sample slot is at 251 + 16 x 1023 + 12 = 16631, directly before
    // the master tune, so a slot array of the wrong length would disturb both.
    settingsWire.u16(94 + 2 * 70, 0x0102).u32(251 + 16 * 1023 + 12, 0xA0B0C0D0).u16(16635, 4400);
    auto settings = std::make_unique<projectSettingsStorage_v1_t>();
    settingsWire.into(*settings);
    swapByteOrder(*settings, *settings);
    EXPECT_EQ(settings->levels.values[70], 0x0102);
    EXPECT_EQ(settings->sampleSlots[1023].words[3], 0xA0B0C0D0u);
    EXPECT_EQ(settings->masterTune, 4400);
}
} // namespace
} // namespace linqora::quillon2
