/*
 * Checks the reverb and distortion graphs: where their points lie for given values, how a drag
 * changes the values, and what is painted. The reverb graph holds whole numbers from 0 to 127, and
 * makePath turns them into both the curve and the two points a drag takes hold of. The distortion
 * graph has no drag here; its corners and reference line are worked out from amount, symmetry and
 * size. Expected positions are written out by formula for fixed sizes, so a change of margin or
 * proportion in a graph has to be carried over to the tests.
 */
#include "models/torvasse/editor/widgets/FxGraphs.h"
#include "models/torvasse/editor/widgets/WidgetColours.h"
#include "models/torvasse/editor/widgets/tests/WidgetTesting.h"

#include "editor/widgets/tests/ChangeMessageCounter.h"

#include <gtest/gtest.h>

namespace linqora::torvasse
{
namespace
{
using testing::Drag;
using widgets::testing::ChangeMessageCounter;

class TorvasseFxGraphsTest : public testing::FamilyLookAndFeelTest
{
};

juce::Point<float> centreOf(const widgets::GraphHandle& point) { return {point.x, point.y}; }

// A 210 x 110 reverb graph: 200 x 100 inside its 5 px margin.
void setUpReverb(ReverbGraph& graph, int preDelay, int decay)
{
    graph.setSize(210, 110);
    graph.preDelay = preDelay;
    graph.decay = decay;
    // The path itself is dropped. The call is for the two points placed along with it, which the
    // tests read and drag; without it they would not reflect the values just written.
    graph.makePath();
}

TEST_F(TorvasseFxGraphsTest, ReverbPointsSitAtTheStepAndTheDecaysEnd)
{
    struct Case
    {
        const char* what;
        int preDelay, decay;
        juce::Point<float> step, end;
        bool endShown;
    };
    // x1 = P / 127 x 0.33, x2 = D / 127 x 0.67 + x1, in 200 px plus 5.
    const Case cases[] = {
        {"both zero: step and end at the left margin", 0, 0, {5, 5}, {5, 105}, true},
        {"full pre-delay", 127, 0, {71, 5}, {71, 105}, true},
        {"half way",
         64,
         63,
         {5 + 200 * 0.33f * 64 / 127, 5},
         {5 + 200 * (0.33f * 64 / 127 + 0.67f * 63 / 127), 105},
         true},
        {"longest finite decay", 0, 126, {5, 5}, {5 + 200 * 0.67f * 126 / 127, 105}, true},
    };
    // Half way, the step is 200 x 0.33 x 64 / 127 = 33.26 pixels in, at x 38.26, and the decay
    // adds 66.47, which puts its end at x 104.73. The decay is measured from the step, so moving
    // the step carries the end with it.
    for (const auto& c : cases)
    {
        ReverbGraph graph;
        setUpReverb(graph, c.preDelay, c.decay);
        EXPECT_LT(centreOf(graph.points[0]).getDistanceFrom(c.step), 1e-3f) << c.what;
        EXPECT_LT(centreOf(graph.points[1]).getDistanceFrom(c.end), 1e-3f) << c.what;
        EXPECT_EQ(graph.points[0].visible, true) << c.what;
        EXPECT_EQ(graph.points[1].visible, c.endShown) << c.what;
        const auto bounds = graph.makePath().getBounds();
        // The shares 0.33 and 0.67 add up to 1, so a finite decay ends at the inner right edge, x
        // 205, at the latest.
        EXPECT_LE(bounds.getRight(), 205.01f) << c.what;
    }
    ReverbGraph graph;
    setUpReverb(graph, 0, 0);
    EXPECT_EQ(graph.getCentre(), juce::Point<float>(105.0f, 55.0f));
}

TEST_F(TorvasseFxGraphsTest, AnEndlessDecayRunsOutOnTheRightAndHidesItsPoint)
{
    ReverbGraph graph;
    setUpReverb(graph, 20, 127);
    // A decay of 127 means endless: there is no end to take hold of, so the point is hidden.
    EXPECT_FALSE(graph.points[1].visible);
    const auto path = graph.makePath();
    // The tail ends 5 unit widths out, at the bottom.
    EXPECT_NEAR(path.getBounds().getRight(), 5.0f + 5.0f * 200.0f, 1e-2f);
    // The current position of a path is where its last segment ended, here the end of the tail.
    EXPECT_NEAR(path.getCurrentPosition().x, 1005.0f, 1e-2f);
    EXPECT_NEAR(path.getCurrentPosition().y, 105.0f, 1e-2f);

    // Near where the decay's point would be: only the pre-delay point lights.
    graph.mouseMove(testing::mouseAt(graph, {200.0f, 100.0f}, {200.0f, 100.0f}, false));
    // The step's point is at about (15.4, 5), far from the pointer, and still lights, because the
    // hidden point takes no part in the choice.
    EXPECT_TRUE(graph.points[0].hovered);
    EXPECT_FALSE(graph.points[1].hovered);
    Drag drag(graph, graph, {200.0f, 100.0f});
    drag.press();
    drag.by(10.0f, 0.0f);
    EXPECT_EQ(graph.decay, 127);
    // 10 pixels x 127 / 66 = 19.24, of which 19 count.
    EXPECT_EQ(graph.preDelay, 20 + 19);
}

TEST_F(TorvasseFxGraphsTest, DraggingMovesTheLitPointsValueAndTellsTheOwner)
{
    struct Case
    {
        const char* what;
        int point;
        float dx;
        int preDelay, decay;
    };
    // 127 per 66 px of pre-delay and per 134 px of decay.
    const Case cases[] = {
        {"pre-delay 33 px right", 0, 33.0f, 40 + 63, 50},
        {"pre-delay past the right edge", 0, 400.0f, 127, 50},
        {"pre-delay past the left edge", 0, -400.0f, 0, 50},
        {"decay 20 px left: 18.96 less, truncated", 1, -20.0f, 40, 31},
        {"decay far right stops short of endless", 1, 1000.0f, 40, 126},
        {"decay past the left edge", 1, -1000.0f, 40, 0},
    };
    // The sum is truncated, not the distance: 50 - 18.96 = 31.04 gives 31, where cutting the
    // distance to 18 first would give 32. The decay stops at 126 because 127 would hide the point
    // under the pointer, and it could not be dragged back.
    for (const auto& c : cases)
    {
        ReverbGraph graph;
        setUpReverb(graph, 40, 50);
        ChangeMessageCounter messages(graph);
        const auto at = centreOf(graph.points[static_cast<size_t>(c.point)]);
        Drag drag(graph, graph, at);
        drag.move();
        ASSERT_TRUE(graph.points[static_cast<size_t>(c.point)].hovered) << c.what;
        drag.press();
        // Both distances are measured from the press. The value follows the whole distance from
        // where it stood then; if the steps were added up, 33 pixels would count as 49.5.
        drag.by(c.dx * 0.5f, 0.0f);
        drag.by(c.dx, 0.0f);
        drag.release();
        EXPECT_EQ(graph.preDelay, c.preDelay) << c.what;
        EXPECT_EQ(graph.decay, c.decay) << c.what;
        // One message for each of the two drag steps, none for the press or the release.
        EXPECT_EQ(messages.take(), 2) << c.what;
    }
}

TEST_F(TorvasseFxGraphsTest, ReverbIgnoresADragThatDidNotStartInside)
{
    ReverbGraph graph;
    setUpReverb(graph, 40, 50);
    // A drag event with no press before it, as when the button went down elsewhere.
    graph.mouseDrag(testing::mouseAt(graph, {150.0f, 50.0f}, {100.0f, 50.0f}));
    EXPECT_EQ(graph.preDelay, 40);
    EXPECT_EQ(graph.decay, 50);
}

TEST_F(TorvasseFxGraphsTest, ReverbPaintsItsHue)
{
    ReverbGraph graph;
    setUpReverb(graph, 40, 50);
    graph.setHue(14);
    const auto image = testing::paintOnly(graph);
    EXPECT_EQ(image.getPixelAt(200, 10), hueShade(14, HueShade::dark));
    // The step's vertical stroke, 2 px wide, in the main colour.
    const int x = static_cast<int>(graph.points[0].x);
    // The step lies at x 25.79, so its stroke covers 24.79 to 26.79 and pixel column 25 entirely.
    // That allows an exact comparison without smoothed edges.
    EXPECT_EQ(image.getPixelAt(x, 60), hueShade(14, HueShade::bright));
}

// A 200 x 100 distortion graph.
juce::Image paintDist(DistGraph& graph, float amount, float symmetry)
{
    graph.setSize(200, 100);
    graph.amount = amount;
    graph.symmetry = symmetry;
    return testing::paintOnly(graph);
}

TEST_F(TorvasseFxGraphsTest, DistortionCornersFollowAmountAndSymmetry)
{
    struct Case
    {
        const char* what;
        float amount, symmetry;
        juce::Point<float> p1, p2;
        float yBottom, yTop;
    };
    // yTop 17, yBottom 83, t 33; x1 = A / 127 x 0.95 x 100.
    const Case cases[] = {
        {"no amount: a straight line corner to corner", 0, 0, {0, 83}, {200, 17}, 83, 17},
        {"full amount: the slope spans the middle 5 %", 127, 0, {95, 83}, {105, 17}, 83, 17},
        {"half symmetry up lifts the bottom and moves x1 in", 0, 32, {50, 66.5f}, {200, 17}, 66.5f, 17},
        {"full symmetry down", 0, -64, {0, 83}, {100, 50}, 83, 50},
    };
    // Symmetry 32 is half of 64, so the bottom rises by half of t: 83 - 16.5 = 66.5. At -64 the
    // top drops by all of t, to 50. The moved corners (50, 66.5) and (100, 50) still lie on the
    // line from (0, 83) to (200, 17): in these cases symmetry cuts the slope short without tilting
    // it.
    for (const auto& c : cases)
    {
        DistGraph graph;
        paintDist(graph, c.amount, c.symmetry);
        const auto corners = graph.cornerPoints();
        EXPECT_EQ(corners[0], juce::Point<float>(0.0f, c.yBottom)) << c.what;
        EXPECT_LT(corners[1].getDistanceFrom(c.p1), 1e-3f) << c.what;
        EXPECT_LT(corners[2].getDistanceFrom(c.p2), 1e-3f) << c.what;
        EXPECT_EQ(corners[3], juce::Point<float>(200.0f, c.yTop)) << c.what;
    }
}

TEST_F(TorvasseFxGraphsTest, DistortionReferenceLineRunsFrom45BeforeTo240Along)
{
    DistGraph graph;
    paintDist(graph, 127, 40);
    const auto line = graph.referenceLine();
    // Before the symmetry: from (95, 83) to (105, 17).
    const juce::Line<float> unsymmetric(95.0f, 83.0f, 105.0f, 17.0f);
    // A negative distance reaches back before the start. The two corners are only about 66.8
    // pixels apart, so 240 runs well past the second one, and the length is 45 + 240 = 285.
    EXPECT_LT(line.getStart().getDistanceFrom(unsymmetric.getPointAlongLine(-45.0f)), 1e-3f);
    EXPECT_LT(line.getEnd().getDistanceFrom(unsymmetric.getPointAlongLine(240.0f)), 1e-3f);
    EXPECT_NEAR(line.getLength(), 285.0f, 1e-2f);

    // A graph of no size: a zero-length line stays at its start.
    DistGraph empty;
    empty.setSize(0, 0);
    empty.amount = 0.0f;
    EXPECT_EQ(empty.referenceLine().getLength(), 0.0f);
    EXPECT_TRUE(testing::paintOnly(empty).isValid());
}

TEST_F(TorvasseFxGraphsTest, DistortionPaintsBackgroundCrossCurveAndFrame)
{
    DistGraph graph;
    const auto image = paintDist(graph, 0, 0);
    const auto background = lookAndFeel.findColour(distGraphBackgroundColourId);
    const auto cross = lookAndFeel.findColour(distGraphCrossColourId);
    const auto curve = lookAndFeel.findColour(distGraphCurveColourId);
    // At x 30 the curve is at about y 73, so y 10 is bare background and y 50 is the cross alone.
    // The cross is not read at its centre (100, 50), because the curve passes over it there.
    EXPECT_EQ(image.getPixelAt(30, 10), background);
    EXPECT_EQ(image.getPixelAt(30, 50), cross);
    EXPECT_EQ(image.getPixelAt(100, 5), cross);
    EXPECT_EQ(image.getPixelAt(100, 95), cross);
    // The straight curve through the middle, (0, 83) to (200, 17): at x 50
    // it is at y 66.5.
    EXPECT_LT(testing::channelDistance(image.getPixelAt(50, 66), curve), 0x60);
    // The frame is the curve colour at a third of its strength.
    EXPECT_LT(testing::channelDistance(image.getPixelAt(30, 0), background.interpolatedWith(curve, 0.34f)), 8);
}

TEST_F(TorvasseFxGraphsTest, PictureOfTheGraphs)
{
    testing::Board board(470, 250);
    // A picture for looking at: nothing at all, a middle setting, and an endless decay with its
    // tail running out on the right.
    const struct
    {
        int preDelay, decay;
    } reverbs[] = {{0, 0}, {40, 70}, {90, 127}};
    for (int i = 0; i < 3; ++i)
    {
        auto& reverb = board.add<ReverbGraph>({10 + 150 * i, 10, 140, 100});
        reverb.setHue(14);
        reverb.preDelay = reverbs[i].preDelay;
        reverb.decay = reverbs[i].decay;
    }
    // No distortion, about half the amount with the symmetry up, and the full amount with the
    // symmetry down, so that each end of the curve is seen shifted once.
    const struct
    {
        float amount, symmetry;
    } dists[] = {{0, 0}, {64, 32}, {127, -40}};
    for (int i = 0; i < 3; ++i)
    {
        auto& dist = board.add<DistGraph>({10 + 150 * i, 130, 140, 100});
        dist.setHue(13);
        dist.amount = dists[i].amount;
        dist.symmetry = dists[i].symmetry;
    }
    testing::writePicture(board, "reverb-and-distortion-graphs.png");
}
} // namespace
} // namespace linqora::torvasse
