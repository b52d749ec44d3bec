/*
 * Checks a graph that draws a delay's repeats as a row of rings: the limits of its setters, the
 * mouse drag that edits time and feedback, the ring layout, the colours and the label text. The
 * tests set the public state, then read it back, ask layoutRings() for plain numbers, or sample
 * pixels of a snapshot. One horizontal scale links them: time t lies at x = 10 + t, so the drag
 * subtracts the same 10 pixels that the layout adds.
 */
#include "editor/widgets/DelayRingGraph.h"
#include "editor/widgets/GraphShapes.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/MouseEvents.h"
#include "editor/widgets/tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::widgets
{
namespace
{
using testing::colourDistance;

TEST(DelayRingGraphTest, SettersClampToTheirRanges)
{
    DelayRingGraph graph;
    const struct
    {
        // A setter paired with the field it writes, as member pointers, so one loop covers the
        // four properties. The rows share one graph and each overwrites what the previous row
        // left.
        void (DelayRingGraph::*set)(double);
        double DelayRingGraph::*value;
        double given, stored;
    } cases[] = {
        {&DelayRingGraph::setDelayTime, &DelayRingGraph::delayTime, 0.5, 1.0},
        {&DelayRingGraph::setDelayTime, &DelayRingGraph::delayTime, 200.0, 128.0},
        {&DelayRingGraph::setDelayTime, &DelayRingGraph::delayTime, 16.5, 16.5},
        {&DelayRingGraph::setFeedback, &DelayRingGraph::feedback, -5.0, 0.0},
        {&DelayRingGraph::setFeedback, &DelayRingGraph::feedback, 250.0, 198.0},
        {&DelayRingGraph::setWidth, &DelayRingGraph::width, 100.0, 63.0},
        {&DelayRingGraph::setWidth, &DelayRingGraph::width, -70.0, -64.0},
        {&DelayRingGraph::setOverdrive, &DelayRingGraph::overdrive, -1.0, 0.0},
        {&DelayRingGraph::setOverdrive, &DelayRingGraph::overdrive, 130.0, 127.0},
        {&DelayRingGraph::setOverdrive, &DelayRingGraph::overdrive, 40.0, 40.0},
    };
    for (const auto& c : cases)
    {
        (graph.*c.set)(c.given);
        EXPECT_EQ(graph.*c.value, c.stored) << c.given;
    }
}

TEST(DelayRingGraphTest, ADragSetsTheTimeFromXAndTheFeedbackFromTheRise)
{
    DelayRingGraph graph;
    graph.setSize(200, 80);
    graph.setFeedback(50.0);
    testing::ChangeMessageCounter messages(graph);
    // The press at x 42 sets the time to 42 - 10 = 32 at once, while the feedback keeps its 50
    // until the pointer moves vertically.
    testing::Drag drag(graph, graph, {42.0f, 40.0f});
    drag.press();
    EXPECT_EQ(graph.delayTime, 32.0);
    EXPECT_EQ(graph.feedback, 50.0);
    drag.by(20.0f, -30.0f);
    EXPECT_EQ(graph.delayTime, 52.0);
    EXPECT_EQ(graph.feedback, 80.0);
    // Past the edges both stop at their ends.
    drag.by(500.0f, -500.0f);
    EXPECT_EQ(graph.delayTime, 128.0);
    EXPECT_EQ(graph.feedback, 198.0);
    // The expected values fit offsets counted from the press point, not from the previous step: x
    // is 42 - 100 = -58, which clamps to 1, and the feedback is 50 - 500, which clamps to 0.
    drag.by(-100.0f, 500.0f);
    EXPECT_EQ(graph.delayTime, 1.0);
    EXPECT_EQ(graph.feedback, 0.0);
    drag.release();
    // Change messages are asynchronous and pending ones merge, so the number for a whole drag is
    // not fixed. Taking them here also clears the count for the right press below.
    EXPECT_GE(messages.take(), 1);

    // A right press is the owner's: it moves nothing and tells nothing.
    const juce::Point<float> at(90.0f, 10.0f);
    // Handled as a left press, x 90 would set the time to 80, so the unchanged 1.0 shows that the
    // press was ignored.
    graph.mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                                     juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier), 1.0f, 0.0f, 0.0f,
                                     0.0f, 0.0f, &graph, &graph, juce::Time::getCurrentTime(), at,
                                     juce::Time::getCurrentTime(), 1, false));
    EXPECT_EQ(graph.delayTime, 1.0);
    EXPECT_EQ(messages.take(), 0);
}

TEST(DelayRingGraphTest, RingsFollowFeedbackDelayTimeAndWidth)
{
    struct Case
    {
        const char* what;
        double delay, feedback, width;
        bool pingPong;
        int graphWidth;
        // Sizes start at 16 and are multiplied by feedback / 100 per ring, so 150 gives 16, 24, 36
        // and so on. The row ends after the first ring above 100, before a ring that would reach
        // the right edge (10 + 3 * 40 = 130 in a graph 130 wide), or once the size is negligible:
        // 0.015625 is still listed, 0.0078125 is not.
        std::vector<float> sizes;
        // Offsets from the centre line; an empty list expects 0 for the whole row. Width 63 gives
        // 63 / 64 * 20 = 19.6875 at this height of 50.
        std::vector<float> ys;
    };
    const Case cases[] = {
        {"feedback 150 grows until a ring passes 100", 32, 150, 0, false, 600, {16, 24, 36, 54, 81, 121.5f}, {}},
        {"feedback 100 keeps size 16 up to the edge", 32, 100, 0, false, 200, {16, 16, 16, 16, 16}, {}},
        {"feedback 0 draws one ring", 32, 0, 0, false, 600, {16}, {}},
        {"feedback 50 shrinks", 20, 50, 0, false, 600, {16, 8, 4, 2, 1, 0.5f, 0.25f, 0.125f, 0.0625f, 0.03125f,
                                                        0.015625f},
         {}},
        {"width moves every ring off the centre", 40, 100, 63, false, 130, {16, 16}, {19.6875f, 19.6875f}},
        {"ping-pong alternates from the positive side", 40, 100, 63, true, 130, {16, 16}, {19.6875f, -19.6875f}},
        {"width 0 keeps ping-pong on the line", 40, 100, 0, true, 130, {16, 16}, {0.0f, 0.0f}},
    };
    for (const auto& c : cases)
    {
        DelayRingGraph graph;
        graph.setSize(c.graphWidth, 50);
        graph.setDelayTime(c.delay);
        graph.setFeedback(c.feedback);
        graph.setWidth(c.width);
        graph.pingPong = c.pingPong;
        const auto rings = graph.layoutRings();
        ASSERT_EQ(rings.size(), c.sizes.size()) << c.what;
        for (size_t i = 0; i < rings.size(); ++i)
        {
            EXPECT_FLOAT_EQ(rings[i].size, c.sizes[i]) << c.what << " ring " << i;
            // A ring counts as growing when it is larger than the first one, so feedback 100 marks
            // none.
            EXPECT_EQ(rings[i].growing, c.sizes[i] > 16.0f) << c.what << " ring " << i;
            EXPECT_FLOAT_EQ(rings[i].x, static_cast<float>(10 + c.delay * static_cast<double>(i + 1)))
                << c.what << " ring " << i;
            if (!c.ys.empty())
                EXPECT_FLOAT_EQ(rings[i].y, c.ys[i]) << c.what << " ring " << i;
            else
                EXPECT_FLOAT_EQ(rings[i].y, 0.0f) << c.what << " ring " << i;
        }
    }
}

TEST(DelayRingGraphTest, GrowingRingsTakeTheGrowthColour)
{
    DelayRingGraph graph;
    EXPECT_EQ(graph.ringColour, juce::Colour(0xffffffff));
    EXPECT_EQ(graph.backgroundColour, juce::Colour(0xff0000ff));
    graph.setHue(2);
    EXPECT_EQ(graph.ringColour, graphHueRow(2).bright);
    EXPECT_EQ(graph.haloColour, graphHueRow(2).dim);
    EXPECT_EQ(graph.backgroundColour, graphHueRow(2).dark);
    EXPECT_EQ(graph.growthColour, graphHueRow(13).bright);

    graph.setSize(600, 200);
    graph.setFeedback(150);
    // The axis is at y 100 and the rings are centred at x 42, 74, 106 and so on up to 202. The
    // first, of size 16, keeps the ring colour; the larger ones take the growth colour.
    const auto image = testing::snapshotOf(graph);
    // Just above the axis, clear of the tick lines.
    EXPECT_LE(colourDistance(image.getPixelAt(45, 97), graph.ringColour), 2);
    EXPECT_LE(colourDistance(image.getPixelAt(77, 97), graph.growthColour), 2);
    EXPECT_LE(colourDistance(image.getPixelAt(205, 97), graph.growthColour), 2);
    // Past the last (sixth) ring at x 202 and 121.5 across: background again.
    EXPECT_LE(colourDistance(image.getPixelAt(300, 60), graph.backgroundColour), 2);
    EXPECT_LE(colourDistance(image.getPixelAt(200, 150), graph.growthColour), 2);

    graph.send = 100;
    const auto haloed = testing::snapshotOf(graph);
    // The first ring has radius 8, so y 109 lies just below it. The same pixel in the earlier
    // image, taken before send was set, must be background.
    EXPECT_LE(colourDistance(haloed.getPixelAt(42, 109), graph.haloColour), 2) << "halo 3 px outside the ring";
    EXPECT_LE(colourDistance(image.getPixelAt(42, 109), graph.backgroundColour), 2);
}

TEST(DelayRingGraphTest, LabelNamesNoteValuesAndNumbers)
{
    const struct
    {
        // 128 is a whole note, so 16 is 1/8 and 96 = 64 * 1.5 is a dotted half. Times that match
        // no note value are shown as numbers, with two decimals unless whole; 16.0004 is close
        // enough to count as 16.
        double time;
        const char* text;
    } cases[] = {{16, "Note: 1/8"},     {17, "Time: 17"},      {16.5, "Time: 16.50"}, {12.5, "Time: 12.50"},
                 {128, "Note: 1/1"},    {1, "Note: 1/128"},    {96, "Note: 1/2."},    {16.0004, "Note: 1/8"},
                 {100, "Time: 100"}};
    for (const auto& c : cases)
    {
        DelayRingGraph graph;
        graph.setDelayTime(c.time);
        EXPECT_EQ(graph.labelText(), juce::String(c.text)) << c.time;
    }
}
} // namespace
} // namespace linqora::widgets
