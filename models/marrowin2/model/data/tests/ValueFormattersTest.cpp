/*
 * Calls each value formatter with a raw parameter value and compares the text it writes into a
 * caller's buffer. A table drives one parameterised test, with rows picked at range ends, at
 * rounding edges and just past the last valid choice. A separate test switches the process's
 * numeric locale to show that the decimal point does not depend on it.
 */
#include "models/marrowin2/model/data/ValueFormatters.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstring>
#include <ostream>
#include <string>

namespace linqora::marrowin2
{
namespace
{
// The buffer starts with a marker text, so a formatter that writes nothing returns "untouched" and
// fails instead of passing as empty. The zeroed last byte keeps the marker terminated.
std::string formatted(ValueFormatter formatter, int value)
{
    std::array<char, quillon2::kValueTextCapacity> text{};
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

// GoogleTest finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const FormatterCase& formatterCase, std::ostream* out)
{
    *out << formatterCase.name;
}

// Scales differ by formatter. A drum ratio counts 1024 as 1, so 0x7F00 is 32512 / 1024 = 31.75.
// One-decimal and decay values count 256 as 1, so 0x180 gives 1.5. Choices go by the high byte, so
// 0x1FF still reads "On". A linear offset is (value - 0x3200) / 1280, so 0x1900 gives -5.00.
const FormatterCase kCases[] = {
    {"DrumRatioZero", formatDrumRatio, 0, "0.001"},
    {"DrumRatioQuarter", formatDrumRatio, 0x100, "0.250"},
    {"DrumRatioHalf", formatDrumRatio, 0x200, "0.500"},
    {"DrumRatioOne", formatDrumRatio, 0x400, "1.0"},
    {"DrumRatioTwo", formatDrumRatio, 0x800, "2.0"},
    {"DrumRatioSixteen", formatDrumRatio, 0x4000, "16.0"},
    // Above 10 two decimals, truncated: 16001 thousandths show "16.00".
    {"DrumRatioTop", formatDrumRatio, 0x7F00, "31.75"},
    {"DrumRatioTruncated", formatDrumRatio, 0x4001, "16.00"},
    {"DrumRatioBelowZero", formatDrumRatio, -0x100, "-0.249"},
    {"OneDecimalZero", formatFixedPointOneDecimal, 0, "0.0"},
    {"OneDecimalTinyShowsATenth", formatFixedPointOneDecimal, 1, "0.1"},
    {"OneDecimalLastTiny", formatFixedPointOneDecimal, 7, "0.1"},
    {"OneDecimalTruncates", formatFixedPointOneDecimal, 8, "0.0"},
    {"OneDecimalFirstTenth", formatFixedPointOneDecimal, 26, "0.1"},
    {"OneDecimalHalf", formatFixedPointOneDecimal, 0x180, "1.5"},
    {"OneDecimalNegative", formatFixedPointOneDecimal, -0x180, "-1.5"},
    {"OneDecimalTop", formatFixedPointOneDecimal, 0x7FFF, "127.9"},
    {"DecayTopWithLowByte", formatDecayFixedPoint, 0x7F80, "INF"},
    {"DecayTop", formatDecayFixedPoint, 0x7F00, "INF"},
    {"DecayBelowTop", formatDecayFixedPoint, 0x7EFF, "126.99"},
    {"DecayMiddle", formatDecayFixedPoint, 0x4000, "64.00"},
    {"MainOctaveTwoDown", formatMainOctave, 0, "-2"},
    {"MainOctaveOneDown", formatMainOctave, 0x100, "-1"},
    {"MainOctaveMain", formatMainOctave, 0x200, "0"},
    {"WaveTablePrimary", formatWaveTable, 0, "Prim."},
    {"WaveTableHarmonic", formatWaveTable, 0x100, "Harm."},
    {"WaveTablePastEnd", formatWaveTable, 0x200, "ERR"},
    {"WaveTableNegative", formatWaveTable, -1, "ERR"},
    {"OscModOff", formatOscMod, 0, "Off"},
    {"OscModRing", formatOscMod, 0x100, "Ring Mod"},
    {"OscModRingFixed", formatOscMod, 0x200, "Ring Mod Fixed"},
    {"OscModHardSync", formatOscMod, 0x300, "Hard Sync"},
    {"OscModPastEnd", formatOscMod, 0x400, "ERR"},
    {"OscPhaseResetOff", formatOscPhaseReset, 0, "Off"},
    {"OscPhaseResetOn", formatOscPhaseReset, 0x1FF, "On"},
    {"OscPhaseResetRandom", formatOscPhaseReset, 0x200, "Random"},
    {"OscPhaseResetPastEnd", formatOscPhaseReset, 0x300, "ERR"},
    {"LinearOffsetBottom", formatLinearOffset, 0, "-10.00"},
    {"LinearOffsetHalfDown", formatLinearOffset, 0x1900, "-5.00"},
    {"LinearOffsetCentre", formatLinearOffset, 0x3200, "0.00"},
    {"LinearOffsetTop", formatLinearOffset, 0x6400, "10.00"},
};

class Marrowin2Formatters : public testing::TestWithParam<FormatterCase>
{
};

TEST_P(Marrowin2Formatters, WriteTheUnitsText)
{
    const auto& formatterCase = GetParam();
    EXPECT_EQ(formatted(formatterCase.formatter, formatterCase.value), formatterCase.expected);
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, Marrowin2Formatters, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Marrowin2Formatters, LinearOffsetWritesAPointInEveryLocale)
{
    // A null locale only queries the current one. The result is copied because a later setlocale
    // call may overwrite the string it points to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // A locale with a decimal comma, where the machine has one.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // Where the locale is not installed, setlocale changes nothing and these checks run under the
    // previous one.
    EXPECT_EQ(formatted(formatLinearOffset, 0x4B00), "5.00");
    EXPECT_EQ(formatted(formatLinearOffset, 0x3280), "0.10");
    std::setlocale(LC_NUMERIC, previous.c_str());
}
} // namespace
} // namespace linqora::marrowin2
