/*
 * Tests the draggable filter outlines by their geometry: a graph is sized, its points are set, and
 * outline, handles and mouse reactions are compared with hand-worked numbers. Points hold whole
 * numbers, getValueToPixelTransform maps values to pixels, and createPath builds the outline and
 * brings the handles up to date. A test therefore calls createPath after moving a point and before
 * aiming the mouse at a handle. Mouse input comes from Drag, and ChangeMessageCounter counts what
 * a graph reports to its listeners.
 */
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/MouseEvents.h"
#include "editor/widgets/tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <optional>

namespace linqora::widgets
{
namespace
{
using testing::ChangeMessageCounter;
using testing::Drag;

// The outline's level at a position, in value units (the outline is a function
// of x between its far ends).
std::optional<float> levelAt(FilterGraph& graph, float x)
{
    // createPath works in pixels, so the inverse transform takes the outline back to value units
    // before the search.
    auto outline = graph.createPath();
    outline.applyTransform(graph.getValueToPixelTransform().inverted());
    juce::PathFlatteningIterator it(outline, juce::AffineTransform(), 0.05f);
    while (it.next())
    {
        const float lo = std::min(it.x1, it.x2), hi = std::max(it.x1, it.x2);
        // Nearly vertical segments are skipped because the interpolation divides by x2 - x1. An x
        // that no segment covers ends in nullopt, so callers check before they dereference.
        if (hi - lo > 1e-6f && lo <= x && x <= hi)
            return it.y1 + (it.y2 - it.y1) * (x - it.x1) / (it.x2 - it.x1);
    }
    return std::nullopt;
}

// In the component's pixels, as the last createPath left the handle.
juce::Point<float> handleAt(const FilterGraph& graph, size_t h) { return {graph.handles[h].x, graph.handles[h].y}; }

class FilterGraphTest : public ::testing::Test
{
protected:
    // Change messages arrive asynchronously; those a test left queued are delivered here and not
    // in the middle of the next test.
    void TearDown() override { ChangeMessageCounter::deliverPending(); }
};

TEST_F(FilterGraphTest, OutlinesOfTheFourKinds)
{
    struct Sample
    {
        float x, level;
    };
    struct Case
    {
        const char* what;
        // Held through the base type so that one table takes four classes. It makes Case
        // move-only, which is why the rows are pushed as temporaries.
        std::unique_ptr<FilterGraph> graph;
        std::vector<std::pair<unsigned, int>> positions;
        std::vector<Sample> samples;
    };
    std::vector<Case> cases;
    // Away from the rounded corners: flat, mid-slope, flat.
    cases.push_back({"low pass at 64: flat at 64 up to 64, at -60 from 89.4",
                     std::make_unique<LPFilter>(), {{0, 64}}, {{20, 64}, {76.7f, 2}, {110, -60}}});
    // A slope is 25.4 wide, a fifth of 127. The rise from -60 to 64 runs from 4.6 to 30, so its
    // middle is at 17.3 with level (64 - 60) / 2 = 2.
    cases.push_back({"high pass at 30: the rise ends at 30", std::make_unique<HPFilter>(), {{0, 30}},
                     {{-20, -60}, {17.3f, 2}, {60, 64}}});
    cases.push_back({"shelf at 40 from 127 down to 0", std::make_unique<ShelvingFilter>(), {{0, 40}},
                     {{-10, 127}, {27.3f, 63.5f}, {100, 0}}});
    auto band = std::make_unique<BPFilter>();
    // Set before the position, because setting point 0 works out the upper edge from this width.
    band->bandWidth = 127;
    cases.push_back({"band from 20, its upper edge above", std::move(band), {{0, 20}}, {{-20, -60}, {7.3f, 2},
                                                                                        {60, 64}, {160, -60}}});
    for (auto& c : cases)
    {
        c.graph->setSize(280, 122);
        for (const auto& [index, position] : c.positions)
            c.graph->setPointPosition(index, static_cast<double>(position));
        for (const auto& sample : c.samples)
        {
            const auto level = levelAt(*c.graph, sample.x);
            ASSERT_TRUE(level.has_value()) << c.what << " at " << sample.x;
            EXPECT_NEAR(*level, sample.level, 0.5f) << c.what << " at " << sample.x;
        }
    }
}

TEST_F(FilterGraphTest, ValuesMapToPixelsInsideTheMargins)
{
    LPFilter graph;
    graph.setSize(280, 122);
    const auto t = graph.getValueToPixelTransform();
    // Positions reach 25.4 past both ends of 0 to 127, so 177.8 units fill the 280 px. Pixel y
    // grows downwards: level -5 lies at 122 - 11 = 111 px and level 122 at 11 px.
    auto at = [&](float x, float y) {
        juce::Point<float> p(x, y);
        return p.transformedBy(t);
    };
    EXPECT_LT(at(-25.4f, -5.0f).getDistanceFrom({0.0f, 111.0f}), 1e-3f);
    EXPECT_LT(at(127.0f + 25.4f, 122.0f).getDistanceFrom({280.0f, 11.0f}), 1e-3f);
    EXPECT_LT(at(0.0f, 58.5f).getDistanceFrom({40.0f, 61.0f}), 1e-3f);
    // Without the extensions 0 to 127 fills all 280 px. The vertical scale stays: level 0 is 5
    // units above the lower margin, at about 107.1 px.
    graph.extendLeft = false;
    graph.extendRight = false;
    EXPECT_LT(juce::Point<float>(127.0f, 0.0f).transformedBy(graph.getValueToPixelTransform())
                  .getDistanceFrom({280.0f, 111.0f - 100.0f * 5.0f / 127.0f}),
              1e-3f);
}

TEST_F(FilterGraphTest, HandlesSitOnTheOutline)
{
    LPFilter lowPass;
    lowPass.setSize(280, 122);
    lowPass.setPointPosition(0, 64);
    lowPass.createPath();
    // The unrounded corner is at x = (64 + 25.4) * 200 / 127 = 140.79 and y = 111 - (64 + 5) * 100
    // / 127 = 56.67.
    ASSERT_EQ(lowPass.handles.size(), 1u);
    EXPECT_FALSE(lowPass.handles[0].vertical);
    // The corner at (64, 64) is rounded: the handle sits just inside it.
    EXPECT_LT(handleAt(lowPass, 0).getDistanceFrom({140.79f, 56.67f}), 6.0f);

    ShelvingFilter shelf;
    shelf.setSize(280, 122);
    shelf.setPointPosition(0, 50);
    shelf.setPointLevel(0, 30);
    EXPECT_EQ(shelf.points[1].level, 30) << "the shelf level is point 1's, whatever the index";
    shelf.createPath();
    ASSERT_EQ(shelf.handles.size(), 2u);
    // One dot carries two handles, one for the position and a vertical one for the level.
    EXPECT_LT(handleAt(shelf, 0).getDistanceFrom(handleAt(shelf, 1)), 1e-3f);
    EXPECT_TRUE(shelf.handles[1].vertical);
}

TEST_F(FilterGraphTest, HoverPicksTheNearestHandleAndBothOnOneDot)
{
    ShelvingFilter shelf;
    shelf.setSize(280, 122);
    shelf.setPointPosition(0, 50);
    shelf.setPointLevel(1, 30);
    shelf.createPath();
    // Any spot near the dot is equally far from both handles, so neither wins and both are
    // hovered.
    Drag near(shelf, shelf, handleAt(shelf, 0) + juce::Point<float>(3.0f, 2.0f));
    near.move();
    EXPECT_TRUE(shelf.handles[0].hovered && shelf.handles[1].hovered);
    // x = 290 lies past the 280 px width.
    Drag outside(shelf, shelf, {290.0f, 20.0f});
    outside.move();
    EXPECT_FALSE(shelf.handles[0].hovered || shelf.handles[1].hovered);

    BPFilter band;
    band.setSize(280, 122);
    band.bandWidth = 40;
    band.setPointPosition(0, 20);
    band.createPath();
    // The points are at 20 and 68, about 76 px apart, so 2 px beside the upper handle is a clear
    // choice.
    Drag nearUpper(band, band, handleAt(band, 1) + juce::Point<float>(-2.0f, 0.0f));
    nearUpper.move();
    EXPECT_FALSE(band.handles[0].hovered);
    EXPECT_TRUE(band.handles[1].hovered);
    band.mouseExit(testing::mouseAt(band, {300.0f, 0.0f}, {}, false));
    EXPECT_FALSE(band.handles[1].hovered);
}

TEST_F(FilterGraphTest, DragsMovePositionsAndLevelsWithinTheGaps)
{
    // 280 px across 127 + 2 x 25.4 units: 200 px per range, the range's
    // left end at 40 px.
    LPFilter lowPass;
    lowPass.setSize(280, 122);
    lowPass.setPointPosition(0, 64);
    ChangeMessageCounter messages(lowPass);
    lowPass.createPath();
    Drag drag(lowPass, lowPass, handleAt(lowPass, 0));
    drag.move();
    drag.press();
    EXPECT_TRUE(lowPass.mouseIsDown);
    // x = 140 px is 100 px into the range: 100 / 200 * 127 = 63.5, cut to 63.
    drag.by(140.0f - handleAt(lowPass, 0).x, 0.0f);
    EXPECT_EQ(lowPass.points[0].position, 63);
    drag.by(400.0f, 0.0f);
    EXPECT_EQ(lowPass.points[0].position, 127);
    // Offsets count from the press, not from the step before: -400 after +400 ends at 0 and not
    // back near the start.
    drag.by(-400.0f, 0.0f);
    EXPECT_EQ(lowPass.points[0].position, 0);
    // One message for each of the three position changes; the hover and the press add none.
    EXPECT_EQ(messages.take(), 3);
    drag.release();
    EXPECT_FALSE(lowPass.mouseIsDown);

    // The shelf's dot moves both ways at once; the top edge is 127.
    ShelvingFilter shelf;
    shelf.setSize(280, 122);
    shelf.setPointPosition(0, 50);
    shelf.createPath();
    Drag diagonal(shelf, shelf, handleAt(shelf, 0));
    diagonal.move();
    diagonal.press();
    // x = 100 px gives 60 / 200 * 127 = 38.1, cut to 38. y = 61 px is halfway between 111 and 11,
    // so the drag gives 63.5, cut to 63; the drawing transform has 58.5 at that height.
    diagonal.by(100.0f - handleAt(shelf, 0).x, 61.0f - handleAt(shelf, 0).y);
    EXPECT_EQ(shelf.points[0].position, 38);
    EXPECT_EQ(shelf.points[1].level, 63);
    diagonal.by(0.0f, -500.0f);
    EXPECT_EQ(shelf.points[1].level, 127);

    // Three points with slopes after their positions keep a slope's width apart.
    FilterGraph chain({{1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 1, 1}}, 0.0f);
    chain.setSize(280, 122);
    chain.setPointPosition(0, 30);
    chain.setPointPosition(1, 80);
    // A slope's 25.4 cut to a whole number. The 38 below equals one and a half slopes, 38.1, cut
    // the same way.
    EXPECT_EQ(chain.minimumGap(0, 1), 25);
    EXPECT_EQ(chain.minimumGap(1, 2), 38);
    chain.createPath();
    Drag first(chain, chain, handleAt(chain, 0));
    first.move();
    first.press();
    // 200 px would carry the point far past 80; it is held at 80 - 25 = 55.
    first.by(200.0f, 0.0f);
    EXPECT_EQ(chain.points[0].position, 55) << "stops a gap before the next point";
    first.release();
    // Puts back what the first drag moved, so that the lower limit for point 1 is 30 + 25 = 55.
    chain.setPointPosition(0, 30);
    chain.createPath();
    Drag second(chain, chain, handleAt(chain, 1));
    second.move();
    second.press();
    second.by(-200.0f, 0.0f);
    EXPECT_EQ(chain.points[1].position, 55) << "stops a gap after the previous point";
    second.by(300.0f, 0.0f);
    EXPECT_EQ(chain.points[1].position, 127) << "the second-to-last point has no upper neighbour";
}

TEST_F(FilterGraphTest, BandKeepsItsWidthAndStopsAtTheEdge)
{
    BPFilter band;
    band.setSize(280, 122);
    band.bandWidth = 40;
    // Fractions are cut, so 20 is stored. The upper edge follows from the stored value: 115 / 127
    // * 40 + 20 + 12 = 68.2, cut to 68.
    band.setPointPosition(0, 20.7);
    EXPECT_EQ(band.points[0].position, 20);
    EXPECT_EQ(band.points[1].position, static_cast<int>(115.0 / 127.0 * 40 + 20 + 12));
    band.setPointPosition(0, 50.0);
    EXPECT_EQ(band.points[1].position, static_cast<int>(115.0 / 127.0 * 40 + 50 + 12)) << "the width is kept";
    band.setPointPosition(1, 100.0);
    EXPECT_EQ(band.bandWidth, static_cast<int>(44.0 / (115.0 / 127.0)));
    // Below the lower edge at 50 the width stops at 0, which still leaves the points 12 apart: 50
    // + 12 = 62.
    band.setPointPosition(1, 30.0);
    EXPECT_EQ(band.bandWidth, 0);
    EXPECT_EQ(band.points[1].position, 62);

    band.bandWidth = 127;
    // 115 + 100 + 12 = 227 is beyond the edge, so the upper point is held at 128.
    band.setPointPosition(0, 100.0);
    EXPECT_EQ(band.points[1].position, 128);
    band.setPointPosition(0, 90);
    EXPECT_EQ(band.points[1].position, 128) << "whole numbers keep the edges tied too";
    band.setPointPosition(0, 100);
    band.bandWidth = 10;
    // Writing bandWidth alone moves no point; this call derives the upper one again: 9.06 + 100 +
    // 12, cut to 121.
    band.updateUpperPoint();
    EXPECT_EQ(band.points[1].position, static_cast<int>(115.0 / 127.0 * 10 + 100 + 12));
}

TEST_F(FilterGraphTest, NothingMovesWhenDisabledOrOutside)
{
    juce::Component parent;
    LPFilter lowPass;
    parent.addAndMakeVisible(lowPass);
    lowPass.setSize(280, 122);
    lowPass.setPointPosition(0, 64);
    ChangeMessageCounter messages(lowPass);
    auto tryDrag = [&](juce::Point<float> from) {
        lowPass.createPath();
        Drag drag(lowPass, lowPass, from);
        drag.move();
        drag.press();
        drag.by(-60.0f, 0.0f);
        drag.release();
    };
    lowPass.setEnabled(false);
    tryDrag(handleAt(lowPass, 0));
    lowPass.setEnabled(true);
    // The graph itself is enabled again, but a JUCE component counts as disabled while its parent
    // is.
    parent.setEnabled(false);
    tryDrag(handleAt(lowPass, 0));
    EXPECT_FALSE(lowPass.mouseIsDown);
    parent.setEnabled(true);
    // Starts right of the 280 px width, so there is no handle to pick up although the drag itself
    // leads inside.
    tryDrag({300.0f, 50.0f});
    EXPECT_EQ(lowPass.points[0].position, 64);
    EXPECT_EQ(messages.take(), 0);

    // Disabled or not, a graph paints its outline and handle.
    const auto image = testing::snapshotOf(lowPass);
    // A count of close matches is enough, since antialiased edge pixels blend with the background
    // and may not match.
    EXPECT_GT(testing::countPixels(image, image.getBounds(),
                                   [&](juce::Colour p) { return testing::colourDistance(p, graphHueRow(9).bright) < 8; }),
              10);
}
} // namespace
} // namespace linqora::widgets
