/*
 * Checks the voltage graphs and the tip and ring drawing, by numbers and by pixels. Geometry
 * methods such as valueToY, makePulsePath and dotCentre are asked directly, after setSize, as
 * their answers depend on the component's size; colours are read from images made by paintOnly.
 * The common size of 232 x 132 leaves a plot of 200 x 100 inside insets of 16 px, from which the
 * expected coordinates follow. The last test writes pictures to look at and expects nothing
 * itself.
 */
#include "models/brennic/widgets/CVGraphs.h"
#include "models/brennic/widgets/tests/WidgetTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <locale>
#include <memory>

namespace linqora::brennic
{
namespace
{
// Adds only a suite name; the base supplies lookAndFeel, whose hue colours the pixel tests compare
// with.
class BrennicCVGraphsTest : public testing::FamilyLookAndFeelTest
{
};

TEST_F(BrennicCVGraphsTest, VoltagesSitAtTheirLevels)
{
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<CVGraphBase>()> make;
        int width, height;
        double voltage;
        // In the component, 16 px below the plot's top.
        float y;
    };
    const auto clock = [] { return std::make_unique<CVGraphClock>(); };
    const auto vOct = [] { return std::make_unique<CVGraphVOct>(); };
    // The pitch kind spreads -10..10 V over the 100 px, so 5 V lies 25 px down, at 41 in the
    // component. The clock kind puts 10 V at 0 and 0 V at 80.8 px, so 5 V is at 40.4, or 56.4 in
    // the component.
    const Case cases[] = {
        {"clock, 0 V low in the plot", clock, 232, 132, 0.0, 96.8f},
        {"clock, 10 V at the top", clock, 232, 132, 10.0, 16.0f},
        {"clock, 5 V half way", clock, 232, 132, 5.0, 56.4f},
        {"gate as the clock", [] { return std::make_unique<CVGraphGate>(); }, 232, 132, 0.0, 96.8f},
        {"trigger as the clock", [] { return std::make_unique<CVGraphTrig>(); }, 232, 132, 10.0, 16.0f},
        {"pitch, 0 V in the middle", vOct, 232, 132, 0.0, 66.0f},
        {"pitch, +10 V at the top", vOct, 232, 132, 10.0, 16.0f},
        {"pitch, -10 V at the bottom", vOct, 232, 132, -10.0, 116.0f},
        {"grounded as the pitch", [] { return std::make_unique<CVGraphGrounded>(); }, 232, 132, 0.0, 66.0f},
        {"value as the pitch", [] { return std::make_unique<CVGraphValueLinear>(); }, 232, 132, 5.0, 41.0f},
        {"no plot when smaller than the insets", vOct, 20, 20, 10.0, 16.0f},
    };
    for (const auto& c : cases)
    {
        // Each case makes a new graph, so range and hue are seen at their defaults.
        auto graph = c.make();
        EXPECT_EQ(graph->range, 10.0);
        EXPECT_EQ(graph->hue, 9);
        EXPECT_TRUE(graph->isOpaque()) << c.what;
        graph->setSize(c.width, c.height);
        EXPECT_NEAR(graph->valueToY(c.voltage) + 16.0f, c.y, 1e-4f) << c.what;
    }
}

TEST_F(BrennicCVGraphsTest, PulsesFallAtTheirLength)
{
    struct Case
    {
        const char* what;
        int length;
        double voltage;
        bool inverted;
        // The pulse outline's bounds.
        juce::Rectangle<float> bounds;
        juce::Point<float> end;
    };
    // The falling edge runs from 5 px after the plot's left side for length 0 to its right side,
    // 16 + 200, for 127. The height is the voltage's: 10 V spans 96.8 - 16 = 80.8, and 5 V half of
    // that.
    const Case cases[] = {
        {"the longest: falls at 216", 127, 10.0, false, {16.0f, 16.0f, 200.0f, 80.8f}, {216.0f, 96.8f}},
        {"no length: zero width at 21", 0, 10.0, false, {16.0f, 16.0f, 5.0f, 80.8f}, {21.0f, 96.8f}},
        {"inverted: high where it was low", 127, 5.0, true, {16.0f, 56.4f, 200.0f, 40.4f}, {216.0f, 56.4f}},
    };
    for (const auto& c : cases)
    {
        CVGraphClock graph;
        graph.setSize(232, 132);
        const auto pulse = graph.makePulsePath(c.length, c.voltage, c.inverted);
        const auto bounds = pulse.getBounds();
        EXPECT_NEAR(bounds.getX(), c.bounds.getX(), 1e-3f) << c.what;
        EXPECT_NEAR(bounds.getY(), c.bounds.getY(), 1e-3f) << c.what;
        EXPECT_NEAR(bounds.getWidth(), c.bounds.getWidth(), 1e-3f) << c.what;
        EXPECT_NEAR(bounds.getHeight(), c.bounds.getHeight(), 1e-3f) << c.what;
        // Inverting leaves the bounds as they are, so the end point has to tell: the inverted
        // pulse ends at its high level, 56.4, the others at the low one, 96.8.
        EXPECT_NEAR(pulse.getCurrentPosition().x, c.end.x, 1e-3f) << c.what;
        EXPECT_NEAR(pulse.getCurrentPosition().y, c.end.y, 1e-3f) << c.what;
    }
}

TEST_F(BrennicCVGraphsTest, LengthLabelsStayInsideAndRoundByKind)
{
    struct Case
    {
        int width, length, clockX, trigX;
    };
    // x = length / 127 x (width - 50), within 20..width - 80.
    const Case cases[] = {
        {232, 0, 20, 20},
        {232, 64, 91, 92},
        {232, 127, 152, 152},
        {232, 100, 143, 143},
        {400, 50, 137, 138},
    };
    // The two kinds differ in the fraction: width 232 and length 64 give 64 / 127 x 182 = 91.7,
    // cut to 91 for the clock and rounded to 92 for the trigger. Length 100 gives 143.3, where
    // both agree, and 127 gives 182, held at 232 - 80 = 152.
    for (const auto& c : cases)
    {
        CVGraphClock clock;
        CVGraphTrig trig;
        clock.setSize(c.width, 132);
        trig.setSize(c.width, 132);
        clock.length = trig.length = c.length;
        EXPECT_EQ(clock.lengthLabelX(), c.clockX) << c.width << " " << c.length;
        EXPECT_EQ(trig.lengthLabelX(), c.trigX) << c.width << " " << c.length;
    }
}

TEST_F(BrennicCVGraphsTest, VoltagesPrintAsPlainNumbersInEveryLocale)
{
    struct Case
    {
        double voltage;
        const char* text;
    };
    // 1/3 shows the limit of six digits; 5 and 0.1 show that no zeros are appended.
    const Case cases[] = {{5, "5"}, {2.5, "2.5"}, {-10, "-10"}, {0, "0"}, {1.0 / 3.0, "0.333333"}, {0.1, "0.1"}};
    // The global locale belongs to the whole process, so the old one is kept and put back after
    // the checks. On a machine without the German locale the constructor throws, the classic one
    // stays in force and the texts are checked under that.
    const auto previous = std::locale::global(std::locale::classic());
    try
    {
        // A locale with a decimal comma, where the machine has one.
        std::locale::global(std::locale("de_DE.UTF-8"));
    }
    catch (const std::runtime_error&)
    {
    }
    // EXPECT rather than ASSERT: a failure must not leave the test before the locale is restored.
    for (const auto& c : cases)
        EXPECT_EQ(CVGraphBase::voltageText(c.voltage), juce::String(c.text)) << c.voltage;
    std::locale::global(previous);
}

TEST_F(BrennicCVGraphsTest, TheValueDotRunsAlongTheLine)
{
    struct Case
    {
        double position;
        juce::Point<float> centre;
    };
    // Position 0.5 between 0 and 10 V is 5 V: x = 16 + 100 and y = 41, the level that the pitch
    // kind gives 5 V.
    const Case cases[] = {{0.0, {16.0f, 66.0f}}, {0.5, {116.0f, 41.0f}}, {1.0, {216.0f, 16.0f}}};
    for (const auto& c : cases)
    {
        CVGraphValueLinear graph;
        EXPECT_EQ(graph.unitText, "V");
        EXPECT_TRUE(graph.showLabels);
        EXPECT_FALSE(graph.showDot);
        graph.setSize(232, 132);
        graph.firstVoltage = 0.0;
        graph.secondVoltage = 10.0;
        graph.dotPosition = c.position;
        EXPECT_LT(graph.dotCentre().getDistanceFrom(c.centre), 1e-3f) << c.position;
    }
}

TEST_F(BrennicCVGraphsTest, SignalsAreDrawnInTheForegroundOverTheBackground)
{
    const auto& colours = lookAndFeel.getHueColours(12);
    // A 1-px line on a pixel boundary covers two rows (or columns) half each:
    // the brightest of the four pixels around the point.
    const auto drawnAt = [&](const juce::Image& image, int x, int y) {
        int most = 0;
        for (int dx = -1; dx <= 0; ++dx)
            for (int dy = -1; dy <= 0; ++dy)
                most = std::max(most, testing::colourDistance(image.getPixelAt(x + dx, y + dy), colours.dark));
        return most > 60;
    };
    CVGraphGrounded grounded;
    grounded.setSize(232, 132);
    grounded.setHue(12);
    auto image = testing::paintOnly(grounded);
    // A point in the 16 px margin, clear of the signal.
    EXPECT_EQ(image.getPixelAt(3, 3), colours.dark);
    // The 0 V line over the time axis, between the arrows' ends.
    EXPECT_TRUE(drawnAt(image, 120, 66));
    EXPECT_FALSE(drawnAt(image, 120, 40));

    CVGraphClock clock;
    clock.setSize(232, 132);
    clock.setHue(12);
    clock.length = 127;
    clock.voltage = 10.0;
    image = testing::paintOnly(clock);
    // The pulse's top at 10 V and its falling edge at x 216.
    EXPECT_TRUE(drawnAt(image, 150, 16));
    EXPECT_TRUE(drawnAt(image, 216, 60));
    // Inside the pulse the background shows: it is an outline without a filling.
    EXPECT_FALSE(drawnAt(image, 150, 40));
}

TEST_F(BrennicCVGraphsTest, TipRingLightsTipOrRing)
{
    const auto& colours = lookAndFeel.getHueColours(9);
    const auto black = juce::Colour(0xff000000);
    // An unlit piece is the bright colour at alpha 0x4c, 76 of 255, over black. The hue is 9
    // because the plugs below keep their default.
    const auto dimmed = black.overlaidWith(colours.bright.withAlpha(static_cast<juce::uint8>(0x4c)));
    const auto lit = colours.bright;
    struct Piece
    {
        const char* what;
        juce::Point<int> at;
    };
    // 100 x 20: cap 96..99, sleeve 75..91, ring 62..72, tip body 49..59 (rows
    // 4..15), the point in the 40 px from 9 on.
    const Piece cap{"cap", {97, 1}}, sleeve{"sleeve", {83, 10}}, ring{"ring", {67, 10}}, tipBody{"tip", {54, 10}},
        tipPoint{"tip point", {40, 10}}, margin{"margin", {4, 10}}, gap{"gap", {93, 10}};
    for (const bool tip : {false, true})
    {
        TipRingComponent plug;
        EXPECT_FALSE(plug.tipSelected);
        plug.tipSelected = tip;
        plug.setSize(100, 20);
        const auto image = testing::paintOnly(plug);
        const auto at = [&](const Piece& p) { return image.getPixelAt(p.at.x, p.at.y); };
        const auto expect = [&](const Piece& p, juce::Colour colour) {
            EXPECT_LE(testing::colourDistance(at(p), colour), 2)
                << p.what << (tip ? " (tip)" : " (ring)") << " " << at(p).toDisplayString(true);
        };
        expect(cap, dimmed);
        expect(sleeve, dimmed);
        // tipSelected moves the light between the ring and the two tip pieces; cap and sleeve stay
        // dim in both states.
        expect(ring, tip ? dimmed : lit);
        expect(tipBody, tip ? lit : dimmed);
        expect(tipPoint, tip ? lit : dimmed);
        expect(margin, black);
        expect(gap, black);
    }

    // Narrower than the fixed pieces: they shrink from the left and the
    // point gets no room.
    TipRingComponent narrow;
    // The pieces keep their distance from the right end: 50 px less width moves the sleeve from
    // 75..91 to 25..41. The tip body would then begin at -1, but pixel 4 has to stay black, so
    // just its end near 9 is left.
    narrow.tipSelected = true;
    narrow.setSize(50, 20);
    const auto image = testing::paintOnly(narrow);
    EXPECT_LE(testing::colourDistance(image.getPixelAt(47, 1), dimmed), 2) << "the cap, 46..49";
    EXPECT_LE(testing::colourDistance(image.getPixelAt(30, 10), dimmed), 2) << "the sleeve, 25..41";
    EXPECT_LE(testing::colourDistance(image.getPixelAt(15, 10), dimmed), 2) << "the ring, 12..22";
    EXPECT_LE(testing::colourDistance(image.getPixelAt(9, 10), lit), 2) << "what is left of the tip body";
    EXPECT_EQ(image.getPixelAt(4, 10), black);
}

TEST_F(BrennicCVGraphsTest, PictureOfTheCVGraphs)
{
    testing::Board board(732, 300);
    auto& clock = board.add<CVGraphClock>({10, 10, 232, 132});
    clock.length = 40;
    clock.voltage = 5.0;
    auto& trig = board.add<CVGraphTrig>({250, 10, 232, 132});
    trig.length = 10;
    trig.voltage = 10.0;
    trig.inverted = true;
    auto& gate = board.add<CVGraphGate>({490, 10, 232, 132});
    gate.voltage = 2.5;
    board.add<CVGraphGrounded>({10, 150, 232, 132});
    auto& vOct = board.add<CVGraphVOct>({250, 150, 232, 132});
    vOct.firstVoltage = -2.0;
    vOct.secondVoltage = 8.0;
    auto& linear = board.add<CVGraphValueLinear>({490, 150, 232, 132});
    linear.firstVoltage = 0.0;
    linear.secondVoltage = 5.0;
    linear.showDot = true;
    linear.dotPosition = 0.3;
    linear.leftCaption = "0";
    linear.rightCaption = "127";
    // The cast to a reference throws if a widget without a hue is put on the board.
    for (auto& widget : board.widgets)
        dynamic_cast<widgets::HasHue&>(*widget).setHue(12);
    testing::writePicture(board, "cv-graphs.png");

    testing::Board plugs(220, 40);
    plugs.add<TipRingComponent>({5, 10, 100, 20}).setHue(12);
    auto& tip = plugs.add<TipRingComponent>({115, 10, 100, 20});
    tip.setHue(12);
    tip.tipSelected = true;
    testing::writePicture(plugs, "tip-ring.png");
}
} // namespace
} // namespace linqora::brennic
