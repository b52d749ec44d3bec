/*
 * Tests the four-pole filter graph from its numbers to its pixels: the resonance correction, the
 * values a unit or a drag sets, the curve samples computed from them, the closed outline built
 * from the samples, and the painted result. Unit frequencies arrive in 1/256 steps of the 0 to 127
 * scale, which is why the tests multiply by 256. The setters are expected to refresh the samples
 * and outline by themselves, while the boost flag is a plain field and is written before them.
 * Drags go through the control point, which lies over the whole graph.
 */
#include "models/brennic/widgets/FourPoleFilterComponent.h"
#include "models/brennic/widgets/tests/WidgetTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace linqora::vostrel
{
namespace
{
namespace testing = brennic::testing;
using testing::ChangeMessageCounter;
using testing::Drag;

// Here testing is the alias for brennic::testing, not gtest's own namespace. The fixture adds
// nothing to its base, whose look and feel supplies the hue colours used by the painting test.
class BrennicFourPoleFilterTest : public testing::FamilyLookAndFeelTest
{
};

// A plain TEST, since the correction is a free function and needs no look and feel.
TEST(BrennicFourPoleResonanceOffset, InterpolatesTheCorrectionTable)
{
    struct Case
    {
        const char* what;
        int frequency, resonance;
        bool boost;
        double expected;
    };
    // Past the first interval the table points lie 32 apart, at 31, 63, 95 and 127. So 79 is half
    // way between rows 63 and 95, and 47 half way between columns 31 and 63. The first row
    // interval runs from 0 to 31 and is only 31 wide: cutoff 30 gives 1.9375 + 30 / 31 = 2.905,
    // just short of the 2.9375 at cutoff 31.
    const Case cases[] = {
        {"top cutoff, no resonance: the first column", 127, 0, false, 1.0},
        {"a table point", 63, 63, false, 5.0},
        {"boost doubles a resonance from 63 up", 63, 63, true, 14.9375},
        {"half way between rows and columns", 79, 47, false, 4.25},
        {"boost stretches a low resonance", 31, 31, true, 2.259375},
        {"the highest boosted corner", 127, 127, true, 17.1984375},
        {"cutoff 30 is 30/31 of the way to row 1", 30, 93, false, 1.9375 + 30.0 / 31.0},
        {"cutoff 31 is row 1", 31, 93, false, 2.9375},
        {"a cutoff below 0 is row 0", -5, 93, false, 1.9375},
        {"no resonance is column 0 with the boost too", 64, 0, true, 1.0},
    };
    for (const auto& c : cases)
        // The boosted resonance is a float, as the unit computes it.
        EXPECT_NEAR(fourPoleResonanceOffset(c.frequency, c.resonance, c.boost), c.expected, 1e-6) << c.what;
}

TEST_F(BrennicFourPoleFilterTest, StartsWithThePointAsItsMouseListenerOverTheWholeGraph)
{
    FourPoleFilterComponent graph;
    EXPECT_TRUE(graph.isOpaque());
    EXPECT_EQ(graph.hue, 9);
    EXPECT_EQ(graph.controlPoint.getParentComponent(), &graph);
    EXPECT_TRUE(graph.path.isUsingNonZeroWinding());
    graph.setSize(256, 64);
    EXPECT_EQ(graph.controlPoint.getBounds(), graph.getLocalBounds());
    // The scales are value units per pixel, 128 / 256 = 0.5 across and 128 / 64 = 2 down, so they
    // have to follow every resize.
    EXPECT_FLOAT_EQ(graph.controlPoint.scaleX, 0.5f);
    EXPECT_FLOAT_EQ(graph.controlPoint.scaleY, 2.0f);
}

TEST_F(BrennicFourPoleFilterTest, UnitValuesMoveThePointWithoutAMessage)
{
    FourPoleFilterComponent graph;
    graph.setSize(200, 100);
    ChangeMessageCounter messages(graph);
    // 16384 / 256 = 64. The resonance below is passed unscaled.
    graph.setFrequency(16384.0f);
    EXPECT_EQ(graph.frequency, 64.0f);
    EXPECT_EQ(graph.controlPoint.x, 64.0f);
    graph.setResonance(100.0f);
    EXPECT_EQ(graph.resonance, 100.0f);
    EXPECT_EQ(graph.controlPoint.y, 100.0f);
    EXPECT_FALSE(graph.path.isEmpty());
    // This is 127 + 512 / 256 = 129, two above the point's upper limit.
    graph.setFrequency(127.0f * 256.0f + 512.0f);
    EXPECT_EQ(graph.controlPoint.x, 127.0f) << "the point stays inside its limits";
    EXPECT_EQ(messages.take(), 0);
}

TEST_F(BrennicFourPoleFilterTest, ADragMovesBothValuesAndTellsTheOwner)
{
    FourPoleFilterComponent graph;
    graph.setSize(256, 128);
    graph.setFrequency(40.0f * 256.0f);
    graph.setResonance(30.0f);
    ChangeMessageCounter messages(graph);

    // The pointer starts away from the point's own position: a drag counts the distance moved, not
    // where it was pressed.
    Drag drag(graph.controlPoint, graph, {100.0f, 100.0f});
    drag.move();
    drag.press();
    drag.by(50.0f, -20.0f);
    // JUCE delivers change messages asynchronously and merges those still pending, so they are
    // dispatched before counting, and the test asks for at least one instead of an exact number.
    EXPECT_TRUE(ChangeMessageCounter::deliverPending());
    // 128 per width and per height: 0.5 per pixel across, 1 per pixel up.
    EXPECT_EQ(graph.frequency, 65.0f);
    // 40 + 50 * 0.5 = 65 and 30 + 20 * 1 = 50; the y distance is negative because moving up raises
    // the resonance.
    EXPECT_EQ(graph.resonance, 50.0f);
    EXPECT_GE(messages.take(), 1);

    graph.setFrequency(10.0f * 256.0f);
    graph.setResonance(5.0f);
    EXPECT_EQ(graph.frequency, 65.0f) << "the unit's values wait while the user holds the point";
    EXPECT_EQ(graph.resonance, 50.0f);

    drag.release();
    EXPECT_TRUE(ChangeMessageCounter::deliverPending());
    EXPECT_GE(messages.take(), 1) << "the release commits the last values once more";
    // With the point let go, the same call that was ignored during the drag takes effect again.
    graph.setFrequency(10.0f * 256.0f);
    EXPECT_EQ(graph.frequency, 10.0f);
}

TEST_F(BrennicFourPoleFilterTest, SamplesSkipZeroAndCrowdAroundAPeak)
{
    FourPoleFilterComponent graph;
    graph.setSize(300, 120);
    // Set before the setters, so that the samples they compute already include the boost.
    graph.resonanceBoost = true;
    graph.setFrequency(112.0f * 256.0f);
    graph.setResonance(112.0f);
    ASSERT_FALSE(graph.samples.empty());
    EXPECT_EQ(graph.samples.front().x, 0.0f);
    ASSERT_FALSE(graph.keptSamples.empty());
    // The sample at x = 0 is computed but left out of the kept ones, so the two lists do not share
    // indices.
    EXPECT_GT(graph.keptSamples.front().x, 0.0f) << "zero is not a normal number";
    EXPECT_LT(graph.samples.back().x, 300.0f);

    // Above 0 dB (y < 0) the steps are 0.1 px, elsewhere 0.5 px.
    bool peak = false;
    for (std::size_t i = 1; i < graph.samples.size(); ++i)
    {
        const auto& before = graph.samples[i - 1];
        const float step = graph.samples[i].x - before.x;
        // The height of the previous sample decides the distance to the next one, so the step
        // changes one sample after the curve crosses 0 dB.
        EXPECT_NEAR(step, before.y < 0.0f ? 0.1f : 0.5f, 1e-3f) << "at x " << before.x;
        peak = peak || before.y < 0.0f;
    }
    // Without a sample above 0 dB the loop would only have met the 0.5 px step.
    EXPECT_TRUE(peak) << "a boosted resonance rises above 0 dB";

    graph.resonanceBoost = false;
    graph.setResonance(0.0f);
    for (const auto& sample : graph.samples)
        EXPECT_GE(sample.y, 0.0f) << "no peak without resonance, at x " << sample.x;
}

TEST_F(BrennicFourPoleFilterTest, AHigherCutoffMovesTheSlopeRight)
{
    // Where the attenuation first passes 24 dB, to the right of the bass.
    const auto slopeAt = [](float frequency) {
        FourPoleFilterComponent graph;
        graph.setSize(300, 120);
        graph.setFrequency(frequency * 256.0f);
        // The curve falls 2 px per dB here, so 24 dB is y = 48. Samples up to x = 60 are skipped
        // to keep the bass out of the search.
        const auto middle = std::find_if(graph.samples.begin(), graph.samples.end(),
                                         [](const juce::Point<float>& s) { return s.x > 60.0f && s.y > 48.0f; });
        // A curve that never gets that low counts as further right than any position in the graph.
        return middle == graph.samples.end() ? 1e9f : middle->x;
    };
    EXPECT_LT(slopeAt(30.0f), slopeAt(70.0f));
    EXPECT_LT(slopeAt(70.0f), slopeAt(110.0f));
}

TEST_F(BrennicFourPoleFilterTest, AZeroWidthKeepsThePreviousOutline)
{
    FourPoleFilterComponent graph;
    graph.setSize(200, 100);
    graph.setFrequency(90.0f * 256.0f);
    const auto before = graph.path.toString();
    ASSERT_FALSE(before.isEmpty());
    // Without a width there is nothing to sample: the samples are cleared, but the path keeps its
    // last shape, and a later value change must not empty it either.
    graph.setSize(0, 100);
    EXPECT_TRUE(graph.samples.empty());
    graph.setResonance(60.0f);
    EXPECT_EQ(graph.path.toString(), before);
}

TEST_F(BrennicFourPoleFilterTest, TheOutlineIsClosedAlongTheBottomAndSlightlyWider)
{
    FourPoleFilterComponent graph;
    graph.setSize(200, 100);
    graph.setFrequency(100.0f * 256.0f);
    graph.setResonance(80.0f);
    const auto bounds = graph.path.getBounds();
    // x -> 1.02 x - 2 over 0..200.
    EXPECT_NEAR(bounds.getX(), -2.0f, 1e-3f);
    EXPECT_NEAR(bounds.getRight(), 202.0f, 1e-3f);
    EXPECT_GE(bounds.getBottom(), 100.0f - 1e-3f) << "closed along the bottom edge or below";
    EXPECT_TRUE(graph.path.contains(100.0f, 99.0f)) << "the area under the curve is inside";
    float minY = graph.samples.front().y;
    for (const auto& s : graph.samples)
        minY = std::min(minY, s.y);
    // Only x is stretched; heights go from the samples into the path unchanged.
    EXPECT_NEAR(bounds.getY(), minY, 1e-3f) << "the curve's top is the samples' top";
}

TEST_F(BrennicFourPoleFilterTest, PaintsTheCurveInTheHueOverItsBackground)
{
    FourPoleFilterComponent graph;
    graph.setSize(200, 100);
    graph.setHue(14);
    graph.setFrequency(80.0f * 256.0f);
    graph.setResonance(90.0f);
    const auto& colours = lookAndFeel.getHueColours(14);
    const auto image = testing::paintOnly(graph);
    EXPECT_EQ(image.getPixelAt(2, 2), colours.dark) << "the curve starts 40 px down";
    // Only pixels almost equal to the bright colour count, so blended edge pixels add nothing to
    // the total.
    const int curve = testing::countPixels(image, image.getBounds(), [&](juce::Colour c) {
        return testing::colourDistance(c, colours.bright) < 10;
    });
    EXPECT_GT(curve, 150);
}

TEST_F(BrennicFourPoleFilterTest, PictureOfTheResponse)
{
    testing::Board board(560, 140);
    const struct
    {
        float frequency, resonance;
        bool boost;
    } states[] = {{127, 0, false}, {64, 100, true}, {30, 127, false}};
    for (int i = 0; i < 3; ++i)
    {
        auto& graph = board.add<FourPoleFilterComponent>({10 + 182 * i, 10, 175, 120});
        graph.setHue(11);
        graph.resonanceBoost = states[i].boost;
        graph.setFrequency(states[i].frequency * 256.0f);
        graph.setResonance(states[i].resonance);
        // Rebuilds the outline once all three inputs are in place, whatever the setters did
        // before.
        graph.updatePath();
    }
    testing::writePicture(board, "four-pole-filter-response.png");
}
} // namespace
} // namespace linqora::vostrel
