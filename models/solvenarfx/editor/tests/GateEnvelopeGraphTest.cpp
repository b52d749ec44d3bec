// The gate's curve: the outline and handles its record lays out (flat when
// all is 0, the closed level, the release end running past the level's end),
// and on a laid-out, flipped graph the drags of the hold end, the release
// end and the closed level, with an empty hold range and the tail's handle
// never grabbed.

#include "models/solvenarfx/editor/GateEnvelopeGraph.h"

#include "editor/widgets/tests/MouseEvents.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::solvenarfx
{
namespace
{
using widgets::testing::Drag;

std::vector<juce::Point<float>> pointsOf(const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator it(path); it.next();)
        points.emplace_back(it.x1, it.y1);
    return points;
}

TEST(GateEnvelopeShapeTest, TheRecordLaysOutOutlineAndHandles)
{
    struct Case
    {
        const char* what;
        int hold, release, range, delay;
        bool immediate;
        std::vector<juce::Point<float>> outline; // p1, p0, p2, p3, p4, p5, p6
    };
    const Case cases[] = {
        {"all 0: flat at the open level", 0, 0, 0, 0, true,
         {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0.7f, 1}, {0.7f, 1}, {1, 1}}},
        {"range 127: closed level at 0", 0, 0, 127, 0, true,
         {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {0.7f, 0}, {0.7f, 1}, {1, 1}}},
        {"longest hold and release", 127, 127, 64, 0, true,
         {{0, 1}, {0, 1}, {0.25f, 1}, {0.5f, 1 - 64 / 127.0f}, {0.7f, 1 - 64 / 127.0f}, {0.7f, 1}, {1, 1}}},
        {"and the longest delay", 127, 127, 0, 127, true,
         {{0, 1}, {0.125f, 1}, {0.375f, 1}, {0.625f, 1}, {0.7f, 1}, {0.7f, 1}, {1, 1}}},
        {"waiting after the hold as well: runs back along the level", 127, 127, 127, 127, false,
         {{0, 1}, {0.125f, 1}, {0.375f, 1}, {0.75f, 0}, {0.7f, 0}, {0.7f, 1}, {1, 1}}},
    };
    for (const auto& c : cases)
    {
        EnvDataGate record;
        record.hold = c.hold;
        record.release = c.release;
        record.range = c.range;
        record.delay = c.delay;
        record.immediate = c.immediate;
        const auto shape = layoutGateEnvelopeShape(record);
        const auto points = pointsOf(shape.outline);
        ASSERT_EQ(points.size(), c.outline.size()) << c.what;
        for (size_t i = 0; i < points.size(); ++i)
        {
            EXPECT_NEAR(points[i].x, c.outline[i].x, 1e-5f) << c.what << " point " << i;
            EXPECT_NEAR(points[i].y, c.outline[i].y, 1e-5f) << c.what << " point " << i;
        }
        ASSERT_EQ(shape.handles.size(), 5u);
        // Release end, closed level half-way to the level's end, tail end.
        EXPECT_EQ(shape.handles[2].x, c.outline[3].x) << c.what;
        EXPECT_NEAR(shape.handles[3].x, c.outline[3].x + (0.7f - c.outline[3].x) * 0.5f, 1e-5f) << c.what;
        EXPECT_EQ(shape.handles[3].y, c.outline[4].y) << c.what;
        EXPECT_TRUE(shape.handles[3].vertical);
        const std::vector<bool> shown{false, true, true, true, false};
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shape.handles[i].visible, shown[i]) << c.what << " handle " << i;
    }
    EnvDataGate emptyHold;
    emptyHold.holdRange = {0, 0};
    EXPECT_FALSE(layoutGateEnvelopeShape(emptyHold).handles[1].visible);
}

struct GateGraphTest : ::testing::Test
{
    GateEnvelopeGraph graph;
    std::vector<const char*> calls;

    GateGraphTest()
    {
        graph.flipped = true;
        graph.envelope.kind = 0;
        graph.onAttackChanged = [this] { calls.push_back("hold"); };
        graph.onDecayChanged = [this] { calls.push_back("release"); };
        graph.onSustainChanged = [this] { calls.push_back("range"); };
        graph.onReleaseChanged = [this] { calls.push_back("tail"); };
        // Inner area 200 x 100.
        graph.setBounds(0, 0, 220, 120);
    }

    juce::Point<float> handle(size_t i) const { return {graph.shape.handles[i].x, graph.shape.handles[i].y}; }
    void drag(size_t i, float dx, float dy)
    {
        Drag d(graph, graph, handle(i));
        d.move();
        d.press();
        d.by(dx, dy);
        d.release();
    }
};

TEST_F(GateGraphTest, DragsMoveHoldReleaseAndTheClosedLevelWithinTheirBounds)
{
    graph.envelope.hold = 20;
    graph.envelope.release = 30;
    graph.envelope.range = 40;
    graph.updateShape();
    // Flipped: the open level at the top, the closed level 40/127 of the way down.
    EXPECT_FLOAT_EQ(handle(3).y, 10.0f + 100.0f * (40.0f / 127.0f));

    struct Case
    {
        size_t handle;
        float dx, dy;
        int EnvDataGate::*field;
        int expected;
        const char* call;
    };
    // 127 / (0.2 x 200) per pixel sideways, 127 / 100 per pixel up and down.
    const Case cases[] = {
        {1, 10, 0, &EnvDataGate::hold, 20 + 31, "hold"},
        {2, -5, 0, &EnvDataGate::release, 30 - 15, "release"},
        {3, 0, 20, &EnvDataGate::range, 40 + 25, "range"},
        {2, 500, 0, &EnvDataGate::release, 127, "release"},
        {3, 0, -500, &EnvDataGate::range, 0, "range"},
    };
    for (const auto& c : cases)
    {
        calls.clear();
        drag(c.handle, c.dx, c.dy);
        EXPECT_EQ(graph.envelope.*c.field, c.expected) << c.call;
        ASSERT_EQ(calls.size(), 1u) << c.call;
        EXPECT_STREQ(calls.front(), c.call);
    }
    // The handles follow the new values.
    EXPECT_FLOAT_EQ(handle(3).y, 10.0f);
}

TEST_F(GateGraphTest, AnEmptyHoldRangeHidesTheHoldAndTheTailIsNeverGrabbed)
{
    graph.envelope.holdRange = {0, 0};
    graph.envelope.tail = 60;
    graph.updateShape();
    EXPECT_FALSE(graph.shape.handles[1].visible);
    EXPECT_FALSE(graph.shape.handles[4].visible);
    EXPECT_FALSE(graph.shape.handles[0].visible);

    // Pressing on the hidden handles grabs a visible neighbour or nothing:
    // neither hold nor tail moves.
    drag(1, 30, 0);
    drag(4, 30, 0);
    EXPECT_EQ(graph.envelope.hold, 0);
    EXPECT_EQ(graph.envelope.tail, 60);
    for (const auto* call : calls)
        EXPECT_STRNE(call, "tail");
    for (const auto* call : calls)
        EXPECT_STRNE(call, "hold");
}
} // namespace
} // namespace linqora::solvenarfx
