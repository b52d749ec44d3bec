/*
 * Pins the channel lists and flags that getChannelNameTable returns for each product type, and
 * which types isKnownProductType accepts. The first test checks sizes, end entries and flags, the
 * second the types without a table, and the third picks entries inside the lists. Positions matter
 * because LinqoraDevice uses a channel's index as its bit in a mask, so a moved entry would change
 * what a mask means.
 */
#include "controlpanel/model/ChannelNameTable.h"

#include <gtest/gtest.h>

namespace linqora::controlpanel_model::testing
{
namespace
{
struct Row
{
    int productType;
    size_t fromCount;
    size_t toCount;
    bool fixedChannels;
    bool configurable;
    std::string firstFrom; // name = code of the first and last entries
    int firstFromCode;
    std::string lastTo;
    int lastToCode;
};
} // namespace

TEST(ChannelNameTable, EveryModelsListsAndFlags)
{
    // In these rows configurable is the opposite of fixedChannels, but a type without a table has
    // both false, so neither flag can be derived from the other. The rows whose end codes are 0x00
    // are checked by name and size more than by code.
    const Row rows[] = {
        {2, 8, 6, false, true, "Main L", 0xA0, "Synth Track 4", 0x03},
        {5, 8, 6, false, true, "Main L", 0xA0, "Synth Track 4", 0x03},
        {8, 10, 12, false, true, "Main L", 0xA0, "CY/CB 11/12", 0x07},
        {11, 4, 4, true, false, "Input L", 0xA0, "FX Send R", 0x01},
        {27, 4, 4, true, false, "Input L", 0xA0, "FX Send R", 0x01},
        {36, 4, 4, true, false, "Input L", 0xA0, "FX Send R", 0x01},
        {14, 12, 2, true, false, "Main L", 0xA0, "Main R", 0x21},
        {17, 8, 6, true, false, "Main L", 0xA0, "Synth Track 4", 0x03},
        {20, 12, 12, true, false, "Main L", 0xA0, "CY/CB 11/12", 0x07},
        {24, 12, 2, true, false, "Main L", 0xA0, "Main R", 0x21},
        {30, 12, 2, true, false, "Main L", 0xA0, "Main R", 0x21},
        {33, 20, 8, true, false, "Main L", 0xA0, "Analog 4", 0x03},
        {39, 42, 8, true, false, "Main L", 0x00, "Chorus R", 0x00},
        {42, 42, 8, true, false, "Main L", 0x00, "Chorus R", 0x00},
        {44, 36, 2, true, false, "Main A & B L", 0x00, "Main R", 0x00},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.productType);
        const ChannelNameTable table = getChannelNameTable(row.productType);
        // The sizes are asserted, not just expected, because front and back on an empty list are
        // undefined.
        ASSERT_EQ(table.fromDevice.size(), row.fromCount);
        ASSERT_EQ(table.toDevice.size(), row.toCount);
        EXPECT_EQ(table.fixedChannels, row.fixedChannels);
        EXPECT_EQ(table.configurable, row.configurable);
        EXPECT_EQ(table.fromDevice.front().name, row.firstFrom);
        EXPECT_EQ(table.fromDevice.front().code, row.firstFromCode);
        EXPECT_EQ(table.toDevice.back().name, row.lastTo);
        EXPECT_EQ(table.toDevice.back().code, row.lastToCode);
    }
}

TEST(ChannelNameTable, OtherNumbersOfAModelHaveNoTable)
{
    // Types 1 and 45 are here although isKnownProductType accepts them: being known does not imply
    // having a channel table.
    for (const int productType : {-1, 0, 1, 3, 4, 6, 7, 9, 22, 45, 46, 47, 48})
    {
        const ChannelNameTable table = getChannelNameTable(productType);
        EXPECT_TRUE(table.fromDevice.empty()) << productType;
        EXPECT_TRUE(table.toDevice.empty()) << productType;
        EXPECT_FALSE(table.fixedChannels) << productType;
        EXPECT_FALSE(table.configurable) << productType;
    }
}

TEST(ChannelNameTable, GeneratedNamesAndTheInputsOfTheVarn)
{
    const ChannelNameTable torvasseVarn = getChannelNameTable(20);
    EXPECT_EQ(torvasseVarn.fromDevice[10].name, "Input L");
    EXPECT_EQ(torvasseVarn.fromDevice[10].code, 0xC0);
    // Type 20 has entries at 10 and 11 that type 8 lacks, so the same mask bit can name a channel
    // on one model and nothing on the other.
    EXPECT_EQ(getChannelNameTable(8).fromDevice.size(), 10u); // bit 10 has no channel there

    const ChannelNameTable pembrak = getChannelNameTable(33);
    // Mono tracks: track n sits at index n + 1, so track 12 is at 13.
    EXPECT_EQ(pembrak.fromDevice[2].name, "Track 1");
    EXPECT_EQ(pembrak.fromDevice[13].name, "Track 12");
    EXPECT_EQ(pembrak.fromDevice[13].code, 0x8B);
    EXPECT_EQ(pembrak.fromDevice[14].name, "FX Track L");

    const ChannelNameTable marrowin = getChannelNameTable(24);
    EXPECT_EQ(marrowin.fromDevice[9].name, "Track 4 R");
    EXPECT_EQ(marrowin.fromDevice[9].code, 0x87);

    const ChannelNameTable quillonTwo = getChannelNameTable(39);
    // Indexes 33 to 41 lie beyond the 32 bits of a mask; these channels have names but no bit.
    EXPECT_EQ(quillonTwo.fromDevice[33].name, "Track 16 R");
    EXPECT_EQ(quillonTwo.fromDevice[34].name, "Delay L");
    EXPECT_EQ(quillonTwo.fromDevice[41].name, "Input R");
    EXPECT_EQ(quillonTwo.toDevice[2].name, "Delay L");

    const ChannelNameTable kestrune = getChannelNameTable(44);
    // Tracks come in left and right pairs: track 8 R is at 4 + 2 * 7 + 1 = 19, just before the
    // first bus.
    EXPECT_EQ(kestrune.fromDevice[4].name, "Track 1 L");
    EXPECT_EQ(kestrune.fromDevice[19].name, "Track 8 R");
    EXPECT_EQ(kestrune.fromDevice[20].name, "Bus 1 L");
    EXPECT_EQ(kestrune.fromDevice[28].name, "Send FX 1 L");
    EXPECT_EQ(kestrune.fromDevice[33].name, "Send FX 3 R");
    EXPECT_EQ(kestrune.fromDevice[35].name, "In A & B R");
}

TEST(ChannelNameTable, KnownProductTypes)
{
    // 22 is a gap inside the accepted range, with 21 and 23 accepted on either side, so a plain
    // range test would not do.
    for (const int productType : {0, 22, 46, 47, 48, -1})
        EXPECT_FALSE(isKnownProductType(productType)) << productType;
    for (const int productType : {1, 21, 23, 45})
        EXPECT_TRUE(isKnownProductType(productType)) << productType;
}
} // namespace linqora::controlpanel_model::testing
