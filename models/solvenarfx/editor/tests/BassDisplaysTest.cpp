// The bass displays: the crossover graph's drags (a step a pixel, clamped),
// its handle choice and the split line's ends, the correlation meter's
// marker, the estimator's silence and smoothing, the crossover texts' clamps,
// and the list value box.

#include "models/solvenarfx/editor/BassDisplays.h"
#include "models/solvenarfx/editor/ListTextBoxSlider.h"
#include "models/solvenarfx/editor/tests/DynamicsTesting.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace linqora::solvenarfx
{
namespace
{
using editor_components::testing::clickAt;
using testing::dragEvent;

// Drives the crossover graph, the correlation meter, the estimator, the text functions and the
// list box directly, with no panel or processor behind them. A graph case goes through a fixed
// order: a snapshot puts the handles in place, a mouse move chooses the active handle, and a
// press, drag and release change its value. The recorder hears the graph as its listener, so a
// case can compare the field and the report. The remaining cases set a public field or call a
// function and compare the result with worked figures or single pixels.
struct Recorder : CrossFilterGraph::Listener
{
    // The letter tells which callback came, so one list shows the kind, the value and the number
    // of reports together.
    void crossoverFrequencyChanged(float value) override { calls.push_back({'x', value}); }
    void lowLevelChanged(float value) override { calls.push_back({'l', value}); }
    void highLevelChanged(float value) override { calls.push_back({'h', value}); }
    std::vector<std::pair<char, float>> calls;
};


// The look and feel is declared before the graph and so outlives it, as members are destroyed in
// reverse order. The destructor body unhooks the recorder while both it and the graph still exist.
struct CrossFilterGraphTest : ::testing::Test
{
    testing::ScopedLookAndFeel lookAndFeel;
    CrossFilterGraph graph;
    Recorder recorder;

    CrossFilterGraphTest()
    {
        // The size enters the expected figures below: half of 108 is the split handle's y of 54,
        // and 200 less 34 is the line's right end at 166.
        graph.setBounds(0, 0, 200, 108);
        graph.addListener(&recorder);
    }
    ~CrossFilterGraphTest() override { graph.removeListener(&recorder); }

    // Lays the handles out as a paint does.
    juce::Image paint() { return graph.createComponentSnapshot(graph.getLocalBounds(), false, 1.0f); }

    // Moves the mouse with no button down to a handle's position, rounded to a whole pixel, which
    // makes that handle the active one for a following drag.
    void pointAt(const widgets::GraphHandle& handle)
    {
        graph.mouseMove(clickAt(graph, juce::Point<float>(handle.x, handle.y).roundToInt(), juce::ModifierKeys::noModifiers));
    }

    // The press lands at a fixed point, not on a handle, because the earlier mouse move has
    // already chosen what is dragged. Only the offset from press to current position counts.
    void drag(juce::Point<float> by)
    {
        const juce::Point<float> down{50.0f, 50.0f};
        graph.mouseDown(clickAt(graph, down.roundToInt(), juce::ModifierKeys::leftButtonModifier));
        graph.mouseDrag(dragEvent(graph, down, down + by));
        graph.mouseUp(clickAt(graph, (down + by).roundToInt(), juce::ModifierKeys::leftButtonModifier));
    }
};

TEST_F(CrossFilterGraphTest, DragsMoveTheActiveHandleOneStepAPixelWithinTheScale)
{
    enum Handle { low, high, split };
    struct Case
    {
        Handle handle;
        float start;
        juce::Point<float> by;
        char told;
        float expected;
    };
    // Up is negative y and raises a level: 100 dragged by -5 gives 105. Fractions end on the
    // nearest step, so 20 + 7.6 = 27.6 gives 28 and 100 - 0.4 = 99.6 stays 100. A level ignores
    // the 30 pixels sideways, the split ignores the 40 upwards, and results outside 0 to 127 stop
    // at the ends.
    const Case cases[] = {
        {low, 100.0f, {0.0f, -5.0f}, 'l', 105.0f},    {low, 100.0f, {0.0f, -200.0f}, 'l', 127.0f},
        {low, 100.0f, {0.0f, 200.0f}, 'l', 0.0f},     {low, 100.0f, {30.0f, 0.4f}, 'l', 100.0f},
        {high, 20.0f, {0.0f, -7.6f}, 'h', 28.0f},     {high, 20.0f, {0.0f, 200.0f}, 'h', 0.0f},
        {split, 50.0f, {12.0f, -40.0f}, 'x', 62.0f},  {split, 50.0f, {-200.0f, 0.0f}, 'x', 0.0f},
        {split, 50.0f, {300.0f, 0.0f}, 'x', 127.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.told << " from " << c.start << " by " << c.by.toString());
        // Resetting all three fields keeps the clamped result of one case from shifting the
        // handles of the next.
        graph.loGain = 64.0f;
        graph.hiGain = 64.0f;
        graph.crossover = 64.0f;
        float* value = c.handle == low ? &graph.loGain : c.handle == high ? &graph.hiGain : &graph.crossover;
        *value = c.start;
        // The snapshot has to come after the value is set and before pointing, or the mouse would
        // aim at the handle's previous place.
        paint();
        pointAt(c.handle == low ? graph.loGainPoint : c.handle == high ? graph.hiGainPoint : graph.crossoverPoint);
        recorder.calls.clear();
        drag(c.by);
        EXPECT_EQ(*value, c.expected);
        // The single drag event must give exactly one report, with none added by the press or the
        // release. The assertion stops here on an empty list, since front() needs an element.
        ASSERT_EQ(recorder.calls.size(), 1u);
        EXPECT_EQ(recorder.calls.front().first, c.told);
        EXPECT_EQ(recorder.calls.front().second, c.expected);
        EXPECT_FALSE(graph.dragging);
    }
}

TEST_F(CrossFilterGraphTest, ADragWithNoActiveHandleChangesNothing)
{
    // Three different values, so that a write to the wrong field would show.
    graph.loGain = 10.0f;
    graph.hiGain = 20.0f;
    graph.crossover = 30.0f;
    paint();
    pointAt(graph.loGainPoint);
    // The handle is made active first, so the case proves that leaving the graph drops it and not
    // merely that nothing was chosen.
    graph.mouseExit(clickAt(graph, {0, 0}, juce::ModifierKeys::noModifiers));
    drag({40.0f, -40.0f});
    EXPECT_EQ(graph.loGain, 10.0f);
    EXPECT_EQ(graph.hiGain, 20.0f);
    EXPECT_EQ(graph.crossover, 30.0f);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(CrossFilterGraphTest, TiesGoToTheCrossoverHandle)
{
    struct Case
    {
        juce::Point<float> lo, hi, split;
        juce::Point<int> mouse;
        bool loActive, hiActive, splitActive;
    };
    // In the first three rows two handles are both 5 pixels from the mouse, and the split wins
    // even when it is the far one at 100, 100. A level handle must therefore be strictly nearest:
    // at x 14 the low one is 4 away against 6 for the high one and about 10 for the split.
    const Case cases[] = {
        {{10, 10}, {100, 100}, {20, 10}, {15, 10}, false, false, true},
        {{100, 100}, {10, 10}, {20, 10}, {15, 10}, false, false, true},
        {{10, 10}, {20, 10}, {100, 100}, {15, 10}, false, false, true},
        {{10, 10}, {20, 10}, {15, 20}, {14, 10}, true, false, false},
        {{10, 10}, {20, 10}, {15, 20}, {16, 10}, false, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mouse.toString());
        // The positions are written straight into the handles with no snapshot before the move,
        // because a paint would lay them out again from the values.
        graph.loGainPoint.x = c.lo.x, graph.loGainPoint.y = c.lo.y;
        graph.hiGainPoint.x = c.hi.x, graph.hiGainPoint.y = c.hi.y;
        graph.crossoverPoint.x = c.split.x, graph.crossoverPoint.y = c.split.y;
        graph.mouseMove(clickAt(graph, c.mouse, juce::ModifierKeys::noModifiers));
        EXPECT_EQ(graph.loGainPoint.hovered, c.loActive);
        EXPECT_EQ(graph.hiGainPoint.hovered, c.hiActive);
        EXPECT_EQ(graph.crossoverPoint.hovered, c.splitActive);
    }
}

TEST_F(CrossFilterGraphTest, TheCrossoverLineRunsFromThirtyFourInToThirtyFourFromTheRight)
{
    const juce::Colour foreground = widgets::hueColourOf(graph, graph.hue, 0);
    const juce::Colour background = widgets::hueColourOf(graph, graph.hue, 3);
    for (const float crossover : {0.0f, 127.0f})
    {
        SCOPED_TRACE(crossover);
        graph.crossover = crossover;
        // With a width of 200 the ends are 34 and 166.
        const int expected = crossover == 0.0f ? 34 : graph.getWidth() - 34;
        EXPECT_EQ(graph.crossoverX(), static_cast<float>(expected));
        const auto picture = paint();
        // Two pixels wide, dashes of two: lit at the top, dark on the next two rows.
        EXPECT_EQ(picture.getPixelAt(expected - 1, 0), foreground);
        EXPECT_EQ(picture.getPixelAt(expected, 1), foreground);
        EXPECT_EQ(picture.getPixelAt(expected, 2), background);
        // Checked after the snapshot, since the paint is what places the handle on the line.
        EXPECT_EQ(graph.crossoverPoint.x, static_cast<float>(expected));
        EXPECT_EQ(graph.crossoverPoint.y, 54.0f);
    }
}

TEST_F(CrossFilterGraphTest, Picture)
{
    graph.loGain = 100.0f;
    graph.hiGain = 64.0f;
    graph.crossover = 50.0f;
    graph.setHue(9);
    testsupport::writeAndCheckPicture(graph, testing::pictureFolder(), "crossover-graph.png");
}

TEST(BassPhaseCorrelationComponentTest, TheMarkerRunsFromTheTrackTopAtPlusOneToItsBottomAtMinusOne)
{
    BassPhaseCorrelationComponent meter;
    meter.setBounds(0, 0, 40, 116); // H = 100, cx = 12
    // The rows follow 8 + 50 * (1 - correlation): 1 gives 8, 0 gives 58, -1 gives 108, and 0.333
    // gives 41.35, drawn at 41.
    const std::pair<float, int> cases[] = {{1.0f, 8}, {0.0f, 58}, {-1.0f, 108}, {0.333f, 41}, {-0.5f, 83}};
    for (const auto& [correlation, y] : cases)
    {
        SCOPED_TRACE(correlation);
        meter.correlation = correlation;
        EXPECT_EQ(meter.markerY(), y);
        const auto picture = meter.createComponentSnapshot(meter.getLocalBounds(), false, 1.0f);
        EXPECT_EQ(picture.getPixelAt(13, y), juce::Colour(0xFFFFFFFF));
        EXPECT_EQ(picture.getPixelAt(18, y + 1), juce::Colour(0xFFFFFFFF));
        // Samples the track away from the marker. Row 8 serves for the lower positions, but at
        // correlation 1 the marker itself is there, so row 60 is read instead.
        EXPECT_EQ(picture.getPixelAt(13, y == 8 ? 60 : 8), juce::Colour(0xFF000000));
    }
    // At 0.4 the marker sits at row 38, clear of rows 20 and 90 where the two track colours are
    // read.
    meter.correlation = 0.4f;
    const auto picture = testsupport::writeAndCheckPicture(meter, testing::pictureFolder(), "bass-correlation.png");
    EXPECT_EQ(picture.getPixelAt(20, 20), juce::Colour(0xFF6EE2BA));
    EXPECT_EQ(picture.getPixelAt(20, 90), juce::Colour(0xFFF24F52));
}

TEST(PhaseCorrelationEstimatorTest, SilenceLeavesTheSmoothedValueAndEqualPairsApproachOne)
{
    PhaseCorrelationEstimator estimator;
    // A starting value other than 0 shows that silence neither decays nor resets the smoothed
    // value, although each silent update returns 0.
    estimator.smoothed = 0.25f;
    for (int k = 0; k < PhaseCorrelationEstimator::kPairs; ++k)
        EXPECT_EQ(estimator.update(0, 0), 0.0f);
    EXPECT_EQ(estimator.smoothed, 0.25f);
    EXPECT_EQ(estimator.writeIndex, 0);

    float expected = 0.25f;
    for (int k = 0; k < PhaseCorrelationEstimator::kPairs; ++k)
    {
        // Each update moves a twentieth of the way to the target: 0.25, then 0.2875, then
        // 0.323125. The target is a full 1 from the first equal pair, so the silent pairs before
        // it must not dilute the result.
        expected += (1.0f - expected) * 0.05f;
        EXPECT_NEAR(estimator.update(1, 1), expected, 1e-6f);
    }

    // Opposite signals pull it down the same way.
    PhaseCorrelationEstimator opposite;
    // From 0 the first step gives -0.05 and the second -0.05 - 0.95 * 0.05 = -0.0975. Loudness and
    // which side is positive make no difference.
    EXPECT_NEAR(opposite.update(300, -300), -0.05f, 1e-6f);
    EXPECT_NEAR(opposite.update(-20, 20), -0.0975f, 1e-6f);
}

TEST(CrossoverTextsTest, TruncateClampAndReadTheTables)
{
    // 75.9 reads entry 75 because the fraction is dropped, while -3 and 300 read entries 0 and
    // 127.
    const std::pair<double, const char*> frequencies[] = {
        {-3.0, "50Hz"}, {0.0, "50Hz"}, {1.0, "52Hz"}, {5.0, "61Hz"}, {75.9, "1007Hz"},
        {125.0, "7449Hz"}, {126.0, "7754Hz"}, {127.0, "8000Hz"}, {300.0, "8000Hz"}};
    for (const auto& [value, text] : frequencies)
        EXPECT_EQ(crossoverFrequencyText(value), text) << value;
    // 0.5 still reads entry 0, which is "-INF"; the first figure in decibels belongs to entry 1.
    const std::pair<double, const char*> levels[] = {
        {-1.0, "-INF"}, {0.5, "-INF"}, {1.0, "-84.2dB"}, {4.0, "-60.1dB"}, {63.0, "-12.2dB"}, {64.0, "-12.0dB"},
        {65.0, "-11.6dB"}, {126.0, "-0.1dB"}, {127.0, "0.0dB"}, {500.0, "0.0dB"}};
    for (const auto& [value, text] : levels)
        EXPECT_EQ(crossoverLevelText(value), text) << value;
}

TEST(ListTextBoxSliderTest, SpansTheScaleAndShowsItsFunctionsTexts)
{
    ListTextBoxSlider box("Level", crossoverLevelText);
    EXPECT_EQ(box.getName(), "Level");
    EXPECT_EQ(box.getMinimum(), 0.0);
    EXPECT_EQ(box.getMaximum(), 127.0);
    EXPECT_EQ(box.getInterval(), 1.0);
    // Every step is compared with the function given to the constructor, so the box must use that
    // function and not its own number format.
    for (int v = 0; v <= 127; ++v)
    {
        box.setValue(v, juce::dontSendNotification);
        EXPECT_EQ(box.getTextFromValue(box.getValue()), crossoverLevelText(v)) << v;
    }
}
} // namespace
} // namespace linqora::solvenarfx
