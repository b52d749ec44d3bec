/*
 * Drives the envelope graphs as a user would and checks the values, the callbacks and the handles
 * together. The panel graphs take their values from an envelope record and keep handles and an
 * outline in component pixels; AmpEnvelopeGraph holds its values itself and places its handles in
 * createEnvelopePath. A test sets values and size, has the graph lay itself out, then starts a
 * drag at a handle. The order matters there: the move hovers a handle, the press takes the hovered
 * one, and the drag steps change its value.
 */
#include "editor/widgets/EnvelopeGraphs.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/MouseEvents.h"
#include "editor/widgets/tests/PixelProbe.h"

#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

namespace linqora::widgets
{
namespace
{
using testing::Drag;
using PanelGraph = EnvelopePanelGraph<EnvDataInfDecayInfRelease>;

juce::Point<float> centreOf(const GraphHandle& handle) { return {handle.x, handle.y}; }

// The end point's place in the iterator depends on the element: a cubic ends at x3, y3 after two
// control points, a quadratic at x2, y2, a line or move at x1, y1. An empty path yields the
// origin.
juce::Point<float> lastPointOf(const juce::Path& path)
{
    juce::Point<float> last;
    juce::Path::Iterator it(path);
    while (it.next())
        last = it.elementType == juce::Path::Iterator::cubicTo ? juce::Point<float>(it.x3, it.y3)
               : it.elementType == juce::Path::Iterator::quadraticTo ? juce::Point<float>(it.x2, it.y2)
                                                                      : juce::Point<float>(it.x1, it.y1);
    return last;
}

// A 220 x 120 graph: 200 x 100 inside its 10 px margin.
void setUpPanel(PanelGraph& graph, int width = 220, int height = 120)
{
    // Five different values, so that a handle wired to the wrong field shows up as a wrong number.
    // Tests below repeat them as expected values, so both must change together.
    graph.envelope.attack = 10;
    graph.envelope.decay = 20;
    graph.envelope.sustain = 30;
    graph.envelope.release = 40;
    graph.envelope.delay = 5;
    graph.showDelayHandle = true;
    graph.setSize(width, height);
    // The record's fields are plain members, so the layout has to be asked for once they and the
    // size are set.
    graph.updateShape();
}

// A decay or release of 127 has no end. An infinite decay hides the decay, sustain and release
// handles, because the level then stays full to the end of the outline; an infinite release hides
// just its own.
TEST(EnvelopePanelGraphTest, InfiniteStagesHideTheirHandles)
{
    struct Case
    {
        const char* what;
        int decay, release;
        bool decayShown, sustainShown, releaseShown;
        // In pixels: shape x 2 lies at 10 + 200 * 2 = 410, right of the 220 px component, and the
        // bottom at 10 + 100 = 110.
        juce::Point<float> outlineEnd;
    };
    // y grows downwards, so the level is turned over: sustain 30 gives 10 + 100 * (1 - 0.2362) =
    // 86.4.
    const float sustainY = 10.0f + 100.0f * (1.0f - 30.0f / 127.0f);
    const Case cases[] = {
        {"finite", 20, 40, true, true, true, {410.0f, 110.0f}},
        {"decay 127: flat at full level to x 2", 127, 40, false, false, false, {410.0f, 10.0f}},
        {"release 127: a line down at the right edge", 20, 127, true, true, false, {410.0f, 110.0f}},
    };
    for (const auto& c : cases)
    {
        PanelGraph graph;
        setUpPanel(graph);
        // The setters lay the graph out again themselves; no updateShape follows before the shape
        // is read.
        graph.setDecay(c.decay);
        graph.setRelease(c.release);
        const auto& h = graph.shape.handles;
        EXPECT_TRUE(h[0].visible && h[1].visible) << c.what;
        EXPECT_EQ(h[2].visible, c.decayShown) << c.what;
        EXPECT_EQ(h[3].visible, c.sustainShown) << c.what;
        EXPECT_EQ(h[4].visible, c.releaseShown) << c.what;
        EXPECT_LT(lastPointOf(graph.outline).getDistanceFrom(c.outlineEnd), 1e-3f) << c.what;
        EXPECT_NEAR(h[3].y, c.decayShown ? sustainY : 10.0f, 1e-3) << c.what;
    }
}

// The envelope whose decay always ends: the release goes while infinite, the
// delay shows only when wanted, and a drag of the delay handle moves the
// delay.
TEST(EnvelopePanelGraphTest, TheFiniteDecayRecordHidesOnlyAnInfiniteReleaseAndAnUnwantedDelay)
{
    struct Case
    {
        int release;
        bool delayWanted;
        bool releaseShown;
    };
    for (const auto& c : {Case{40, true, true}, Case{127, true, false}, Case{40, false, true}, Case{127, false, false}})
    {
        EnvelopePanelGraph<EnvDataInfRelease> graph;
        graph.envelope.attack = 10;
        graph.envelope.decay = 126;
        graph.envelope.sustain = 30;
        graph.envelope.delay = 5;
        graph.showDelayHandle = c.delayWanted;
        graph.setSize(220, 120);
        graph.setRelease(c.release);
        const auto& h = graph.shape.handles;
        ASSERT_EQ(h.size(), 5u);
        EXPECT_EQ(h[0].visible, c.delayWanted) << c.release;
        EXPECT_TRUE(h[1].visible && h[2].visible && h[3].visible) << c.release;
        EXPECT_EQ(h[4].visible, c.releaseShown) << c.release;
    }

    EnvelopePanelGraph<EnvDataInfRelease> graph;
    graph.envelope.delay = 20;
    // A long attack keeps the attack corner away from the delay's, so that the move hovers handle
    // 0.
    graph.envelope.attack = 60;
    graph.showDelayHandle = true;
    graph.setSize(220, 120);
    graph.updateShape();
    int told = 0;
    graph.onDelayChanged = [&] { ++told; };
    const auto start = centreOf(graph.shape.handles[0]);
    Drag drag(graph, graph, start);
    drag.move();
    drag.press();
    drag.by(8.0f, 0.0f);
    EXPECT_GT(graph.envelope.delay, 20);
    EXPECT_EQ(told, 1);
}

// A range whose minimum equals its maximum stands for a missing attack stage. The list still has
// five handles, so the indices keep their meaning and the attack's entry is just hidden.
TEST(EnvelopePanelGraphTest, TheNoAttackGraphStartsAtFullLevelWithoutAnAttackHandle)
{
    for (const int release : {40, 127})
    {
        EnvelopePanelGraph<EnvDataNoAttackInfRelease> graph;
        EXPECT_EQ(graph.envelope.attackRange.min, graph.envelope.attackRange.max);
        // Not 0 on purpose: if attack or delay still took up time, the attack corner would move
        // right of the margin.
        graph.envelope.attack = 90;
        graph.envelope.delay = 60;
        graph.envelope.decay = 40;
        graph.envelope.sustain = 64;
        graph.setSize(220, 120);
        graph.setRelease(release);
        const auto& h = graph.shape.handles;
        ASSERT_EQ(h.size(), 5u);
        EXPECT_FALSE(h[envelopeDelayHandle].visible);
        EXPECT_FALSE(h[envelopeAttackHandle].visible) << release;
        EXPECT_TRUE(h[envelopeDecayHandle].visible && h[envelopeSustainHandle].visible);
        EXPECT_EQ(h[envelopeReleaseHandle].visible, release <= graph.envelope.releaseRange.max);
        // The attack and delay values shape nothing: the outline leaves the
        // top left corner inside the margin (full level at time 0).
        EXPECT_FLOAT_EQ(h[envelopeAttackHandle].x, (float) graph.margin);
        EXPECT_FLOAT_EQ(h[envelopeAttackHandle].y, (float) graph.margin);
        // Compares addresses: the decay handle must reach the field itself, and the missing attack
        // must not shift the mapping by one.
        EXPECT_EQ(graph.envelope.valueOf(envelopeDecayHandle), &graph.envelope.decay);
    }
}

TEST(EnvelopePanelGraphTest, EachHandleDragsItsValueAndCallsItsCallback)
{
    // 127 per fifth of the inner width (40 px): 10 px are 31; the sustain's
    // 100 px of height are 127, so 10 px up are 12.
    const struct
    {
        size_t handle;
        float dx, dy;
        // The small drags add to the values of setUpPanel: delay 5 + 31 = 36, decay 20 + 31 = 51,
        // sustain 30 + 12 = 42. The far ones meet the limits: decay stops at 126, because 127
        // would make it infinite, and attack and sustain stop at 0.
        int expected;
    } cases[] = {{0, 10, 0, 36}, {1, 10, 0, 41}, {2, 10, 0, 51}, {3, 0, -10, 42}, {4, 10, 0, 71},
                 {2, 400, 0, 126}, {1, -400, 0, 0}, {3, 0, 400, 0}};
    for (const auto& c : cases)
    {
        PanelGraph graph;
        setUpPanel(graph);
        int calls[5] = {};
        graph.onDelayChanged = [&] { ++calls[0]; };
        graph.onAttackChanged = [&] { ++calls[1]; };
        graph.onDecayChanged = [&] { ++calls[2]; };
        graph.onSustainChanged = [&] { ++calls[3]; };
        graph.onReleaseChanged = [&] { ++calls[4]; };
        Drag drag(graph, graph, centreOf(graph.shape.handles[c.handle]));
        drag.move();
        // The press takes the hovered handle, so after a miss here the later checks would say
        // nothing.
        ASSERT_TRUE(graph.shape.handles[c.handle].hovered) << c.handle;
        drag.press();
        EXPECT_TRUE(graph.dragging);
        drag.by(c.dx, c.dy);
        const int values[] = {graph.envelope.delay, graph.envelope.attack, graph.envelope.decay,
                              graph.envelope.sustain, graph.envelope.release};
        const int before[] = {5, 10, 20, 30, 40};
        for (size_t i = 0; i < 5; ++i)
        {
            EXPECT_EQ(values[i], i == c.handle ? c.expected : before[i]) << "handle " << c.handle << " value " << i;
            EXPECT_EQ(calls[i], i == c.handle ? 1 : 0) << "handle " << c.handle << " callback " << i;
        }
        drag.release();
        EXPECT_FALSE(graph.dragging);
    }

    // Flipped, dragging down raises the sustain.
    PanelGraph flipped;
    // Set before setUpPanel, so that the layout made there already sees the flag.
    flipped.flipped = true;
    setUpPanel(flipped);
    Drag down(flipped, flipped, centreOf(flipped.shape.handles[3]));
    down.move();
    down.press();
    down.by(0.0f, 10.0f);
    EXPECT_EQ(flipped.envelope.sustain, 42);
}

// A press inside the graph arms it even with no handle hovered; the drag that follows has no
// target and so changes no value and calls nothing.
TEST(EnvelopePanelGraphTest, APressAwayFromEveryHandleIsLoggedAndMovesNothing)
{
    foundation::testing::LogCapture log;
    PanelGraph graph;
    setUpPanel(graph);
    int calls = 0;
    graph.onAttackChanged = graph.onDecayChanged = graph.onSustainChanged = graph.onReleaseChanged =
        graph.onDelayChanged = [&] { ++calls; };
    // Entering clears the hover; no move has picked a handle yet.
    graph.mouseEnter(testing::mouseAt(graph, {100.0f, 50.0f}, {}, false));
    // No move comes before the press, as it would look for a handle to hover.
    Drag drag(graph, graph, {100.0f, 50.0f});
    drag.press();
    EXPECT_EQ(log.count("No such parameter target."), 1);
    EXPECT_TRUE(graph.armed);
    drag.by(30.0f, -30.0f);
    EXPECT_EQ(graph.envelope.attack, 10);
    EXPECT_EQ(graph.envelope.decay, 20);
    EXPECT_EQ(graph.envelope.sustain, 30);
    EXPECT_EQ(calls, 0);

    // A press outside the graph does nothing at all.
    PanelGraph other;
    setUpPanel(other);
    // x 300 is beyond the 220 px width, so the press neither arms the graph nor adds a log entry.
    Drag outside(other, other, {300.0f, 50.0f});
    outside.press();
    EXPECT_FALSE(other.armed);
    EXPECT_EQ(log.count("No such parameter target."), 1);
}

TEST(EnvelopePanelGraphTest, AGraphWithoutInnerRoomIgnoresDrags)
{
    struct Case
    {
        int width, height;
        size_t handle;
        float dx, dy;
    };
    // Inner sizes after two 10 px margins: 20 - 20 = 0 and 15 - 20 = -5 wide, then 0 and 8 - 20 =
    // -12 high. Neither gives a usable value per pixel. The cases without height use handle 3, the
    // sustain, because it moves vertically.
    const Case cases[] = {{20, 120, 1, 30, 0}, {15, 120, 2, 30, 0}, {220, 20, 3, 0, -30}, {220, 8, 3, 0, -30}};
    for (const auto& c : cases)
    {
        PanelGraph graph;
        setUpPanel(graph, c.width, c.height);
        int calls = 0;
        graph.onAttackChanged = graph.onDecayChanged = graph.onSustainChanged = [&] { ++calls; };
        // Hover the handle directly: on a collapsed graph they overlap.
        for (auto& handle : graph.shape.handles)
            handle.hovered = false;
        graph.shape.handles[c.handle].hovered = true;
        // 5, 5 lies inside even the 15 px wide and the 8 px high graph, so the press is not
        // dropped as outside. A move is left out, since it would pick the hover anew.
        Drag drag(graph, graph, {5.0f, 5.0f});
        drag.press();
        drag.by(c.dx, c.dy);
        EXPECT_EQ(graph.envelope.attack, 10) << c.width << "x" << c.height;
        EXPECT_EQ(graph.envelope.decay, 20) << c.width << "x" << c.height;
        EXPECT_EQ(graph.envelope.sustain, 30) << c.width << "x" << c.height;
        EXPECT_EQ(calls, 0) << c.width << "x" << c.height;
    }
}

// Makes the look-and-feel the desktop default for one test. TearDown runs after the test's own
// graphs are gone and before the member is destroyed, so the desktop is not left pointing at a
// dead object.
class AmpEnvelopeGraphTest : public ::testing::Test
{
protected:
    void SetUp() override { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    void TearDown() override { juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr); }
    LookAndFeelVostrel lookAndFeel;
};

// The handles here are attack 0, hold 1 and decay 2. The fields are plain members, so each change
// needs a new createEnvelopePath, which returns the path and also places and shows or hides the
// handles.
TEST_F(AmpEnvelopeGraphTest, HoldOffShowsTheModeTextAndAFullStage)
{
    AmpEnvelopeGraph graph;
    graph.setSize(220, 120);
    graph.decay = 64;
    graph.setHue(1);
    const auto dark = graphHueRow(1).dark;
    // Clear of the outline in both cases: only the mode text marks this area.
    auto textPixels = [&] {
        const auto image = testing::snapshotOf(graph);
        return testing::countPixels(image, {22, 45, 48, 30},
                                    [&](juce::Colour p) { return testing::colourDistance(p, dark) > 15; });
    };
    graph.createEnvelopePath();
    EXPECT_FALSE(graph.handles[1].visible);
    // The top runs one stage (66 px) wide before the decay.
    EXPECT_NEAR(graph.handles[2].x, 10.0f + 200.0f * (0.33f + 0.33f * 64.0f / 127.0f), 1e-3);
    EXPECT_GT(textPixels(), 10) << "Auto";

    graph.hold = 5;
    graph.createEnvelopePath();
    EXPECT_TRUE(graph.handles[1].visible);
    EXPECT_NEAR(graph.handles[1].x, 10.0f + 200.0f * 0.33f * 5.0f / 127.0f, 1e-3);
    EXPECT_EQ(textPixels(), 0);

    graph.decay = 127;
    const auto path = graph.createEnvelopePath();
    EXPECT_FALSE(graph.handles[2].visible);
    EXPECT_LT(lastPointOf(path).getDistanceFrom({310.0f, 110.0f}), 1e-3f) << "full level to x 1.5, then down";
}

// Hold 0 means off and decay 127 infinite, so a drag must not reach either: hold ends at 1 and
// decay at 126. Hold 127 and decay 0 are ordinary values and can be reached.
TEST_F(AmpEnvelopeGraphTest, DragsStopShortOfTheOffAndInfiniteValues)
{
    struct Case
    {
        const char* what;
        int handle;
        float dx;
        float hold, decay;
        float expected;
    };
    // 127 per stage of 66 px.
    const Case cases[] = {
        {"attack by 33 px", 0, 33, 5, 60, 93.5f},
        {"hold far left stops at 1", 1, -400, 5, 60, 1},
        {"hold far right stops at 127", 1, 400, 5, 60, 127},
        {"decay 120 far right stops at 126", 2, 400, 5, 120, 126},
        {"decay far left stops at 0", 2, -400, 5, 60, 0},
    };
    for (const auto& c : cases)
    {
        AmpEnvelopeGraph graph;
        graph.setSize(220, 120);
        graph.attack = 30;
        graph.hold = c.hold;
        graph.decay = c.decay;
        int calls[3] = {};
        graph.onAttackChanged = [&] { ++calls[0]; };
        graph.onHoldChanged = [&] { ++calls[1]; };
        graph.onDecayChanged = [&] { ++calls[2]; };
        graph.createEnvelopePath();
        Drag drag(graph, graph, centreOf(graph.handles[static_cast<size_t>(c.handle)]));
        drag.move();
        drag.press();
        drag.by(c.dx, 0.0f);
        const float values[] = {graph.attack, graph.hold, graph.decay};
        const float before[] = {30, c.hold, c.decay};
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(values[i], i == c.handle ? c.expected : before[i], 1e-3) << c.what;
            EXPECT_EQ(calls[i], i == c.handle ? 1 : 0) << c.what;
        }
    }

    AmpEnvelopeGraph narrow;
    // The two margins use up the 20 px, so a stage has no width and the drag no scale.
    narrow.setSize(20, 120);
    narrow.attack = 30;
    int calls = 0;
    narrow.onAttackChanged = [&] { ++calls; };
    narrow.createEnvelopePath();
    Drag drag(narrow, narrow, centreOf(narrow.handles[0]));
    drag.move();
    drag.press();
    drag.by(30.0f, 0.0f);
    EXPECT_EQ(narrow.attack, 30.0f);
    EXPECT_EQ(calls, 0);
}
} // namespace
} // namespace linqora::widgets
