/*
 * Checks the small widgets and drawing helpers by their geometry, without a processor or a unit
 * behind them. The tests set a size, range or value and compare the resulting points, bounds or
 * pixels with figures worked out by hand. The knob and phase tests lean on values outside the
 * range and on empty ranges, which must still draw at an end. The last test lays two knobs and two
 * phases in one strip, checks the picture and samples a single pixel of it.
 */
#include "models/marrowin2/editor/Marrowin2Widgets.h"

#include "models/marrowin2/editor/tests/Marrowin2Testing.h"

#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace linqora::marrowin2
{
namespace
{
using testing::paletteEntry;
using testing::PictureStrip;

TEST(NoiseGrainKnobTest, FewerGrainsAsTheValueRises)
{
    NoiseGrainKnob knob;
    // The count falls in a straight line from 140 at 0 to 10 at 127, with the fraction dropped: at
    // 63 it is 140 - 130 * 63 / 127 = 75.51, so 75. Values past either end give that end's count.
    const struct
    {
        double value;
        int grains;
    } cases[] = {{0.0, 140}, {127.0, 10}, {63.0, 75}, {200.0, 10}, {-5.0, 140}};
    for (const auto& c : cases)
    {
        knob.setValue(c.value, juce::dontSendNotification);
        EXPECT_EQ(knob.shownGrainCount(), c.grains) << c.value;
    }
}

TEST(NoiseGrainKnobTest, TheGrainPatternIsTheSameAfterEveryResize)
{
    NoiseGrainKnob knob;
    knob.setSize(56, 57);
    // c = 12, d = 5: the register's first state after 148 is 74.
    EXPECT_EQ(knob.grainPoints[0], juce::Point<float>(12.0f + 2.0f * 10.0f, 5.0f + 2.0f * 4.0f));
    EXPECT_EQ(knob.grainCircle, juce::Rectangle<float>(11.0f, 4.0f, 34.0f, 34.0f));
    // The first state, 74, is 4 * 16 + 10, which matches the column 10 and row 4 expected above,
    // two pixels apart. The whole pattern is kept here to compare with later layouts.
    const auto first = knob.grainPoints;

    knob.setSize(80, 90);
    const juce::Point<float> moved(12.0f, 17.0f); // c = 24, d = 22
    // The origin moves from (12, 5) to (24, 22), so the points shift by (12, 17). A generator that
    // carried on from its last state instead of starting again would fail here.
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(knob.grainPoints[i], first[i] + moved) << i;
    knob.setSize(56, 57);
    EXPECT_EQ(knob.grainPoints, first);
    // Every grain lies in the 32 px disc's square.
    for (const auto& point : first)
        EXPECT_TRUE(juce::Rectangle<float>(12.0f, 5.0f, 32.0f, 32.0f).contains(point)) << point.toString();
}

TEST(NoiseGrainKnobTest, TheValueLabelSitsOnePixelAboveTheKnobs)
{
    NoiseGrainKnob knob;
    knob.setSize(56, 80);
    EXPECT_EQ(knob.valueLabel->getBounds(), knob.getValueLabelBounds().translated(0, -1));
}

TEST(PhaseStartComponentTest, TheMarkerStaysOnTheRampWhateverTheRange)
{
    // 110 x 55: a 100 x 50 drawing, the peak at x 60, the base at y 55.
    const struct
    {
        int minimum, maximum, value;
        float markerX;
    } cases[] = {
        {0, 127, 0, 0.0f},    {0, 127, 127, 60.0f}, {0, 100, 50, 30.0f}, {0, 0, 5, 0.0f},
        {10, 10, 10, 0.0f},   {0, 127, -20, 0.0f},  {0, 127, 300, 60.0f},
    };
    // The marker's x is 60 * (value - minimum) / (maximum - minimum), so 50 in 0..100 gives 30 and
    // a top at 55 - 22.5 = 32.5. The ranges 0..0 and 10..10 have no width to divide by and must
    // give 0, while -20 and 300 stop at the ends.
    for (const auto& c : cases)
    {
        gui_widgets::PhaseStartComponent phase;
        phase.setSize(110, 55);
        phase.setParameterRange(0, {c.minimum, c.maximum});
        phase.setParameterValue(0, c.value);
        const auto foot = phase.markerFoot();
        const auto top = phase.markerTop();
        EXPECT_FLOAT_EQ(foot.x, c.markerX) << c.minimum << ".." << c.maximum << " at " << c.value;
        EXPECT_FLOAT_EQ(foot.y, 55.0f);
        // The ramp rises from (0, 55) to the peak (60, 10).
        EXPECT_NEAR(top.y, 55.0f - 45.0f * c.markerX / 60.0f, 1e-4f);
    }
    gui_widgets::PhaseStartComponent phase;
    const auto points = phase.getParameterInteractions();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].axis, gui_widgets::VisualizationIfc::kBoth);
    EXPECT_TRUE(points[0].relative);
}

TEST(ImageVisualizerFactoryTest, ThePlacementFollowsTheStretchFlag)
{
    for (const bool stretch : {true, false})
    {
        std::vector<std::unique_ptr<widgets::SvgIcon>> images;
        // The icons hold no drawing, since the test looks at nothing but their placement and
        // parent. Ownership passes to the visualizer with the move.
        for (int i = 0; i < 3; ++i)
            images.push_back(std::make_unique<widgets::SvgIcon>(nullptr, 0));
        const auto visualizer = gui_widgets::makeImageVisualizer(std::move(images), stretch);
        ASSERT_EQ(visualizer->icons.size(), 3u);
        EXPECT_EQ(visualizer->hue, 9);
        for (const auto& icon : visualizer->icons)
        {
            EXPECT_EQ(icon->placement, stretch ? 100 : 804);
            EXPECT_EQ(icon->getParentComponent(), visualizer.get());
        }
    }
}

TEST(SeparatorTest, MidwayBetweenTheSectionsAndShorterAtBothEnds)
{
    // The image starts cleared, so an alpha of 0 means that nothing was drawn there. The probes
    // lie on the line, above it, below it and five pixels to its left.
    juce::Image image(juce::Image::ARGB, 100, 100, true);
    juce::Graphics g(image);
    g.setColour(juce::Colours::white);
    drawSeparatorBetween(g, {0, 10, 41, 80}, {60, 0, 40, 70}, 2.0f);
    // x = (0 + 41 + 60) / 2 = 50, from y 16 to 74.
    EXPECT_GT(image.getPixelAt(50, 40).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(50, 12).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(50, 80).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(45, 40).getAlpha(), 0);
}

TEST(Marrowin2WidgetsPictureTest, GrainKnobsAndStartPhases)
{
    // Declared before the widgets so that it is destroyed after them: they leave the strip while
    // its look-and-feel still exists.
    PictureStrip strip;
    NoiseGrainKnob low;
    NoiseGrainKnob high;
    high.setValue(127.0, juce::dontSendNotification);
    gui_widgets::PhaseStartComponent start;
    gui_widgets::PhaseStartComponent middle;
    for (auto* phase : {&start, &middle})
        phase->setParameterRange(0, {0, 127});
    middle.setParameterValue(0, 64);
    strip.add(low, 56, 80);
    strip.add(high, 56, 80);
    strip.add(start, 110, 55);
    strip.add(middle, 110, 55);
    const auto picture =
        testsupport::writeAndCheckPicture(strip, juce::File(LINQORA_MARROWIN2_PICTURES), "grain-knobs-and-phases.png");
    // The middle marker's dot in the bright colour on the base line.
    const auto foot = middle.markerFoot() + juce::Point<float>(5.0f, -5.0f);
    // The foot is in the drawing's coordinates, and (5, -5) takes it into the component: 64 of 127
    // gives x 30.2, so the pixel read is (35, 50) within the phase.
    EXPECT_EQ(picture.getPixelAt(middle.getX() + (int) foot.x, middle.getY() + (int) foot.y),
              paletteEntry(9).bright);
}
} // namespace
} // namespace linqora::marrowin2
