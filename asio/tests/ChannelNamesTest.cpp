/*
 * Checks the name lists makeChannelNames builds for a product type. The first test holds both
 * lists to the sizes channelCountsOf gives and bounds each name's length, the second looks up
 * single channels through channelNameOf, also with indices outside a list, and the third expects
 * empty lists and one logged assertion for types without names.
 */
#include "asio/ChannelNames.h"

#include "foundation/ProductTypes.h"
#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

namespace linqora::asio::testing
{
TEST(ChannelNames, EveryListedModelNamesAsManyChannelsAsItHas)
{
    for (const int productType : {2, 5, 8, 11, 14, 17, 20, 24, 27, 30, 33, 36, 39, 42, 44})
    {
        SCOPED_TRACE(productType);
        const ChannelNames names = makeChannelNames(productType);
        const auto counts = foundation::channelCountsOf(productType);
        EXPECT_EQ(names.inputs.size(), counts.inputs);
        EXPECT_EQ(names.outputs.size(), counts.outputs);
        for (const auto* list : {&names.inputs, &names.outputs})
            for (const std::string& name : *list)
            {
                EXPECT_FALSE(name.empty());
                // With its terminating null, a name of 31 characters fills 32 bytes.
                EXPECT_LE(name.size(), 31u);
            }
    }
}

TEST(ChannelNames, NamesOfSingleChannels)
{
    // Channels count from zero within their direction: for type 33, input 2 is Track 1, so Track
    // 12 is input 2 + 11 = 13. Input 19 still has a name and 20 has none.
    const struct
    {
        int productType;
        bool isInput;
        int channel;
        const char* name;
    } cases[] = {
        {33, true, 14, "FX track L"},
        {33, true, 2, "Track 1"},
        {33, true, 13, "Track 12"},
        {33, true, 19, "External In R"},
        {33, false, 7, "Analog 4"},
        {14, false, 1, "Main R"},
        {14, true, 7, "Cl. Hat 6"},
        {36, true, 0, "Input L"},
        {36, false, 3, "FX Send R"},
        {20, true, 11, "Input R"},
        {20, false, 3, "Main FX R"},
        {8, true, 9, "CY/CB 11/12"},
        {39, true, 33, "Track 16 R"},
        {42, false, 5, "Reverb R"},
        {44, true, 20, "Bus 1 L"},
        {44, true, 31, "Send FX 2 R"},
        {24, true, 9, "Track 4 R"},
        {2, true, 5, "Synth Trk 4"},
        {33, true, 20, ""}, // beyond the list
        {33, false, -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(channelNameOf(makeChannelNames(c.productType), c.isInput, c.channel), c.name)
            << c.productType << (c.isInput ? " input " : " output ") << c.channel;
}

TEST(ChannelNames, OtherTypesHaveNoneAndSaySo)
{
    for (const int productType : {0, 1, 22, 33 + 1, 45, 46, 47})
    {
        // A fresh capture for each type, in place before the call, keeps the expected count of one
        // to that type alone.
        foundation::testing::LogCapture log;
        const ChannelNames names = makeChannelNames(productType);
        EXPECT_TRUE(names.inputs.empty()) << productType;
        EXPECT_TRUE(names.outputs.empty()) << productType;
        EXPECT_EQ(log.count("error assert failed: false"), 1) << productType;
    }
}
} // namespace linqora::asio::testing
