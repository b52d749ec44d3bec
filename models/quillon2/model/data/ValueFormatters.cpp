/*
 * Converts a parameter value to display text in two moves: a formatter first reduces the value to
 * a step or a shifted fixed-point number, then prints it or looks it up in a constant table
 * indexed by that step. Printing goes through snprintf with the shared capacity, so a text is cut
 * rather than run past that size. Outside their range, the table formatters differ: some leave the
 * buffer alone, the two LFO ones write "ERR", and the filter type and operator ones clamp to the
 * nearest entry.
 */
#include "models/quillon2/model/data/ValueFormatters.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace linqora::quillon2
{
namespace
{
// The 0..127 number the unit shows; the shift keeps the sign, so -1 is -1.
constexpr int step(int value)
{
    // Rounds down, not towards zero: 511 is step 1, and -257 is step -2.
    return value >> 8;
}

// Non-negative remainder, so that a stray negative step cannot shift by a
// negative amount.
constexpr int wrap(int number, int modulus)
{
    // The % operator takes the sign of the number: -1 % 6 is -1, which the next line turns into 5.
    const int rest = number % modulus;
    return rest < 0 ? rest + modulus : rest;
}

void write(char* text, const char* literal)
{
    // The literal goes through "%s" so that a percent sign in it would not be read as a format.
    std::snprintf(text, kValueTextCapacity, "%s", literal);
}

void writeNumber(char* text, int number)
{
    std::snprintf(text, kValueTextCapacity, "%d", number);
}

// A fixed list of texts by step; nothing is written outside it.
template <std::size_t N>
void writeListed(char* text, const std::array<const char*, N>& texts, int index)
{
    // Outside the list the buffer keeps its old text, so a caller that wants a fallback such as
    // "ERR" has to test the range itself.
    if (index >= 0 && index < static_cast<int>(N))
        write(text, texts[static_cast<std::size_t>(index)]);
}

// Runs at compile time in the static_assert below. It finds missing entries at the end of a list,
// but not entries in the wrong order.
template <std::size_t N>
constexpr bool allPresent(const std::array<const char*, N>& texts)
{
    return std::none_of(texts.begin(), texts.end(), [](const char* entry) { return entry == nullptr; });
}

// A signed number with its sign written out, and a bare 0.
void writeSigned(char* text, int number)
{
    // The sign is printed as text and the number as its absolute value, so -12 becomes "-" and
    // "12", and 7 becomes "+" and "7".
    const char* sign = number == 0 ? "" : (number < 0 ? "-" : "+");
    std::snprintf(text, kValueTextCapacity, "%s%d", sign, std::abs(number));
}

// In this and the following tables the position of an entry is the step that selects it, so moving
// an entry changes what existing values show.
constexpr std::array<const char*, 7> kLfoWaveforms{"TRI", "SINE", "SQR", "SAW", "EXPO", "RAMP", "RAND"};
constexpr std::array<const char*, 5> kLfoTrigModes{"FREE", "TRIG", "HOLD", "ONE", "HALF"};
constexpr std::array<const char*, 4> kPlayModes{"REV", "REV.L", "FWD.L", "FWD"};
constexpr std::array<const char*, 8> kRatios{"1.50", "2.00", "3.00", "4.00", "6.00", "8.00", "16.00", "20.00"};
constexpr std::array<const char*, 3> kFilterTypes{"LP", "HP", "OFF"};
constexpr std::array<const char*, 4> kBoolOperators{"OR", "XOR", "AND", "SUB"};

constexpr std::array<const char*, 17> kRetrigRates{
    "1/1", "1/2", "1/3", "1/4", "1/5", "1/6", "1/8", "1/10", "1/12",
    "1/16", "1/20", "1/24", "1/32", "1/40", "1/48", "1/64", "1/80",
};

// Both source lists share the first 18 entries; the last differ.
constexpr std::array<const char*, 19> kSidechainSources{
    "Comp Mix", "Not Comp", "Trk1", "Trk2", "Trk3", "Trk4", "Trk5", "Trk6", "Trk7", "Trk8",
    "Trk9", "Trk10", "Trk11", "Trk12", "Trk13", "Trk14", "Trk15", "Trk16", "In LR",
};
// Step 18 is "In L" here but "In LR" in the list above, and step 19 exists only here.
constexpr std::array<const char*, 20> kSidechainSourcesDualMono{
    "Comp Mix", "Not Comp", "Trk1", "Trk2", "Trk3", "Trk4", "Trk5", "Trk6", "Trk7", "Trk8",
    "Trk9", "Trk10", "Trk11", "Trk12", "Trk13", "Trk14", "Trk15", "Trk16", "In L", "In R",
};

// Lengths in sixteenths; where a length is a whole note value the unit names
// the note instead (1 sixteenth is "1/16").
constexpr std::array<const char*, 128> kLengths{
    /* 0 */ ".125", ".188", "1/64", ".313", ".375", ".438", "1/32", ".563",
    /* 8 */ ".625", ".688", ".750", ".813", ".875", ".938", "1/16", "1.06",
    /* 16 */ "1.13", "1.19", "1.25", "1.31", "1.38", "1.44", "1.50", "1.56",
    /* 24 */ "1.63", "1.69", "1.75", "1.81", "1.88", "1.94", "1/8", "2.13",
    /* 32 */ "2.25", "2.38", "2.50", "2.63", "2.75", "2.88", "3.00", "3.13",
    /* 40 */ "3.25", "3.38", "3.50", "3.63", "3.75", "3.88", "1/4", "4.25",
    /* 48 */ "4.50", "4.75", "5.00", "5.25", "5.50", "5.75", "6.00", "6.25",
    /* 56 */ "6.50", "6.75", "7.00", "7.25", "7.50", "7.75", "1/2", "8.50",
    /* 64 */ "9.00", "9.50", "10.0", "10.5", "11.0", "11.5", "12.0", "12.5",
    /* 72 */ "13.0", "13.5", "14.0", "14.5", "15.0", "15.5", "16.0", "17.0",
    /* 80 */ "18.0", "19.0", "20.0", "21.0", "22.0", "23.0", "24.0", "25.0",
    /* 88 */ "26.0", "27.0", "28.0", "29.0", "30.0", "31.0", "32.0", "34.0",
    /* 96 */ "36.0", "38.0", "40.0", "42.0", "44.0", "46.0", "48.0", "50.0",
    /* 104 */ "52.0", "54.0", "56.0", "58.0", "60.0", "62.0", "64.0", "68.0",
    /* 112 */ "72.0", "76.0", "80.0", "84.0", "88.0", "92.0", "96.0", "100",
    /* 120 */ "104", "108", "112", "116", "120", "124", "128", "INF",
};

// The bit depth the reduction leaves, as the unit shows it.
constexpr std::array<const char*, 128> kBitDepths{
    /* 0 */ "OFF", "16.0", "15.5", "15.0", "14.8", "14.5", "14.2", "14.0",
    /* 8 */ "13.7", "13.4", "13.0", "12.9", "12.6", "12.4", "12.0", "11.8",
    /* 16 */ "11.6", "11.4", "11.1", "11.0", "10.7", "10.5", "10.3", "10.0",
    /* 24 */ "9.85", "9.64", "9.44", "9.24", "9.00", "8.86", "8.67", "8.49",
    /* 32 */ "8.31", "8.13", "8.00", "7.79", "7.62", "7.46", "7.30", "7.14",
    /* 40 */ "7.00", "6.84", "6.69", "6.55", "6.41", "6.27", "6.14", "6.00",
    /* 48 */ "5.88", "5.75", "5.63", "5.51", "5.39", "5.27", "5.16", "5.00",
    /* 56 */ "4.95", "4.84", "4.74", "4.64", "4.55", "4.45", "4.36", "4.27",
    /* 64 */ "4.19", "4.10", "4.00", "3.94", "3.86", "3.79", "3.71", "3.64",
    /* 72 */ "3.57", "3.51", "3.44", "3.38", "3.32", "3.26", "3.20", "3.14",
    /* 80 */ "3.09", "3.04", "3.00", "2.94", "2.89", "2.85", "2.80", "2.76",
    /* 88 */ "2.72", "2.68", "2.64", "2.61", "2.57", "2.54", "2.50", "2.47",
    /* 96 */ "2.44", "2.41", "2.39", "2.36", "2.33", "2.31", "2.28", "2.26",
    /* 104 */ "2.24", "2.22", "2.20", "2.18", "2.16", "2.14", "2.12", "2.11",
    /* 112 */ "2.09", "2.08", "2.06", "2.05", "2.03", "2.02", "2.01", "2.00",
    /* 120 */ "1.88", "1.75", "1.63", "1.50", "1.38", "1.25", "1.13", "1.00",
};

// A short list leaves null entries at its end: every list is full.
static_assert(allPresent(kRetrigRates) && allPresent(kSidechainSources) && allPresent(kSidechainSourcesDualMono)
              && allPresent(kLengths) && allPresent(kBitDepths) && allPresent(kRatios));

struct DelayNote
{
    // The full value, not its step, and it has to match exactly. Adding 256 and dividing by 256
    // gives the length in 1/128 notes: 1792 gives 8, a 1/16, and 2816 gives 12, a dotted 1/16.
    int value;
    const char* text;
};

// The delay times that are a note value; the others show as steps. Constant,
// so readable from any thread without a guard.
constexpr std::array<DelayNote, 14> kDelayNotes{{
    {0, "1/128"},
    {256, "1/64"},
    {512, "1/64."},
    {768, "1/32"},
    {1280, "1/32."},
    {1792, "1/16"},
    {2816, "1/16."},
    {3840, "1/8"},
    {5888, "1/8."},
    {7936, "1/4"},
    {12032, "1/4."},
    {16128, "1/2"},
    {24320, "1/2."},
    {32512, "1/1"},
}};
} // namespace

void formatValue(int value, char* text)
{
    writeNumber(text, step(value));
}

void formatPortamentoTime(int value, char* text)
{
    // Adding 256 before the shift raises the step by one, so 0 shows "1" and 32512 shows "128".
    writeNumber(text, step(value + 256));
}

void formatOneBased(int value, char* text)
{
    writeNumber(text, step(value + 256));
}

void formatFixedPoint8_8(int value, char* text)
{
    if (value == 0)
    {
        write(text, "0.00");
        return;
    }
    // Whole part and fraction are taken from the magnitude because a shift of the negative value
    // would round down: -384 >> 8 is -2, while 384 >> 8 is 1 and gives "-1.50".
    const int magnitude = std::abs(value);
    // Cut, not rounded, so the fraction stays at 99 or below: 255 gives 25500 / 256 = 99.
    int hundredths = ((magnitude % 256) * 100) / 256;
    // Only magnitudes 1 and 2 come out as 0 hundredths and are lifted to 1; from 3 up the division
    // already gives at least 1.
    if (magnitude < 8)
        hundredths = std::max(hundredths, 1);
    std::snprintf(text, kValueTextCapacity, "%s%d.%02d", value < 0 ? "-" : "", magnitude >> 8, hundredths);
}

void formatPercent(int value, char* text)
{
    std::snprintf(text, kValueTextCapacity, "%d%%", step(value));
}

void formatBipolarFixed(int value, char* text)
{
    // The range 0 to 32767 reads as "-64.00" to "63.99".
    formatFixedPoint8_8(value - 16384, text);
}

void formatLfoDepth(int value, char* text)
{
    // Doubling spreads the range over twice the span: 0 reads "-128.00", 16384 reads "0.00" and
    // 32512 reads "126.00".
    formatFixedPoint8_8(2 * value - 32768, text);
}

void formatPitchBend(int value, char* text)
{
    // With the factor 4 the zero point lies at 8192, and 16384 already reads "128.00".
    formatFixedPoint8_8(4 * value - 32768, text);
}

void formatBipolar(int value, char* text)
{
    // The centre is subtracted before the shift, which rounds down: 16639 is still 0, but 16383 is
    // already -1. formatPan treats the two sides alike instead.
    writeNumber(text, step(value - 16384));
}

void formatSendLevel(int value, char* text)
{
    // The raw value is tested, not the step, so 1 to 255 show "0" and not "OFF".
    if (value == 0)
        write(text, "OFF");
    else
        writeNumber(text, step(value));
}

void formatOnOff(int value, char* text)
{
    write(text, value < 256 ? "OFF" : "ON");
}

void formatPortamentoEnabled(int value, char* text)
{
    // Step 64 covers the values 16384 to 16639; steps above it are "OFF" as well.
    write(text, step(value) == 64 ? "ON" : "OFF");
}

void formatFxRouting(int value, char* text)
{
    write(text, value < 256 ? "Pre" : "Post");
}

void formatFilterRouting(int value, char* text)
{
    write(text, value < 256 ? "Pre Filter" : "Post Filter");
}

void formatAmpMode(int value, char* text)
{
    write(text, value < 256 ? "AHD" : "ADSR");
}

void formatPlayMode(int value, char* text)
{
    writeListed(text, kPlayModes, step(value));
}

void formatRawValue(int value, char* text)
{
    writeNumber(text, value);
}

void formatBars(int value, char* text)
{
    // Only the shifts that fit an int: the rows stop at 8 bars.
    const int s = step(value);
    if (s >= 0 && s <= 30)
        writeNumber(text, 1 << s);
}

void formatSegmentSize(int value, char* text)
{
    // Larger steps mean larger segments: step 0 gives 1 << 5, "1/32", and step 5 gives "1/1". From
    // step 6 on the shift would be negative, and nothing is written.
    const int shift = 5 - step(value);
    if (shift >= 0 && shift <= 30)
        std::snprintf(text, kValueTextCapacity, "1/%d", 1 << shift);
}

void formatSliceSelect(int value, char* text)
{
    const int s = step(value);
    // The step is tested here, so all of 0 to 255 reads "NOTE", unlike the raw test in
    // formatSendLevel.
    if (s == 0)
        write(text, "NOTE");
    else
        writeNumber(text, s);
}

void formatSliceGrid(int value, char* text)
{
    const int s = step(value);
    // 4 << 28 is 2 to the power of 30, the largest power of two a 32-bit int holds, so the limit
    // is two lower than in formatBars.
    if (s >= 0 && s <= 28)
        writeNumber(text, 4 << s);
}

void formatPan(int value, char* text)
{
    if (value == 16384)
    {
        write(text, "CEN");
        return;
    }
    // The distance is taken before the shift, so 16383 is "L0", not "L1".
    std::snprintf(text, kValueTextCapacity, "%s%d", value < 16384 ? "L" : "R", std::abs(value - 16384) >> 8);
}

void formatTrigNote(int value, char* text)
{
    // Step 48 shows "-12", step 60 a bare "0" and step 67 "+7".
    writeSigned(text, step(value) - 60);
}

void formatRotation(int value, char* text)
{
    // Step 0 shows "-127" and step 127 shows "0"; a plus sign appears only above step 127.
    writeSigned(text, step(value) - 127);
}

void formatLfoWaveform(int value, char* text)
{
    const int s = step(value);
    // The range is tested here because writeListed would leave the old text in place for a step
    // outside the list.
    if (s >= 0 && s < static_cast<int>(kLfoWaveforms.size()))
        writeListed(text, kLfoWaveforms, s);
    else
        write(text, "ERR");
}

void formatLfoTrigMode(int value, char* text)
{
    const int s = step(value);
    if (s >= 0 && s < static_cast<int>(kLfoTrigModes.size()))
        writeListed(text, kLfoTrigModes, s);
    else
        write(text, "ERR");
}

void formatMultiplier(int value, char* text)
{
    // Wrapping keeps the shift within 0 to 5: step 7 wraps to 1 and shows "2", and step -1 wraps
    // to 5 and shows "32".
    writeNumber(text, 1 << wrap(step(value), 6));
}

void formatLargeMultiplier(int value, char* text)
{
    const int k = wrap(step(value), 12);
    // From 1024 on the number is shortened: k = 10 gives 1024 / 1024, "1k", and k = 11 gives "2k".
    // Step 12 wraps back to "1".
    if (k < 10)
        writeNumber(text, 1 << k);
    else
        std::snprintf(text, kValueTextCapacity, "%dk", (1 << k) / 1024);
}

void formatReverbDecay(int value, char* text)
{
    const int s = step(value);
    // Step 126 shows "127", the largest number; negative steps show "1" like step 0.
    if (s > 126)
        write(text, "INF");
    else
        writeNumber(text, std::max(s, 0) + 1);
}

void formatHoldTime(int value, char* text)
{
    const int s = step(value);
    // Only step 127 itself is named; any other step, even a higher one, prints as a number.
    if (s == 127)
        write(text, "NOTE");
    else
        writeNumber(text, s);
}

void formatEnvelopeTime(int value, char* text)
{
    const int s = step(value);
    if (s == 127)
        write(text, "INF");
    else
        writeNumber(text, s);
}

void formatFeedbackGain(int value, char* text)
{
    // Multiplying before the integer division keeps the precision; the result is cut, so step 127
    // gives 12700 / 64 = 198.
    writeNumber(text, step(value) * 100 / 64);
}

void formatDelayTime(int value, char* text)
{
    // The table is searched for the exact value, so 1792 shows "1/16" while 1793 falls through to
    // the number below and shows "8.00".
    for (const auto& note : kDelayNotes)
    {
        if (note.value == value)
        {
            write(text, note.text);
            return;
        }
    }
    // The 256 makes the number count from 1, in line with the table: 1024 shows "5.00".
    formatFixedPoint8_8(value + 256, text);
}

void formatRatio(int value, char* text)
{
    writeListed(text, kRatios, step(value));
}

void formatSidechainSource(int value, char* text)
{
    // Step 19 is outside this list and leaves the buffer as it was; the dual mono version accepts
    // it.
    writeListed(text, kSidechainSources, step(value));
}

void formatSidechainSourceDualMono(int value, char* text)
{
    writeListed(text, kSidechainSourcesDualMono, step(value));
}

void formatMakeupGain(int value, char* text)
{
    // The 24.0 makes this a floating-point division; step 127 gives exactly "24.0dB".
    std::snprintf(text, kValueTextCapacity, "%.1fdB", 24.0 * step(value) / 127.0);
}

void formatBitReduction(int value, char* text)
{
    writeListed(text, kBitDepths, step(value));
}

void formatFilterType(int value, char* text)
{
    // The clamp keeps the index inside the three entries, so the buffer is written for any value:
    // step -1 shows "LP" and step 5 shows "OFF".
    write(text, kFilterTypes[static_cast<std::size_t>(std::clamp(step(value), 0, 2))]);
}

void formatLoopPosition(int value, char* text)
{
    // Since 0 is taken by "OFF", positions are stored one higher: 1 shows "0.00" and 257 shows
    // "1.00".
    if (value == 0)
        write(text, "OFF");
    else
        formatFixedPoint8_8(value - 1, text);
}

void formatBoolOperator(int value, char* text)
{
    // Clamped like the filter type: any step above 3 shows "SUB".
    write(text, kBoolOperators[static_cast<std::size_t>(std::clamp(step(value), 0, 3))]);
}

void formatTrigLength(int value, char* text)
{
    // The table gets coarser as lengths grow: entries lie 1/16 of a sixteenth apart up to step 30,
    // then the distance doubles after every 16 steps. Step 14 is one sixteenth, step 30 two and
    // step 46 four.
    writeListed(text, kLengths, step(value));
}

void formatRetrigLength(int value, char* text)
{
    writeListed(text, kLengths, step(value));
}

void formatRetrigRate(int value, char* text)
{
    // The list ends at step 16, "1/80"; step 17 writes nothing.
    writeListed(text, kRetrigRates, step(value));
}
} // namespace linqora::quillon2
