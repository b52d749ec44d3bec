/*
 * Runs the text writers on small buffers and compares what a reader would see up to the first NUL
 * or the end. One table covers the number formats in a roomy buffer; further tests cover cutting,
 * where numeric texts give up a character for the terminator and list texts do not, and the
 * single-byte multiplication sign.
 */
#include "models/solvenar/model/shared/ValueTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace linqora::solvenar
{
namespace
{
using Writer = void (*)(char*, uint64_t, int);

// The text a writer leaves in a buffer of `length` characters that starts
// filled with 'x', so a missing terminator shows.
std::string written(Writer writer, uint64_t length, int value)
{
    std::string buffer(length, 'x');
    writer(buffer.data(), length, value);
    // Without a NUL, find returns npos and substr keeps the whole buffer, so leftover 'x'
    // characters make the comparison fail.
    return buffer.substr(0, buffer.find('\0'));
}

TEST(ValueTexts, NumericFormats)
{
    struct Case
    {
        Writer writer;
        int value;
        const char* expected;
    };
    // The precise texts cut extra decimals, 5 / 256 = 0.0195 reading "0.01" and 8 / 128 = 0.0625
    // reading "0.06". The smallest offsets are the exception: 1 / 256 = 0.0039 still reads "0.01",
    // and -1 / 256 reads "-0.01" rather than zero.
    const Case cases[] = {
        {writeCoarseText, 0x4000, "64"},
        {writeCoarseText, 0x7F00, "127"},
        {writeCoarseText, 0x00FF, "0"},
        {writeCentredCoarseText, 0, "-64"},
        {writeCentredCoarseText, 0x3FFF, "0"}, // toward zero, not down
        {writeCentredCoarseText, 0x6000, "32"},
        {writeCentredHalfStepCoarseText, 0, "-128"},
        {writeCentredHalfStepCoarseText, 0x7F80, "127"},
        {writePreciseText, 0x4080, "64.50"},
        {writePreciseText, 0x0001, "0.01"},
        {writePreciseText, 0x0005, "0.01"},
        {writePreciseText, 0x0008, "0.03"},
        {writeCentredPreciseText, 0x3FFF, "-0.01"},
        {writeCentredPreciseText, 0x4000, "0.00"},
        {writeCentredPreciseText, 0, "-64.00"},
        // Half steps count 128 units a step.
        {writeCentredHalfStepPreciseText, 0, "-128.00"},
        {writeCentredHalfStepPreciseText, 0x7F80, "127.00"},
        {writeCentredHalfStepPreciseText, 0x4040, "0.50"},
        {writeCentredHalfStepPreciseText, 0x4001, "0.01"},
        {writeCentredHalfStepPreciseText, 0x4008, "0.06"},
        {writeTempoText, 14400, "120"},
        {writeTempoText, 3600, "30"},
        {writeIntegerText, -1, "-1"},
        {writeIntegerText, -5500, "-5500"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(c.writer, 20, c.value), c.expected) << c.value;
}

TEST(ValueTexts, ANumericTextIsCutAndTerminatedInsideItsBuffer)
{
    // A buffer of 4 holds three characters and the NUL, so "-5500" becomes "-55"; with 5, "127.00"
    // ends right after its point; with 1, only the NUL fits.
    EXPECT_EQ(written(writeIntegerText, 4, -5500), "-55");
    EXPECT_EQ(written(writePreciseText, 5, 0x7F00), "127.");
    EXPECT_EQ(written(writeIntegerText, 1, 7), "");
    // Nothing at all is written into an empty buffer.
    writeIntegerText(nullptr, 0, 7);
}

TEST(ValueTexts, AListTextMayFillItsWholeBuffer)
{
    struct Case
    {
        uint64_t length;
        int position;
        const char* expected;
    };
    // The list has three texts, so 2 is the last valid position and 3 the first outside it.
    // "LINQORA" in a buffer of 3 fills it completely.
    const Case cases[] = {
        {20, 2, "USB AUDIO/MIDI"},
        {8, 2, "USB AUDI"}, // cut to the buffer, no terminator
        {3, 0, "LIN"},
        {20, 3, ""},        // past the list
        {20, -1, ""},
    };
    for (const auto& c : cases)
    {
        std::string buffer(c.length, 'x');
        writeListText(buffer.data(), c.length, kUsbModeTexts, c.position);
        EXPECT_EQ(buffer.substr(0, buffer.find('\0')), c.expected) << c.length << " " << c.position;
    }
}

TEST(ValueTexts, TheMultiplicationSignIsTheSingleWindows1252Byte)
{
    // The sign and the digit are joined from two strings, since a digit written right after the
    // escape would be read as part of the hex number.
    EXPECT_EQ(std::string(kLfoMultiplierTexts[3]), std::string("\xD7") + "8");
    // Three bytes are the sign, '2' and 'k'; a UTF-8 sign would take two bytes and make it four.
    // Position 12 starts the second half of the list, the same multipliers without the sign.
    EXPECT_EQ(std::string(kLfoMultiplierTexts[11]).size(), 3u);
    EXPECT_STREQ(kLfoMultiplierTexts[12], "1");
    EXPECT_STREQ(kLfoMultiplierTexts[23], "2k");
}
} // namespace
} // namespace linqora::solvenar
