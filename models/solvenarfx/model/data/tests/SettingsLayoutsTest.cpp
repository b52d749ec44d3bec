// Every settings layout's fields on images built from the layouts' offsets:
// where each layout keeps each field, the limits, and what a layout lacks.
#include "models/solvenarfx/model/data/Serializer.h"

#include "models/solvenarfx/model/data/ParameterTable.h"
#include "models/solvenarfx/model/data/StorageByteOrder.h"
#include "models/solvenarfx/model/data/tests/RecordFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace linqora::solvenarfx
{
namespace
{
using testing::containerOf;
using testing::UnitRecord;

// Builds settings records in the unit's byte order from one table of offsets, then checks what the
// reader and the writer make of them. For each version, column() picks the offsets and sample()
// gives the stored value. read() then swaps the record to host order before it converts the
// layout, and the writer's output is compared with such an image byte for byte. The sizes and text
// offsets are indexed by the version itself, the places by column(version), so the two indexes
// must not be mixed.
constexpr size_t kSizes[] = {116, 117, 118, 137, 139, 140};

// A field, its table entry and its place in layouts 0, 1 and 2, 3, 4, 5:
// "n" a signed byte at payload offset n, "nu" an unsigned one, "n-m" a
// 16-bit value, "d" the entry's default, "-" absent (0).
struct Field
{
    // field indexes SettingsValues::fields, while entry is the number getParameter takes. The two
    // don't run in step: field 3 is entry 130 and field 4 is entry 135.
    int field;
    int entry;
    const char* places[5];
};
// Fields 41 to 48 have no row because their eight ints hold the 32-byte text, which the tests
// compare on its own.
const Field kFields[] = {
    {0, 131, {"0", "0", "0", "0", "0"}},
    {1, 133, {"61", "61", "63", "64", "64"}},
    {2, 134, {"3-4", "3-4", "4-5", "4-5", "4-5"}},
    {3, 130, {"d", "d", "6", "6", "6"}},
    {4, 135, {"2", "2", "2-3", "2-3", "2-3"}},
    {5, 136, {"19", "19", "21", "22", "22"}},
    {6, 137, {"20", "20", "22", "23", "23"}},
    {7, 138, {"62", "62", "64", "65", "65"}},
    {8, 139, {"63", "63", "65", "66", "66"}},
    {9, 140, {"5", "5", "7", "7", "7"}},
    {10, 141, {"6", "6", "8", "8", "8"}},
    {11, 142, {"d", "d", "d", "9", "9"}},
    {12, 143, {"7", "7", "9", "10", "10"}},
    {13, 144, {"8", "8", "10", "11", "11"}},
    {14, 145, {"9", "9", "11", "12", "12"}},
    {15, 146, {"10", "10", "12", "13", "13"}},
    {16, 147, {"11", "11", "13", "14", "14"}},
    {17, 148, {"12", "12", "14", "15", "15"}},
    {18, 149, {"13", "13", "15", "16", "16"}},
    {19, 150, {"14", "14", "16", "17", "17"}},
    {20, 151, {"15", "15", "17", "18", "18"}},
    {21, 152, {"16", "16", "18", "19", "19"}},
    {22, 153, {"17", "17", "19", "20", "20"}},
    {23, 154, {"18", "18", "20", "21", "21"}},
    {24, 155, {"21-22", "21-22", "23-24", "24-25", "24-25"}},
    {25, 156, {"23-24", "23-24", "25-26", "26-27", "26-27"}},
    {26, 157, {"25-26", "25-26", "27-28", "28-29", "28-29"}},
    {27, 158, {"27-28", "27-28", "29-30", "30-31", "30-31"}},
    {28, 159, {"29-30", "29-30", "31-32", "32-33", "32-33"}},
    {29, 160, {"31-32", "31-32", "33-34", "34-35", "34-35"}},
    {30, 161, {"33-34", "33-34", "35-36", "36-37", "36-37"}},
    {31, 162, {"35-36", "35-36", "37-38", "38-39", "38-39"}},
    {32, 163, {"41-42", "41-42", "43-44", "44-45", "44-45"}},
    {33, 164, {"43-44", "43-44", "45-46", "46-47", "46-47"}},
    {34, 165, {"45-46", "45-46", "47-48", "48-49", "48-49"}},
    {35, 166, {"47-48", "47-48", "49-50", "50-51", "50-51"}},
    {36, 167, {"49-50", "49-50", "51-52", "52-53", "52-53"}},
    {37, 168, {"51-52", "51-52", "53-54", "54-55", "54-55"}},
    {38, 169, {"53-54", "53-54", "55-56", "56-57", "56-57"}},
    {39, 170, {"55-56", "55-56", "57-58", "58-59", "58-59"}},
    {40, 171, {"64", "64", "66", "67", "67"}},
    {49, 132, {"1", "1", "1", "1", "1"}},
    {50, 187, {"97", "97", "99", "100", "100"}},
    {51, 188, {"98", "98", "100", "101", "101"}},
    {52, 172, {"99", "99", "101", "102", "102"}},
    {53, 173, {"d", "100", "102", "103", "103"}},
    {54, 174, {"d", "d", "d", "d", "104"}},
    {55, 176, {"d", "d", "104u", "105u", "105u"}},
    {56, 175, {"d", "d", "d", "106u", "106u"}},
    {57, 177, {"d", "d", "105-106", "107-108", "107-108"}},
    {58, 178, {"d", "d", "107-108", "109-110", "109-110"}},
    {59, 179, {"d", "d", "109-110", "111-112", "111-112"}},
    {60, 180, {"d", "d", "111-112", "113-114", "113-114"}},
    {61, 181, {"d", "d", "113-114", "115-116", "115-116"}},
    {62, 182, {"d", "d", "115-116", "117-118", "117-118"}},
    {63, 183, {"d", "d", "117-118", "119-120", "119-120"}},
    {64, 184, {"d", "d", "119-120", "121-122", "121-122"}},
    {65, 185, {"-", "-", "-", "-", "123"}},
    {66, 186, {"-", "-", "-", "-", "-"}},
};
// One offset per version, not per column. The text's 32 bytes end where field 50 begins: 65 + 32 =
// 97 in versions 0 to 2, 67 + 32 = 99 in version 3, 68 + 32 = 100 after that.
constexpr size_t kTextAt[] = {65, 65, 65, 67, 68, 68};

// Versions 1 and 2 share a column, so later versions sit one lower: 3 gives 2 and 5 gives 4. A
// version above 5 would index past the five places.
size_t column(uint32_t version)
{
    return version == 0 ? 0 : version <= 2 ? 1 : version - 1;
}

// A value each place can hold and the limits leave alone: bytes negative
// where signed, words beyond a byte.
int sample(const Field& f, bool word, bool isUnsigned)
{
    // Has to lie within 3600..36000, or the reader would limit it and the comparison would fail.
    if (f.field == 2)
        return 20000;
    if (f.field == 3)
        return 1;
    // The reader limits this field to -1..512. 300 fits no single byte, so it shows that both
    // bytes of the word are read, while 100 fits the signed byte of the older layouts.
    if (f.field == 4)
        return word ? 300 : 100;
    // Differs for each field, so two swapped offsets can't cancel out: field 24 gives -2888 and
    // field 64 gives -4368.
    if (word)
        return -2000 - 37 * f.field;
    // The unsigned sample sets the top bit. Field 55 stores 183, which a signed read would return
    // as -73.
    return isUnsigned ? 0x80 + f.field : -(f.field + 1);
}

SettingsValues read(const UnitRecord& record)
{
    // The conversion works on host order, so the swap must come first; false selects the direction
    // from unit to host. A record that isn't valid fails the expectation, but the values are still
    // returned and the caller's checks go on.
    const auto unit = containerOf<Settings_storage_container>(record.bytes());
    Settings_storage_container host;
    Solvenar::byteSwapSettingsRecord(unit, host, false);
    SettingsValues values{};
    EXPECT_EQ(Solvenar::convertSettingsLayout(values, host), kRecordValid);
    return values;
}

TEST(SolvenarFxSettingsLayouts, EveryLayoutKeepsEveryFieldInItsPlace)
{
    for (uint32_t version = 0; version <= 5; ++version)
    {
        SCOPED_TRACE(version);
        // A version's size follows its last field: 116 bytes for offset 99, 117 for 100, 137 for
        // 120, 140 for 123. A new field at the end of a layout therefore needs its size changed
        // too.
        UnitRecord record("RTKS", version, kSizes[version]);
        std::vector<int> expected(67, 0);
        for (const auto& f : kFields)
        {
            const std::string place = f.places[column(version)];
            const int defaultValue = Solvenar::getParameter(f.entry).getRange().defaultValue;
            if (place == "d")
                expected[static_cast<size_t>(f.field)] = defaultValue;
            // Must come before the search for a dash below: a lone "-" would pass for a word, and
            // std::stoi would throw on it.
            if (place == "d" || place == "-")
                continue;
            const bool word = place.find('-') != std::string::npos;
            const bool isUnsigned = place.back() == 'u';
            const int value = sample(f, word, isUnsigned);
            // std::stoi stops at the first character that is no digit, so "21-22" gives 21, the
            // word's first byte, and "104u" gives 104.
            const auto offset = static_cast<size_t>(std::stoi(place));
            if (word)
                record.word(offset, value);
            else
                record.byte(offset, value);
            expected[static_cast<size_t>(f.field)] = value;
        }
        record.text(kTextAt[version], "THE UNIT'S OWN TEXT OF 32 BYTES!");
        const SettingsValues values = read(record);
        for (const auto& f : kFields)
            EXPECT_EQ(values.fields[f.field], expected[static_cast<size_t>(f.field)]) << "field " << f.field;
        // The text fills all 32 bytes and leaves no room for a closing zero, so the length is
        // passed instead of relying on a terminator.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&values.fields[41]), 32),
                  "THE UNIT'S OWN TEXT OF 32 BYTES!");
    }
}

TEST(SolvenarFxSettingsLayouts, TempoSlotAndGlobalTempoAreLimited)
{
    struct Case
    {
        uint32_t version;
        int field;
        size_t offset;
        bool word;
        int stored;
        int read;
    };
    // Limits as the rows show them: field 2 to 3600..36000, field 4 to -1..512, field 3 to 0..1.
    // The stored 33000 must be taken as unsigned, since as a signed word it would be negative and
    // come out as 3600.
    const Case cases[] = {
        {5, 2, 4, true, 1000, 3600},   {0, 2, 3, true, 3599, 3600},     {5, 2, 4, true, 36000, 36000},
        {0, 2, 3, true, 33000, 33000}, // a tempo beyond a signed word
        {5, 4, 2, true, -5, -1},       {5, 4, 2, true, 600, 512},     {3, 4, 2, true, 513, 512},
        {0, 4, 2, false, -100, -1},    {2, 4, 2, false, 127, 127},    {4, 3, 6, false, 5, 1},
        {3, 3, 6, false, -3, 0},
    };
    for (const auto& c : cases)
    {
        UnitRecord record("RTKS", c.version, kSizes[c.version]);
        if (c.word)
            record.word(c.offset, c.stored);
        else
            record.byte(c.offset, c.stored);
        EXPECT_EQ(read(record).fields[c.field], c.read) << c.version << " field " << c.field << " " << c.stored;
    }
}

TEST(SolvenarFxSettingsLayouts, TheTextStopsAtItsFirstZero)
{
    // The explicit length 5 keeps the characters behind the embedded zero in the record. They must
    // read back as zeros, so leftovers after the end of a name never reach the values.
    const auto values = read(UnitRecord("RTKS", 4, 139).text(68, std::string("AB\0CD", 5)));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&values.fields[41]), 5), std::string("AB\0\0\0", 5));
}
TEST(SolvenarFxSettingsLayouts, TheWriterPutsEveryFieldInItsCurrentPlace)
{
    // The values each place holds, written into a version-5 image byte by
    // byte; the writer must give that image, checksum included.
    UnitRecord record("RTKS", 5, kSizes[5]);
    // Zeroed at the start because the whole struct is compared at the end, including any field the
    // table doesn't list.
    SettingsValues values{};
    for (const auto& f : kFields)
    {
        const std::string place = f.places[column(5)];
        if (place == "-")
            continue;
        const bool word = place.find('-') != std::string::npos;
        const int value = sample(f, word, place.back() == 'u');
        const auto offset = static_cast<size_t>(std::stoi(place));
        if (word)
            record.word(offset, value);
        else
            record.byte(offset, value);
        values.fields[f.field] = value;
    }
    // Field 66 has no place: whatever it holds is not written.
    values.fields[66] = 77;
    const std::string text = "THE UNIT'S OWN TEXT OF 32 BYTES!";
    record.text(kTextAt[5], text);
    std::memcpy(&values.fields[41], text.data(), text.size());

    const Settings_storage_container written = Solvenar::writeSettingsRecord(values);
    const std::vector<uint8_t> expected = record.bytes();
    // Stops the test on a size mismatch, since the memcmp below would otherwise read past the
    // shorter of the two.
    ASSERT_EQ(expected.size(), sizeof written);
    EXPECT_EQ(std::memcmp(expected.data(), &written, sizeof written), 0);
    // And the reader takes each value back.
    values.fields[66] = 0;
    // Reads the hand-built image, not the writer's output, so the reader is checked on its own.
    // Field 66 was set back to zero first, because a layout without it reads as zero.
    const SettingsValues back = read(record);
    EXPECT_EQ(std::memcmp(&back, &values, sizeof values), 0);
}

} // namespace
} // namespace linqora::solvenarfx
