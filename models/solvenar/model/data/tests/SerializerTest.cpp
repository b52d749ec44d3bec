/*
 * Checks how stored preset and settings records are validated, converted to the in-memory structs
 * and written back. Most test records are built as bytes in the unit's order and go through
 * reception into host-order containers before the serializer sees them. Settings expectations come
 * from a table that pairs body offsets with struct offsets, and preset expectations from a slot
 * map and a list of defaults written out here. The write tests use the same slot map to build the
 * expected record, and also feed a written container straight back to the reader.
 */
#include "models/solvenar/model/data/Serializer.h"

#include "models/solvenar/model/data/StorageByteOrder.h"
#include "models/solvenar/model/data/StorageReception.h"
#include "models/solvenar/model/data/tests/StorageFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace linqora::solvenar
{
namespace
{
using testing::UnitRecord;

// Reception has to yield a container even for a record with a wrong magic, version, length or CRC,
// because the check tests pass such records through here and expect the serializer to report the
// error.
Preset_storage_container hostPreset(const UnitRecord& record)
{
    const auto bytes = record.bytes();
    return *Solvenar::receivePreset(bytes.data(), bytes.size());
}

Settings_storage_container hostSettings(const UnitRecord& record)
{
    const auto bytes = record.bytes();
    return *Solvenar::receiveSettings(bytes.data(), bytes.size());
}

// The length is bounded by the field size, so a field filled to its last byte without a NUL gives
// all its characters instead of reading on.
std::string nameOf(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

TEST(SolvenarSerializer, APresetRecordIsCheckedMagicVersionLengthCrcInThisOrder)
{
    struct Case
    {
        const char* what;
        UnitRecord record;
        int expected;
    };
    // The order shows in records with several errors: version 4 also has a wrong length word and
    // CRC, yet the version is what gets reported.
    const Case cases[] = {
        {"valid 0", UnitRecord::preset(0), kRecordValid},
        {"valid 1", UnitRecord::preset(1), kRecordValid},
        {"valid 2", UnitRecord::preset(2), kRecordValid},
        {"valid 3", UnitRecord::preset(3), kRecordValid},
        {"settings magic", UnitRecord(testing::kSettingsMagic, 3, 142), kRecordWrongMagic},
        {"version 4, length and CRC wrong too", UnitRecord(testing::kPresetMagic, 4, 142).lengthWord(1).wrongCrc(),
         kRecordUnknownVersion},
        {"layout 2 with the length of 3", UnitRecord(testing::kPresetMagic, 2, 142), kRecordWrongLength},
        {"length word off by one", UnitRecord::preset(1).lengthWord(133), kRecordWrongLength},
        {"CRC", UnitRecord::preset(3).wrongCrc(), kRecordCrcMismatch},
        {"magic wrong, everything else right",
         UnitRecord(0x56535651, 3, 142), kRecordWrongMagic},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Serializer::test(hostPreset(c.record)), c.expected) << c.what;
}

TEST(SolvenarSerializer, ASettingsRecordIsCheckedAndLeftAloneWhenItFails)
{
    struct Case
    {
        const char* what;
        UnitRecord record;
        int expected;
    };
    // The version 3 case also carries a wrong CRC, so it fails differently if the CRC is checked
    // before the version.
    const Case cases[] = {
        {"preset magic", UnitRecord(testing::kPresetMagic, 2, 118), kRecordWrongMagic},
        {"version 3", UnitRecord(testing::kSettingsMagic, 3, 118).wrongCrc(), kRecordUnknownVersion},
        {"layout 0 with the length of 2", UnitRecord(testing::kSettingsMagic, 0, 118), kRecordWrongLength},
        {"CRC", UnitRecord::settings(1).wrongCrc(), kRecordCrcMismatch},
    };
    for (const auto& c : cases)
    {
        settings_t out;
        // A nonzero fill makes a failed read visible even if it only cleared the struct or set
        // defaults.
        std::memset(&out, 0x55, sizeof out);
        const settings_t before = out;
        EXPECT_EQ(Serializer::readSettings(out, hostSettings(c.record)), c.expected) << c.what;
        EXPECT_EQ(std::memcmp(&out, &before, sizeof out), 0) << c.what;
    }
}

// Every settings field at its body offset with a value of its own, and where
// settings_t keeps it.
struct SettingsField
{
    size_t bodyOffset;
    // Width 1 is stored as a byte, any other width as a 16-bit word.
    int width;
    // Negative entries, such as -1 in a byte and -5500 in a word, also prove that the sign
    // survives widening.
    int value;
    // Byte offset into settings_t, as valueAt takes it; it does not follow the body order, as body
    // offset 1 lands at 188.
    int settingsOffset;
};
const SettingsField kSettingsFields[] = {
    {0, 1, 1, 0},        {1, 1, 2, 188},      {2, 1, 17, 12},      {3, 2, 14400, 8},    {5, 1, 5, 32},
    {6, 1, -1, 36},      {7, 1, 2, 40},       {8, 1, 1, 44},       {9, 1, 3, 48},       {10, 1, 2, 52},
    {11, 1, 1, 56},      {12, 1, 1, 60},      {13, 1, 1, 64},      {14, 1, 1, 68},      {15, 1, 1, 72},
    {16, 1, 1, 76},      {17, 1, 1, 80},      {18, 1, 1, 84},      {19, 1, 3, 16},      {20, 1, 1, 20},
    {21, 2, 2, 88},      {23, 2, -5500, 92},  {25, 2, 5500, 96},   {27, 2, -1234, 100}, {29, 2, 4321, 104},
    {31, 2, -1, 108},    {33, 2, 5000, 112},  {35, 2, 4, 116},     {41, 2, 3, 120},     {43, 2, -2000, 124},
    {45, 2, 2000, 128},  {47, 2, -300, 132},  {49, 2, 300, 136},   {51, 2, -40, 140},   {53, 2, 40, 144},
    {55, 2, 5, 148},     {61, 1, 1, 4},       {62, 1, 4, 24},      {63, 1, 1, 28},      {64, 1, 2, 152},
    {97, 1, 1, 192},     {98, 1, 2, 196},     {99, 1, 3, 200},
};

// Body bytes 100 and 101 are left to the caller, because they exist only in the later layouts.
UnitRecord settingsWithEveryField(uint32_t version)
{
    auto record = UnitRecord::settings(version);
    for (const auto& f : kSettingsFields)
        f.width == 1 ? record.byte(f.bodyOffset, f.value) : record.word(f.bodyOffset, f.value);
    // A converter that took one of these words for a neighbouring field would deliver 0x7777 =
    // 30583, a value no table entry has.
    record.word(37, 0x7777).word(39, 0x7777).word(57, 0x7777).word(59, 0x7777); // never read
    record.text(65, "SETTINGS TEXT");
    return record;
}

TEST(SolvenarSerializer, EachSettingsLayoutConverts)
{
    struct Case
    {
        uint32_t version;
        int usbCcMode;
        int fxToUsb;
    };
    // Layout 0 lacks both USB fields, layout 1 the second: their defaults 0 and 5.
    const Case cases[] = {{0, 0, 5}, {1, 2, 5}, {2, 2, 3}};
    for (const auto& c : cases)
    {
        auto record = settingsWithEveryField(c.version);
        // The byte is set only from the layout that has it; for the older ones the expected value
        // must come from the default.
        if (c.version >= 1)
            record.byte(100, c.usbCcMode);
        if (c.version >= 2)
            record.byte(101, c.fxToUsb);
        settings_t out{};
        ASSERT_EQ(Serializer::readSettings(out, hostSettings(record)), kRecordValid) << c.version;
        for (const auto& f : kSettingsFields)
            EXPECT_EQ(out.valueAt(f.settingsOffset), f.value) << c.version << " body offset " << f.bodyOffset;
        EXPECT_EQ(out.valueAt(204), c.usbCcMode) << c.version;
        EXPECT_EQ(out.valueAt(208), c.fxToUsb) << c.version;
        EXPECT_EQ(nameOf(out.text, sizeof out.text), "SETTINGS TEXT");
        EXPECT_EQ(out.text[31], '\0');
    }
}

TEST(SolvenarSerializer, TempoAndPresetSlotAreRaisedToTheirLowestAndNothingElseIsLimited)
{
    struct Case
    {
        int tempo;
        int slot;
        int turbo;
        int expectedTempo;
        int expectedSlot;
    };
    // The lowest tempo is 3600 and the lowest slot -1, both kept as they are. The negative inputs
    // need a signed read: -20000 taken as unsigned would be 45536 and escape the limit. The last
    // row shows that neither has an upper limit here.
    const Case cases[] = {
        {3000, -5, 100, 3600, -1},
        {3600, -1, 11, 3600, -1},
        {-20000, -128, 0, 3600, -1},
        {30000, 127, 50, 30000, 127},
    };
    for (const auto& c : cases)
    {
        auto record = UnitRecord::settings(2).word(3, c.tempo).byte(2, c.slot).byte(5, c.turbo);
        settings_t out{};
        ASSERT_EQ(Serializer::readSettings(out, hostSettings(record)), kRecordValid);
        EXPECT_EQ(out.valueAt(8), c.expectedTempo) << c.tempo;
        EXPECT_EQ(out.valueAt(12), c.expectedSlot) << c.slot;
        EXPECT_EQ(out.valueAt(32), c.turbo);
    }
}

// With 32 characters the text has no terminator left, so anyone reading out.text must bound it by
// the field size.
TEST(SolvenarSerializer, ASettingsTextOfAll32BytesStaysWhole)
{
    const std::string full(32, 'T');
    settings_t out{};
    ASSERT_EQ(Serializer::readSettings(out, hostSettings(UnitRecord::settings(0).text(65, full))), kRecordValid);
    EXPECT_EQ(std::string(out.text, sizeof out.text), full);
    EXPECT_EQ(out.valueAt(192), 0); // the field after it
}

// Where each preset word is stored, as the unit's layouts place them: the
// slot of device number d in a layout, or -1 for none.
int documentedSlot(int d, int layout)
{
    if (d >= 1 && d <= 13)
        return d;
    if (d == 14)
        return layout == 3 ? 14 : -1;
    if (d >= 15 && d <= 34)
        return layout == 3 ? d : d - 1;
    if (d >= 35 && d <= 38)
        return layout == 2 ? d + 7 : (layout == 3 ? d + 8 : -1);
    if (d >= 39 && d <= 46)
        return layout == 2 ? d - 5 : (layout == 3 ? d - 4 : -1);
    return -1;
}

// The table defaults of the words the older layouts lack.
int documentedDefault(int d)
{
    switch (d)
    {
    case 14: return 16384;
    case 35: return 3840;
    case 37: return 3584;
    case 39: return 3328;
    case 41: return 7424;
    case 43: return 1024;
    case 45: return 5120;
    default: return 16384; // the depths
    }
}

TEST(SolvenarSerializer, EachPresetLayoutFillsEveryWordFromItsSlotOrDefault)
{
    for (int layout = 0; layout <= 3; ++layout)
    {
        auto record = UnitRecord::preset(static_cast<uint32_t>(layout)).text(0, "LAYOUT");
        // Slot counts include the unused slot 0, so layout 3 has 46 stored numbers in 47 slots.
        const int slots = layout == 0 ? 42 : (layout == 3 ? 47 : 46);
        // A value of its own in every slot, slot 0 too (never read).
        for (int s = 0; s < slots; ++s)
            layout == 0 ? record.byte(32 + s, s + 1) : record.word(32 + 2 * s, 0x100 * s + s + 1);
        preset_t out{};
        ASSERT_EQ(Serializer::readPreset(out, hostPreset(record)), kRecordValid) << layout;
        EXPECT_EQ(nameOf(out.name, sizeof out.name), "LAYOUT");
        // Slot 0 was filled with a nonzero value above, so a zero here proves it was not copied.
        EXPECT_EQ(out.values[0], 0);
        for (int d = 1; d <= 46; ++d)
        {
            const int s = documentedSlot(d, layout);
            // Number 35 in layout 1 has no slot and expects 3840; in layout 2 it is slot 42 and
            // expects 0x2A2B = 10795. In layout 0 the byte s + 1 becomes the high half, so slot 5
            // gives 6 * 256 = 1536.
            const int expected = s < 0 ? documentedDefault(d) : (layout == 0 ? (s + 1) * 256 : 0x100 * s + s + 1);
            EXPECT_EQ(out.values[d], expected) << "layout " << layout << " device number " << d;
        }
    }
}

TEST(SolvenarSerializer, ALayout0ByteIsTheHighHalfOfItsWord)
{
    preset_t out{};
    // Slots 2 to 4 belong to the device numbers 2 to 4. The byte is signed once it is the high
    // half: 0xFF becomes -256 and 0x80 becomes -32768.
    const auto record = UnitRecord::preset(0).byte(32 + 2, 0x7F).byte(32 + 3, 0xFF).byte(32 + 4, 0x80);
    ASSERT_EQ(Serializer::readPreset(out, hostPreset(record)), kRecordValid);
    EXPECT_EQ(out.values[2], 32512);
    EXPECT_EQ(out.values[3], -256);
    EXPECT_EQ(out.values[4], -32768);
}

TEST(SolvenarSerializer, AFullPresetNameStopsAtItsField)
{
    const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    // 0x4142 is two printable letters, so a name copied past its 32 bytes would visibly grow; with
    // 0 the overrun would stay hidden.
    for (const int slot0 : {0, 0x4142})
    {
        preset_t out{};
        const auto record = UnitRecord::preset(3).text(0, full).word(32, slot0);
        ASSERT_EQ(Serializer::readPreset(out, hostPreset(record)), kRecordValid);
        // Slot 0 right behind the name never joins it.
        EXPECT_EQ(nameOf(out.name, sizeof out.name), full) << slot0;
        EXPECT_EQ(out.name[32], '\0');
    }
}

TEST(SolvenarSerializer, AFailedPresetCheckWritesNothing)
{
    preset_t out{};
    EXPECT_EQ(Serializer::readPreset(out, hostPreset(UnitRecord::preset(1).text(0, "X").wrongCrc())),
              kRecordCrcMismatch);
    const preset_t zero{};
    EXPECT_EQ(std::memcmp(&out, &zero, sizeof out), 0);
}

// The values run from -15300 for number 1 to 16200 for number 46, so both signs occur and all fit
// int16_t. The copy adds no terminator; the zeroed struct supplies it for shorter names.
preset_t examplePreset(const std::string& name)
{
    preset_t preset{};
    std::memcpy(preset.name, name.data(), std::min(name.size(), sizeof preset.name));
    for (int d = 1; d <= 46; ++d)
        preset.values[d] = static_cast<int16_t>(d * 700 - 16000);
    return preset;
}

TEST(SolvenarSerializer, TheWrittenLayout3RecordIsTheUnitsLayout)
{
    const preset_t preset = examplePreset("WRITTEN");
    const Preset_storage_container written = Serializer::writePreset(preset);
    auto expected = UnitRecord::preset(3).text(0, "WRITTEN");
    for (int d = 1; d <= 46; ++d)
        expected.word(32 + 2 * documentedSlot(d, 3), preset.values[d]);
    Preset_storage_container unit;
    // The writer returns host order, so the record is turned into the unit's order before the
    // bytes are compared.
    Solvenar::byteSwapPresetRecord(written, unit, true);
    const auto bytes = expected.bytes();
    // Must hold before the memcmp, which reads bytes.size() bytes from both sides.
    ASSERT_EQ(bytes.size(), sizeof unit);
    EXPECT_EQ(std::memcmp(&unit, bytes.data(), bytes.size()), 0);
}

TEST(SolvenarSerializer, AWrittenPresetReadsBack)
{
    struct Case
    {
        std::string name;
        std::string readBack;
    };
    const Case cases[] = {
        {"", ""},
        {"SHORT", "SHORT"},
        {std::string(32, 'N'), std::string(32, 'N')},
        {std::string(36, 'L'), std::string(32, 'L')}, // the record keeps 32
    };
    for (const auto& c : cases)
    {
        const preset_t preset = examplePreset(c.name);
        // No swap in between: the reader takes the same host order that the writer returns.
        const Preset_storage_container written = Serializer::writePreset(preset);
        ASSERT_EQ(Serializer::test(written), kRecordValid);
        preset_t back{};
        ASSERT_EQ(Serializer::readPreset(back, written), kRecordValid);
        EXPECT_EQ(nameOf(back.name, sizeof back.name), c.readBack);
        // Starts at 0, unlike the fill: values[0] is 0 in the preset and must come back as 0.
        for (int d = 0; d <= 46; ++d)
            EXPECT_EQ(back.values[d], preset.values[d]) << d;
    }
}
} // namespace
} // namespace linqora::solvenar
