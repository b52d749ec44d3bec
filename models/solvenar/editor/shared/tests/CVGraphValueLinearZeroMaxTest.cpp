/*
 * Checks where the zero-max graph puts its horizontal axis, both as a computed position and as
 * painted pixels. setUp gives each graph the same range and the levels under test, and axisRowNear
 * finds the axis in the rendered image by its colour. The base graph serves as the contrast, since
 * its axis stays at 0 V whatever the levels are.
 */
#include "models/solvenar/editor/shared/CVGraphValueLinearZeroMax.h"
#include "models/solvenar/editor/shared/tests/SharedWidgetTesting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace linqora::solvenar
{
namespace
{
using namespace testing;

class CVGraphValueLinearZeroMaxTest : public FamilyLookAndFeelTest
{
};

// Takes the base type by reference, so the same settings serve both graph classes.
void setUp(brennic::CVGraphValueLinear& graph, int height, double lower, double upper)
{
    graph.setBounds(0, 0, 232, height);
    graph.range = 5.5;
    graph.firstVoltage = lower;
    graph.secondVoltage = upper;
    graph.showLabels = false;
}

// The row of column x nearest to `near` in the axis colour (colour 1 at
// 0x66 over colour 3); the column lies clear of the level line's ends.
int axisRowNear(const juce::Image& image, int x, float near)
{
    const auto axis = juce::Colour(0xff1e1e1e).overlaidWith(juce::Colour(0xff646464).withAlpha(juce::uint8(0x66)));
    // Stays -1 when no row matches, which lies outside the tolerance of each expected row. Of two
    // rows equally near, the upper one is kept.
    int best = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        if (channelDistance(image.getPixelAt(x, y), axis) < 6
            && (best < 0 || std::abs(y - near) < std::abs(best - near)))
            best = y;
    return best;
}

TEST_F(CVGraphValueLinearZeroMaxTest, TheHorizontalAxisRunsMidwayBetweenTheLevels)
{
    struct Case
    {
        const char* what;
        int height;
        double lower, upper;
        // In component coordinates, so the 16 px top margin is added: levels 1 and 5 have their
        // middle at 3 V, giving 50 - 27.27 + 16 = 38.73.
        float axisY;
    };
    // The plot is 100 px high at 132; a level v lies 50 - v / 5.5 * 50 below its top.
    const Case cases[] = {
        {"levels -5 and 5: the plot's middle", 132, -5.0, 5.0, 66.0f},
        {"levels 1 and 5: the height of 3", 132, 1.0, 5.0, 50.0f - 3.0f / 5.5f * 50.0f + 16.0f},
        {"swapped levels: the same", 132, 5.0, 1.0, 50.0f - 3.0f / 5.5f * 50.0f + 16.0f},
        {"a graph of 32 px: at the margin", 32, 1.0, 5.0, 16.0f},
        {"a graph of 20 px: at the margin", 20, -5.0, 5.0, 16.0f},
    };
    for (const auto& c : cases)
    {
        CVGraphValueLinearZeroMax graph;
        setUp(graph, c.height, c.lower, c.upper);
        EXPECT_NEAR(graph.horizontalAxisY(), c.axisY, 1e-4) << c.what;
        const auto image = paintOnly(graph);
        // The 32 and 20 px graphs have no height left between the margins, so only their computed
        // position is checked.
        if (c.height > 40)
            EXPECT_NEAR(axisRowNear(image, 20, c.axisY), c.axisY, 1.0) << c.what << ": drawn there";
    }
}

TEST_F(CVGraphValueLinearZeroMaxTest, TheBaseGraphKeepsItsAxisAtZeroVolts)
{
    CVGraphValueLinearZeroMax zeroMax;
    brennic::CVGraphValueLinear base;
    setUp(zeroMax, 132, 1.0, 5.0);
    setUp(base, 132, 1.0, 5.0);
    const float levelThree = 50.0f - 3.0f / 5.5f * 50.0f + 16.0f;
    // Each search starts where the other graph has its axis, so a line painted there as well would
    // be found first and fail the check.
    EXPECT_NEAR(axisRowNear(paintOnly(base), 20, levelThree), 66.0f, 1.0f);
    EXPECT_NEAR(axisRowNear(paintOnly(zeroMax), 20, 66.0f), levelThree, 1.0f) << "nothing drawn at 0 V";
}

TEST_F(CVGraphValueLinearZeroMaxTest, Picture)
{
    // Asserts nothing about the result; the picture shows a symmetric and a one-sided pair of
    // levels side by side, 16 px apart.
    Board board(500, 150);
    auto& bipolar = board.add<CVGraphValueLinearZeroMax>({10, 10, 232, 132});
    bipolar.range = 5.5;
    bipolar.firstVoltage = -5.0;
    bipolar.secondVoltage = 5.0;
    bipolar.leftCaption = "Min";
    bipolar.rightCaption = "Max";
    bipolar.showDot = true;
    bipolar.dotPosition = 0.3;
    auto& unipolar = board.add<CVGraphValueLinearZeroMax>({258, 10, 232, 132});
    unipolar.range = 5.5;
    unipolar.firstVoltage = 1.0;
    unipolar.secondVoltage = 5.0;
    unipolar.leftCaption = "Min";
    unipolar.rightCaption = "Max";
    writePicture(board, "cv-graph-zero-max.png");
}
} // namespace
} // namespace linqora::solvenar
