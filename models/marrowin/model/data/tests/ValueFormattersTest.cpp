/*
 * Runs the Marrowin value formatters over a table of raw values and compares the text each one
 * writes. A row passes through the parameterised test into a helper that lends the formatter a
 * pre-filled buffer and returns the result as a string. The rows sit at defaults, range ends and
 * just past them, where some formatters clamp and others write ERR.
 */
#include "models/marrowin/model/data/ValueFormatters.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ostream>
#include <string>

namespace linqora::marrowin
{
namespace
{
std::string formatted(ValueFormatter formatter, int value)
{
    std::array<char, quillon2::kValueTextCapacity> text{};
    // The filler makes a formatter that writes nothing fail visibly, and one that forgets its
    // terminator leaves a tail such as "OFFouched". Copying at most size - 1 characters keeps the
    // last zero of the array.
    std::strncpy(text.data(), "untouched", text.size() - 1);
    formatter(value, text.data());
    return text.data();
}

struct FormatterCase
{
    const char* name;
    ValueFormatter formatter;
    int value;
    const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages instead of its raw bytes.
void PrintTo(const FormatterCase& formatterCase, std::ostream* out)
{
    *out << formatterCase.name;
}

// Stepped values carry their index in the high byte, so 0x300 is entry 3. Harmonics count from 63:
// 0x2500 is 37, giving -26.00. The offset is (value - 0x4000) / 0x4000 cut to three decimals:
// 0x7FFE gives 0.99988, expected as +0.999 and not rounded up to 1.000.
const FormatterCase kCases[] = {
    // B1 is the remainder, B2 the quotient of (value >> 1) by 19.
    {"RatioBDefault", formatRatioB, 0x78, "1.00/1.00"},
    {"RatioBFirstPair", formatRatioB, 0, "0.25/0.25"},
    {"RatioBB1Moves", formatRatioB, 2, "0.50/0.25"},
    {"RatioBB2Moves", formatRatioB, 38, "0.25/0.50"},
    {"RatioBTop", formatRatioB, 0x2D0, "16.0/16.0"},
    {"RatioBPastTop", formatRatioB, 0x2D2, "ERR/ERR"},
    {"RatioBNegative", formatRatioB, -2, "ERR/ERR"},
    {"RatioCDefault", formatRatioC, 0x300, "1.00"},
    {"RatioCTop", formatRatioC, 0x1200, "16.0"},
    {"RatioCAboveClamps", formatRatioC, 0x7F00, "16.0"},
    {"RatioCBelowClamps", formatRatioC, -0x100, "0.25"},
    {"RatioAQuarterSteps", formatRatioA, 0x400, "1.25"},
    {"RatioATop", formatRatioA, 0x2300, "16.0"},
    {"RatioAAboveClamps", formatRatioA, 0x2400, "16.0"},
    {"RatioOffsetBottom", formatRatioOffset, 0, "-1.000"},
    {"RatioOffsetHalfDown", formatRatioOffset, 0x2000, "-0.500"},
    {"RatioOffsetCentre", formatRatioOffset, 0x4000, "0.000"},
    {"RatioOffsetSmallUp", formatRatioOffset, 0x4011, "+0.001"},
    {"RatioOffsetTop", formatRatioOffset, 0x7FFE, "+0.999"},
    {"PhaseResetOff", formatPhaseReset, 0, "OFF"},
    {"PhaseResetAll", formatPhaseReset, 0x100, "ALL"},
    {"PhaseResetLast", formatPhaseReset, 0x400, "A+B2"},
    {"PhaseResetPastEnd", formatPhaseReset, 0x500, "ERR"},
    {"FilterTypeOff", formatFilterType, 0, "OFF"},
    {"FilterTypeHp", formatFilterType, 0x200, "HP"},
    {"FilterTypeAboveClamps", formatFilterType, 0x7F00, "LP4"},
    {"FilterTypeBelowClamps", formatFilterType, -0x100, "OFF"},
    {"HarmonicsCentre", formatHarmonics, 0x3F00, "0.00"},
    {"HarmonicsBottom", formatHarmonics, 0x2500, "-26.00"},
    {"HarmonicsTop", formatHarmonics, 0x5900, "26.00"},
    {"DriveOff", formatDrive, 0, "OFF"},
    {"DriveFineValue", formatDrive, 0x180, "1.50"},
    {"LfoWaveformFirst", formatLfoWaveform, 0, "TRI"},
    {"LfoWaveformLast", formatLfoWaveform, 0x600, "RND"},
    {"LfoWaveformPastEnd", formatLfoWaveform, 0x700, "ERR"},
    {"LfoWaveformNegative", formatLfoWaveform, -1, "ERR"},
    {"LfoTrigModeHold", formatLfoTrigMode, 0x200, "HLD"},
    {"LfoTrigModePastEnd", formatLfoTrigMode, 0x500, "ERR"},
};

class MarrowinFormatters : public testing::TestWithParam<FormatterCase>
{
};

TEST_P(MarrowinFormatters, WriteTheUnitsText)
{
    const auto& formatterCase = GetParam();
    EXPECT_EQ(formatted(formatterCase.formatter, formatterCase.value), formatterCase.expected);
}

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MarrowinFormatters, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MarrowinFormatters, EveryValueOfTheRatioBRangeNamesAPair)
{
    // Bit 0 is dropped by the shift, so steps of 2 visit the 19 x 19 = 361 pairs. A pair such as
    // "16.0/16.0" has 9 characters while "ERR/ERR" has 7, so the length alone tells them apart.
    for (int value = 0; value <= 0x2D0; value += 2)
        EXPECT_EQ(formatted(formatRatioB, value).size(), 9U) << value;
}
} // namespace
} // namespace linqora::marrowin
