// The +FX's value texts and checks through the table's entries, one table of
// cases per rule, and the stepping of plain and sparse values.
#include "models/solvenarfx/model/data/ValueRules.h"

#include <gtest/gtest.h>

#include <string>

namespace linqora::solvenarfx::Solvenar
{
namespace
{
// Checks how stored values turn into display texts, which values an entry accepts and how stepping
// moves them. A row names a table entry and an input. expectTexts() and expectSteps() look the
// entry up with getParameter() and compare the result, so a new case is usually one more row. Many
// entries store 256 units per shown step, which is why the rows are full of multiples of 256. The
// texts depend on the size of the receiving buffer as well, so that size is part of the case.
struct TextCase
{
    int entry;
    int value;
    size_t size;
    const char* text;
    const char* fineText;
};

// The size counts the terminator, so at most size - 1 characters come back. Both the plain and the
// fine text are checked for each row, and the message names entry and value because all rows fail
// at the same line.
void expectTexts(std::initializer_list<TextCase> cases)
{
    for (const auto& c : cases)
    {
        const Parameter& p = getParameter(c.entry);
        EXPECT_EQ(p.valueToText(c.value, c.size), c.text) << "entry " << c.entry << " value " << c.value;
        EXPECT_EQ(p.valueToFineText(c.value, c.size), c.fineText) << "entry " << c.entry << " value " << c.value;
    }
}

TEST(SolvenarFxValueRules, WholeStepTextsTruncateTowardZero)
{
    // The plain forms divide by 256. The ± form takes off 16384 first, so 0 gives -64, and the
    // ±128 form divides that difference by 128: (32640 - 16384) / 128 = 127. A tempo holds 120
    // units per beat: 14400 / 120 = 120.
    expectTexts({
        {15, 32512, 16, "127", "127"},       // int
        {15, 255, 16, "0", "0"},
        {16, 16384, 16, "0", "0"},           // int±
        {16, 0, 16, "-64", "-64"},
        {16, 16129, 16, "0", "0"},           // -255 / 256 is 0, not -1
        {59, 32640, 16, "127", "127"},       // int±128
        {59, 0, 16, "-128", "-128"},
        {135, -1, 16, "-1", "-1"},           // raw
        {177, 63, 16, "63", "63"},
        {57, 14400, 16, "120", "120"},       // bpm
        {57, 3600, 16, "30", "30"},
        {134, 36000, 16, "300", "300"},
    });
}

TEST(SolvenarFxValueRules, FineTextsShowTwoDecimalsAndNeverZeroForANonZeroValue)
{
    // Decimals are cut, not rounded: 7 / 256 is 0.027 and shows 0.02. A nonzero value that would
    // be cut to 0.00 shows 0.01 with its sign instead, as 1 / 256 = 0.0039 does.
    expectTexts({
        {67, 0, 16, "0", "0.00"},            // dec
        {67, 1, 16, "0", "0.01"},
        {67, 7, 16, "0", "0.02"},
        {67, 8, 16, "0", "0.03"},
        {67, 24576, 16, "96", "96.00"},
        {67, 24704, 16, "96", "96.50"},
        {79, 16384, 16, "0", "0.00"},        // dec±
        {79, 16385, 16, "0", "0.01"},
        {79, 16383, 16, "0", "-0.01"},
        {79, 16256, 16, "0", "-0.50"},
        {24, 16385, 16, "0", "0.01"},        // dec±128
        {24, 32640, 16, "127", "127.00"},
        {24, 0, 16, "-128", "-128.00"},
        {79, 0, 4, "-64", "-64"},            // a 4-byte buffer keeps three characters
    });
}

TEST(SolvenarFxValueRules, AValueTheEntryRefusesShowsErr)
{
    // Most rows lie just outside a range: 32513 is one above 32512, 3599 one below 3600, -65 one
    // below -64. 3584 is list index 14, which entry 73 doesn't have.
    expectTexts({
        {0, 1, 16, "ERR", "ERR"},
        {15, 32513, 16, "ERR", "ERR"},
        {15, -1, 16, "ERR", "ERR"},
        {57, 3599, 16, "ERR", "ERR"},
        {141, 16, 16, "ERR", "ERR"},
        {177, -65, 16, "ERR", "ERR"},
        {73, 3584, 16, "ERR", "ERR"},
        {25, 66 * 256, 16, "ERR", "ERR"},    // Env Dest2's own word: not an envelope target
        {33, 18 * 256, 16, "ERR", "ERR"},    // Trig Level: no LFO 1 target
    });
}

TEST(SolvenarFxValueRules, TogglesAcceptEveryValue)
{
    expectTexts({
        {131, 0, 16, "F", "F"},
        {131, 1, 16, "T", "T"},
        {131, -1, 16, "T", "T"},
        {14, 12345, 16, "T", "T"},
    });
    // Even a negative value counts as valid for a toggle, so a check for 0 or 1 would break it.
    // Stepping is stricter and brings the result into 0..1.
    EXPECT_TRUE(getParameter(148).isValidValue(-7));
}

TEST(SolvenarFxValueRules, ListsIndexByTheirEntrysForm)
{
    // An index form ignores the low byte: 511 / 256 is still 1, so it shows the same text as 256.
    // The [v+1] form makes room for -1 as the first item. The literal "\xD7" "1" is split because
    // a hex escape would otherwise take the digit as its own.
    expectTexts({
        {73, 256, 16, "LP2", "LP2"},         // [v/256]
        {73, 512, 16, "OFF", "OFF"},
        {73, 511, 16, "LP2", "LP2"},
        {29, 0, 16, "\xD7" "1", "\xD7" "1"},
        {29, 5888, 16, "2k", "2k"},
        {113, 1792, 16, "20.00", "20.00"},
        {94, 256, 16, "ON", "ON"},
        {128, 256, 16, "MONO", "MONO"},
        {129, 1024, 16, "+24dB", "+24dB"},
        {132, 2, 16, "R", "R"},              // [v]
        {130, 0, 16, "OFF", "OFF"},
        {175, 1, 16, "ALPHA", "ALPHA"},
        {141, -1, 16, "OFF", "OFF"},         // [v+1]
        {142, 15, 16, "CH16", "CH16"},
        {128, 256, 4, "MON", "MON"},         // cut to the buffer, terminated
    });
}

TEST(SolvenarFxValueRules, TheCoarseListsHoldTheirEntries)
{
    struct Case
    {
        CoarseList list;
        int index;
        const char* text;
    };
    const Case cases[] = {
        {feedbackGainTexts(), 0, "0"},         {feedbackGainTexts(), 64, "100"},
        {feedbackGainTexts(), 127, "198"},     {decayTimeTexts(), 126, "126"},
        {decayTimeTexts(), 127, "INF"},        {makeupGainTexts(), 0, "0.0dB"},
        {makeupGainTexts(), 64, "12.1dB"},     {makeupGainTexts(), 127, "24.0dB"},
        {bandLevelTexts(), 0, "-INF"},         {bandLevelTexts(), 1, "-84.2dB"},
        {bandLevelTexts(), 64, "-12.0dB"},     {bandLevelTexts(), 63, "-12.2dB"},
        {bandLevelTexts(), 127, "0.0dB"},      {crossoverFrequencyTexts(), 0, "50Hz"},
        {crossoverFrequencyTexts(), 45, "303Hz"}, {crossoverFrequencyTexts(), 127, "8000Hz"},
        {bitDepthTexts(), 0, "16.0"},          {bitDepthTexts(), 24, "9.89"},
        {bitDepthTexts(), 127, "2.00"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.list[static_cast<size_t>(c.index)], c.text) << c.index;
    // These two go through the entries instead of the lists, so they check that value and list are
    // joined correctly: 5888 / 256 = 23 and 32512 / 256 = 127.
    EXPECT_EQ(getParameter(85).valueToText(5888, 16), "10.0");
    EXPECT_EQ(getParameter(126).valueToText(32512, 16), "0.0dB");
}

TEST(SolvenarFxValueRules, DestinationsShowTheLabelInSmallBuffersAndTheNameInLarger)
{
    // The switch from label to name lies between 8 and 9 bytes, even if the name then doesn't fit:
    // at 9 bytes "Filter Freq" is cut to eight characters, and 12 bytes hold all eleven. The low
    // byte is ignored, so 3 * 256 + 200 still selects word 3.
    expectTexts({
        {23, 0, 16, "None", "None"},
        {23, 14 * 256, 8, "Freq", "Freq"},
        {23, 14 * 256, 9, "Filter F", "Filter F"}, // the name, cut to the buffer
        {23, 14 * 256, 12, "Filter Freq", "Filter Freq"},
        {58, 18 * 256, 20, "Trig Level", "Trig Level"},
        {58, 18 * 256, 5, "Trig", "Trig"},
        {58, 33 * 256, 4, "Wav", "Wav"},
        {33, 3 * 256 + 200, 32, "Drive", "Drive"},
    });
}

TEST(SolvenarFxValueRules, DestinationListsHoldExactlyTheFlaggedWords)
{
    struct Case
    {
        ModulationSource source;
        size_t size;
        int member;
        int stranger;
    };
    // What is a stranger to one LFO is a member for the next: 33 is refused for LFO 1 and accepted
    // for LFO 2, and 43 likewise for LFO 2 and LFO 3.
    const Case cases[] = {
        {ModulationSource::Lfo1, 60, 112, 33},
        {ModulationSource::Lfo2, 68, 33, 43},
        {ModulationSource::Lfo3, 83, 43, 53},
        {ModulationSource::Envelope, 75, 47, 21},
        {ModulationSource::ControlInput, 91, 57, 74},
    };
    for (const auto& c : cases)
    {
        const auto list = destinationList(c.source);
        EXPECT_EQ(list.size(), c.size);
        // front() on an empty list is undefined, so the test has to stop here first. Word 0 leads
        // each list.
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list.front(), 0);
        EXPECT_TRUE(isDestinationOf(c.source, c.member * 256));
        EXPECT_FALSE(isDestinationOf(c.source, c.stranger * 256));
        // A listed word without a parameter behind it would throw here.
        for (int word : list)
            EXPECT_NO_THROW(presetWordToParameter(word)) << word;
    }
}

struct StepCase
{
    int entry;
    int value;
    int delta;
    bool wrap;
    int result;
};

// delta is in stored units, not in shown steps, so one step of a 256-unit entry is written as 256.
void expectSteps(std::initializer_list<StepCase> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(getParameter(c.entry).stepValue(c.value, c.delta, c.wrap), c.result)
            << c.entry << " " << c.value << " " << c.delta << " " << c.wrap;
}

TEST(SolvenarFxValueRules, StepsClampOrWrapWithinTheRange)
{
    // Wrapping adds or takes off the span, which is maximum - minimum + 1. For the tempo it is
    // 36000 - 3600 + 1 = 32401, so 36120 becomes 3719; for entry 129 it is 1025, so -256 becomes
    // 769. A start value the entry refuses gives the default, whatever the delta.
    expectSteps({
        {177, 63, 1, true, -64},
        {177, 63, 1, false, 63},
        {177, -64, -1, true, 63},
        {177, 10, -200, false, -64},
        {177, 100, 1, false, 0},            // refused: the default
        {15, 32512, 256, true, 255},        // span 32513
        {15, 32000, 2048, false, 32512},
        {129, 0, -256, true, 769},          // 0..1024, span 1025
        {131, 5, 1, false, 1},              // a toggle clamps to 0..1
        {57, 36000, 120, true, 3719},
    });
}

TEST(SolvenarFxValueRules, DestinationsStepOverTheWordsTheySkip)
{
    // The step repeats until it lands on a target, and the low byte goes along: 5 passes 261 and
    // 517 and stops at 773, word 3. With wrapping, 112 * 256 climbs to 32768, less 32513 is 255.
    // Downward from 0, the first landing is 32257, in word 126, and further steps reach 112 * 256
    // + 1.
    expectSteps({
        {23, 0, 256, false, 3 * 256},          // envelope: word 1, 2 are no targets
        {23, 3 * 256, -256, false, 0},
        {23, 112 * 256, 256, false, 112 * 256}, // the last valid word: past it, back to it
        {23, 112 * 256, 256, true, 255},        // round the span of 32513: word 0
        {23, 0, -256, true, 112 * 256 + 1},
        {23, 0, -256, false, 0},                // below the first, back up to it
        {33, 21 * 256, 256, false, 27 * 256},   // LFO 1: 22..26 skipped
        {33, 112 * 256, 1 << 30, false, 112 * 256},
        {33, 5, 256, false, 3 * 256 + 5},       // 5 selects word 0 too
        {33, 256, 256, false, 1280},            // word 1 refused: the default
    });
}
} // namespace
} // namespace linqora::solvenarfx::Solvenar
