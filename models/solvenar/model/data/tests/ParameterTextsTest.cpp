#include "models/solvenar/model/data/ParameterTexts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace linqora::solvenar::Solvenar
{
namespace
{
// Rows named in the cases.
constexpr int kDrive = 13;
constexpr int kDryWetMix = 15;
constexpr int kFilterType = 19;
constexpr int kEnvDest1 = 31;
constexpr int kEnvDepth1 = 32;
constexpr int kEnvDest2 = 33;
constexpr int kEnvDepth2 = 34;
constexpr int kLfoSpeed = 36;
constexpr int kLfoMult = 37;
constexpr int kLfoDest1 = 41;
constexpr int kCvADest = 46;
constexpr int kActive = 58;
constexpr int kTempo = 61;
constexpr int kPresetSlot = 62;
constexpr int kMidiChannel = 68;
constexpr int kUsbMode = 97;

TEST(SolvenarParameterTexts, CoarseAndPreciseTexts)
{
    struct Case
    {
        int row;
        int value;
        uint64_t length;
        const char* coarse;
        const char* precise;
    };
    const Case cases[] = {
        {kDrive, 0x4000, 20, "64", "64.00"},
        {kDrive, 0x4080, 20, "64", "64.50"},
        {kDrive, 0x0001, 20, "0", "0.01"},
        {kDrive, 0x0003, 20, "0", "0.01"},
        {kDrive, 0x0005, 20, "0", "0.01"},
        {kDrive, 0x0008, 20, "0", "0.03"},
        {kDrive, 0x7F01, 20, "ERR", "ERR"},
        {kDrive, -1, 20, "ERR", "ERR"},
        {kDryWetMix, 0, 20, "-64", "-64.00"},
        {kDryWetMix, 0x4000, 20, "0", "0.00"},
        {kDryWetMix, 0x3FFF, 20, "0", "-0.01"},
        {kEnvDepth1, 0, 20, "-128", "-128.00"},
        {kEnvDepth1, 0x7F80, 20, "127", "127.00"},
        {kEnvDepth1, 0x4001, 20, "0", "0.01"},
        {kEnvDepth2, 0x7F80, 20, "127", "127"}, // not high resolution: no decimals
        {kLfoSpeed, 0x6000, 20, "32", "32"},
        {kLfoMult, 0x300, 20, "\xD7" "8", "\xD7" "8"},
        {kLfoMult, 0x1700, 20, "2k", "2k"},
        {kFilterType, 0x100, 20, "LP2", "LP2"},
        {kFilterType, 0x200, 20, "OFF", "OFF"},
        {kTempo, 14400, 20, "120", "120"},
        {kTempo, 3600, 20, "30", "30"},
        {kTempo, 3599, 20, "ERR", "ERR"},
        {kPresetSlot, -1, 20, "-1", "-1"},
        {kMidiChannel, -1, 20, "OFF", "OFF"},
        {kMidiChannel, 15, 20, "CH16", "CH16"},
        {kActive, 0, 20, "F", "F"},
        {kActive, 1, 20, "T", "T"},
        {kActive, 7, 20, "T", "T"}, // every value is legal
        {kEnvDest1, 0x200, 20, "Drive", "Drive"},
        {kEnvDest2, 0xF00, 20, "Filter Reso", "Filter Reso"},
        {kEnvDest2, 0xF00, 8, "Reso", "Reso"},
        {kEnvDest1, 0, 20, "None", "None"},
        {kEnvDest1, -255, 20, "None", "None"}, // -255..-1 count as device number 0
        {kLfoDest1, 0x1700, 20, "ERR", "ERR"},  // 23 is no LFO destination
        {kCvADest, 0x1900, 20, "ERR", "ERR"},   // "Env Mode" is in no list
        {kCvADest, 0x1700, 20, "Env Dest1", "Env Dest1"},
        {kCvADest, 0x1700, 9, "Env Dest", "Env Dest"}, // long name, cut to length - 1
        {kCvADest, 0x1700, 8, "Dest1", "Dest1"},
        // Cut to the buffer: a list text may fill it, a number keeps its terminator.
        {kUsbMode, 2, 8, "USB AUDI", "USB AUDI"},
        {kDrive, 0x7F00, 5, "127", "127."},
        {kDrive, 0x7F00, 0, "", ""},
    };
    for (const auto& c : cases)
    {
        const Parameter& p = getParameter(c.row);
        EXPECT_EQ(p.getText(c.value, c.length), c.coarse) << p.getName() << " " << c.value << " " << c.length;
        EXPECT_EQ(p.getPreciseText(c.value, c.length), c.precise) << p.getName() << " " << c.value;
    }
}

TEST(SolvenarParameterTexts, DestinationNamesFillTheirBufferWithNulsAndEndInOne)
{
    std::string buffer(20, 'x');
    getDestinationName(buffer.data(), buffer.size(), 0xF00);
    EXPECT_EQ(buffer, std::string("Filter Reso") + std::string(9, '\0'));
    std::string shortBuffer(8, 'x');
    getDestinationName(shortBuffer.data(), shortBuffer.size(), 0x2E00); // "Expr B Amt", short
    EXPECT_EQ(shortBuffer, std::string("Expr B ") + '\0');
    EXPECT_THROW(getDestinationName(buffer.data(), buffer.size(), 0x2F00), std::out_of_range);
}

TEST(SolvenarParameterTexts, NextValue)
{
    struct Case
    {
        int row;
        int value;
        int delta;
        bool wrap;
        int expected;
    };
    const Case cases[] = {
        {kDrive, 0x7F00, 0x100, false, 0x7F00},
        {kDrive, 0, -0x100, false, 0},
        {kDrive, 0x7F00, 0x100, true, 0xFF},       // round n = 0x7F01 raw units
        {kDrive, 0, -0x100, true, 0x7E01},
        {kDrive, 0x4000, 0x80, false, 0x4080},
        {kDrive, 0x7F01, 0x100, false, 0x4000},    // not legal: the default
        {kMidiChannel, 15, 1, true, -1},
        {kMidiChannel, -1, -1, true, 15},
        {kMidiChannel, 15, 1, false, 15},
        {kActive, 7, 1, false, 1},
        {kLfoDest1, 0, 0x100, false, 0x200},      // 1 is no LFO destination, 2 is
        {kLfoDest1, 0x200, -0x100, false, 0},
        {kLfoDest1, 0xE00, 0x100, true, 0xF00},
        {kLfoDest1, 0x1D00, 0x100, true, 0xFF},   // past the last one, round to "None"
        {kLfoDest1, 0x1D00, 0x100, false, 0x1D00}, // bounces back from the top to itself
        {kLfoDest1, 0, -0x100, false, 0},         // -0x100 is device number -1: bounce
        {kEnvDest1, 0x7F00, 0x100, false, 0x200},  // not legal: the default
        {kEnvDest1, 0x2600, 0x100, true, 0xFF},
        {kEnvDest1, 0, -0x100, true, 0x2601},      // wraps to the top, then down to 38
        {kCvADest, 0x1700, 0x100, false, 0x1800},
        {kCvADest, 0x1800, 0x100, false, 0x1A00},  // skips "Env Mode"
    };
    for (const auto& c : cases)
    {
        const Parameter& p = getParameter(c.row);
        EXPECT_EQ(p.nextValue(c.value, c.delta, c.wrap), c.expected)
            << p.getName() << " " << c.value << " " << c.delta << (c.wrap ? " wrap" : "");
    }
}
} // namespace
} // namespace linqora::solvenar::Solvenar
