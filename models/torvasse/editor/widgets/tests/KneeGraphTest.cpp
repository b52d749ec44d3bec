#include "models/torvasse/editor/widgets/KneeGraph.h"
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

class KneeGraphTest : public testing::FamilyLookAndFeelTest
{
};

juce::Point<float> centreOf(const widgets::GraphHandle& point) { return {point.x, point.y}; }

juce::Point<float> endOf(const juce::Path& path) { return path.getCurrentPosition(); }

// 216 x 112: the unit square is 200 x 100 from (8, 6) in mode 0.
void setUpKnee(KneeGraph& graph)
{
    graph.setSize(216, 112);
    graph.placePoints();
}

TEST_F(KneeGraphTest, TheRatioIndexPicksTheSlopeUnlessTheCustomSlopeIsOn)
{
    struct Case
    {
        int ratioIndex;
        bool custom;
        float slope;
    };
    const Case cases[] = {
        {0, false, 0.5f},  {1, false, 0.25f}, {2, false, 0.125f}, {3, false, 0.05f},
        {-1, false, 1.0f}, {4, false, 1.0f},  {3, true, 0.3f},    {-1, true, 0.3f},
    };
    for (const auto& c : cases)
    {
        KneeGraph graph;
        graph.ratioIndex = c.ratioIndex;
        graph.useRatioSlope = c.custom;
        graph.ratioSlope = 0.3f;
        graph.roundedKnee = false;
        EXPECT_FLOAT_EQ(graph.slope(), c.slope) << c.ratioIndex << c.custom;
        // Above the threshold the output rises by the slope per unit input.
        const float g = 30.0f / 127.0f;
        const auto end = endOf(graph.unitCurve());
        EXPECT_NEAR(end.x, 1.0f, 1e-5f);
        EXPECT_NEAR(end.y, (1.0f - c.slope) * (1.0f - g), 1e-5f) << c.ratioIndex << c.custom;
    }
}

TEST_F(KneeGraphTest, AsBuiltTheGraphDrawsTheUnityDiagonalCornerToCorner)
{
    KneeGraph graph;
    setUpKnee(graph);
    EXPECT_EQ(graph.ratioIndex, -1);
    auto curve = graph.unitCurve();
    curve.applyTransform(graph.unitToPixels());
    const auto bounds = curve.getBounds();
    EXPECT_NEAR(bounds.getX(), 8.0f, 1e-3f);
    EXPECT_NEAR(bounds.getY(), 6.0f, 1e-3f);
    EXPECT_NEAR(bounds.getRight(), 208.0f, 1e-3f);
    EXPECT_NEAR(bounds.getBottom(), 106.0f, 1e-3f);
    // A straight line: the knee lies on the diagonal itself.
    EXPECT_LT(centreOf(graph.points[0]).getDistanceFrom({8.0f + 200.0f * 30 / 127, 6.0f + 100.0f * 97 / 127}), 1e-2f);
}

TEST_F(KneeGraphTest, TheSoftKneeIsOnTheArcNearTheThresholdCorner)
{
    KneeGraph graph;
    graph.threshold = 30.0f;
    graph.ratioIndex = 1;
    const juce::Point<float> corner(30.0f / 127.0f, 97.0f / 127.0f);
    const auto knee = graph.unitKneePoint();
    EXPECT_GT(knee.getDistanceFrom(corner), 0.005f);
    EXPECT_LT(knee.getDistanceFrom(corner), 0.1f);
    // On the curve, below the unity line (y grows downwards): the soft knee
    // compresses a little before the threshold.
    juce::Point<float> onCurve;
    graph.unitCurve().getNearestPoint(knee, onCurve);
    EXPECT_LT(onCurve.getDistanceFrom(knee), 1e-3f);
    EXPECT_GT(knee.y, 1.0f - knee.x + 1e-3f);

    // The sharp knee sits on the corner.
    graph.roundedKnee = false;
    EXPECT_LT(graph.unitKneePoint().getDistanceFrom(corner), 1e-4f);
}

TEST_F(KneeGraphTest, DraggingTheThresholdStopsAtTheEdges)
{
    struct Case
    {
        float toX;
        float threshold;
    };
    // 200 px for 127 from x 8.
    const Case cases[] = {{-50.0f, 0.0f}, {400.0f, 127.0f}, {108.0f, 63.5f}, {8.0f, 0.0f}, {208.0f, 127.0f}};
    for (const auto& c : cases)
    {
        KneeGraph graph;
        setUpKnee(graph);
        ChangeMessageCounter messages(graph);
        const auto at = centreOf(graph.points[0]);
        Drag drag(graph, graph, at);
        drag.move();
        ASSERT_TRUE(graph.points[0].hovered);
        drag.press();
        drag.by(c.toX - at.x, 0.0f);
        EXPECT_NEAR(graph.threshold, c.threshold, 1e-3f) << c.toX;
        EXPECT_EQ(messages.take(), 1);
    }
}

TEST_F(KneeGraphTest, AMoveOutsideOrAnExitLightsNothing)
{
    KneeGraph graph;
    setUpKnee(graph);
    graph.mouseMove(testing::mouseAt(graph, {20.0f, 20.0f}, {20.0f, 20.0f}, false));
    EXPECT_TRUE(graph.points[0].hovered);
    graph.mouseExit(testing::mouseAt(graph, {20.0f, 20.0f}, {20.0f, 20.0f}, false));
    EXPECT_FALSE(graph.points[0].hovered);
    graph.mouseMove(testing::mouseAt(graph, {300.0f, 20.0f}, {300.0f, 20.0f}, false));
    EXPECT_FALSE(graph.points[0].hovered);
    // Nothing lit: a drag changes nothing.
    graph.mouseDrag(testing::mouseAt(graph, {100.0f, 20.0f}, {20.0f, 20.0f}));
    EXPECT_FLOAT_EQ(graph.threshold, 30.0f);
}

TEST_F(KneeGraphTest, ModeOneAddsTheRangePointBelowTheThreshold)
{
    KneeGraph graph;
    setUpKnee(graph);
    graph.threshold = 63.5f;
    graph.range = 31.75f;
    graph.setMode(1);
    ASSERT_EQ(graph.points.size(), 2u);
    graph.placePoints();
    // Mode 1: the unit square in the upper right quarter, 100 x 50 from (108, 6).
    const float g = 0.5f;
    const float h = 1.0f - (63.5f - 31.75f) / 127.0f;
    EXPECT_LT(centreOf(graph.points[1]).getDistanceFrom({108.0f + 100.0f * g, 6.0f + 50.0f * h}), 1e-3f);
    // No rounded knee in mode 1: the knee is the corner.
    EXPECT_LT(centreOf(graph.points[0]).getDistanceFrom({158.0f, 31.0f}), 1e-2f);
    // The range segment comes in from the lower left, two units out.
    const auto curve = graph.unitCurve();
    juce::Path::Iterator it(curve);
    ASSERT_TRUE(it.next());
    EXPECT_NEAR(it.x1, g - 2.0f, 1e-5f);
    EXPECT_NEAR(it.y1, h + 2.0f, 1e-5f);

    // Dragging the range point: K = M x clamp(y - (1 - T / M), 0, 1).
    const auto at = centreOf(graph.points[1]);
    Drag drag(graph, graph, at);
    drag.move();
    ASSERT_TRUE(graph.points[1].hovered);
    ASSERT_FALSE(graph.points[0].hovered);
    drag.press();
    drag.by(0.0f, 10.0f);
    EXPECT_NEAR(graph.range, 127.0f * ((h + 0.2f) - 0.5f), 1e-2f);
    EXPECT_FLOAT_EQ(graph.threshold, 63.5f);
    drag.by(0.0f, -100.0f);
    EXPECT_FLOAT_EQ(graph.range, 0.0f);

    // Back in mode 0 the second point is gone; set directly, the field works too.
    graph.setMode(0);
    EXPECT_EQ(graph.points.size(), 1u);
    graph.mode = 1;
    testing::paintOnly(graph);
    EXPECT_EQ(graph.points.size(), 2u);
    graph.mode = 0;
    graph.mouseMove(testing::mouseAt(graph, at, at, false));
    EXPECT_EQ(graph.points.size(), 1u);
    EXPECT_TRUE(graph.points[0].hovered);
}

TEST_F(KneeGraphTest, PaintsItsHueBackgroundCurveAndPoint)
{
    KneeGraph graph;
    setUpKnee(graph);
    graph.ratioIndex = 2;
    graph.setHue(10);
    const auto image = testing::paintOnly(graph);
    EXPECT_EQ(image.getPixelAt(200, 100), hueShade(10, HueShade::dark));
    // The unity part at x 0.1: y 0.9.
    EXPECT_LT(testing::channelDistance(image.getPixelAt(28, 96), hueShade(10, HueShade::dim)), 0x10);
    const auto knee = centreOf(graph.points[0]).toInt();
    EXPECT_EQ(image.getPixelAt(knee.x, knee.y), hueShade(10, HueShade::bright));
    // A hue past the palette takes the last entry.
    graph.setHue(40);
    EXPECT_EQ(testing::paintOnly(graph).getPixelAt(200, 100), hueShade(17, HueShade::dark));
}

TEST_F(KneeGraphTest, PictureOfTheKneeGraphs)
{
    testing::Board board(470, 120);
    const struct
    {
        int ratioIndex;
        float threshold;
        int mode;
    } graphs[] = {{-1, 30.0f, 0}, {1, 30.0f, 0}, {3, 90.0f, 1}};
    for (int i = 0; i < 3; ++i)
    {
        auto& graph = board.add<KneeGraph>({10 + 150 * i, 10, 140, 100});
        graph.setHue(10);
        graph.ratioIndex = graphs[i].ratioIndex;
        graph.threshold = graphs[i].threshold;
        graph.range = 40.0f;
        graph.setMode(graphs[i].mode);
    }
    testing::writePicture(board, "knee-graphs.png");
}
} // namespace
} // namespace linqora::torvasse
