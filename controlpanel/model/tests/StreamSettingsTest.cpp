/*
 * Checks the rules that decide whether a pair of channel maps fits the stream, and the conversions
 * that build and print such maps. A mask becomes a list of codes in bit order, padded to an even
 * length; validation then counts the codes in use and weighs them by bytes per sample. The order
 * of the rules matters, because only the first one broken is reported.
 */
#include "controlpanel/model/StreamSettings.h"

#include <gtest/gtest.h>

namespace linqora::controlpanel_model::testing
{
namespace
{
// Validation goes by the number of codes, so repeating one ordinary code is enough.
std::vector<uint8_t> channels(int count)
{
    return std::vector<uint8_t>(static_cast<size_t>(count), 0x80);
}

struct Case
{
    int inCount;
    int inBits;
    int outCount;
    int outBits;
    std::string error; // empty: valid
};
} // namespace

// A limit per direction comes first, output before input, then the combined count, then the
// combined bytes. Six and six at 24 bits would also be too many bytes (36), yet the count is what
// gets reported. For bytes alone, 4 x 3 + 4 x 3 = 24 is refused while 4 x 2 + 4 x 3 = 20 passes.
TEST(StreamSettings, ValidationRulesInOrder)
{
    const Case cases[] = {
        {0, 24, 7, 24, "Too many output channels"},
        {0, 16, 7, 16, ""},
        {0, 16, 8, 16, ""},
        {0, 16, 9, 16, "Too many output channels"},
        {7, 24, 0, 16, "Too many input channels"},
        {9, 16, 9, 24, "Too many output channels"}, // the output rule comes first
        {6, 24, 6, 24, "The combined number of input and output channels is too high"},
        {4, 24, 4, 24, "The combined bandwidth of input and output channels is too large"},
        {4, 16, 4, 24, ""},
        {0, 16, 9, 8, ""}, // no per-direction limit at other depths
        {5, 32, 1, 32, "The combined bandwidth of input and output channels is too large"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.inCount << "@" << c.inBits << " " << c.outCount << "@" << c.outBits);
        const StreamSettings settings{channels(c.inCount), channels(c.outCount), c.inBits, c.outBits};
        std::string error;
        EXPECT_EQ(validateStreamSettings(settings, error), c.error.empty());
        // A valid configuration must leave the text empty, so the same comparison serves both
        // outcomes.
        EXPECT_EQ(error, c.error);
    }
}

TEST(StreamSettings, EmptyPlacesDoNotCountAndPaddingDoes)
{
    // 3 x 2 + 4 x 3 = 18 bytes; counting the empty places would make it 25.
    StreamSettings settings{{0x80, 0x81, 0x82, 0xFF, 0xFF}, {0x20, 0x21, 0x00, 0x01, 0xFF}, 16, 24};
    std::string error;
    EXPECT_TRUE(validateStreamSettings(settings, error)) << error;

    // Three channels each way are four with their padding: 12 + 12 bytes.
    settings.inputBitDepth = 24;
    settings.fromDevice = inputConfigToChannelMap(0b111, 8);
    settings.toDevice = outputConfigToChannelMap(0b111, 8);
    EXPECT_EQ(settings.fromDevice, (std::vector<uint8_t>{0xA0, 0xA1, 0x80, kPaddingCode}));
    EXPECT_FALSE(validateStreamSettings(settings, error));
    EXPECT_EQ(error, "The combined bandwidth of input and output channels is too large");
}

// Codes follow the bits from low to high, whatever their values. An odd number of channels gets
// one padding code at the end, and an empty mask gives an empty map with no padding.
TEST(StreamSettings, MasksBecomeMapsInBitOrder)
{
    // Torvasse: bits 1, 3 and 9 from the unit, bit 10 beyond its list gives code 0.
    EXPECT_EQ(inputConfigToChannelMap((1 << 1) | (1 << 3) | (1 << 9) | (1 << 10), 8),
              (std::vector<uint8_t>{0xA1, 0x81, 0x87, 0x00}));
    EXPECT_EQ(outputConfigToChannelMap((1 << 2) | (1 << 3), 8), (std::vector<uint8_t>{0x46, 0x47}));
    // A bit beyond the list still takes a place as code 0, and that single code is then padded to
    // two.
    EXPECT_EQ(outputConfigToChannelMap(1 << 31, 8), (std::vector<uint8_t>{0x00, kPaddingCode}));
    EXPECT_TRUE(inputConfigToChannelMap(0, 8).empty());
    // Torvasse Varn: bit 10 is "Input L".
    EXPECT_EQ(inputConfigToChannelMap(1 << 10, 20), (std::vector<uint8_t>{0xC0, kPaddingCode}));
}

TEST(StreamSettings, Descriptions)
{
    EXPECT_EQ(channelMapToString({}), "");
    // Codes are printed without leading zeros, so 1 appears as 0x1. Log texts elsewhere in the
    // tests rely on this form.
    EXPECT_EQ(channelMapToString({0xA0, 0x01, 0x00, 0xFE}), "0xa0, 0x1, 0x0, 0xfe");
    EXPECT_EQ(describeStreamSettings({{0xA0, 0xA1}, {0x20}, 24, 16}),
              "from device: 0xa0, 0xa1, bit depth: 24, to device: 0x20, bit depth: 16");
}
} // namespace linqora::controlpanel_model::testing
