/*
 * Paints the chorus and reverb graphs off screen and measures which pixels stand out from the
 * hue's dark background, then compares that extent with rectangles worked out from the graph's
 * geometry. Size, hue and value are set before the painting, since each measurement renders the
 * graph afresh in its current state. Defaults and the reverb's room size are read directly from
 * the graph, and the last test writes a picture to be looked at.
 */
#include "models/brennic/widgets/EffectGraphs.h"
#include "models/brennic/widgets/tests/WidgetTesting.h"

#include <gtest/gtest.h>

namespace linqora::brennic
{
namespace
{
class BrennicEffectGraphsTest : public testing::FamilyLookAndFeelTest
{
protected:
    // Pixels clearly in the foreground colour (not the background).
    juce::Rectangle<int> drawnExtent(juce::Component& graph, int hue)
    {
        const auto background = lookAndFeel.getHueColours(hue).dark;
        const auto image = testing::paintOnly(graph);
        // The threshold of 40 leaves out antialiased edge pixels that are still close to the
        // background, so the extent can fall slightly inside the geometric edge; callers allow a
        // pixel or two.
        return testing::extentOf(image, [&](juce::Colour c) { return testing::colourDistance(c, background) > 40; });
    }
};

// Compares the four edges rather than position and size, so a failure shows which side is off.
void expectNear(juce::Rectangle<int> actual, juce::Rectangle<int> expected, int tolerance, const char* what)
{
    EXPECT_NEAR(actual.getX(), expected.getX(), tolerance) << what << " " << actual.toString();
    EXPECT_NEAR(actual.getY(), expected.getY(), tolerance) << what << " " << actual.toString();
    EXPECT_NEAR(actual.getRight(), expected.getRight(), tolerance) << what << " " << actual.toString();
    EXPECT_NEAR(actual.getBottom(), expected.getBottom(), tolerance) << what << " " << actual.toString();
}

TEST_F(BrennicEffectGraphsTest, ChorusEllipsesMoveApartWithTheValue)
{
    struct Case
    {
        const char* what;
        double value, maximum;
        // Both 24 x 34 ellipses' boxes together, before the 2 px outline.
        juce::Rectangle<int> boxes;
    };
    // At rest the ellipse is centred in 100 x 50: x = (100 - 24) / 2 = 38, y = (50 - 34) / 2 = 8.
    // For 50 of 100 the shift is 11 * 0.5 = 5.5 px, so the pair spans 32.5 to 67.5, given here in
    // whole pixels as 32 to 67.
    const Case cases[] = {
        {"the maximum: 11 px each way", 127, 127, {27, 8, 46, 34}},
        {"nothing: one on the other", 0, 127, {38, 8, 24, 34}},
        {"half of another maximum", 50, 100, {32, 8, 35, 34}},
    };
    for (const auto& c : cases)
    {
        ChorusGraph graph;
        graph.setSize(100, 50);
        graph.setHue(14);
        graph.maximum = c.maximum;
        graph.setValue(c.value);
        EXPECT_EQ(graph.value, c.value);
        // Half of the 2 px outline lies outside the ellipse's edge, hence one pixel more on each
        // side.
        expectNear(drawnExtent(graph, 14), c.boxes.expanded(1), 1, c.what);
    }
    // A fresh graph, because those in the loop had their maximum and hue overwritten.
    ChorusGraph graph;
    EXPECT_TRUE(graph.isOpaque());
    EXPECT_EQ(graph.maximum, 127.0);
    EXPECT_EQ(graph.hue, 9);
}

TEST_F(BrennicEffectGraphsTest, ReverbRoomGrowsWithTheDecay)
{
    ReverbDecayGraph graph;
    EXPECT_TRUE(graph.isOpaque());
    EXPECT_EQ(graph.offset, 1.0);
    EXPECT_EQ(graph.span, 128.0);
    graph.setSize(148, 148);
    graph.setHue(14);

    // The value equals the offset, so (1 - 1) / 128 leaves a room of side 0.
    graph.value = 1.0;
    EXPECT_EQ(graph.roomSide(148.0f), 0.0f);
    EXPECT_TRUE(drawnExtent(graph, 14).isEmpty()) << "no decay, no room";

    // (129 - 1) / 128 = 1 gives the full side, 0.64 * 148 = 94.72.
    graph.value = 129.0;
    const float S = 0.64f * 148.0f;
    EXPECT_FLOAT_EQ(graph.roomSide(148.0f), S);
    // The square is (0, 1, 148, 148); the room is centred in it, the back face
    // 0.24 S right and 0.12 S up, the front face 0.24 S left and 0.16 S down.
    const float ox = (148.0f - S) * 0.5f;
    const float oy = ox + 1.0f;
    // The width is S + 0.24 S + 0.24 S and the height S + 0.12 S + 0.16 S. With S = 94.72 that
    // makes x 4, y 16, width 140 and height 121.
    const juce::Rectangle<int> room(juce::roundToInt(ox - 0.24f * S), juce::roundToInt(oy - 0.12f * S),
                                    juce::roundToInt(1.48f * S), juce::roundToInt(1.28f * S));
    expectNear(drawnExtent(graph, 14), room, 2, "the largest room");

    // (65 - 1) / 128 = 0.5 halves the room. The faces shift equally to left and right, so its
    // centre stays at 148 / 2 = 74.
    graph.value = 65.0;
    const auto half = drawnExtent(graph, 14);
    EXPECT_NEAR(half.getWidth(), 1.48f * S / 2.0f, 2.0f);
    EXPECT_NEAR(half.getCentreX(), 74.0f, 2.0f);
}

TEST_F(BrennicEffectGraphsTest, ReverbHighlightLightsTheRoomTowardsWhite)
{
    ReverbDecayGraph graph;
    graph.setSize(148, 148);
    graph.setHue(14);
    graph.value = 129.0;
    const auto& colours = lookAndFeel.getHueColours(14);
    // Paints anew on each call and holds the graph by reference, so it sees the highlight set just
    // before.
    const auto count = [&](juce::Colour colour) {
        const auto image = testing::paintOnly(graph);
        return testing::countPixels(image, image.getBounds(),
                                    [&](juce::Colour c) { return testing::colourDistance(c, colour) < 12; });
    };
    graph.highlight = 0.0f;
    EXPECT_GT(count(colours.bright), 50);
    // Both ends are checked for the other colour's absence as well, so the highlight has to
    // replace the bright colour and not just add to it.
    EXPECT_EQ(count(juce::Colour(0xfff0f0f0)), 0);
    graph.highlight = 1.0f;
    EXPECT_GT(count(juce::Colour(0xfff0f0f0)), 50);
    EXPECT_EQ(count(colours.bright), 0);
}

TEST_F(BrennicEffectGraphsTest, PictureOfTheChorusAndReverbGraphs)
{
    testing::Board board(660, 170);
    const double chorus[] = {0, 64, 127};
    for (int i = 0; i < 3; ++i)
    {
        auto& graph = board.add<ChorusGraph>({10 + 110 * i, 10, 100, 50});
        graph.setHue(14);
        graph.setValue(chorus[i]);
    }
    const struct
    {
        double value;
        float highlight;
    } reverbs[] = {{32, 0.0f}, {129, 0.5f}};
    for (int i = 0; i < 2; ++i)
    {
        auto& graph = board.add<ReverbDecayGraph>({345 + 158 * i, 10, 148, 148});
        graph.setHue(14);
        graph.value = reverbs[i].value;
        graph.highlight = reverbs[i].highlight;
    }
    testing::writePicture(board, "chorus-and-reverb-graphs.png");
}
} // namespace
} // namespace linqora::brennic
