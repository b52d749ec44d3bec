// The +FX's record checks and readers on images built from the records'
// offsets: the check's codes in their order, every preset layout's upgrade,
// every settings layout's fields, the byte order both ways, the writer, the
// preset list and the effect routing.
#include "models/solvenarfx/model/data/Serializer.h"

#include "models/solvenarfx/model/data/ParameterTable.h"
#include "models/solvenarfx/model/data/StorageByteOrder.h"
#include "models/solvenarfx/model/data/tests/RecordFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace linqora::solvenarfx
{
namespace
{
using testing::containerOf;
using testing::UnitRecord;

// Whole record sizes indexed by version, header included: 304 is 16 + 32 for the name + 128 words
// of 2 bytes. Layouts 1 and 2 are both 140 bytes, so size alone can't tell them apart; the version
// has to.
constexpr size_t kPresetSizes[] = {90, 140, 140, 142, 292, 302, 304};
constexpr size_t kSettingsSizes[] = {116, 117, 118, 137, 139, 140};

Preset_storage_container hostPreset(const std::vector<uint8_t>& bytes)
{
    auto unit = containerOf<Preset_storage_container>(bytes);
    Preset_storage_container host;
    // The last argument is false from the unit's order to the host's and true on the way back. The
    // conversions and the check below take the host's order, so an image passes through here
    // first.
    Solvenar::byteSwapPresetRecord(unit, host, false);
    return host;
}

Settings_storage_container hostSettings(const std::vector<uint8_t>& bytes)
{
    auto unit = containerOf<Settings_storage_container>(bytes);
    Settings_storage_container host;
    Solvenar::byteSwapSettingsRecord(unit, host, false);
    return host;
}

preset_t read(const UnitRecord& record, int expected = kRecordValid)
{
    preset_t preset{};
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so can't stand in a
    // function that returns the preset. After a mismatch the caller still gets the preset and its
    // own comparisons run too.
    EXPECT_EQ(Solvenar::convertPresetLayout(preset, hostPreset(record.bytes())), expected);
    return preset;
}

int defaultOf(int word)
{
    // Taken from the parameter table at run time, so the tests follow a changed default instead of
    // repeating its number.
    return Solvenar::getParameter(Solvenar::presetWordToParameter(word)).getRange().defaultValue;
}

UnitRecord presetRecord(uint32_t version)
{
    // The version indexes the size table, so it must be 0 to 6; records of version 7 are built
    // directly with a size of their own.
    return UnitRecord("RTKP", version, kPresetSizes[version]);
}

// Payload offset of word w after the 32-byte name.
constexpr size_t at(int w)
{
    // Word 45, the last of layouts 1 and 2, lies at 32 + 90 = 122, and their payload ends at 124.
    return 32 + 2 * static_cast<size_t>(w);
}

TEST(SolvenarFxRecordCheck, CodesComeInTheirOrder)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        int code;
    };
    // Rows with two faults show which check wins: tag, then version, then length, then checksum.
    // length(132) declares 140 bytes while the image keeps layout 3's 142, and 295 is one less
    // than the 296 a current record declares. Payload byte 287 is the low half of word 127, the
    // last byte the checksum covers.
    const Case cases[] = {
        {"a current record", presetRecord(6).bytes(), kRecordValid},
        {"every older layout", presetRecord(0).bytes(), kRecordValid},
        {"the settings tag", UnitRecord("RTKS", 6, 304).bytes(), kRecordWrongTag},
        {"a bad tag before a bad version", UnitRecord("RTKX", 7, 304).length(5).bytes(), kRecordWrongTag},
        {"version 7 before its length", UnitRecord("RTKP", 7, 304).length(5).bytes(), kRecordUnknownVersion},
        {"a version-3 record of 140 bytes", presetRecord(3).length(132).bytes(), kRecordWrongLength},
        {"the length before the checksum", presetRecord(6).length(295).bytesWithPayloadByteChanged(0), kRecordWrongLength},
        {"a name byte changed", presetRecord(6).bytesWithPayloadByteChanged(3), kRecordWrongChecksum},
        {"a last word byte changed", presetRecord(6).bytesWithPayloadByteChanged(287), kRecordWrongChecksum},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Serializer::test(hostPreset(c.bytes)), c.code) << c.what;

    // The same order for settings, where layouts run from 0 to 5 and 6 is the first unknown
    // version. Layout 3 is 137 bytes long, so at 139 its length is refused although the checksum
    // fits. Byte 122 is the last payload byte of layout 4.
    const Case settings[] = {
        {"a current record", UnitRecord("RTKS", 5, 140).bytes(), kRecordValid},
        {"layout 0", UnitRecord("RTKS", 0, 116).bytes(), kRecordValid},
        {"the preset tag", UnitRecord("RTKP", 5, 140).bytes(), kRecordWrongTag},
        {"version 6", UnitRecord("RTKS", 6, 140).length(2).bytes(), kRecordUnknownVersion},
        {"layout 3 at layout 4's size", UnitRecord("RTKS", 3, 139).bytes(), kRecordWrongLength},
        {"a byte changed", UnitRecord("RTKS", 4, 139).bytesWithPayloadByteChanged(122), kRecordWrongChecksum},
    };
    for (const auto& c : settings)
        EXPECT_EQ(Serializer::test(hostSettings(c.bytes)), c.code) << c.what;
}

TEST(SolvenarFxRecordCheck, ARefusedRecordLeavesTheDestinationZero)
{
    preset_t preset{};
    // The name and word 3 hold non-zero values, so anything copied before the checksum is tested
    // would show up in the destination. The damaged byte 40 is the high half of word 4, away from
    // both.
    const auto record = hostPreset(presetRecord(6).text(0, "NAME").word(at(3), 999).bytesWithPayloadByteChanged(40));
    EXPECT_EQ(Solvenar::convertPresetLayout(preset, record), kRecordWrongChecksum);
    EXPECT_EQ(preset.name[0], 0);
    EXPECT_EQ(preset.words[3], 0);
    SettingsValues settings{};
    EXPECT_EQ(Solvenar::convertSettingsLayout(settings, hostSettings(UnitRecord("RTKS", 9, 140).word(4, 20000).bytes())),
              kRecordUnknownVersion);
    EXPECT_EQ(settings.fields[2], 0);
}

TEST(SolvenarFxPresetLayouts, TheCurrentLayoutConvertsWordForWord)
{
    // Word 0 holds the letters "AB" directly behind a name of full length. They must neither run
    // on into the name nor come out as word 0, which is expected to be 0.
    auto record = presetRecord(6).text(0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345").word(at(0), 0x4142);
    // The values run from -15749 to 15877 without repeating, so a word read from a wrong place,
    // with its bytes the wrong way round or without its sign gives a mismatch.
    for (int w = 1; w < 128; ++w)
        record.word(at(w), w * 251 - 16000);
    // Word 35 is LFO 1's mode and word 34 its start. Under the older layouts' rule a mode of 6
    // would clear word 34, which must keep -7466 here.
    record.word(at(35), 6); // the LFO rule is the older layouts' only
    const preset_t p = read(record);
    // The name field has 36 characters but the record supplies 32, so the last four are compared
    // as zeros.
    EXPECT_EQ(std::string(p.name, 36), std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345") + std::string(4, '\0'));
    EXPECT_EQ(p.words[0], 0);
    for (int w = 1; w < 128; ++w)
    {
        if (w != 35)
        {
            EXPECT_EQ(p.words[w], static_cast<int16_t>(w * 251 - 16000)) << w;
        }
    }
    EXPECT_EQ(p.words[35], 6);
}

TEST(SolvenarFxPresetLayouts, ANameStopsAtItsFieldOrItsFirstZero)
{
    // Word 0 follows the name; a full name must not take it in.
    const preset_t full = read(presetRecord(5).text(0, std::string(32, 'N')).word(at(0), 0x5A5A));
    EXPECT_EQ(std::string(full.name, 36), std::string(32, 'N') + std::string(4, '\0'));
    const preset_t old = read(presetRecord(0).text(0, std::string(32, 'O')).byte(32, 'X'));
    EXPECT_EQ(std::string(old.name, 36), std::string(32, 'O') + std::string(4, '\0'));
    // The explicit count of 5 keeps the zero inside the string; without it the text would end at
    // "AB" and the letters behind the zero would never reach the image.
    const preset_t cut = read(presetRecord(6).text(0, std::string("AB\0CD", 5)));
    EXPECT_EQ(std::string(cut.name, 6), std::string("AB\0\0\0\0", 6));
}

// Every word the Solvenar's layouts supply: the new word, its place in
// layouts 0 (a payload byte), 1, 2 and 3 (old words), -1 where the layout
// lacks it, and whether it names a destination.
struct OldWord
{
    int word;
    int byte0;
    int word1;
    int word2;
    int word3;
    bool destination;
};
// Layout 0's byte is layout 1's word plus 32, as its values are single bytes behind the name. Word
// 15 comes only from layout 3, which moves the places after it up by one against layout 2. New
// words 27 to 36 are also reordered: 27 comes from old word 28 in layout 1, and 33 from old word
// 25.
const OldWord kOldWords[] = {
    {2, 33, 1, 1, 1, false},     {3, 34, 2, 2, 2, false},     {4, 35, 3, 3, 3, false},
    {5, 36, 4, 4, 4, false},     {6, 37, 5, 5, 5, false},     {7, 38, 6, 6, 6, false},
    {8, 39, 7, 7, 7, false},     {9, 40, 8, 8, 8, false},     {10, 41, 9, 9, 9, false},
    {11, 42, 10, 10, 10, false}, {12, 43, 11, 11, 11, false}, {13, 44, 12, 12, 12, false},
    {14, 45, 13, 13, 13, false}, {15, -1, -1, -1, 14, false}, {16, 46, 14, 14, 15, false},
    {17, 47, 15, 15, 16, false}, {18, 48, 16, 16, 17, false}, {19, 49, 17, 17, 18, false},
    {20, 50, 18, 18, 19, false}, {21, 51, 19, 19, 20, false}, {22, 52, 20, 20, 21, false},
    {23, 53, 21, 21, 22, false}, {24, 54, 22, 22, 23, true},  {25, 55, 23, 23, 24, false},
    {26, 56, 24, 24, 25, false}, {27, 60, 28, 28, 29, false}, {28, 58, 26, 26, 27, false},
    {29, 59, 27, 27, 28, false}, {30, 61, 29, 29, 30, false}, {31, 63, 31, 31, 32, true},
    {32, -1, -1, 44, 45, true},  {33, 57, 25, 25, 26, false}, {34, 65, 33, 33, 34, false},
    {35, 62, 30, 30, 31, false}, {36, 64, 32, 32, 33, false}, {37, -1, -1, 45, 46, false},
    {58, -1, -1, 34, 35, true},  {59, -1, -1, 35, 36, false}, {60, -1, -1, 36, 37, true},
    {61, -1, -1, 37, 38, false}, {62, -1, -1, 38, 39, true},  {63, -1, -1, 39, 40, false},
    {64, -1, -1, 40, 41, true},  {65, -1, -1, 41, 42, false}, {66, -1, -1, 42, 43, true},
    {67, -1, -1, 43, 44, false},
};

int placeIn(const OldWord& w, uint32_t version)
{
    // Anything above 2 falls into layout 3's column, so callers must stay within versions 0 to 3.
    return version == 0 ? w.byte0 : version == 1 ? w.word1 : version == 2 ? w.word2 : w.word3;
}

TEST(SolvenarFxPresetLayouts, TheSolvenarsLayoutsFillTheirWordsAndTakeDefaultsForTheRest)
{
    // Values 1..46 in the high byte; a destination holds Solvenar device
    // number 6 (its gate threshold), the +FX's word 7.
    for (uint32_t version = 0; version <= 3; ++version)
    {
        SCOPED_TRACE(version);
        auto record = presetRecord(version);
        for (const auto& w : kOldWords)
        {
            const int from = placeIn(w, version);
            const int high = w.destination ? 6 : w.word;
            // Layout 0 has room for the high byte alone; the others also get 0x11 as a low byte,
            // to show whether it survives the upgrade.
            if (from >= 0 && version == 0)
                record.byte(static_cast<size_t>(from), high);
            else if (from >= 0)
                record.word(at(from), high * 256 + 0x11);
        }
        const preset_t p = read(record);
        std::vector<bool> supplied(128, false);
        for (const auto& w : kOldWords)
        {
            const int from = placeIn(w, version);
            if (from < 0)
                continue;
            supplied[static_cast<size_t>(w.word)] = true;
            // Layout 0 supplies no low byte and a mapped destination drops its own, so both expect
            // 0. Word 25 thus reads 25 * 256 = 6400 from layout 0 and 6417 from layouts 1 to 3.
            const int low = version == 0 || w.destination ? 0 : 0x11;
            EXPECT_EQ(p.words[w.word], (w.destination ? 7 : w.word) * 256 + low) << "word " << w.word;
        }
        EXPECT_EQ(p.words[0], 0);
        EXPECT_EQ(p.words[1], 0); // no tempo: 0, not the default
        // Word 113 and words 116 to 126 get fixed values in the upgrade, not the table's defaults,
        // which is why the loop below leaves them out.
        EXPECT_EQ(p.words[113], 1);
        const int16_t chain[] = {3, 4, 6, 5, 7, 2, 0, 1, 8, 9};
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(p.words[116 + i], chain[i]);
        EXPECT_EQ(p.words[126], 10);
        // Starts at 2 because words 0 and 1 are checked above. Word 127 lies behind the fixed
        // block and is held to its default like the other words the old layout lacks.
        for (int w = 2; w < 128; ++w)
        {
            if (! supplied[static_cast<size_t>(w)] && w != 113 && (w < 116 || w > 126))
            {
                EXPECT_EQ(p.words[w], defaultOf(w)) << "word " << w;
            }
        }
    }
}

TEST(SolvenarFxPresetLayouts, SolvenarDestinationsMapToTheFxWords)
{
    // Key (a Solvenar device number) to the +FX word; unknown keys select
    // nothing. Drive (2) must not land on Circuit Type, Mix (4) not on Level.
    const std::pair<int, int> cases[] = {{2, 3}, {4, 5}, {1, 2}, {25, 26}, {35, 66}, {36, 67}, {29, 27},
                                         {27, 28}, {37, 32}, {26, 33}, {46, 65}, {0, 0}, {47, 0}, {-3, 0}};
    for (const auto& [key, word] : cases)
    {
        for (uint32_t version = 0; version <= 3; ++version)
        {
            // Env Dest1: old byte 54 (layout 0), old word 22 (1, 2), 23 (3).
            auto record = presetRecord(version);
            if (version == 0)
                record.byte(54, key);
            else
                record.word(at(version == 3 ? 23 : 22), key * 256 + 0x7F);
            // The low byte 0x7F must vanish: key 25 goes in as 6527 and comes out as 26 * 256 =
            // 6656. Key -3 is stored as FD, alone or as the high byte, and selects nothing.
            EXPECT_EQ(read(record).words[24], word * 256) << "key " << key << " layout " << version;
        }
    }
    // Layout 2's control-input destinations too; left out, they keep their defaults.
    const preset_t two = read(presetRecord(2).word(at(34), 2 * 256).word(at(42), 36 * 256));
    EXPECT_EQ(two.words[58], 3 * 256);
    EXPECT_EQ(two.words[66], 67 * 256);
    const preset_t one = read(presetRecord(1));
    EXPECT_EQ(one.words[58], defaultOf(58));
    EXPECT_EQ(one.words[32], defaultOf(32));
}

TEST(SolvenarFxPresetLayouts, Layout4MovesItsDestinationsAndReadsItsChain)
{
    auto record = presetRecord(4);
    // Fills the plain words first, so that the destinations written afterwards replace their
    // values and the words left alone can be checked for passing through unchanged.
    for (int w = 1; w < 116; ++w)
        record.word(at(w), 1000 + w);
    // Pairs of a layout 4 destination and its current word. Numbers without a new place, such as
    // 5, 68 and -2, pass through as they are, whereas unknown keys from layouts 0 to 3 turn into
    // 0.
    const std::pair<int, int> remap[] = {{27, 66}, {28, 67}, {29, 27}, {67, 65}, {45, 43}, {5, 5}, {68, 68}, {-2, -2}};
    const int destinationWords[] = {24, 31, 32, 41, 42, 51, 52, 58};
    // Both arrays are read with one index, so they must keep the same length. The low byte 0x40 is
    // expected to be dropped.
    for (size_t i = 0; i < std::size(destinationWords); ++i)
        record.word(at(destinationWords[i]), remap[i].first * 256 + 0x40);
    record.word(at(60), 27 * 256).word(at(62), 29 * 256).word(at(64), 0).word(at(66), 50 * 256);
    // 264 is where word 116 would start. Layout 4 keeps ten single slot bytes there and a 16-bit
    // value at 274, which ends its 276-byte payload. The slots are widened with their sign, so
    // 0xFF in the last one becomes -1.
    for (int i = 0; i < 10; ++i)
        record.byte(264 + static_cast<size_t>(i), i == 9 ? 0xFF : i);
    record.word(274, 0x03FF);
    const preset_t p = read(record);
    for (size_t i = 0; i < std::size(destinationWords); ++i)
        EXPECT_EQ(p.words[destinationWords[i]], remap[i].second * 256) << destinationWords[i];
    EXPECT_EQ(p.words[60], 66 * 256);
    EXPECT_EQ(p.words[62], 27 * 256);
    EXPECT_EQ(p.words[64], 0);
    EXPECT_EQ(p.words[66], 48 * 256);
    for (int w : {1, 2, 23, 25, 59, 67, 100, 115})
        EXPECT_EQ(p.words[w], 1000 + w) << w;
    // The slot bytes as the unit sent them, though they pass the word-wise
    // byte order.
    const int16_t chain[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, -1};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(p.words[116 + i], chain[i]) << i;
    EXPECT_EQ(p.words[126], 0x03FF);
    EXPECT_EQ(p.words[127], defaultOf(127));
}

TEST(SolvenarFxPresetLayouts, AnLfoInModeSixStartsAtZeroInOlderLayouts)
{
    struct Case
    {
        uint32_t version;
        int mode;
        int startAfter;
    };
    // LFO 2 (mode word 45, start word 44) in layout 5, start 7 x 256.
    const Case cases[] = {{5, 6, 0}, {5, 6 * 256, 7 * 256}, {5, 5, 7 * 256}, {6, 6, 7 * 256}, {4, 6, 0}};
    for (const auto& c : cases)
    {
        const preset_t p = read(presetRecord(c.version).word(at(45), c.mode).word(at(44), 7 * 256));
        EXPECT_EQ(p.words[44], c.startAfter) << c.version << " " << c.mode;
    }
    // Layout 3's LFO 1: mode old word 31, start old word 34.
    EXPECT_EQ(read(presetRecord(3).word(at(31), 6).word(at(34), 0x0900)).words[34], 0);
    // Layout 5 ends after word 126, at 302 bytes, so word 127 comes from the table.
    EXPECT_EQ(read(presetRecord(5)).words[127], defaultOf(127));
}

TEST(SolvenarFxByteOrder, TwoSwapsGiveTheInputBack)
{
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(144);
    // Goes past the known versions on purpose: 7 for presets, 6 and 7 for settings. A record of
    // unknown layout must come back unchanged as well.
    for (uint32_t version = 0; version <= 7; ++version)
    {
        Preset_storage_container unit;
        Settings_storage_container settings;
        // The whole payload is filled, even for the short layouts, because the comparison covers
        // the full container: bytes behind a layout's end have to be carried along too.
        for (auto& b : unit.payload)
            b = static_cast<uint8_t>(random());
        for (auto& b : settings.payload)
            b = static_cast<uint8_t>(random());
        // Shifted into the top byte, the version looks as a little-endian host sees the unit's
        // big-endian field; the first swap must bring it down to its plain value.
        unit.header = {0x11223344, 0x55667788, version << 24, 0x99AABBCC};
        settings.header = unit.header;
        Preset_storage_container host;
        Preset_storage_container back;
        Solvenar::byteSwapPresetRecord(unit, host, false);
        EXPECT_EQ(host.header.version, version);
        // Now the source has its version in plain form, so the layout has to be found from the
        // other byte order than in the first swap.
        Solvenar::byteSwapPresetRecord(host, back, true);
        EXPECT_EQ(std::memcmp(&unit, &back, sizeof unit), 0) << version;
        Settings_storage_container hostSettings;
        Settings_storage_container backSettings;
        Solvenar::byteSwapSettingsRecord(settings, hostSettings, false);
        Solvenar::byteSwapSettingsRecord(hostSettings, backSettings, true);
        EXPECT_EQ(std::memcmp(&settings, &backSettings, sizeof settings), 0) << version;
    }
}

TEST(SolvenarFxByteOrder, OnlyTheLayoutsSixteenBitValuesTurnAround)
{
    // Layout 3's settings: 16-bit at 2 and 4, twenty at 23..61, eight at
    // 105..119; the bytes between stay.
    const auto host = hostSettings(UnitRecord("RTKS", 3, 137).word(2, 0x0102).word(61, 0x0304).word(119, 0x0506)
                                       .byte(6, 0x07).byte(22, 0x08).bytes());
    // 0x0102 is sent as 01 02 and must lie in memory as 02 01. Offsets 61 and 119 are odd, so
    // swapping the payload pair by pair from its start would join the wrong bytes. Bytes 6 and 22
    // sit right beside the 16-bit runs and catch a run that is one value too long.
    const std::pair<size_t, uint8_t> bytes[] = {{2, 0x02}, {3, 0x01}, {61, 0x04}, {62, 0x03}, {119, 0x06},
                                                {120, 0x05}, {6, 0x07}, {22, 0x08}};
    for (const auto& [offset, value] : bytes)
        EXPECT_EQ(host.payload[offset], value) << offset;
    // A layout-0 preset keeps its bytes; layout 1 turns its words.
    const auto zero = hostPreset(presetRecord(0).byte(33, 0x12).byte(34, 0x34).bytes());
    EXPECT_EQ(zero.payload[33], 0x12);
    EXPECT_EQ(zero.payload[34], 0x34);
    const auto one = hostPreset(presetRecord(1).word(at(45), 0x1234).bytes());
    EXPECT_EQ(one.payload[at(45)], 0x34);
    EXPECT_EQ(one.payload[at(45) + 1], 0x12);
}

TEST(SolvenarFxPresetWriter, ACurrentRecordRoundTrips)
{
    preset_t p{};
    // Copies exactly 36 characters, leaving no terminating zero in the name. The writer must stop
    // at the 32 the record holds, without looking for an end.
    std::memcpy(p.name, "THIRTY-TWO LETTERS OF A LONG NAMEXYZ", 36);
    // A step of 257 changes both bytes from word to word. Word 0 gets -9000, so the zeros expected
    // for it below must come from the writer.
    for (int w = 0; w < 128; ++w)
        p.words[w] = static_cast<int16_t>(w * 257 - 9000);
    const Preset_storage_container unit = Solvenar::writePresetRecord(p);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&unit);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 4), "RTKP");
    // 0x128 is 296, the 304 bytes of the record less 8, followed by version 6.
    const uint8_t lengthAndVersion[] = {0, 0, 1, 0x28, 0, 0, 0, 6};
    EXPECT_EQ(std::memcmp(bytes + 4, lengthAndVersion, 8), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 16), 32), "THIRTY-TWO LETTERS OF A LONG NAM");
    EXPECT_EQ(bytes[48], 0);
    EXPECT_EQ(bytes[49], 0); // word 0 written as 0
    // Word 1 is -8743, or DDD9, so its high byte DD must come first.
    EXPECT_EQ(bytes[50], static_cast<uint8_t>((257 - 9000) >> 8));

    Preset_storage_container host;
    Solvenar::byteSwapPresetRecord(unit, host, false);
    preset_t back{};
    // ASSERT, since comparing words makes no sense after a refusal. Acceptance also shows that the
    // writer's checksum agrees with the one the reader computes.
    ASSERT_EQ(Solvenar::convertPresetLayout(back, host), kRecordValid);
    EXPECT_EQ(std::string(back.name, 36), std::string("THIRTY-TWO LETTERS OF A LONG NAM") + std::string(4, '\0'));
    EXPECT_EQ(back.words[0], 0);
    for (int w = 1; w < 128; ++w)
        EXPECT_EQ(back.words[w], p.words[w]) << w;
}

TEST(SolvenarFxPresetList, AReplyFillsTheListFromTheStart)
{
    // 16384 bytes are 512 names of 32 characters. Each name repeats one letter, so name 511
    // consists of R, as 511 % 26 is 17, and a shifted name would mix letters or show the wrong
    // one.
    std::vector<uint8_t> reply(16384);
    for (size_t i = 0; i < reply.size(); ++i)
        reply[i] = static_cast<uint8_t>('A' + i / 32 % 26);
    const auto full = Solvenar::convertPresetList(reply.data(), reply.size());
    EXPECT_EQ(std::string(full.names[511], 32), std::string(32, static_cast<char>('A' + 511 % 26)));
    // 100 bytes hold three whole names and four characters of the fourth; the rest of that name
    // and the names after it must be zero.
    const auto part = Solvenar::convertPresetList(reply.data(), 100);
    EXPECT_EQ(std::string(part.names[2], 32), std::string(32, 'C'));
    EXPECT_EQ(std::string(part.names[3], 32), std::string(4, 'D') + std::string(28, '\0'));
    EXPECT_EQ(std::string(part.names[4], 32), std::string(32, '\0'));
    // An empty reply may come with a null pointer and must give an empty list.
    const auto none = Solvenar::convertPresetList(nullptr, 0);
    EXPECT_EQ(none.names[0][0], 0);
}

TEST(SolvenarFxFxRouting, TheMaskArrivesBigEndianAndAShortReplyIsPadded)
{
    const uint8_t reply[] = {4, 0, 1, 2, 3, 5, 6, 7, 4, 4, 0x02, 0x81};
    const auto routing = Solvenar::convertFxRouting(reply, sizeof reply);
    EXPECT_EQ(std::vector<uint8_t>(routing.slots, routing.slots + 10), std::vector<uint8_t>(reply, reply + 10));
    EXPECT_EQ(routing.muteMask, 0x0281);
    // Without its last byte the mask keeps 0x02 as the high half and gets 0 as the low one. It
    // must not become 0x0002.
    const auto shortReply = Solvenar::convertFxRouting(reply, 11);
    EXPECT_EQ(shortReply.muteMask, 0x0200);
    // The buffer holds 2 at index 3, so reading beyond the given size would show here.
    EXPECT_EQ(Solvenar::convertFxRouting(reply, 3).slots[3], 0);
}
} // namespace
} // namespace linqora::solvenarfx
