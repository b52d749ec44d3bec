/*
 * Pins the display text that each value formatter writes for a parameter value. One helper runs a
 * formatter on a prefilled buffer and returns what the buffer then holds; a table of single cases
 * feeds a parameterised test through it. Three further tests sweep whole ranges: trig and retrig
 * lengths against a computed length, bit depths against their strict fall, and stepped formatters
 * against their own text for the step's lowest value.
 */
#include "models/quillon2/model/data/ValueFormatters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
// What a buffer holds before the call: a formatter that writes nothing
// leaves it.
constexpr const char* kUntouched = "untouched";

// Returns the buffer's text after the call. A formatter that has no text for the value shows up as
// the untouched prefill, which a case can expect like any other text.
std::string formatted(ValueFormatter formatter, int value)
{
    // Zeroed first and filled to one short of its size, so the last byte stays a terminator
    // however the prefill's length compares with the capacity.
    std::array<char, kValueTextCapacity> text{};
    std::strncpy(text.data(), kUntouched, text.size() - 1);
    formatter(value, text.data());
    // Copied up to the first terminator, so a formatter must end its own text: a "1" without a
    // terminator would come back as "1ntouched".
    return text.data();
}

// One row of the table. It holds only pointers to string literals, so rows can be copied freely by
// the test framework.
struct FormatterCase
{
    // Becomes part of the test's name, so it must be unique within the table and consist of
    // letters, digits and underscores.
    const char* name;
    ValueFormatter formatter;
    // Passed to the formatter as it stands, low byte included. Feedback gain shows how it may
    // count: 16384 reads 100, and 32512 gives 198.4, shown as 198.
    int value;
    // The exact text, or kUntouched where the formatter must write nothing.
    const char* expected;
};

// Values are steps x 256 unless the case says otherwise.
const FormatterCase kCases[] = {
    // The step keeps the sign: -1 is step -1, not 0.
    {"ValueTopStep", formatValue, 32512, "127"},
    {"ValueLowByteDropped", formatValue, 255, "0"},
    {"ValueNegativeRoundsDown", formatValue, -1, "-1"},
    {"PortamentoTimeFromOne", formatPortamentoTime, 0, "1"},
    {"PortamentoTimeTop", formatPortamentoTime, 32512, "128"},
    {"OneBasedLowByte", formatOneBased, 255, "1"},
    {"OneBasedSecond", formatOneBased, 256, "2"},

    {"FixedZero", formatFixedPoint8_8, 0, "0.00"},
    {"FixedOneIsNotZero", formatFixedPoint8_8, 1, "0.01"},
    {"FixedTwoRaisedToOneHundredth", formatFixedPoint8_8, 2, "0.01"},
    {"FixedSevenRoundsDown", formatFixedPoint8_8, 7, "0.02"},
    {"FixedEightNotRaised", formatFixedPoint8_8, 8, "0.03"},
    {"FixedHalf", formatFixedPoint8_8, 128, "0.50"},
    {"FixedJustBelowOne", formatFixedPoint8_8, 255, "0.99"},
    {"FixedOne", formatFixedPoint8_8, 256, "1.00"},
    {"FixedSixtyFour", formatFixedPoint8_8, 16384, "64.00"},
    {"FixedMinusOne", formatFixedPoint8_8, -256, "-1.00"},
    {"FixedMinusOneAndHalf", formatFixedPoint8_8, -384, "-1.50"},
    {"FixedSmallNegative", formatFixedPoint8_8, -1, "-0.01"},

    {"PercentHundred", formatPercent, 25600, "100%"},
    {"BipolarFixedCentre", formatBipolarFixed, 16384, "0.00"},
    {"BipolarFixedBelow", formatBipolarFixed, 16128, "-1.00"},
    {"LfoDepthCentre", formatLfoDepth, 16384, "0.00"},
    {"LfoDepthDoubled", formatLfoDepth, 16512, "1.00"},
    {"LfoDepthBottom", formatLfoDepth, 0, "-128.00"},
    {"PitchBendCentre", formatPitchBend, 8192, "0.00"},
    {"PitchBendQuadrupled", formatPitchBend, 8256, "1.00"},

    {"BipolarCentre", formatBipolar, 16384, "0"},
    {"BipolarJustBelowRoundsDown", formatBipolar, 16383, "-1"},
    {"BipolarAbove", formatBipolar, 16640, "1"},
    {"BipolarBottom", formatBipolar, 0, "-64"},

    {"SendLevelZeroIsOff", formatSendLevel, 0, "OFF"},
    {"SendLevelFineIsStepZero", formatSendLevel, 255, "0"},
    {"SendLevelFirstStep", formatSendLevel, 256, "1"},
    {"OnOffBelowStep", formatOnOff, 255, "OFF"},
    {"OnOffStep", formatOnOff, 256, "ON"},
    {"PortamentoEnabledFirst", formatPortamentoEnabled, 16384, "ON"},
    {"PortamentoEnabledLast", formatPortamentoEnabled, 16639, "ON"},
    {"PortamentoEnabledAbove", formatPortamentoEnabled, 16640, "OFF"},
    {"PortamentoEnabledBelow", formatPortamentoEnabled, 16383, "OFF"},
    {"FxRoutingPre", formatFxRouting, 255, "Pre"},
    {"FxRoutingPost", formatFxRouting, 256, "Post"},
    {"FilterRoutingPre", formatFilterRouting, 0, "Pre Filter"},
    {"FilterRoutingPost", formatFilterRouting, 256, "Post Filter"},
    {"AmpModeAhd", formatAmpMode, 0, "AHD"},
    {"AmpModeAdsr", formatAmpMode, 256, "ADSR"},

    {"PlayModeReverse", formatPlayMode, 0, "REV"},
    {"PlayModeReverseLoop", formatPlayMode, 256, "REV.L"},
    {"PlayModeForwardLoop", formatPlayMode, 512, "FWD.L"},
    {"PlayModeForward", formatPlayMode, 768, "FWD"},
    {"PlayModeOutsideWritesNothing", formatPlayMode, 1024, kUntouched},
    {"RawValueNotStep", formatRawValue, 300, "300"},
    {"BarsOne", formatBars, 0, "1"},
    {"BarsEight", formatBars, 768, "8"},
    {"SegmentSizeFirst", formatSegmentSize, 0, "1/32"},
    {"SegmentSizeSecond", formatSegmentSize, 256, "1/16"},
    {"SegmentSizeThird", formatSegmentSize, 512, "1/8"},
    {"SliceSelectNote", formatSliceSelect, 255, "NOTE"},
    {"SliceSelectFirst", formatSliceSelect, 256, "1"},
    {"SliceGridFirst", formatSliceGrid, 0, "4"},
    {"SliceGridLast", formatSliceGrid, 1024, "64"},

    {"PanCentre", formatPan, 16384, "CEN"},
    // The distance is shifted after taking its size: one below is L0.
    {"PanJustLeft", formatPan, 16383, "L0"},
    {"PanJustRight", formatPan, 16385, "R0"},
    {"PanOneRight", formatPan, 16640, "R1"},
    {"PanFullLeft", formatPan, 0, "L64"},
    {"PanFullRight", formatPan, 32512, "R63"},
    {"TrigNoteCentreUnsigned", formatTrigNote, 15360, "0"},
    {"TrigNoteBelow", formatTrigNote, 12288, "-12"},
    {"TrigNoteAbove", formatTrigNote, 17152, "+7"},
    {"RotationTopUnsigned", formatRotation, 32512, "0"},
    {"RotationBottom", formatRotation, 0, "-127"},

    {"LfoWaveformFirst", formatLfoWaveform, 0, "TRI"},
    {"LfoWaveformLast", formatLfoWaveform, 1536, "RAND"},
    {"LfoWaveformPastList", formatLfoWaveform, 1792, "ERR"},
    {"LfoWaveformNegative", formatLfoWaveform, -256, "ERR"},
    {"LfoTrigModeLast", formatLfoTrigMode, 1024, "HALF"},
    {"LfoTrigModePastList", formatLfoTrigMode, 1280, "ERR"},
    {"MultiplierFirst", formatMultiplier, 0, "1"},
    {"MultiplierSixth", formatMultiplier, 1280, "32"},
    {"MultiplierRepeats", formatMultiplier, 1536, "1"},
    {"MultiplierRepeatsSecond", formatMultiplier, 1792, "2"},
    {"LargeMultiplierFirst", formatLargeMultiplier, 0, "1"},
    {"LargeMultiplierLastPlain", formatLargeMultiplier, 9 * 256, "512"},
    {"LargeMultiplierOneK", formatLargeMultiplier, 10 * 256, "1k"},
    {"LargeMultiplierTwoK", formatLargeMultiplier, 11 * 256, "2k"},
    {"LargeMultiplierRepeats", formatLargeMultiplier, 12 * 256, "1"},
    {"LargeMultiplierLastStep", formatLargeMultiplier, 23 * 256, "2k"},

    {"ReverbDecayFromOne", formatReverbDecay, 0, "1"},
    {"ReverbDecayNegativeCountsAsZero", formatReverbDecay, -256, "1"},
    {"ReverbDecayLastFinite", formatReverbDecay, 32256, "127"},
    {"ReverbDecayInfinite", formatReverbDecay, 32512, "INF"},
    {"HoldTimeNote", formatHoldTime, 32512, "NOTE"},
    {"HoldTimeBelow", formatHoldTime, 32511, "126"},
    {"EnvelopeTimeInfinite", formatEnvelopeTime, 32512, "INF"},
    {"EnvelopeTimeBelow", formatEnvelopeTime, 32511, "126"},
    {"FeedbackGainUnity", formatFeedbackGain, 16384, "100"},
    {"FeedbackGainTop", formatFeedbackGain, 32512, "198"},
    {"FeedbackGainTruncates", formatFeedbackGain, 256, "1"},

    {"DelayTimeShortest", formatDelayTime, 0, "1/128"},
    {"DelayTimeDottedEighth", formatDelayTime, 5888, "1/8."},
    {"DelayTimeLongest", formatDelayTime, 32512, "1/1"},
    {"DelayTimeStepsFromOne", formatDelayTime, 5632, "23.00"},
    {"DelayTimeOneAboveANote", formatDelayTime, 5889, "24.00"},
    {"DelayTimeFineAboveShortest", formatDelayTime, 1, "1.00"},

    {"RatioFirst", formatRatio, 0, "1.50"},
    {"RatioLast", formatRatio, 1792, "20.00"},
    {"RatioPastList", formatRatio, 2048, kUntouched},
    {"SidechainFirst", formatSidechainSource, 0, "Comp Mix"},
    {"SidechainLastTrack", formatSidechainSource, 17 * 256, "Trk16"},
    {"SidechainStereoInput", formatSidechainSource, 18 * 256, "In LR"},
    {"SidechainPastList", formatSidechainSource, 19 * 256, kUntouched},
    {"DualMonoLastTrack", formatSidechainSourceDualMono, 17 * 256, "Trk16"},
    {"DualMonoLeftInput", formatSidechainSourceDualMono, 18 * 256, "In L"},
    {"DualMonoRightInput", formatSidechainSourceDualMono, 19 * 256, "In R"},
    {"DualMonoPastList", formatSidechainSourceDualMono, 20 * 256, kUntouched},

    {"MakeupGainZero", formatMakeupGain, 0, "0.0dB"},
    {"MakeupGainStep1", formatMakeupGain, 1 * 256, "0.2dB"},
    {"MakeupGainStep5", formatMakeupGain, 5 * 256, "0.9dB"},
    {"MakeupGainStep13RoundsUp", formatMakeupGain, 13 * 256, "2.5dB"},
    {"MakeupGainStep14", formatMakeupGain, 14 * 256, "2.6dB"},
    {"MakeupGainStep64", formatMakeupGain, 64 * 256, "12.1dB"},
    {"MakeupGainTop", formatMakeupGain, 127 * 256, "24.0dB"},

    {"BitReductionOff", formatBitReduction, 0, "OFF"},
    {"BitReductionFull", formatBitReduction, 256, "16.0"},
    {"BitReductionStep24", formatBitReduction, 24 * 256, "9.85"},
    {"BitReductionStep120", formatBitReduction, 120 * 256, "1.88"},
    {"BitReductionLast", formatBitReduction, 32512, "1.00"},
    {"BitReductionPastList", formatBitReduction, 32768, kUntouched},
    {"FilterTypeLowPass", formatFilterType, 0, "LP"},
    {"FilterTypeHighPass", formatFilterType, 256, "HP"},
    {"FilterTypeOff", formatFilterType, 512, "OFF"},
    {"FilterTypeClampedHigh", formatFilterType, 1792, "OFF"},
    {"FilterTypeClampedLow", formatFilterType, -256, "LP"},
    {"LoopPositionOff", formatLoopPosition, 0, "OFF"},
    {"LoopPositionOneBelow", formatLoopPosition, 1, "0.00"},
    {"LoopPositionStep", formatLoopPosition, 257, "1.00"},
    {"BoolOperatorLast", formatBoolOperator, 768, "SUB"},
    {"BoolOperatorClampedHigh", formatBoolOperator, 1024, "SUB"},
    {"BoolOperatorClampedLow", formatBoolOperator, -256, "OR"},

    {"TrigLengthFirst", formatTrigLength, 0, ".125"},
    {"TrigLengthSixteenth", formatTrigLength, 14 * 256, "1/16"},
    {"TrigLengthWholeSixteen", formatTrigLength, 78 * 256, "16.0"},
    {"TrigLengthLongest", formatTrigLength, 126 * 256, "128"},
    {"TrigLengthInfinite", formatTrigLength, 32512, "INF"},
    {"TrigLengthPastList", formatTrigLength, 32768, kUntouched},
    {"RetrigLengthSixteenth", formatRetrigLength, 14 * 256, "1/16"},
    {"RetrigLengthEighth", formatRetrigLength, 30 * 256, "1/8"},
    {"RetrigRateFirst", formatRetrigRate, 0, "1/1"},
    {"RetrigRateLast", formatRetrigRate, 16 * 256, "1/80"},
    {"RetrigRatePastList", formatRetrigRate, 17 * 256, kUntouched},
};

// Failures name the case, not its bytes.
void PrintTo(const FormatterCase& c, std::ostream* os)
{
    *os << c.name;
}

// Holds no state: each case gets its own buffer inside the helper, so the order of the rows
// doesn't matter.
class Quillon2ValueFormatters : public ::testing::TestWithParam<FormatterCase>
{
};

TEST_P(Quillon2ValueFormatters, WritesTheUnitsText)
{
    const auto& c = GetParam();
    // The left side is a std::string, so the characters are compared and not the two addresses.
    EXPECT_EQ(formatted(c.formatter, c.value), c.expected) << "value " << c.value;
}

// The second argument names each instance after its row instead of its index, so a filter or a
// failure stays valid when rows are inserted.
INSTANTIATE_TEST_SUITE_P(Cases, Quillon2ValueFormatters, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The length in sixteenths of each step, worked out rather than copied: up
// to 2 sixteenths in steps of 1/16, then each doubling of the length in 16
// equal steps.
double sixteenthsOfStep(int s)
{
    // Step 0 is 2/16 = 0.125, step 14 is 16/16 = 1 and step 29 is 31/16 = 1.9375, the last one
    // below 2.
    if (s < 30)
        return (s + 2) / 16.0;
    // Counts the doublings since step 30. Steps 30 to 45 give 0, step 78 gives 3 and step 126
    // gives 6; step 127 has no length, and the caller stops before it.
    const int octave = (s - 30) / 16;
    // The length at which the doubling starts: 2 for octave 0, 16 for octave 3 and 128 for octave
    // 6.
    const double base = 2.0 * (1 << octave);
    // The base is a double, so the division keeps its fraction: step 37 is 2 + 7 * 2 / 16 = 2.875.
    return base + ((s - 30) % 16) * base / 16.0;
}

// The note values by their length in sixteenths.
double noteNameInSixteenths(const std::string& text)
{
    // A 1/64 note is a quarter of a sixteenth; each following name doubles the length.
    if (text == "1/64")
        return 0.25;
    if (text == "1/32")
        return 0.5;
    if (text == "1/16")
        return 1.0;
    if (text == "1/8")
        return 2.0;
    if (text == "1/4")
        return 4.0;
    if (text == "1/2")
        return 8.0;
    // Negative means that the text is no listed note name, which the caller tells apart by asking
    // for a length above zero.
    return -1.0;
}

// A mistyped, missing or doubled entry of the length table shifts every
// later step off its length.
TEST(Quillon2LengthTexts, EveryFiniteStepShowsItsLengthOrItsNoteValue)
{
    // Both formatters must agree with the same computed lengths, so neither can drift from the
    // other by more than rounding.
    for (const ValueFormatter formatter : {formatTrigLength, formatRetrigLength})
    {
        // Stops at step 126, because step 127 shows a word and is checked after the loop.
        for (int s = 0; s < 127; ++s)
        {
            const std::string text = formatted(formatter, s * 256);
            const double note = noteNameInSixteenths(text);
            // Note names have to be sorted out first, since stod would read "1/8" as 1 instead of
            // 2 sixteenths. A text that doesn't start with a number, such as the untouched
            // prefill, makes it throw and so fails the test.
            const double shown = note > 0.0 ? note : std::stod(text);
            // Three significant digits: within half a unit of the last digit shown.
            EXPECT_NEAR(shown, sixteenthsOfStep(s), 0.0051 * std::max(1.0, sixteenthsOfStep(s) / 10.0))
                << "step " << s << " shows " << text;
            // Comparing doubles with == is sound here: the lengths are small multiples of 1/16,
            // which a double holds exactly.
            const double length = sixteenthsOfStep(s);
            const bool isNoteValue = length == 0.25 || length == 0.5 || length == 1.0 || length == 2.0
                                     || length == 4.0 || length == 8.0;
            // Works both ways: a name at another step fails, and so does a plain number at steps
            // 2, 6, 14, 30, 46 and 62, where the six lengths fall. Length 16 at step 78 is shown
            // as a number.
            EXPECT_EQ(note > 0.0, isNoteValue) << "step " << s << " shows " << text;
        }
        EXPECT_EQ(formatted(formatter, 127 * 256), "INF");
    }
}

// The bit depth falls with every step after "OFF": a doubled or swapped
// entry breaks the fall.
TEST(Quillon2BitReductionTexts, DepthFallsStrictlyFromSixteenToOne)
{
    // Checked apart from the loop, as "OFF" can't be parsed as a number.
    EXPECT_EQ(formatted(formatBitReduction, 0), "OFF");
    // Just above the first depth of 16.0, so step 1 passes the strict comparison without a special
    // case.
    double previous = 16.5;
    for (int s = 1; s < 128; ++s)
    {
        const std::string text = formatted(formatBitReduction, s * 256);
        // Throws on a text that isn't a number, so a step left without an entry fails the test as
        // well.
        const double depth = std::stod(text);
        // Strictly less, so two neighbours that round to the same text fail too.
        EXPECT_LT(depth, previous) << "step " << s << " shows " << text;
        // Carried into the next round; after the loop it holds the depth of step 127.
        previous = depth;
    }
    // Together with the strict fall this fixes the bottom end: 1.0 is reached at the last step and
    // no earlier.
    EXPECT_DOUBLE_EQ(previous, 1.0);
}

// The low byte of a listed step never changes its text, and no formatter
// writes more than a few characters for any value of its row's range.
TEST(Quillon2ValueFormatterTexts, FineValuesKeepTheirStepsText)
{
    // Only formatters whose text depends on the step alone belong here. Delay time, for one, does
    // not: 5888 reads "1/8." but 5889 reads "24.00".
    const std::vector<ValueFormatter> stepped = {formatPlayMode, formatLfoWaveform, formatRatio,
                                                 formatSidechainSource, formatBitReduction, formatTrigLength,
                                                 formatRetrigRate, formatLargeMultiplier, formatReverbDecay};
    // Nine formatters over 32768 values, each formatted twice, make 589824 calls.
    for (const ValueFormatter formatter : stepped)
        for (int value = 0; value <= 32767; ++value)
        {
            const std::string text = formatted(formatter, value);
            // Clearing the low byte gives the step's first value, for instance 511 becomes 256.
            // Past the end of a list, such as a ratio from 2048 on, both sides are the untouched
            // prefill and still agree. ASSERT ends the test at the first mismatch, where a wrong
            // step would otherwise report up to 255 times.
            ASSERT_EQ(text, formatted(formatter, value & ~0xff)) << "value " << value;
            // At most 11 characters; the untouched prefill has 9 and passes.
            ASSERT_LT(text.size(), 12u);
        }
}
} // namespace
} // namespace linqora::quillon2
