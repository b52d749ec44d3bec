/*
 * Checks two kinds of drawing by two routes. The line grid and the control point are painted onto
 * a black image and judged by pixel values, while the envelope and waveform outlines are taken
 * apart with elementsOf and compared point by point, with no rasterising. elementsOf is the base
 * for subPathsOf and passesThrough as well. Expected positions are worked out in the tests from
 * the column width, the stage lengths or the cycle length, so a change of proportions in the
 * drawing code shows up here.
 */
#include "editor/widgets/GraphShapes.h"
#include "editor/widgets/LineGridComponent.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace linqora::widgets
{
namespace
{
using testing::colourDistance;

// What a path is made of, element by element.
struct Element
{
    juce::Path::Iterator::PathElementType type;
    // In path order, control points first and the end point last, so points.back() is where the
    // element ends. A closePath has no points, so callers test for empty before using back().
    std::vector<juce::Point<float>> points;
};

std::vector<Element> elementsOf(const juce::Path& path)
{
    std::vector<Element> elements;
    juce::Path::Iterator it(path);
    while (it.next())
    {
        Element e{it.elementType, {}};
        if (it.elementType != juce::Path::Iterator::closePath)
            e.points.push_back({it.x1, it.y1});
        // The points pile up by kind: a start or a line has one, a quadratic two, a cubic three.
        if (it.elementType == juce::Path::Iterator::quadraticTo || it.elementType == juce::Path::Iterator::cubicTo)
            e.points.push_back({it.x2, it.y2});
        if (it.elementType == juce::Path::Iterator::cubicTo)
            e.points.push_back({it.x3, it.y3});
        elements.push_back(e);
    }
    return elements;
}

int subPathsOf(const juce::Path& path)
{
    int count = 0;
    for (const auto& e : elementsOf(path))
        count += e.type == juce::Path::Iterator::startNewSubPath ? 1 : 0;
    return count;
}

// Compares the ends of elements and nothing between them: a point halfway along a straight line,
// or a curve's control point, is not found.
bool passesThrough(const juce::Path& path, juce::Point<float> point)
{
    for (const auto& e : elementsOf(path))
        if (!e.points.empty() && e.points.back().getDistanceFrom(point) < 1e-4f)
            return true;
    return false;
}

// The component needs its size before this call, since the image copies it. On black, the red of a
// white line reads as its coverage: half a pixel of white gives about 128.
juce::Image paintedOnBlack(juce::Component& component)
{
    juce::Image image(juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g(image);
    g.fillAll(juce::Colours::black);
    component.paintEntireComponent(g, false);
    return image;
}

TEST(LineGridTest, DrawsLogarithmicLinesInsideEachColumnAndNoneAtTheLeftEdge)
{
    LookAndFeelVostrel lookAndFeel;
    // The default is in place just while the grid is constructed and is null again before the
    // colour is read. The check below therefore holds if the grid took its line colour during
    // construction and kept it.
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    vostrel::LineGridComponent grid;
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
    EXPECT_EQ(grid.findColour(vostrel::LineGridComponent::lineColourId),
              lookAndFeel.getCurrentColourScheme()
                  .getUIColour(juce::LookAndFeel_V4::ColourScheme::widgetBackground)
                  .withAlpha(static_cast<juce::uint8>(0x1a)));
    // Both start as true so that the check fails if the call leaves them unwritten.
    bool self = true, children = true;
    grid.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self || children);

    grid.setColour(vostrel::LineGridComponent::lineColourId, juce::Colours::white);
    // 400 px over 10 columns makes each column 40 px wide, the factor used in the sums below.
    grid.columns = 10;
    grid.rows = 1;
    grid.logSubdivisions = 9;
    grid.setSize(400, 20);
    const auto image = paintedOnBlack(grid);
    auto lit = [&](int x) { return image.getPixelAt(x, 10).getRed(); };

    // Every line's span in pixels, with how much white it lays down there.
    std::vector<int> expected(400, 0);
    for (int i = 0; i < 10; ++i)
    {
        if (i > 0)
        {
            EXPECT_GE(lit(40 * i), 250) << "boundary of column " << i;
            expected[40 * i] = 255;
        }
        for (int j = 2; j <= 9; ++j)
        {
            // Line j sits at log10(j) of its column. In column 0, j = 2 gives 12.04, so just pixel
            // 12 is touched; j = 5 gives 27.96, and half a pixel on is 28.46, so the line is
            // shared between pixels 27 and 28.
            const double at = 40.0 * (i + std::log10(j));
            const int first = static_cast<int>(std::floor(at));
            const int last = std::min(399, static_cast<int>(std::floor(at + 0.5)));
            // Adding up the span makes the result independent of how anti-aliasing splits the line
            // between two pixels. Half a pixel of full white is 255 / 2, hence about 128.
            int sum = 0;
            for (int x = first; x <= last; ++x)
            {
                sum += lit(x);
                // The value serves as a mark: the sweep below asks whether it is zero and checks
                // that unmarked pixels stayed black.
                expected[x] = std::max(expected[x], 1);
            }
            EXPECT_NEAR(sum, 128, 24) << "column " << i << " line " << j;
        }
    }
    EXPECT_EQ(lit(0), 0);
    for (int x = 0; x < 400; ++x)
    {
        if (expected[x] == 0)
        {
            EXPECT_EQ(lit(x), 0) << "x " << x;
        }
    }
    // One row: no horizontal line.
    EXPECT_EQ(image.getPixelAt(5, 0).getRed(), 0);
    // Two rows in 20 px put the inner line at y = 10. Column x = 5 is free of vertical lines, the
    // first being at 12, so the light there comes from the row line.
    grid.rows = 2;
    EXPECT_GE(paintedOnBlack(grid).getPixelAt(5, 10).getRed(), 250);
}

TEST(DrawControlPointTest, FillsTheDotAndArcsOnTheSidesItMovesTo)
{
    const juce::Colour green(0xff30d040);
    struct Case
    {
        const char* what;
        bool hovered, vertical, pressed;
        bool arcsAbove, arcsBeside;
        juce::Colour dot, arcs;
    };
    const auto grey = green.withSaturation(0.0f);
    // 0xcc / 255 is 0.8, so green (48, 208, 64) over black becomes about (38, 166, 51).
    const auto dimmed = juce::Colours::black.interpolatedWith(green, 0xcc / 255.0f);
    // An unhovered point shows no arcs even when pressed. With hover, the vertical flag picks
    // above and below over left and right, and pressing turns dot and arcs grey.
    const Case cases[] = {
        {"idle", false, true, false, false, false, green, {}},
        {"pressed but not hovered keeps its colour", false, false, true, false, false, green, {}},
        {"hovered level handle", true, true, false, true, false, green, dimmed},
        {"hovered position handle", true, false, false, false, true, green, dimmed},
        {"held level handle", true, true, true, true, false, grey, grey},
        {"held position handle", true, false, true, false, true, grey, grey},
    };
    for (const auto& c : cases)
    {
        juce::Image image(juce::Image::ARGB, 40, 40, true);
        {
            // The context ends with this block, so the drawing is complete before the pixels are
            // read.
            juce::Graphics g(image);
            g.fillAll(juce::Colours::black);
            drawControlPoint({20.0f, 20.0f, 6.0f, c.hovered, c.vertical}, g, green, c.pressed);
        }
        EXPECT_LE(colourDistance(image.getPixelAt(20, 20), c.dot), 2) << c.what;
        // The dot reaches from 17 to 23, so row 24 lies in the gap before the arc at 27. Green has
        // some red in it, so a dot grown too large would show here.
        EXPECT_EQ(image.getPixelAt(20, 24).getRed(), 0) << c.what << ": the dot is 6 px wide";
        // The arcs lie 7 px from the centre.
        for (auto at : {juce::Point<int>(20, 13), juce::Point<int>(20, 27)})
        {
            if (c.arcsAbove)
            {
                // The margin is 40 against 2 for the dot, because a thin arc is blended with the
                // black around it while the dot's centre is solid.
                EXPECT_LE(colourDistance(image.getPixelAt(at.x, at.y), c.arcs), 40) << c.what;
            }
            else
            {
                EXPECT_LE(image.getPixelAt(at.x, at.y).getBrightness(), 0.05f) << c.what;
            }
        }
        for (auto at : {juce::Point<int>(13, 20), juce::Point<int>(27, 20)})
        {
            if (c.arcsBeside)
            {
                EXPECT_LE(colourDistance(image.getPixelAt(at.x, at.y), c.arcs), 40) << c.what;
            }
            else
            {
                EXPECT_LE(image.getPixelAt(at.x, at.y).getBrightness(), 0.05f) << c.what;
            }
        }
    }
}

TEST(EnvelopePathTest, RunsThroughTheSevenPointsWithCurvedStages)
{
    // The first two points coincide here, so the path's first line has no length but still counts
    // as an element.
    const juce::Point<float> p[] = {{0.0f, 1.0f},  {0.0f, 1.0f},  {0.1f, 0.0f}, {0.2f, 0.0f},
                                    {0.6f, 0.5f},  {1.2f, 0.5f},  {1.6f, 1.0f}};
    const auto elements = elementsOf(makeEnvelopePath(p[0], p[1], p[2], p[3], p[4], p[5], p[6]));
    using It = juce::Path::Iterator;
    // Stops the test on a wrong count, since the checks below index elements 0 to 7.
    ASSERT_EQ(elements.size(), 8u);
    const It::PathElementType types[] = {It::startNewSubPath, It::lineTo, It::lineTo, It::lineTo,
                                         It::cubicTo,         It::lineTo, It::cubicTo, It::lineTo};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(elements[i].type, types[i]) << i;
    EXPECT_EQ(elements[0].points[0], p[1]);
    EXPECT_EQ(elements[1].points[0], p[0]);
    EXPECT_EQ(elements[2].points[0], p[2]);
    EXPECT_EQ(elements[3].points[0], p[3]);
    auto near = [](juce::Point<float> a, juce::Point<float> b) { return a.getDistanceFrom(b) < 1e-5f; };
    // The stage from (0.2, 0) to (0.6, 0.5) is 0.4 wide and 0.5 high. The first control point lies
    // 23% along and 66% down, at (0.292, 0.33); the second lies 62% of the width back from the
    // end, level with it, at (0.352, 0.5).
    EXPECT_TRUE(near(elements[4].points[0], {0.2f + 0.23f * 0.4f, 0.66f * 0.5f}));
    EXPECT_TRUE(near(elements[4].points[1], {0.6f - 0.62f * 0.4f, 0.5f}));
    EXPECT_EQ(elements[4].points[2], p[4]);
    EXPECT_EQ(elements[5].points[0], p[5]);
    EXPECT_TRUE(near(elements[6].points[0], {1.2f + 0.23f * 0.4f, 0.5f + 0.66f * 0.5f}));
    EXPECT_TRUE(near(elements[6].points[1], {1.6f - 0.62f * 0.4f, 1.0f}));
    EXPECT_EQ(elements[6].points[2], p[6]);
    // The last line carries on at the final level to x = 2, a point that is not among the seven
    // arguments.
    EXPECT_EQ(elements[7].points[0], juce::Point<float>(2.0f, 1.0f));
}

TEST(LfoWaveformPathTest, EachWaveformSpansTwoCycles)
{
    struct Case
    {
        int waveform;
        const char* name;
        float height;
        int subPaths;
        std::vector<juce::Point<float>> through;
    };
    // One cycle is 1 wide and y grows downwards, so the triangle peaks at (0.25, 0) and again one
    // cycle later at (1.25, 0). The points listed must be ends of path elements, not just places
    // the outline crosses.
    const Case cases[] = {
        {0, "Triangle", 1.0f, 2, {{0.25f, 0.0f}, {0.75f, 1.0f}, {1.25f, 0.0f}, {1.75f, 1.0f}, {2.0f, 0.5f}}},
        {1, "Sine", 1.0f, 2, {{0.0f, 0.5f}, {1.0f, 0.5f}}},
        {2, "Square", 1.0f, 4, {{0.5f, 0.0f}, {1.0f, 1.0f}, {1.5f, 0.0f}, {2.0f, 0.5f}}},
        {3, "Saw", 1.0f, 4, {{0.0f, 0.0f}, {1.0f, 1.0f}, {1.5f, 0.5f}}},
        {4, "Exponential", 0.5f, 2, {{0.0f, 0.0f}, {1.0f, 0.5f}, {2.0f, 0.5f}}},
        {5, "Ramp", 0.5f, 2, {{0.0f, 0.5f}, {0.5f, 0.0f}, {1.5f, 0.0f}, {2.0f, 0.49f}}},
        {6, "Random", 1.0f, 2, {{0.0f, 0.3123f}, {1.0f, 0.3123f}, {2.0f, 0.3266f}}},
    };
    for (const auto& c : cases)
    {
        const auto shape = makeLfoWaveformPath({0, c.waveform});
        EXPECT_TRUE(shape.handles.empty()) << c.name;
        const auto bounds = shape.outline.getBounds();
        EXPECT_NEAR(bounds.getX(), 0.0f, 1e-4) << c.name;
        EXPECT_NEAR(bounds.getRight(), 2.0f, 1e-4) << c.name;
        EXPECT_NEAR(bounds.getY(), 0.0f, 1e-4) << c.name;
        EXPECT_NEAR(bounds.getHeight(), c.height, 1e-4) << c.name;
        EXPECT_EQ(subPathsOf(shape.outline), c.subPaths) << c.name;
        for (const auto& point : c.through)
        {
            // The same search as passesThrough with a wider margin, 0.002 instead of 0.0001, which
            // leaves room for expected values rounded to a few decimals.
            bool found = false;
            for (const auto& e : elementsOf(shape.outline))
                found = found || (!e.points.empty() && e.points.back().getDistanceFrom(point) < 2e-3f);
            EXPECT_TRUE(found) << c.name << " through " << point.toString();
        }
    }
    EXPECT_TRUE(makeLfoWaveformPath({0, 6}).outline.isUsingNonZeroWinding());
    EXPECT_TRUE(passesThrough(makeLfoWaveformPath({0, 0}).outline, {0.5f, 0.5f}));
    // 7 and -1 lie just outside the waveforms 0 to 6, and both give an empty outline.
    EXPECT_TRUE(makeLfoWaveformPath({0, 7}).outline.isEmpty());
    EXPECT_TRUE(makeLfoWaveformPath({0, -1}).outline.isEmpty());
    // The start phase does not change the picture.
    EXPECT_EQ(makeLfoWaveformPath({90, 1}).outline.getBounds(), makeLfoWaveformPath({0, 1}).outline.getBounds());
}
} // namespace
} // namespace linqora::widgets
