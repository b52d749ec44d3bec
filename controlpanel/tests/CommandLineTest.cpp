/*
 * Pins down two readings of the command line: the hex uid that follows the first "/i", and the
 * elevated-mode argument, which formatElevatedArguments writes and parseElevatedArguments reads
 * back. Missing or unreadable numbers come out as zero.
 */
#include "controlpanel/CommandLine.h"

#include <gtest/gtest.h>

namespace linqora::controlpanel
{
namespace
{
TEST(CommandLineTest, SelectUidIsTheHexTextAfterTheFirstOption)
{
    struct Case
    {
        const char* commandLine;
        uint64_t uid;
    };
    // A space ends the number, but another non-hex character inside it is skipped: "/i12g4" gives
    // 0x124, while the "e" of "/i1A2B more" is not taken in. "/i 1A2B" therefore has no digits and
    // gives 0.
    for (const Case& c : {Case{"", 0}, Case{"/i1A2B", 0x1A2B}, Case{"/i0x1A2B", 0x1A2B},
                          Case{"/iABCDEF0123456789 /i5", 0xABCDEF0123456789}, Case{"/i1A2B more", 0x1A2B},
                          Case{"/i 1A2B", 0}, Case{"-x /i12g4", 0x124}, Case{"no option 1A2B", 0}})
    {
        SCOPED_TRACE(c.commandLine);
        EXPECT_EQ(parseSelectUid(c.commandLine), c.uid);
    }
    EXPECT_EQ(selectUidText("/i0x1A2B rest"), "0x1A2B");
}

TEST(CommandLineTest, ElevatedArgumentsRoundTripWithPaddedUid)
{
    const juce::String text = formatElevatedArguments(0x21, 0x1E0001);
    // The uid is padded with spaces to 16 characters, the width of a full 64-bit value.
    EXPECT_EQ(text, "/systemAudioDevice:21:          1E0001:");
    EXPECT_TRUE(isElevatedMode(text));
    EXPECT_FALSE(isElevatedMode("/i1234"));
    const auto parsed = parseElevatedArguments("\"/path\" " + text);
    EXPECT_EQ(parsed.productType, 0x21);
    EXPECT_EQ(parsed.uid, 0x1E0001u);
    EXPECT_EQ(parsed.productTypeText, "21");
    EXPECT_EQ(parsed.uidText, "          1E0001");

    const auto full = parseElevatedArguments(formatElevatedArguments(5, 0xFEDCBA9876543210));
    EXPECT_EQ(full.uid, 0xFEDCBA9876543210u);
}

TEST(CommandLineTest, MalformedElevatedArgumentsReadAsZero)
{
    for (const char* text : {"/systemAudioDevice", "/systemAudioDevice:", "/systemAudioDevice:zz", "/systemAudioDevice:21"})
    {
        SCOPED_TRACE(text);
        const auto parsed = parseElevatedArguments(text);
        EXPECT_EQ(parsed.uid, 0u);
    }
    EXPECT_EQ(parseElevatedArguments("/systemAudioDevice:21").productType, 0x21);
    // Neither the padding nor the closing colon is needed for reading.
    EXPECT_EQ(parseElevatedArguments("/systemAudioDevice:21:ab").uid, 0xABu);
}
} // namespace
} // namespace linqora::controlpanel
