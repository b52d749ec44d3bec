// The legacy project image of every version against the unit's own table of
// its versions, written out below with literal sizes and totals, and the
// image's own layouts against field maps written out from the unit's
// offsets, independently of the structs. A converted image is checked byte
// for byte wherever the maps know every field (header, patterns, songs,
// words, settings, globals) and at the first field of every kit and sound,
// whose own conversions are checked in StorageByteOrderTest.cpp; the source
// is patterned, so every field marks its own place.

#include "models/brennic/model/data/LegacyImage.h"

#include "foundation/BigEndian.h"
#include "foundation/testing/ByteOrderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace linqora::brennic
{
namespace
{
using namespace Brennic;
using foundation::testing::Bytes;
using foundation::testing::expectedConversion;
using foundation::testing::FieldMap;
using foundation::testing::patterned;

// One row of the unit's table: the shapes a version uses and its total.
struct VersionRow
{
    // Rows can share a total and still differ: versions 6 and 7 both end at 1,982,244 but have
    // different patterns, so the size does not identify a version.
    uint32_t version;
    size_t header;
    char pattern; // 'A'..'E'
    uint32_t kitVersion;
    size_t song;
    uint32_t soundVersion;
    size_t settings; // the settings shape by its size: 36, 32, 60, 61, 62
    size_t globals;  // the globals shape by its size: 220, 217, 2270, 2272, 2276, 2277
    // Written out instead of computed, so that it can check the sum placesOf makes from the other
    // columns.
    size_t total;
};

// clang-format off
const VersionRow kVersionRows[] = {
    {0,  8,  'A', 0,  1302, 0, 36, 220,  1'982'222},
    {1,  8,  'A', 0,  1302, 0, 36, 220,  1'982'222},
    {2,  8,  'A', 1,  1302, 1, 36, 220,  1'982'222},
    {3,  8,  'A', 2,  1302, 2, 36, 217,  1'982'210},
    {4,  8,  'A', 2,  1302, 2, 36, 217,  1'982'210},
    {5,  8,  'A', 2,  1304, 2, 32, 217,  1'982'244},
    {6,  8,  'A', 3,  1304, 2, 32, 217,  1'982'244},
    {7,  8,  'B', 3,  1304, 2, 32, 217,  1'982'244},
    {8,  24, 'C', 4,  1304, 3, 32, 217,  1'991'665},
    {9,  24, 'C', 5,  1304, 4, 32, 217,  1'991'665},
    {10, 24, 'C', 5,  1304, 4, 60, 217,  1'991'693},
    {11, 24, 'C', 5,  1304, 4, 60, 2270, 1'999'905},
    {12, 24, 'C', 5,  1304, 4, 61, 2270, 1'999'906},
    {13, 24, 'C', 5,  1304, 4, 61, 2270, 1'999'906},
    {14, 24, 'C', 5,  1304, 4, 61, 2272, 1'999'914},
    {15, 24, 'C', 6,  1304, 5, 61, 2272, 1'994'254},
    {16, 24, 'D', 7,  1304, 5, 61, 2272, 2'044'306},
    {17, 24, 'D', 8,  1304, 5, 62, 2272, 2'054'111},
    {18, 24, 'D', 9,  1304, 5, 62, 2272, 2'054'369},
    {19, 24, 'E', 10, 1304, 5, 62, 2272, 2'056'046},
    {20, 24, 'E', 10, 1304, 5, 62, 2276, 2'056'062},
    {21, 24, 'E', 10, 1304, 5, 62, 2277, 2'056'066},
    {22, 24, 'E', 11, 1304, 6, 62, 2277, 2'056'066},
};
// clang-format on

void PrintTo(const VersionRow& row, std::ostream* out)
{
    *out << "image version " << row.version;
}

// Looked up without a bounds check, so the kit version has to be 0 to 11.
size_t kitSize(uint32_t v)
{
    constexpr size_t sizes[] = {2300, 2300, 2300, 2300, 2355, 2355, 2327, 2331, 2407, 2409, 2410, 2410};
    return sizes[v];
}

// Takes a sound version from 0 to 6; here too nothing checks the range.
size_t soundSize(uint32_t v)
{
    constexpr size_t sizes[] = {354, 354, 354, 366, 366, 350, 350};
    return sizes[v];
}

// A pattern track: its size and the offsets of its two lone 16-bit fields.
struct TrackShape
{
    size_t size;
    // Both offsets count from the start of the track. Odd ones such as 389 and 453 mean that the
    // field is unaligned.
    size_t word;
    size_t secondWord;
};
constexpr TrackShape TA{678, 389, 660};
constexpr TrackShape TB{679, 389, 661};
constexpr TrackShape TC{743, 453, 725};
constexpr TrackShape TD{745, 453, 725};

struct PatternShape
{
    size_t size;
    TrackShape track;
    // These offsets count from the start of the pattern, not of the tail.
    std::vector<size_t> tailWords; // 16-bit, behind the 128 x 66-byte table
};

PatternShape patternShape(char p)
{
    // The tail begins where the tracks and the table end: for 'C' at 4 + 6 * 679 + 128 * 66 =
    // 12526, which is its first tail word. 'A' and 'B' agree in size and tracks and differ only in
    // the tail, with one word at 12523 against two at 12520 and 12522.
    switch (p)
    {
        case 'A': return {12536, TA, {12523}};
        case 'B': return {12536, TA, {12520, 12522}};
        case 'C': return {12542, TB, {12526, 12528}};
        case 'D': return {12926, TC, {12910, 12912}};
        // 'E' has no case of its own, so a letter outside the table would be taken for it too.
        default: return {12938, TD, {12922, 12924, 12931}};
    }
}

void addTrack(FieldMap& map, size_t base, const TrackShape& t)
{
    // 64 fields of 16 bits fill bytes 0 to 127. Bytes that get no entry in the map are expected to
    // be copied unchanged.
    map.words(base, 2, 64);
    map.words(base + t.word, 2);
    map.words(base + t.secondWord, 2);
}

void addPattern(FieldMap& map, size_t base, char p)
{
    const PatternShape shape = patternShape(p);
    map.words(base, 4);
    // The tracks follow the leading 4-byte word without gaps: in 'A' the second one starts at 4 +
    // 678 = 682.
    for (size_t t = 0; t < 6; ++t)
        addTrack(map, base + 4 + t * shape.track.size, shape.track);
    for (size_t at : shape.tailWords)
        map.words(base + at, 2);
}

void addSong(FieldMap& map, size_t base, size_t size)
{
    map.words(base, 4);
    map.words(base + 20, 2, 128);
    // The two bytes between the sizes 1302 and 1304 are one more 16-bit field at the end.
    map.words(base + 1300, 2, size == 1304 ? 2 : 1);
}

void addSettings(FieldMap& map, size_t base, size_t size)
{
    map.words(base, 4);
    map.words(base + 4, 2);
    // The 36-byte shape has two more 16-bit fields, at 16 and 18, which push the 4-byte field from
    // 16 to 20 and the one behind it from 20 to 24. The sizes 60, 61 and 62 have the same mapped
    // fields as 32; what they add is copied.
    if (size == 36)
    {
        map.words(base + 14, 2, 3);
        map.words(base + 20, 4);
        map.words(base + 24, 2);
    }
    else
    {
        map.words(base + 14, 2);
        map.words(base + 16, 4);
        map.words(base + 20, 2);
    }
}

void addGlobals(FieldMap& map, size_t base, size_t size)
{
    // Here the 40 words reach exactly to the end, 60 + 160 = 220. In the other shapes more bytes
    // follow them, and those are copied.
    if (size == 220)
    {
        map.words(base, 4, 8);
        map.words(base + 58, 2);
        map.words(base + 60, 4, 40);
        return;
    }
    // The field lies two bytes later from size 2272 on, and the 40 words move with it from 41 to
    // 43, unaligned in both cases.
    const size_t lone = size < 2272 ? 39 : 41;
    map.words(base, 4);
    map.words(base + lone, 2);
    map.words(base + lone + 2, 4, 40);
}

// Where the unit's table puts each section of a version.
struct Places
{
    size_t patterns, firstKit;
    // Set only from version 5 on; earlier images have no word between the first kit and the
    // others.
    std::optional<size_t> kitWord;
    size_t kits, songs, poolWord, sounds, settings, globals, finalWord, imageSize;
};

Places placesOf(const VersionRow& r)
{
    Places p{};
    // at walks through the image, so the order of the statements below is the order of the
    // sections. In version 0 the patterns end at 8 + 129 * 12536 = 1,617,152, where the first kit
    // starts, and the final word at 1,982,218 closes an image of 1,982,222 bytes.
    size_t at = r.header;
    p.patterns = at;
    at += 129 * patternShape(r.pattern).size;
    p.firstKit = at;
    at += kitSize(r.kitVersion);
    // Version 5 is 34 bytes longer than version 4: 4 for this word and 17 * 2 for the longer
    // songs, less 4 for the shorter settings.
    if (r.version >= 5)
    {
        p.kitWord = at;
        at += 4;
    }
    p.kits = at;
    at += 128 * kitSize(r.kitVersion);
    p.songs = at;
    at += 17 * r.song;
    p.poolWord = at;
    at += 4;
    p.sounds = at;
    at += 128 * soundSize(r.soundVersion);
    p.settings = at;
    at += r.settings;
    p.globals = at;
    at += 4 * r.globals;
    p.finalWord = at;
    p.imageSize = at + 4;
    return p;
}

// The fields of a whole image that this test knows, and the byte ranges in
// which it knows every field (a byte there that is not mapped is copied).
struct ImageMap
{
    FieldMap map;
    // Each range runs from its first offset up to, but not including, its second. Bytes outside
    // the ranges are not compared.
    std::vector<std::pair<size_t, size_t>> known;

    void add(size_t from, size_t to) { known.emplace_back(from, to); }
};

ImageMap imageMap(const VersionRow& r)
{
    const Places p = placesOf(r);
    ImageMap m;
    m.map.size = p.imageSize;
    m.map.words(0, 4, 2);
    m.add(0, r.header); // the name of versions 8 on is copied
    for (size_t i = 0; i < 129; ++i)
        addPattern(m.map, p.patterns + i * patternShape(r.pattern).size, r.pattern);
    // The pattern maps list each field of their shapes, so the whole run of patterns can be
    // compared, copied bytes included.
    m.add(p.patterns, p.firstKit);
    // Each kit starts with its version word.
    for (size_t i = 0; i < 129; ++i)
    {
        // The 129 kits lie in two runs: number 0 at firstKit, numbers 1 to 128 from kits on. They
        // cannot be one run, because the kit word may lie between them.
        const size_t kit = i == 0 ? p.firstKit : p.kits + (i - 1) * kitSize(r.kitVersion);
        m.map.words(kit, 4);
        m.add(kit, kit + 4);
    }
    if (p.kitWord)
    {
        m.map.words(*p.kitWord, 4);
        m.add(*p.kitWord, *p.kitWord + 4);
    }
    for (size_t i = 0; i < 17; ++i)
        addSong(m.map, p.songs + i * r.song, r.song);
    m.map.words(p.poolWord, 4);
    // One range covers the songs and the pool word, which lies directly between the last song and
    // the first sound.
    m.add(p.songs, p.sounds);
    // A sound of the first layout starts with its values and has its version
    // word at +224; the later ones start with their magic.
    for (size_t i = 0; i < 128; ++i)
    {
        const size_t sound = p.sounds + i * soundSize(r.soundVersion);
        if (r.soundVersion <= 2)
        {
            m.map.words(sound, 2);
            m.map.words(sound + 224, 4);
            // Only the bytes of the two mapped fields are known. What lies between them would look
            // like copied bytes to the map, which is not what the conversion does there.
            m.add(sound, sound + 2);
            m.add(sound + 224, sound + 228);
        }
        else
        {
            m.map.words(sound, 4);
            m.add(sound, sound + 4);
        }
    }
    addSettings(m.map, p.settings, r.settings);
    for (size_t i = 0; i < 4; ++i)
        addGlobals(m.map, p.globals + i * r.globals, r.globals);
    m.map.words(p.finalWord, 4);
    // The settings, the four globals and the final word follow each other without a gap, so one
    // range reaches to the end of the image.
    m.add(p.settings, p.imageSize);
    return m;
}

// A patterned source (as large as the largest version unless told) with its
// version in host order at +4.
Bytes sourceImage(uint32_t version, size_t size = kLegacyImageSize)
{
    Bytes image = patterned(size);
    // Images of 0 and 7 bytes are made as well, and the version word at +4 would run past their
    // end.
    if (size >= 8)
        std::memcpy(image.data() + kLegacyImageVersionOffset, &version, sizeof version);
    return image;
}

class EveryVersion : public ::testing::TestWithParam<VersionRow>
{
};

TEST_P(EveryVersion, TheSectionsLieWhereTheUnitsTablePutsThem)
{
    const VersionRow& r = GetParam();
    const Places p = placesOf(r);
    // The table's sizes add up to its total.
    ASSERT_EQ(p.imageSize, r.total);

    // The result is optional and is dereferenced from here on, hence the fatal check behind it.
    const auto s = legacyImageSections(r.version);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->version, r.version);
    EXPECT_EQ(s->headerSize, r.header);
    EXPECT_EQ(s->patternSize, patternShape(r.pattern).size);
    EXPECT_EQ(s->patterns, p.patterns);
    EXPECT_EQ(s->kitVersion, r.kitVersion);
    EXPECT_EQ(s->kitSize, kitSize(r.kitVersion));
    EXPECT_EQ(s->firstKit, p.firstKit);
    // Both sides are optionals: for versions 0 to 4 they have to be empty, not 0.
    EXPECT_EQ(s->kitWord, p.kitWord);
    EXPECT_EQ(s->kits, p.kits);
    EXPECT_EQ(s->songSize, r.song);
    EXPECT_EQ(s->songs, p.songs);
    EXPECT_EQ(s->poolWord, p.poolWord);
    EXPECT_EQ(s->soundVersion, r.soundVersion);
    EXPECT_EQ(s->soundSize, soundSize(r.soundVersion));
    EXPECT_EQ(s->sounds, p.sounds);
    EXPECT_EQ(s->settingsSize, r.settings);
    EXPECT_EQ(s->settings, p.settings);
    EXPECT_EQ(s->globalsSize, r.globals);
    EXPECT_EQ(s->globals, p.globals);
    EXPECT_EQ(s->finalWord, p.finalWord);
    EXPECT_EQ(s->imageSize, r.total);
}

TEST_P(EveryVersion, ConvertsEverySectionInItsPlace)
{
    const VersionRow& r = GetParam();
    // As large as the largest version: for the smaller ones the bytes behind
    // their image must not be carried.
    const Bytes source = sourceImage(r.version);
    // The fill value makes clearing visible: a 0 behind a smaller image can only come from the
    // conversion.
    Bytes destination(kLegacyImageSize, 0xEE);
    ASSERT_EQ(convertByteOrderByVersion(source, std::span<uint8_t, kLegacyImageSize>(destination)),
              LegacyImageRefusal::none);

    // sourceImage stored the version in host order; the converted image has to hold it in
    // big-endian order.
    EXPECT_EQ(foundation::readBigEndian32(destination.data() + kLegacyImageVersionOffset), r.version);
    if (r.header == 24)
    {
        EXPECT_TRUE(std::equal(destination.begin() + 8, destination.begin() + 24, source.begin() + 8))
            << "the name is copied";
    }

    const ImageMap m = imageMap(r);
    // Right only inside the known ranges. The inner fields of kits and sounds are not in the map,
    // so for them this image holds plain copies.
    const Bytes expected = expectedConversion(Bytes(source.begin(), source.begin() + r.total), m.map);
    // The fatal check below stops at the first wrong byte; otherwise a section that is off by one
    // byte could report a failure for nearly every byte behind it.
    for (auto [from, to] : m.known)
        for (size_t i = from; i < to; ++i)
            ASSERT_EQ(destination[i], expected[i]) << "byte " << i;
    // For version 0 this starts at 1,982,222. For the largest versions there is nothing behind the
    // image and the loop does not run.
    for (size_t i = r.total; i < kLegacyImageSize; ++i)
        ASSERT_EQ(destination[i], 0) << "byte " << i << " behind the image";
}

INSTANTIATE_TEST_SUITE_P(BrennicLegacyImage, EveryVersion, ::testing::ValuesIn(kVersionRows),
                         [](const ::testing::TestParamInfo<VersionRow>& info) {
                             // Gives the cases the names v0 to v22, so that a single version can
                             // be picked by a test filter.
                             return "v" + std::to_string(info.param.version);
                         });

TEST(BrennicLegacyImage, AShortSourceOrAnUnknownVersionIsRefusedAndTheDestinationUntouched)
{
    struct Case
    {
        std::string name;
        size_t size;
        uint32_t version;
        LegacyImageRefusal refusal;
    };
    // The sizes fix the order of the checks. Fewer than 8 bytes are too short whatever the
    // version, but 8 bytes with version 23 are refused for the version, so that is judged before
    // the full size. 0x16000000 is 22 with its bytes reversed and is not accepted in its place.
    std::vector<Case> cases = {
        {"no bytes", 0, 0, LegacyImageRefusal::tooShort},
        {"no whole version word", 7, 0, LegacyImageRefusal::tooShort},
        {"version 23", kLegacyImageSize, 23, LegacyImageRefusal::unknownVersion},
        {"version 22 in the unit's order", kLegacyImageSize, 0x16000000, LegacyImageRefusal::unknownVersion},
        {"version 0xFFFFFFFF", kLegacyImageSize, 0xFFFFFFFF, LegacyImageRefusal::unknownVersion},
        {"version 23, only its version word", 8, 23, LegacyImageRefusal::unknownVersion},
    };
    // Adds both sides of the limit for each of the 23 versions, 46 cases in all.
    for (const VersionRow& r : kVersionRows)
    {
        const std::string v = "version " + std::to_string(r.version);
        cases.push_back({v + ", one byte short", r.total - 1, r.version, LegacyImageRefusal::tooShort});
        cases.push_back({v + ", exactly its image", r.total, r.version, LegacyImageRefusal::none});
    }
    // One byte longer than needed, so that the destination can start as the same pattern shifted
    // by one. Unshifted, a source byte copied to its own offset would equal the old content and go
    // unnoticed.
    const Bytes before = patterned(kLegacyImageSize + 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Bytes source = sourceImage(c.version, c.size);
        Bytes destination(before.begin() + 1, before.end());
        EXPECT_EQ(convertByteOrderByVersion(source, std::span<uint8_t, kLegacyImageSize>(destination)), c.refusal);
        if (c.refusal != LegacyImageRefusal::none)
        {
            // Compares the whole destination, so a refusal after a partial write would fail here.
            EXPECT_TRUE(std::equal(destination.begin(), destination.end(), before.begin() + 1));
        }
        else if (c.size < kLegacyImageSize)
        {
            // Looked at only for images smaller than the destination, since for the largest ones
            // this index would lie behind its end.
            EXPECT_EQ(destination[c.size], 0) << "the destination is zero-filled behind the image";
        }
    }
}

template <typename Layout>
Bytes bytesOf(const Layout& layout)
{
    // Takes the memory of the object as it lies, so a field at a wrong offset shows up in the
    // comparison.
    const auto* p = reinterpret_cast<const uint8_t*>(&layout);
    return Bytes(p, p + sizeof layout);
}

// Once gives the map's conversion, twice the input back, into another object
// and in place alike.
template <typename Layout>
void expectConversionAndItsInverse(const std::string& name, const FieldMap& map)
{
    SCOPED_TRACE(name);
    const Bytes image = patterned(map.size);
    // Has to come before the memcpy, which takes sizeof(Layout) bytes from an image of map.size
    // bytes. On failure only this helper returns, and the test goes on with the next shape.
    ASSERT_EQ(sizeof(Layout), map.size);
    Layout source;
    std::memcpy(&source, image.data(), sizeof source);
    Layout once{};
    swapByteOrder(source, once);
    EXPECT_EQ(bytesOf(once), expectedConversion(image, map));
    Layout twice{};
    swapByteOrder(once, twice);
    // This alone would also hold if nothing were converted, so it is the comparison with the map
    // above that settles which fields are swapped.
    EXPECT_EQ(bytesOf(twice), image);
    Layout inPlace = source;
    // Source and destination are the same object here, so a field has to be read whole before any
    // of its bytes is written.
    swapByteOrder(inPlace, inPlace);
    EXPECT_EQ(bytesOf(inPlace), bytesOf(once));
    swapByteOrder(inPlace, inPlace);
    EXPECT_EQ(bytesOf(inPlace), image);
}

// A shape's map on its own: `add` places its fields at offset 0.
template <typename Add, typename... Shape>
FieldMap mapOf(size_t size, Add add, Shape... shape)
{
    // The shape arguments go to add behind the map and the offset: none for addHeader, a
    // TrackShape for addTrack, a letter for addPattern, a size for the others.
    FieldMap map;
    map.size = size;
    add(map, 0, shape...);
    return map;
}

void addHeader(FieldMap& map, size_t base)
{
    // Only the first 8 bytes hold words. In the 24-byte header the 16 bytes behind them are not
    // mapped and have to come out unchanged.
    map.words(base, 4, 2);
}

TEST(BrennicLegacyImage, EachShapeConvertsAsItsFieldMapSaysAndTwiceGivesItsInput)
{
    expectConversionAndItsInverse<legacyImageHeader_t>("header 8", mapOf(8, addHeader));
    expectConversionAndItsInverse<legacyImageNamedHeader_t>("header 24", mapOf(24, addHeader));
    expectConversionAndItsInverse<patternTrackStorage_ta_t>("track TA", mapOf(TA.size, addTrack, TA));
    // TB is one byte longer than TA, and its second lone word moves with it from 660 to 661.
    expectConversionAndItsInverse<patternTrackStorage_tb_t>("track TB", mapOf(TB.size, addTrack, TB));
    expectConversionAndItsInverse<patternTrackStorage_tc_t>("track TC", mapOf(TC.size, addTrack, TC));
    expectConversionAndItsInverse<patternTrackStorage_td_t>("track TD", mapOf(TD.size, addTrack, TD));
    expectConversionAndItsInverse<patternStorage_pa_t>("pattern PA", mapOf(12536, addPattern, 'A'));
    expectConversionAndItsInverse<patternStorage_pb_t>("pattern PB", mapOf(12536, addPattern, 'B'));
    expectConversionAndItsInverse<patternStorage_pc_t>("pattern PC", mapOf(12542, addPattern, 'C'));
    expectConversionAndItsInverse<patternStorage_pd_t>("pattern PD", mapOf(12926, addPattern, 'D'));
    expectConversionAndItsInverse<patternStorage_pe_t>("pattern PE", mapOf(12938, addPattern, 'E'));
    // The size is used twice: as the length of the map and as the argument by which addSong picks
    // its fields. The two lambdas below do the same.
    const auto song = [](size_t size) { return mapOf(size, addSong, size); };
    expectConversionAndItsInverse<songStorage_1302_t>("song 1302", song(1302));
    expectConversionAndItsInverse<songStorage_1304_t>("song 1304", song(1304));
    const auto settings = [](size_t size) { return mapOf(size, addSettings, size); };
    expectConversionAndItsInverse<projectSettingsStorage_s36_t>("settings S36", settings(36));
    expectConversionAndItsInverse<projectSettingsStorage_s32_t>("settings S32", settings(32));
    expectConversionAndItsInverse<projectSettingsStorage_s60_t>("settings S60", settings(60));
    expectConversionAndItsInverse<projectSettingsStorage_s61_t>("settings S61", settings(61));
    expectConversionAndItsInverse<projectSettingsStorage_v5_t>("settings S62", settings(62));
    const auto globals = [](size_t size) { return mapOf(size, addGlobals, size); };
    expectConversionAndItsInverse<projectGlobalsStorage_g220_t>("globals G220", globals(220));
    expectConversionAndItsInverse<projectGlobalsStorage_g217_t>("globals G217", globals(217));
    expectConversionAndItsInverse<projectGlobalsStorage_g2270_t>("globals G2270", globals(2270));
    // The first size with the later offsets: its lone field is at 41, while in the 2270-byte shape
    // above it is at 39.
    expectConversionAndItsInverse<projectGlobalsStorage_g2272_t>("globals G2272", globals(2272));
    expectConversionAndItsInverse<projectGlobalsStorage_g2276_t>("globals G2276", globals(2276));
    expectConversionAndItsInverse<projectGlobalsStorage_v11_t>("globals G2277", globals(2277));
}
} // namespace
} // namespace linqora::brennic
