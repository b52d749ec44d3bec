/*
 * Checks the envelope graph's layout, dragging and painting. Tests write the plain fields of the
 * envelope record, set a size and call updateShape, which places five handles: the start, then the
 * ends of attack and decay, the sustain and the release. Drag tests light a handle, press and move
 * it, then read the value back from the record. Paint tests compare pixels with the palette, or
 * two images with each other.
 */
#include "models/torvasse/editor/widgets/EnvelopeGraph.h"
#include "models/torvasse/editor/widgets/WidgetColours.h"
#include "models/torvasse/editor/widgets/tests/WidgetTesting.h"

#include <gtest/gtest.h>

namespace linqora::torvasse
{
namespace
{
using testing::Drag;

class TorvasseEnvelopeGraphTest : public testing::FamilyLookAndFeelTest
{
};

juce::Point<float> centreOf(const widgets::GraphHandle& point) { return {point.x, point.y}; }

// A 220 x 120 graph: 200 x 100 inside its 10 px margin.
void setUpGraph(EnvelopeGraph& graph, int width = 220, int height = 120)
{
    // Four different values, so that a stage reading its neighbour's field shows up as a wrong
    // position.
    graph.envelope.attack = 20;
    graph.envelope.decay = 40;
    graph.envelope.sustain = 60;
    graph.envelope.release = 80;
    graph.setSize(width, height);
    // Comes last, because the record and the flags are plain fields: the handles are placed from
    // what they and the size hold at this call.
    graph.updateShape();
}

TEST_F(TorvasseEnvelopeGraphTest, TheRecordStartsFiniteWithFullRanges)
{
    EnvelopeGraph graph;
    const auto& e = graph.envelope;
    EXPECT_EQ(e.kind, 1);
    EXPECT_TRUE(e.skipNoteHold);
    for (const auto& range : {e.attackRange, e.decayRange, e.releaseRange, e.delayRange})
    {
        EXPECT_EQ(range.min, 0);
        EXPECT_EQ(range.max, 127);
    }
    EXPECT_EQ(graph.hue, 9);
    EXPECT_EQ(graph.margin, 10);
    EXPECT_FALSE(graph.showDelayHandle);
    EXPECT_FALSE(graph.flipped);
    EXPECT_TRUE(graph.isOpaque());
}

TEST_F(TorvasseEnvelopeGraphTest, TheFirstRangeShowsThePointAfterTheStartAndTheFlagTheStart)
{
    struct Case
    {
        const char* what;
        widgets::EnvelopeValueRange attackRange;
        bool firstShown;
        bool point0, point1;
    };
    // A range counts as empty when its ends are equal, not only when they are zero, hence {5, 5}
    // beside {0, 0}. The start's flag and the range act independently, as the last case shows with
    // the start visible and the attack's end hidden.
    const Case cases[] = {
        {"as built", {0, 127}, false, false, true},
        {"empty first range", {5, 5}, false, false, false},
        {"start point asked for", {0, 127}, true, true, true},
        {"both", {0, 0}, true, true, false},
    };
    for (const auto& c : cases)
    {
        EnvelopeGraph graph;
        graph.envelope.attackRange = c.attackRange;
        graph.showDelayHandle = c.firstShown;
        // Called after the range and the flag are set, since handle visibility is worked out with
        // the shape.
        setUpGraph(graph);
        // Stops the test here, before the indexing below could run past the end.
        ASSERT_EQ(graph.shape.handles.size(), 5u);
        EXPECT_EQ(graph.shape.handles[0].visible, c.point0) << c.what;
        EXPECT_EQ(graph.shape.handles[1].visible, c.point1) << c.what;
        // Decay, sustain and release: nothing here is infinite.
        for (size_t i = 2; i < 5; ++i)
            EXPECT_TRUE(graph.shape.handles[i].visible) << c.what << " " << i;
    }
    // A stage the layout hides stays hidden: kinds 6 and 7 have no decay point.
    EnvelopeGraph graph;
    graph.envelope.kind = 6;
    setUpGraph(graph);
    EXPECT_FALSE(graph.shape.handles[2].visible);
    EXPECT_FALSE(graph.shape.handles[3].visible);
    EXPECT_TRUE(graph.shape.handles[4].visible);
}

TEST_F(TorvasseEnvelopeGraphTest, FlippedTheGraphIsDrawnUpsideDown)
{
    for (const bool flipped : {false, true})
    {
        EnvelopeGraph graph;
        graph.flipped = flipped;
        setUpGraph(graph);
        // The attack's end is at unit height 0 (full level), the release's at 1.
        EXPECT_NEAR(graph.shape.handles[1].y, flipped ? 110.0f : 10.0f, 1e-3f) << flipped;
        EXPECT_NEAR(graph.shape.handles[4].y, flipped ? 10.0f : 110.0f, 1e-3f) << flipped;
        // A full attack of 127 takes a quarter of the inner width, 50 of 200 pixels, so 20 puts
        // the handle 50 x 20 / 127 = 7.87 pixels past the margin. Flipping leaves x alone.
        EXPECT_NEAR(graph.shape.handles[1].x, 10.0f + 200.0f * 0.25f * 20.0f / 127.0f, 1e-3f);
    }
}

TEST_F(TorvasseEnvelopeGraphTest, DragsReachTheFullRangeOfEveryStage)
{
    struct Case
    {
        size_t point;
        float dx, dy;
        // A pointer to member, so that one loop can read whichever value the case moves.
        int EnvData::*field;
        int expected;
    };
    // 127 per fifth of the inner width (40 px); the sustain 127 per 100 px.
    const Case cases[] = {
        {1, 400.0f, 0.0f, &EnvData::attack, 127},   {2, 400.0f, 0.0f, &EnvData::decay, 127},
        {4, 400.0f, 0.0f, &EnvData::release, 127},  {4, -400.0f, 0.0f, &EnvData::release, 0},
        {2, 10.0f, 0.0f, &EnvData::decay, 40 + 31}, {3, 0.0f, -10.0f, &EnvData::sustain, 60 + 12},
    };
    // 10 pixels of decay are 10 / 40 x 127 = 31.75, which counts as 31; 10 pixels up on the
    // sustain are 12.7, which counts as 12. Moves of 400 pixels go far beyond the range and stop
    // at 0 or 127. Upward is negative y but raises the sustain.
    for (const auto& c : cases)
    {
        EnvelopeGraph graph;
        setUpGraph(graph);
        int calls = 0;
        // All four callbacks share one counter, so the count shows that a single call was made,
        // not which stage made it.
        graph.onAttackChanged = graph.onDecayChanged = graph.onSustainChanged =
            graph.onReleaseChanged = [&] { ++calls; };
        const auto at = centreOf(graph.shape.handles[c.point]);
        Drag drag(graph, graph, at);
        drag.move();
        // Should another handle or none be lit, the drag would say nothing about this stage, so
        // the test ends here.
        ASSERT_TRUE(graph.shape.handles[c.point].hovered) << c.point;
        drag.press();
        drag.by(c.dx, c.dy);
        drag.release();
        EXPECT_EQ(graph.envelope.*c.field, c.expected) << c.point << " by " << c.dx << ", " << c.dy;
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(graph.dragging);
    }
}

TEST_F(TorvasseEnvelopeGraphTest, TheNoteLabelSitsBelowRightOfTheSecondPoint)
{
    // Flipped and 50 high: the attack's end (unit height 0) at y 40; 127 of
    // attack put it a quarter of the 160 px in, at x 50.
    EnvelopeGraph graph;
    graph.flipped = true;
    graph.envelope.attack = 127;
    graph.setSize(180, 50);
    graph.updateShape();
    ASSERT_LT(centreOf(graph.shape.handles[1]).getDistanceFrom({50.0f, 40.0f}), 1e-3f);

    graph.envelope.skipNoteHold = false;
    graph.updateShape();
    // The record's label flag moves the shape too: compare against the same
    // shape painted without the label.
    const auto shapeOnly = [&]
    {
        // Set without a call to updateShape, so the shape stays as laid out with the flag false
        // and only the label goes. An update here would move the curve too and spoil the
        // comparison.
        graph.envelope.skipNoteHold = true;
        auto image = testing::paintOnly(graph);
        graph.envelope.skipNoteHold = false;
        return image;
    }();
    const auto with = testing::paintOnly(graph);
    // Starts 3 pixels right of and below the handle at (50, 40). The graph is 50 high, so only
    // rows 43 to 49 of the box can hold label pixels.
    const juce::Rectangle<int> box(53, 43, 30, 12);
    int inside = 0, outside = 0;
    for (int y = 0; y < with.getHeight(); ++y)
        for (int x = 0; x < with.getWidth(); ++x)
            if (with.getPixelAt(x, y) != shapeOnly.getPixelAt(x, y))
                ++(box.contains(x, y) ? inside : outside);
    // A loose lower bound, as the number of pixels a text covers depends on the font. The count
    // outside is strict: the label may not reach past its box.
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

TEST_F(TorvasseEnvelopeGraphTest, PaintsInItsHue)
{
    EnvelopeGraph graph;
    setUpGraph(graph);
    graph.setHue(11);
    graph.setMarkerVisible(true);
    const auto image = testing::paintOnly(graph);
    EXPECT_EQ(image.getPixelAt(200, 15), hueShade(11, HueShade::dark));
    const auto release = centreOf(graph.shape.handles[4]).toInt();
    // The centre of a handle is solid, so the colour can be compared exactly. The marker below is
    // read 2 pixels left of its centre at (10, 110), on the ring, where smoothed edges call for a
    // tolerance.
    EXPECT_EQ(image.getPixelAt(release.x, release.y), hueShade(11, HueShade::bright));
    // The marker ring at the lower left corner of the inner area.
    EXPECT_LT(testing::channelDistance(image.getPixelAt(8, 110), hueShade(11, HueShade::bright)), 0x40);
}

TEST_F(TorvasseEnvelopeGraphTest, PictureOfTheEnvelopeGraphs)
{
    testing::Board board(490, 250);
    // Four graphs a row, 120 pixels apart, rows 80 apart: kind 5 lands in column 1 of row 1, at
    // (130, 90).
    for (int kind = 0; kind < 8; ++kind)
    {
        auto& graph = board.add<EnvelopeGraph>({10 + 120 * (kind % 4), 10 + 80 * (kind / 4), 110, 70});
        graph.setHue(11);
        graph.envelope.kind = kind;
        graph.envelope.attack = 40;
        graph.envelope.decay = 50;
        graph.envelope.sustain = 70;
        graph.envelope.release = 60;
        graph.envelope.delay = 30;
        graph.showDelayHandle = kind == 0;
        graph.updateShape();
    }
    auto& held = board.add<EnvelopeGraph>({10, 170, 170, 70});
    held.setHue(13);
    held.envelope.attack = 30;
    held.envelope.decay = 40;
    held.envelope.sustain = 80;
    held.envelope.release = 50;
    // Brings up the note label, which the eight graphs above leave off.
    held.envelope.skipNoteHold = false;
    held.updateShape();
    auto& flipped = board.add<EnvelopeGraph>({190, 170, 170, 70});
    flipped.setHue(11);
    flipped.flipped = true;
    flipped.envelope.attack = 60;
    flipped.envelope.decay = 40;
    flipped.envelope.sustain = 50;
    flipped.envelope.release = 90;
    flipped.setMarkerVisible(true);
    flipped.updateShape();
    testing::writePicture(board, "envelope-graphs.png");
}
} // namespace
} // namespace linqora::torvasse
