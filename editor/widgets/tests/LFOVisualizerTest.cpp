/*
 * Tests the LFO display, which stacks two layers: an inner graph that draws the waveform and phase
 * marker, and the visualizer, which draws a live dot over it. The graph is tested alone for marker
 * columns and path bounds, and the whole component for the dot, its repaints and its colours. The
 * graph keeps a prepared path, so a change to its settings has to be followed by updatePath or a
 * change of size before it shows.
 */
#include "editor/widgets/LFOVisualizer.h"
#include "editor/widgets/tests/PixelProbe.h"
#include "editor/widgets/tests/RepaintCounter.h"

#include <gtest/gtest.h>

namespace linqora::widgets
{
namespace
{
using testing::RepaintCounter;
using testing::colourDistance;
using testing::countPixels;

// Paints the graph alone into a cleared, transparent image, without the visualizer's own layer.
// The image takes its size from the graph, so setSize must come first.
juce::Image paintedGraph(LFOVisualizer::InternalGraph& graph)
{
    juce::Image image(juce::Image::ARGB, graph.getWidth(), graph.getHeight(), true);
    juce::Graphics g(image);
    graph.paintEntireComponent(g, false);
    return image;
}

TEST(LFOVisualizerTest, PhaseMarkerColumnsFollowTheStartPhaseExceptForRandom)
{
    const juce::Colour marker(0xfff0f0f0);
    struct Case
    {
        int phase, waveform;
        int firstColumn;
    };
    // Phases 0 to 127 spread over columns 1 to 100 of the 103 pixel width: phase 64 gives 1 + 99 x
    // 64 / 127 = 50.9, so column 51. A firstColumn of -1 means that no marker is expected.
    const Case cases[] = {{0, 0, 1}, {127, 0, 100}, {64, 2, 51}, {127, 6, -1}};
    for (const auto& c : cases)
    {
        LFOVisualizer::InternalGraph graph;
        graph.showPhaseMarker = true;
        graph.showGrid = false;
        graph.settings = {c.phase, c.waveform};
        graph.setSize(103, 30);
        const auto image = paintedGraph(graph);
        for (int x = 0; x < 103; ++x)
        {
            const bool expected = c.firstColumn >= 0 && (x == c.firstColumn || x == c.firstColumn + 1);
            // The colour must match exactly over the full height, so the marker has to be opaque,
            // on whole pixels and not covered by the waveform.
            const int markerPixels = countPixels(image, {x, 0, 1, 30}, [&](juce::Colour p) { return p == marker; });
            EXPECT_EQ(markerPixels, expected ? 30 : 0) << "phase " << c.phase << " waveform " << c.waveform << " x " << x;
        }
    }
}

TEST(LFOVisualizerTest, WaveformFitsTheGraphInsideTwoPixels)
{
    LFOVisualizer::InternalGraph graph;
    for (int waveform : {0, 1, 4, 6})
    {
        graph.settings.waveform = waveform;
        graph.setSize(40, 30);
        // Needed because setSize does nothing when the size stays the same, as it does from the
        // second waveform on.
        graph.updatePath();
        const auto bounds = graph.waveformPath.getBounds();
        EXPECT_NEAR(bounds.getX(), 2.0f, 1e-3) << waveform;
        EXPECT_NEAR(bounds.getY(), 2.0f, 1e-3) << waveform;
        EXPECT_NEAR(bounds.getRight(), 38.0f, 1e-3) << waveform;
        EXPECT_NEAR(bounds.getBottom(), 28.0f, 1e-3) << waveform;
    }
    // A width of 4 less two pixels on each side leaves nothing, and the path shrinks to a single
    // point. Here the new size alone rebuilds it.
    graph.setSize(4, 30);
    const auto collapsed = graph.waveformPath.getBounds();
    EXPECT_EQ(collapsed, juce::Rectangle<float>(2.0f, 2.0f, 0.0f, 0.0f));
    // An index without a waveform leaves the path empty, and painting has to cope with that.
    graph.settings.waveform = 7;
    graph.setSize(40, 30);
    EXPECT_TRUE(graph.waveformPath.isEmpty());
    EXPECT_NO_THROW(paintedGraph(graph));
}

TEST(LFOVisualizerTest, LiveDotSitsOnTheWaveform)
{
    LFOVisualizer visualizer;
    visualizer.setHue(1);
    visualizer.showCurrentValue = true;
    visualizer.setSize(103, 40);
    const auto bright = visualizer.bright;
    auto brightPixels = [&] {
        const auto image = testing::snapshotOf(visualizer);
        return countPixels(image, image.getBounds(), [&](juce::Colour p) { return colourDistance(p, bright) <= 30; });
    };

    // The inner graph is 105 x 42; its triangle's first cycle falls from
    // (39.875, 40) to (52.5, 21) over the last quarter.
    visualizer.setCurrentValue(0.3f);
    // Gives x = 47.9 and y = 27.9 in the graph's coordinates. The graph starts one pixel left of
    // the visualizer, hence the x - 1 when the pixel is read.
    const float x = 0.3f * 1.55f * 103.0f;
    const float y = 40.0f - 19.0f * (x - 39.875f) / 12.625f;
    const auto image = testing::snapshotOf(visualizer);
    EXPECT_LE(colourDistance(image.getPixelAt(static_cast<int>(x - 1.0f), static_cast<int>(y - 0.5f)), bright), 30);
    EXPECT_GT(brightPixels(), 5);
    // The upper limit shows that only a small dot has the bright colour; a waveform drawn in it
    // across the whole width would exceed 30 pixels.
    EXPECT_LT(brightPixels(), 30);

    // 1.0 x 1.55 x 103 = 159.7 lies beyond the graph's width of 105, so there is no point on the
    // curve to mark.
    visualizer.setCurrentValue(1.0f);
    EXPECT_EQ(brightPixels(), 0) << "past the end of the waveform";
    visualizer.setCurrentValue(0.3f);
    visualizer.graph.settings.waveform = 6;
    visualizer.graph.updatePath();
    EXPECT_EQ(brightPixels(), 0) << "Random has no live dot";
    visualizer.graph.settings.waveform = 0;
    visualizer.graph.updatePath();
    visualizer.showCurrentValue = false;
    EXPECT_EQ(brightPixels(), 0) << "dot hidden";
}

TEST(LFOVisualizerTest, AnEqualValueCausesNoRepaint)
{
    LFOVisualizer visualizer;
    visualizer.setSize(50, 20);
    // JUCE drops repaints of a component that is not visible, which would leave the counter at 0
    // whatever the code does.
    visualizer.setVisible(true);
    auto* counter = new RepaintCounter;
    // The component takes ownership of the counter and deletes it, so the test must not.
    visualizer.setCachedComponentImage(counter);
    counter->count = 0;

    visualizer.setCurrentValue(0.0f);
    visualizer.setCurrentValue(0.4f);
    EXPECT_EQ(counter->count, 0) << "the dot is hidden";
    // The value is stored even while the dot is hidden, which is why setting 0.4 again after
    // showing it counts as no change.
    EXPECT_EQ(visualizer.currentValue, 0.4f);

    visualizer.showCurrentValue = true;
    visualizer.setCurrentValue(0.4f);
    EXPECT_EQ(counter->count, 0);
    visualizer.setCurrentValue(0.5f);
    EXPECT_EQ(counter->count, 1);
}

TEST(LFOVisualizerTest, HueSetsBothLayersColours)
{
    LFOVisualizer visualizer;
    visualizer.setHue(3);
    EXPECT_EQ(visualizer.graph.hue, 3);
    EXPECT_EQ(visualizer.bright, graphHueRow(3).bright);
    EXPECT_EQ(visualizer.dark, graphHueRow(3).dark);
    EXPECT_EQ(visualizer.graph.dim, graphHueRow(3).dim);
    EXPECT_EQ(visualizer.graph.dark, graphHueRow(3).dark);
    // An index past the last row uses row 17.
    visualizer.setHue(30);
    EXPECT_EQ(visualizer.bright, graphHueRow(17).bright);

    visualizer.setSize(60, 20);
    // The graph extends one pixel beyond the visualizer on each side, while graphArea keeps the
    // visualizer's own size.
    EXPECT_EQ(visualizer.graph.getBounds(), juce::Rectangle<int>(-1, -1, 62, 22));
    EXPECT_EQ(visualizer.graphArea, juce::Rectangle<int>(0, 0, 60, 20));
}
} // namespace
} // namespace linqora::widgets
