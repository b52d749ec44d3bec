// The project image of every version against the unit's own table of its
// sections, written out below as literal offsets: the code's section table
// must give the same numbers, and an image made from the literal table (marker
// bytes everywhere, known big-endian values in a few fields) must convert to
// exactly its field map's conversion: every 16- and 32-bit field of every
// section turned around, every other byte copied, the bytes a layout does not
// carry zero, and zeros behind the version's last section up to the size of
// the largest. The field maps of the image's own layouts are written out here
// from the unit's offsets too, independently of the structs.

#include "models/torvasse/model/data/ProjectImage.h"

#include "models/torvasse/model/data/tests/RecordFieldMaps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace linqora::torvasse::Torvasse
{
namespace
{
using namespace fieldmaps;

// One row of the unit's table: the layouts a version uses (pattern P1..P4,
// kit 0..6, sound 0..4, settings S1/S2, global slot 0..2) and where its
// sections start.
struct VersionRow
{
    // Doubles as the row's index: the single-place tests look rows up as kVersionRows[version], so
    // rows must stay in version order with none left out.
    uint32_t version;
    // Chooses both the track block layout and the tail in addPattern. P2 and P3 have the same
    // size, 13205, but differ in which track bytes are turned around, so equal offsets do not mean
    // equal conversion.
    int pattern;
    size_t patternSize;
    size_t workPattern;
    size_t storedPatterns;
    // Also the value storedImage writes into the work kit's first word. Versions 0, 1 and 2 share
    // every offset and the kit size 2695, and differ here and in the sound layout.
    int kit;
    size_t kitSize;
    size_t workKit;
    size_t storedKits;
    size_t workSong;
    size_t storedSongs;
    // Start of a 4-byte word; the 128 pool sounds begin right behind it, at poolWord + 4.
    size_t poolWord;
    int sound;
    size_t soundSize;
    int settings;
    size_t settingsAt;
    int globals;
    size_t globalSlots;
    size_t finalWord;
    // One past the final word, and so the shortest stored image the version may have: one byte
    // less must be refused.
    size_t imageSize;
};

// clang-format off
const VersionRow kVersionRows[] = {
    {0, 1, 13190, 24, 13214, 0, 2695, 1701534, 1704233, 2049193, 2050497, 2071361, 0, 172, 1, 2093381, 0, 2095463, 2095783, 2095787},
    {1, 1, 13190, 24, 13214, 1, 2695, 1701534, 1704233, 2049193, 2050497, 2071361, 1, 172, 1, 2093381, 0, 2095463, 2095783, 2095787},
    {2, 1, 13190, 24, 13214, 2, 2695, 1701534, 1704233, 2049193, 2050497, 2071361, 2, 172, 1, 2093381, 0, 2095463, 2095783, 2095787},
    {3, 1, 13190, 24, 13214, 3, 2647, 1701534, 1704185, 2043001, 2044305, 2065169, 3, 168, 1, 2086677, 0, 2088759, 2089079, 2089083},
    {4, 1, 13190, 24, 13214, 4, 2681, 1701534, 1704219, 2047387, 2048691, 2069555, 3, 168, 2, 2091063, 0, 2093150, 2093470, 2093474},
    {5, 2, 13205, 24, 13229, 5, 2682, 1703469, 1706155, 2049451, 2050755, 2071619, 3, 168, 2, 2093127, 1, 2095214, 2095534, 2095538},
    {6, 3, 13205, 24, 13229, 5, 2682, 1703469, 1706155, 2049451, 2050755, 2071619, 3, 168, 2, 2093127, 2, 2095214, 2095534, 2095538},
    {7, 3, 13205, 24, 13229, 5, 2682, 1703469, 1706155, 2049451, 2050755, 2071619, 3, 168, 2, 2093127, 2, 2095214, 2095534, 2095538},
    {8, 4, 13101, 24, 13125, 6, 2610, 1690053, 1692667, 2026747, 2028051, 2048915, 4, 162, 2, 2069655, 2, 2071742, 2072062, 2072066},
};
// clang-format on

void PrintTo(const VersionRow& row, std::ostream* out)
{
    *out << "image version " << row.version;
}

// The sum of what addSong lays out: a 4-byte word, 16 single bytes, 128 two-byte fields (256), 256
// steps of 4 bytes (1024) and two more two-byte fields, 4 + 16 + 256 + 1024 + 4 = 1304.
constexpr size_t kSongSize = 1304;
constexpr size_t kGlobalSlotSize = 80;

// Track block layout T1..T4 at base.
void addTrack(FieldMap& map, size_t base, int t)
{
    // T4 has eight fewer two-byte fields at the front, 16 bytes, which is why its later field sits
    // at 563 where T3 has it at 579.
    map.words(base, 2, t == 4 ? 56 : 64);
    // T1 and T2 turn two fields here, at +579 and +581; T3 and T4 turn one, so the two bytes after
    // it are plain copies. Offsets are relative to base and may be odd.
    if (t <= 2)
        map.words(base + 579, 2, 2);
    else
        map.words(base + (t == 3 ? 579 : 563), 2);
}

// Has to agree with the stride of the 13 blocks in addPattern. T1 and T2 have the same turned
// fields and differ in length by one byte.
size_t trackSize(int t)
{
    return t == 1 ? 648 : t == 4 ? 641 : 649;
}

// Pattern layout P1..P4 at base: a word, 13 track blocks of the layout of
// the same number, the 4752 single bytes, the tail.
void addPattern(FieldMap& map, size_t base, int p)
{
    map.words(base, 4);
    for (size_t k = 0; k < 13; ++k)
        addTrack(map, base + 4 + k * trackSize(p), p);
    // The tail starts behind the word, the tracks and the single bytes. For P1 that is 4 + 13 *
    // 648 + 4752 = 13180, with 10 bytes left up to 13190.
    if (p == 1)
    {
        map.words(base + 13180, 2, 2);
    }
    else
    {
        // P2 and P3 reach their tail at 4 + 13 * 649 + 4752 = 13193, P4 at 4 + 13 * 641 + 4752 =
        // 13089. The tail is 12 bytes in each, with its third two-byte field 9 bytes in, at an odd
        // distance from the first.
        map.words(base + (p == 4 ? 13089 : 13193), 2, 2);
        map.words(base + (p == 4 ? 13098 : 13202), 2);
    }
}

// Kept as literals rather than computed from trackSize, so the section table test can hold them
// against the rows.
size_t patternSize(int p)
{
    return p == 1 ? 13190 : p == 4 ? 13101 : 13205;
}

// A single track block at offset 0, so that its struct can be checked apart from the pattern
// around it.
FieldMap trackMap(int t)
{
    FieldMap map;
    map.size = trackSize(t);
    addTrack(map, 0, t);
    return map;
}

FieldMap patternMap(int p)
{
    FieldMap map;
    map.size = patternSize(p);
    addPattern(map, 0, p);
    return map;
}

void addSong(FieldMap& map, size_t base)
{
    map.words(base, 4);
    map.words(base + 20, 2, 128);
    // 256 two-byte fields, one every 4 bytes; the two bytes between neighbours stay in order. The
    // run covers +276 up to +1300, where the last two fields start.
    map.words(base + 276, 2, 256, 4);
    map.words(base + 1300, 2, 2);
}

void addOldSettings(FieldMap& map, size_t base)
{
    map.words(base + 0, 4);
    map.words(base + 4, 2);
    map.words(base + 12, 2, 3);
    map.words(base + 18, 4);
    // A half-open range holding the single byte +25. It has to come out zero, unlike an ordinary
    // byte, which is copied. In the S2 layout the same offset is copied.
    map.notCarried.emplace_back(base + 25, base + 26);
    map.words(base + 26, 4, 512);
}

// Global slot layout 1, used by version 5. Its two-byte pair starts at +49, while version 6 has a
// two-byte field at +50, so taking the wrong layout would pair up the wrong bytes.
void addMiddleGlobals(FieldMap& map, size_t base)
{
    map.words(base + 0, 4);
    map.words(base + 49, 2, 2);
}

// Lays the sections out from the row's offsets alone and never asks projectImageSections, so an
// error in the code's table cannot hide itself in the expected result. Bytes that no call names
// are expected as plain copies.
FieldMap imageMap(const VersionRow& r)
{
    FieldMap map;
    map.size = r.imageSize;
    map.words(0, 4, 2);
    addPattern(map, r.workPattern, r.pattern);
    for (size_t i = 0; i < 128; ++i)
        addPattern(map, r.storedPatterns + i * r.patternSize, r.pattern);
    addKit(map, r.workKit, r.kit);
    // The word between the work kit and the stored kits; it belongs to neither kit layout, so
    // addKit does not cover it.
    map.words(r.workKit + r.kitSize, 4);
    for (size_t i = 0; i < 128; ++i)
        addKit(map, r.storedKits + i * r.kitSize, r.kit);
    addSong(map, r.workSong);
    for (size_t i = 0; i < 16; ++i)
        addSong(map, r.storedSongs + i * kSongSize);
    map.words(r.poolWord, 4);
    for (size_t i = 0; i < 128; ++i)
        addSound(map, r.poolWord + 4 + i * r.soundSize, r.sound);
    if (r.settings == 1)
        addOldSettings(map, r.settingsAt);
    else
        addSettings(map, r.settingsAt);
    for (size_t i = 0; i < 4; ++i)
    {
        // Slots 0 and 2 share one field map; only layout 1 needs its own.
        if (r.globals == 1)
            addMiddleGlobals(map, r.globalSlots + i * kGlobalSlotSize);
        else
            addGlobals(map, r.globalSlots + i * kGlobalSlotSize);
    }
    map.words(r.finalWord, 4);
    return map;
}

// Writes the highest byte first whatever the host's order: version 8 becomes 00 00 00 08.
void putBigEndian32(Bytes& image, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        image[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// Copies the bytes out because sections are not aligned: the work kit of version 0 starts at
// 1701534, which is not a multiple of 4.
uint32_t hostWord(const std::vector<uint8_t>& image, size_t at)
{
    uint32_t value;
    std::memcpy(&value, image.data() + at, sizeof value);
    return value;
}

// Four different bytes, so a word left unturned or turned only in halves cannot read back as the
// same value.
constexpr uint32_t kFinalWordMark = 0xC0FFEE42;

// The image as the unit keeps it: marker bytes, and known big-endian values
// in the version word, the work kit's version, the first pool sound's head
// and the final word.
Bytes storedImage(const VersionRow& r)
{
    // The markers have to be laid down first, since the known values overwrite some of them.
    Bytes image = patterned(r.imageSize);
    putBigEndian32(image, 4, r.version);
    putBigEndian32(image, r.workKit, static_cast<uint32_t>(r.kit));
    putBigEndian32(image, r.poolWord + 4, kSoundHeadMark);
    putBigEndian32(image, r.finalWord, kFinalWordMark);
    return image;
}

// The first byte where two images part, or their common size.
size_t firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    // An image that is too short gives its own length, which callers see as a mismatch because
    // they compare the result with kProjectImageSize.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return i;
    return n;
}

// Carries no state; each TEST_P below runs once for every row of kVersionRows.
class EveryVersion : public ::testing::TestWithParam<VersionRow>
{
};

TEST_P(EveryVersion, TheSectionTableIsTheUnits)
{
    const VersionRow& r = GetParam();
    const auto sections = projectImageSections(r.version);
    // Stops the test here, since the lines below dereference the optional.
    ASSERT_TRUE(sections.has_value());
    EXPECT_EQ(sections->version, r.version);
    EXPECT_EQ(sections->patternSize, r.patternSize);
    EXPECT_EQ(sections->workPattern, r.workPattern);
    EXPECT_EQ(sections->storedPatterns, r.storedPatterns);
    EXPECT_EQ(sections->kitSize, r.kitSize);
    EXPECT_EQ(sections->workKit, r.workKit);
    EXPECT_EQ(sections->kitWord, r.workKit + r.kitSize);
    EXPECT_EQ(sections->storedKits, r.storedKits);
    EXPECT_EQ(sections->workSong, r.workSong);
    EXPECT_EQ(sections->storedSongs, r.storedSongs);
    EXPECT_EQ(sections->poolWord, r.poolWord);
    EXPECT_EQ(sections->soundSize, r.soundSize);
    EXPECT_EQ(sections->poolSounds, r.poolWord + 4);
    // The row holds only the layout number, so the size is given here. Version 4, for example,
    // runs from 2091063 to 2093150, which is 2087 bytes.
    EXPECT_EQ(sections->settingsSize, r.settings == 1 ? 2082u : 2087u);
    EXPECT_EQ(sections->settings, r.settingsAt);
    EXPECT_EQ(sections->globalSlots, r.globalSlots);
    EXPECT_EQ(sections->finalWord, r.finalWord);
    EXPECT_EQ(sections->imageSize, r.imageSize);

    // The literal rows hold together: each section ends where the next starts.
    EXPECT_EQ(r.patternSize, patternSize(r.pattern));
    // The size functions used by the field maps must agree with the rows too, or imageMap would
    // place fields by one size and step by another.
    EXPECT_EQ(r.kitSize, kitSize(r.kit));
    EXPECT_EQ(r.soundSize, soundSize(r.sound));
    // For version 3: 13214 + 128 * 13190 = 1701534, the work kit; 2647 bytes and the 4-byte word
    // later the stored kits start at 1704185.
    EXPECT_EQ(r.storedPatterns + 128 * r.patternSize, r.workKit);
    EXPECT_EQ(r.workKit + r.kitSize + 4, r.storedKits);
    EXPECT_EQ(r.storedKits + 128 * r.kitSize, r.workSong);
    EXPECT_EQ(r.storedSongs + 16 * kSongSize, r.poolWord);
    EXPECT_EQ(r.poolWord + 4 + 128 * r.soundSize, r.settingsAt);
    EXPECT_EQ(r.globalSlots + 4 * kGlobalSlotSize, r.finalWord);
    EXPECT_EQ(r.finalWord + 4, r.imageSize);
}

TEST_P(EveryVersion, ConvertsEverySectionByItsLayout)
{
    const VersionRow& r = GetParam();
    const Bytes stored = storedImage(r);
    const ProjectImageConversion result = convertProjectImage(stored);
    ASSERT_TRUE(result.converted());
    EXPECT_EQ(result.version, r.version);
    ASSERT_EQ(result.image.size(), kProjectImageSize);

    // Converts only the version's own bytes; the resize then adds the zeros expected up to the
    // full size.
    Bytes expected = expectedConversion(stored, imageMap(r));
    expected.resize(kProjectImageSize, 0);
    const size_t differs = firstDifference(result.image, expected);
    ASSERT_EQ(differs, kProjectImageSize) << "first difference at byte " << differs;

    // Repeats four fields as plain values, so that they do not depend on the field map or on
    // expectedConversion.
    EXPECT_EQ(hostWord(result.image, 4), r.version);
    EXPECT_EQ(hostWord(result.image, r.workKit), static_cast<uint32_t>(r.kit));
    EXPECT_EQ(hostWord(result.image, r.poolWord + 4), kSoundHeadMark);
    EXPECT_EQ(hostWord(result.image, r.finalWord), kFinalWordMark);

    // Back again (the host-order version word given, since it no longer
    // reads big-endian): the stored image but for the uncarried bytes.
    const ProjectImageConversion back = convertProjectImage(result.image, r.version);
    ASSERT_TRUE(back.converted());
    FieldMap onlyUncarried = imageMap(r);
    // Turning a field twice restores it, so the expected round trip has no turned fields. The
    // uncarried ranges stay in the map, because the first conversion already made those bytes
    // zero.
    onlyUncarried.swapped.clear();
    Bytes again = expectedConversion(stored, onlyUncarried);
    again.resize(kProjectImageSize, 0);
    const size_t backDiffers = firstDifference(back.image, again);
    EXPECT_EQ(backDiffers, kProjectImageSize) << "first difference at byte " << backDiffers;
}

TEST_P(EveryVersion, AShortImageIsRefused)
{
    const VersionRow& r = GetParam();
    Bytes stored = storedImage(r);
    // One byte below the version's own size, not below the largest: version 3 is refused at
    // 2089082 bytes, though ConvertsEverySectionByItsLayout needs it accepted at 2089083.
    stored.pop_back();
    const ProjectImageConversion result = convertProjectImage(stored);
    EXPECT_EQ(result.refusal, ProjectImageRefusal::tooShort);
    EXPECT_FALSE(result.converted());
    EXPECT_TRUE(result.image.empty());
}

INSTANTIATE_TEST_SUITE_P(ProjectImage, EveryVersion, ::testing::ValuesIn(kVersionRows),
                         [](const ::testing::TestParamInfo<VersionRow>& info) {
                             // Gives test names such as v0 and v8. GoogleTest needs these to be
                             // unique, so no two rows may share a version.
                             return "v" + std::to_string(info.param.version);
                         });

TEST(ProjectImage, TheImagesOwnLayouts)
{
    FieldMap header;
    // The work pattern starts at 24 in every row, right behind this header. Its first two words
    // are turned and the other 16 bytes are copied.
    header.size = 24;
    header.words(0, 4, 2);
    checkLayout<projectImageHeader_t>("header", header);

    checkLayout<patternTrackStorage_t1_t>("track block T1", trackMap(1));
    checkLayout<patternTrackStorage_t2_t>("track block T2", trackMap(2));
    checkLayout<patternTrackStorage_t3_t>("track block T3", trackMap(3));
    checkLayout<patternTrackStorage_t4_t>("track block T4", trackMap(4));
    checkLayout<patternStorage_p1_t>("pattern P1", patternMap(1));
    checkLayout<patternStorage_p2_t>("pattern P2", patternMap(2));
    checkLayout<patternStorage_p3_t>("pattern P3", patternMap(3));
    checkLayout<patternStorage_p4_t>("pattern P4", patternMap(4));

    // No fields are added: the whole block is single bytes that keep their order.
    FieldMap block;
    block.size = 4752;
    checkLayout<patternBlockStorage_t>("4752-byte block", block);

    FieldMap song;
    song.size = kSongSize;
    addSong(song, 0);
    checkLayout<songStorage_t>("song", song);

    FieldMap settings;
    settings.size = 2082;
    addOldSettings(settings, 0);
    checkLayout<projectSettingsStorage_s1_t>("settings S1", settings);

    FieldMap globals;
    globals.size = kGlobalSlotSize;
    addMiddleGlobals(globals, 0);
    checkLayout<projectGlobalsStorage_v1_t>("global slot layout 1", globals);
}

// Single places of the unit's table, at literal offsets.
struct Place
{
    // Selects the row whose stored image is converted.
    uint32_t version;
    // Counted from the start of the image. 13229 + 4 + 12 * 649 + 581, for example, is the first
    // stored pattern, past its leading word and twelve track blocks, then +581 in the thirteenth.
    size_t offset;
    size_t length;
    enum
    {
        zero,
        copied,
        // The bytes of the whole place come out in opposite order, so the length must be that of
        // one field; two neighbouring fields need two entries.
        reversed
    } becomes;
    const char* what;
};

const Place kPlaces[] = {
    {0, 2071365 + 128, 24, Place::zero, "first pool sound, bytes +128..+151"},
    {0, 2071365 + 127 * 172 + 128, 24, Place::zero, "last pool sound, bytes +128..+151"},
    {0, 2071365 + 127, 1, Place::copied, "first pool sound, legacy FX send"},
    {1, 2071365 + 128, 24, Place::zero, "first pool sound, bytes +128..+151"},
    {2, 2071365 + 128, 24, Place::zero, "first pool sound, bytes +128..+151"},
    {3, 2065173 + 132, 4, Place::reversed, "first pool sound, first sample word"},
    {0, 2093381 + 25, 1, Place::zero, "settings byte +25"},
    {3, 2086677 + 25, 1, Place::zero, "settings byte +25"},
    {4, 2091063 + 25, 1, Place::copied, "settings byte +25"},
    {5, 24 + 4 + 579, 2, Place::reversed, "work pattern, track 1, +579"},
    {5, 24 + 4 + 581, 2, Place::reversed, "work pattern, track 1, +581"},
    {6, 24 + 4 + 579, 2, Place::reversed, "work pattern, track 1, +579"},
    {6, 24 + 4 + 581, 2, Place::copied, "work pattern, track 1, +581"},
    {6, 13229 + 4 + 12 * 649 + 581, 2, Place::copied, "first stored pattern, track 13, +581"},
    {8, 24 + 4 + 563, 2, Place::reversed, "work pattern, track 1, +563"},
    {8, 24 + 4 + 579, 2, Place::copied, "work pattern, track 1, +579"},
    {5, 2095214 + 49, 2, Place::reversed, "first global slot, +49"},
    {6, 2095214 + 50, 2, Place::reversed, "first global slot, +50"},
    {8, 2072066, kProjectImageSize - 2072066, Place::zero, "behind the image"},
};

TEST(ProjectImage, SinglePlaces)
{
    for (const Place& place : kPlaces)
    {
        SCOPED_TRACE("version " + std::to_string(place.version) + ": " + place.what);
        const Bytes stored = storedImage(kVersionRows[place.version]);
        const auto result = convertProjectImage(stored);
        ASSERT_TRUE(result.converted());
        const size_t last = place.offset + place.length - 1;
        // A place behind the image has no stored byte to look at, so it skips this check.
        if (place.becomes == Place::zero && place.offset < stored.size())
        {
            ASSERT_NE(stored[place.offset], 0) << "the marker shows a byte that was not carried";
        }
        else if (place.becomes != Place::zero && place.length > 1)
        {
            ASSERT_NE(stored[place.offset], stored[last]) << "the markers tell a copy from a reversal";
        }
        for (size_t i = 0; i < place.length; ++i)
        {
            const size_t at = place.offset + i;
            // For a reversed place, byte i comes from last - i: with length 4, byte 0 is taken
            // from stored byte 3 of the place.
            const uint8_t expected = place.becomes == Place::zero     ? 0
                                     : place.becomes == Place::copied ? stored[at]
                                                                      : stored[last - i];
            ASSERT_EQ(result.image[at], expected) << "byte " << at;
        }
    }
}

TEST(ProjectImage, AnUnknownVersionIsRefused)
{
    // 9 is the first number past the table. 0x01000000 is what version 1 looks like when its word
    // is in little-endian order, so such an image must not pass as version 1.
    for (uint32_t version : {9u, 10u, 0x01000000u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(version);
        EXPECT_FALSE(projectImageSections(version).has_value());
        Bytes stored = patterned(kProjectImageSize);
        putBigEndian32(stored, 4, version);
        const ProjectImageConversion result = convertProjectImage(stored);
        EXPECT_EQ(result.refusal, ProjectImageRefusal::unknownVersion);
        // The number that was read is still reported with the refusal.
        EXPECT_EQ(result.version, version);
        EXPECT_TRUE(result.image.empty());
    }
}

TEST(ProjectImage, AnImageWithoutAVersionWordIsRefused)
{
    // The version word takes bytes 4 to 7, so 7 bytes is the longest image that lacks part of it.
    for (size_t size : {size_t{0}, size_t{7}})
    {
        const Bytes stored(size, 0);
        EXPECT_EQ(convertProjectImage(stored).refusal, ProjectImageRefusal::tooShort) << size;
    }
}

TEST(ProjectImage, BytesBehindTheLastSectionAreNotCarried)
{
    // A version 3 image kept in a buffer of the largest size.
    const VersionRow& r = kVersionRows[3];
    // Nonzero markers also fill the space past version 3's end at 2089083, so bytes carried over
    // from there would show. The work kit's first word keeps markers too: the version word alone
    // has to select the layouts.
    Bytes stored = patterned(kProjectImageSize);
    putBigEndian32(stored, 4, 3);
    const auto result = convertProjectImage(stored);
    ASSERT_TRUE(result.converted());
    // Only the first imageSize bytes go into the expected image; everything after them must be
    // zero although the input was not.
    Bytes expected = expectedConversion(Bytes(stored.begin(), stored.begin() + r.imageSize), imageMap(r));
    expected.resize(kProjectImageSize, 0);
    const size_t differs = firstDifference(result.image, expected);
    EXPECT_EQ(differs, kProjectImageSize) << "first difference at byte " << differs;
}
} // namespace
} // namespace linqora::torvasse::Torvasse
