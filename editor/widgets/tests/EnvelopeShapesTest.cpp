/*
 * Checks makeEnvelopeShape, which turns an envelope record and two flags for infinite stages into
 * an outline and a list of handles. No component is involved: x runs from 0 to 2, y 0 is full
 * level and y 1 the bottom. stepsOf breaks an outline into its elements, so that one test can
 * compare the order of lines and curves for each kind, while the others check exact corners,
 * stages of no length and a missing attack.
 */
#include "editor/widgets/EnvelopeShapes.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::widgets
{
namespace
{
using It = juce::Path::Iterator;

// Keeps an element's end point but not its control points, so the tests see where a curve goes and
// not how it bends.
struct Step
{
    It::PathElementType type;
    juce::Point<float> end;
};

std::vector<Step> stepsOf(const juce::Path& path)
{
    std::vector<Step> steps;
    It it(path);
    while (it.next())
    {
        juce::Point<float> end(it.x1, it.y1);
        if (it.elementType == It::quadraticTo)
            end = {it.x2, it.y2};
        if (it.elementType == It::cubicTo)
            end = {it.x3, it.y3};
        steps.push_back({it.elementType, end});
    }
    return steps;
}

constexpr auto L = It::lineTo;
constexpr auto C = It::cubicTo;

TEST(EnvelopeShapeTest, EachKindDrawsItsStagesWithAndWithoutInfiniteRelease)
{
    // One row per kind, without the opening move. An infinite release adds one more line to the
    // row.
    const std::vector<It::PathElementType> kinds[] = {
        {L, L, L, L, L, L},    {L, L, L, C, L, C, L}, {L, C, L, L, L, L},    {L, C, C, L, C, L},
        {L, L, L, L, L, L, L}, {L, L, L, C, L, C, L}, {L, L, L, L, L, L},    {L, L, C, L, C, L},
    };
    EnvDataInfDecayInfRelease envelope;
    envelope.attack = 64;
    envelope.decay = 32;
    envelope.sustain = 100;
    envelope.release = 50;
    envelope.delay = 20;
    envelope.skipNoteHold = false;
    for (int kind = 0; kind < 8; ++kind)
        for (bool releaseInfinite : {false, true})
        {
            for (bool decayInfinite : {false, true})
            {
                envelope.kind = kind;
                const auto shape = makeEnvelopeShape(envelope, releaseInfinite, decayInfinite);
                const auto steps = stepsOf(shape.outline);
                // A copy, so that the added line does not stay in the table for the next round.
                auto expected = kinds[kind];
                if (releaseInfinite)
                    expected.push_back(L);
                ASSERT_EQ(steps.size(), expected.size() + 1) << "kind " << kind << " " << releaseInfinite;
                EXPECT_EQ(steps[0].type, It::startNewSubPath);
                EXPECT_EQ(steps[0].end, juce::Point<float>(0.0f, 1.0f)) << kind;
                for (size_t i = 0; i < expected.size(); ++i)
                    EXPECT_EQ(steps[i + 1].type, expected[i]) << "kind " << kind << " step " << i;
                EXPECT_EQ(steps.back().end.x, 2.0f) << kind;
                // Only kinds 0..3 have a decay that can hold: then the level
                // stays full from the attack's end to the right edge.
                if (decayInfinite && kind < 4)
                {
                    EXPECT_EQ(shape.handles[2].x, 2.0f) << kind;
                    EXPECT_EQ(shape.handles[2].y, 0.0f) << kind;
                    // With an infinite release the last step is the line down, so the held level
                    // ends one step earlier.
                    EXPECT_EQ(steps[steps.size() - (releaseInfinite ? 2 : 1)].end.y, 0.0f) << kind;
                }
                if (releaseInfinite)
                {
                    EXPECT_EQ(steps.back().end.y, 1.0f) << kind << ": a line down at the right edge";
                }

                ASSERT_EQ(shape.handles.size(), 5u);
                const bool stagesShown = kind < 6;
                // In the order delay, attack, decay, sustain, release. Kinds 6 and 7 have no decay
                // or sustain to drag. decayInfinite plays no part here; hiding handles for it is
                // left to EnvelopePanelGraph.
                const bool visible[] = {false, true, stagesShown, stagesShown, !releaseInfinite};
                for (size_t h = 0; h < 5; ++h)
                    EXPECT_EQ(shape.handles[h].visible, visible[h]) << "kind " << kind << " handle " << h;
                EXPECT_TRUE(shape.handles[3].vertical);
            }
        }

    // Kinds end at 7. Beyond that the handle list is empty too, so it must not be indexed without
    // a check.
    envelope.kind = 8;
    const auto none = makeEnvelopeShape(envelope, false, false);
    EXPECT_TRUE(none.outline.isEmpty());
    EXPECT_TRUE(none.handles.empty());
}

TEST(EnvelopeShapeTest, HandlesSitOnTheStageCorners)
{
    EnvDataInfDecayInfRelease envelope;
    envelope.attack = 64;
    envelope.decay = 32;
    envelope.sustain = 100;
    envelope.release = 50;
    envelope.delay = 20;
    envelope.skipNoteHold = false;
    struct Case
    {
        int kind;
        bool releaseInfinite;
        juce::Point<float> expected[5];
    };
    const float s = 1.0f - 100.0f / 127.0f;
    // Kind 1 by hand: the delay is 20 / 127 / 8 = 0.0197, the attack adds 64 / 127 / 4 = 0.1260,
    // the note hold 0.125 and the decay 32 / 127 / 4 = 0.0630. The sustain handle sits halfway
    // from there to x 0.7: (0.3337 + 0.7) / 2 = 0.5168. Kind 4 has no note hold, so its decay ends
    // 0.125 earlier.
    const Case cases[] = {
        // Delay 0.0197, attack ends 0.1457, note hold to 0.2707, decay to 0.3337.
        {1, false, {{0.019685f, 1}, {0.145669f, 0}, {0.333661f, s}, {0.516831f, s}, {0.814173f, 1}}},
        {1, true, {{0.019685f, 1}, {0.145669f, 0}, {0.333661f, s}, {0.516831f, s}, {2, s}}},
        {4, false, {{0.019685f, 1}, {0.145669f, 0}, {0.208661f, s}, {0.454331f, s}, {0.824016f, 1}}},
        {6, false, {{0.019685f, 1}, {0.145669f, 0}, {0.145669f, 0}, {0.244094f, 0}, {0.466535f, 1}}},
        {7, true, {{0.019685f, 1}, {0.145669f, 0}, {0.145669f, 0}, {0.244094f, 0}, {2, 0}}},
    };
    for (const auto& c : cases)
    {
        envelope.kind = c.kind;
        const auto shape = makeEnvelopeShape(envelope, c.releaseInfinite, false);
        for (size_t h = 0; h < 5; ++h)
        {
            EXPECT_NEAR(shape.handles[h].x, c.expected[h].x, 1e-5) << "kind " << c.kind << " handle " << h;
            EXPECT_NEAR(shape.handles[h].y, c.expected[h].y, 1e-5) << "kind " << c.kind << " handle " << h;
        }
    }
}

TEST(EnvelopeShapeTest, EdgeCasesOfTheFirstLayout)
{
    EnvDataInfDecayInfRelease envelope;
    envelope.kind = 0;
    // All zero, skipping the note hold: up, straight down, along the bottom.
    const std::vector<juce::Point<float>> zero = {{0, 1}, {0, 1}, {0, 0}, {0, 1}, {0.7f, 1}, {0.7f, 1}, {2, 1}};
    const auto steps = stepsOf(makeEnvelopeShape(envelope, false, false).outline);
    ASSERT_EQ(steps.size(), zero.size());
    for (size_t i = 0; i < zero.size(); ++i)
        EXPECT_LT(steps[i].end.getDistanceFrom(zero[i]), 1e-6f) << i;

    // An infinite decay holds full level to x 2 and hides nothing itself.
    envelope.kind = 1;
    envelope.decay = 127;
    const auto held = stepsOf(makeEnvelopeShape(envelope, false, true).outline);
    // Steps 0 to 2 are the start, the delay and the attack, so the level has to be full from step
    // 3 on.
    for (size_t i = 3; i < held.size(); ++i)
        EXPECT_EQ(held[i].end.y, 0.0f) << i;
    EXPECT_EQ(held.back().end, juce::Point<float>(2.0f, 0.0f));

    // No attack stage: the delay and attack corners fold into the origin.
    envelope.decay = 10;
    envelope.attack = 90;
    // Equal limits remove the attack stage whatever the attack value, here 90. The outline then
    // starts at full level, y 0, instead of y 1.
    envelope.attackRange = {0, 0};
    const auto folded = makeEnvelopeShape(envelope, false, false);
    EXPECT_EQ(stepsOf(folded.outline)[0].end, juce::Point<float>(0.0f, 0.0f));
    EXPECT_EQ(juce::Point<float>(folded.handles[1].x, folded.handles[1].y), juce::Point<float>(0.0f, 0.0f));
    envelope.kind = 4;
    EXPECT_EQ(makeEnvelopeShape(envelope, false, false).handles[1].x, 0.0f);
}
} // namespace
} // namespace linqora::widgets
