/*
 * Checks the oscillator panels' displays at two levels: the numbers they draw from, and the pixels
 * of a finished picture. The component tests set a range, a size and a value, then read back dots,
 * offsets or fractions. The free functions for the tune ruler, the table name and the octave
 * pointer are called directly with edge values. The closing test puts all the pictures side by
 * side and probes a few colours in places the earlier geometry predicts.
 */
#include "models/marrowin2/editor/OscillatorDisplays.h"

#include "models/marrowin2/editor/MachineDrawing.h"
#include "models/marrowin2/editor/tests/Marrowin2Testing.h"

#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace linqora::marrowin2::gui_widgets
{
namespace
{
using testing::paletteEntry;
using testing::PictureStrip;

// The offset list is left empty, so the component has to fill it itself from its size. The range
// is a default one until a test sets another.
std::unique_ptr<OscillatorDriftComponent> makeDrift()
{
    return std::make_unique<OscillatorDriftComponent>(0, 4.0f, 4.0f, std::vector<float>{}, VisualizationIfc::IntRange{});
}

TEST(OscillatorDriftTest, AtTheMinimumEveryOtherRowOnTheCentreLine)
{
    auto drift = makeDrift();
    drift->setParameterRange(0, {0, 127});
    drift->setSize(40, 42);
    ASSERT_EQ(drift->offsets.size(), 10u) << "42 / 4 rows";
    // The spectrum is made for ten entries, the same number as the component's rows, so the two
    // lists can be compared one to one.
    std::vector<float> expected(10);
    makeDriftSpectrum(expected);
    EXPECT_EQ(drift->offsets, expected);

    const auto atMinimum = drift->dots();
    // Five of the ten rows are drawn, the even ones, at y 0.1, 8.1 and so on to 32.1. Their x is
    // half the width of 40 less 0.5.
    ASSERT_EQ(atMinimum.size(), 5u);
    for (size_t i = 0; i < atMinimum.size(); ++i)
    {
        EXPECT_FLOAT_EQ(atMinimum[i].getX(), 19.5f) << i;
        EXPECT_FLOAT_EQ(atMinimum[i].getY(), static_cast<float>(2 * i) * 4.0f + 0.1f) << i;
    }

    // At the maximum all ten rows appear, each moved from the centre column by its offset times
    // 20, half the width. The cast to int cuts the shift to whole pixels towards zero.
    drift->setParameterValue(0, 127);
    const auto atMaximum = drift->dots();
    ASSERT_EQ(atMaximum.size(), 10u);
    for (size_t e = 0; e < atMaximum.size(); ++e)
        EXPECT_FLOAT_EQ(atMaximum[e].getX(), static_cast<float>(static_cast<int>(20.0f * expected[e])) + 19.5f) << e;

    // An empty range draws the value at the start: the minimum's column.
    drift->setParameterRange(0, {5, 5});
    drift->setParameterValue(0, 9);
    for (const auto& dot : drift->dots())
        EXPECT_FLOAT_EQ(dot.getX(), 19.5f);
}

TEST(OscillatorDriftTest, AComponentShorterThanARowHasOnlyItsBaseLine)
{
    auto drift = makeDrift();
    // 3 / 4 gives no rows, so both lists must be empty rather than hold one partial row.
    drift->setSize(40, 3);
    EXPECT_TRUE(drift->offsets.empty());
    EXPECT_TRUE(drift->dots().empty());
}

TEST(NoiseModulationTest, ColumnsSpreadAboutTheMiddleWithTheValue)
{
    // This range comes in through the constructor, so a value can be set without a call to
    // setParameterRange.
    NoiseModulationComponent noise(0, 4.0f, 4.0f, {}, {0, 100});
    noise.setSize(43, 31);
    // 43 / 4 gives ten columns, 4 px apart, so column 3 is at x 12. The middle row is 31 / 2 cut
    // to 15, and at the full value a dot moves from it by 15 times its offset.
    ASSERT_EQ(noise.offsets.size(), 10u);
    EXPECT_EQ(noise.getParameterInteractions()[0].axis, VisualizationIfc::kVertical);
    for (const auto& dot : noise.dots())
        EXPECT_FLOAT_EQ(dot.getY(), 15.0f);
    noise.setParameterValue(0, 100);
    const auto dots = noise.dots();
    EXPECT_FLOAT_EQ(dots[0].getY(), 15.0f) << "the window's first column stays";
    EXPECT_FLOAT_EQ(dots[3].getX(), 12.0f);
    EXPECT_FLOAT_EQ(dots[3].getY(), 15.0f + 15.0f * noise.offsets[3]);
}

TEST(DetuneAndMixTest, TwoAbsolutePointsMappedIntoTheirDisplayRanges)
{
    DetuneAndMixComponent swarm;
    const auto points = swarm.getParameterInteractions();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].axis, VisualizationIfc::kHorizontal);
    EXPECT_FLOAT_EQ(points[0].startFraction, 0.6f);
    EXPECT_FLOAT_EQ(points[0].endFraction, 0.95f);
    EXPECT_FALSE(points[0].relative);
    EXPECT_EQ(points[1].axis, VisualizationIfc::kVertical);
    EXPECT_FLOAT_EQ(points[1].startFraction, 0.05f);
    EXPECT_FLOAT_EQ(points[1].endFraction, 0.93f);

    swarm.setParameterRange(0, {0, 127});
    swarm.setParameterRange(1, {0, 100});
    // The steps build on one another, and each may move only its own point. The mix reads 0 until
    // its first value arrives, then follows its display range: 50 of 100 gives 0.05 + 0.5 * 0.88 =
    // 0.49.
    const struct
    {
        int point, value;
        float detune, mix;
    } steps[] = {{0, 127, 0.95f, 0.0f}, {1, 50, 0.95f, 0.49f}, {0, 0, 0.6f, 0.49f}, {1, 100, 0.6f, 0.93f}};
    for (const auto& s : steps)
    {
        swarm.setParameterValue(s.point, s.value);
        EXPECT_NEAR(swarm.detune, s.detune, 1e-6f) << s.point << " " << s.value;
        EXPECT_NEAR(swarm.mix, s.mix, 1e-6f) << s.point << " " << s.value;
    }
    // The two highlights are held apart: lighting the mix must leave the detune flag at 0.
    swarm.setParameterHighlighted(1, true);
    EXPECT_EQ(swarm.mixFlag, 1);
    EXPECT_EQ(swarm.detuneFlag, 0);
    swarm.setParameterHighlighted(0, true);
    EXPECT_EQ(swarm.detuneFlag, 1);
}

TEST(TuneRulerTest, OctavesLabelledByTheirNumberAndEvenStepsTicked)
{
    // Two octaves either side of the middle.
    const auto marks = tuneRulerMarks(0, 24 * 2 * 256);
    // One step is 256 units and 3 px, so 48 steps give 49 marks counting both ends. Index 30, for
    // example, is step 6 at x 90.
    ASSERT_EQ(marks.size(), 49u);
    for (size_t i = 0; i < marks.size(); ++i)
    {
        const auto& mark = marks[i];
        EXPECT_EQ(mark.step, static_cast<int>(i) - 24);
        EXPECT_EQ(mark.x, static_cast<int>(i) * 3);
        // The remainder of a negative step may be negative in C++, but it is still 0 at the
        // multiples, so the test against 0 also holds left of the middle.
        const bool octave = mark.step % 12 == 0;
        EXPECT_EQ(mark.octave.has_value(), octave) << mark.step;
        if (octave)
        {
            EXPECT_EQ(*mark.octave, mark.step / 12);
        }
        // Steps divisible by 6 have the longest tick, other even steps a shorter one and odd steps
        // none. Step 6 gets 1.6 without an octave label, step 2 gets 1.25 and step 3 gets 0.
        const float tick = mark.step % 6 == 0 ? 1.6f : mark.step % 2 == 0 ? 1.25f : 0.0f;
        EXPECT_FLOAT_EQ(mark.tickFactor, tick) << mark.step;
    }
    EXPECT_EQ(marks.front().octave, -2);
    // An empty span still yields one mark. In the next check 512 is two steps, or 6 px, taken from
    // half the width of 200, which brings that value to the centre.
    EXPECT_EQ(tuneRulerMarks(0, 0).size(), 1u);
    EXPECT_FLOAT_EQ(tuneRulerShift(200, 512, 0), 100.0f - 6.0f);
}

TEST(PaintFunctionTest, TableNameAndOctavePointer)
{
    // The harmonic name appears at the maximum or above it: 126 of 127 still reads as the primary
    // one, and values below 0 do too.
    const struct
    {
        int value, maximum;
        const char* text;
    } names[] = {{0, 1, "Prim."}, {-40, 1, "Prim."}, {1, 1, "Harm."}, {5, 1, "Harm."}, {126, 127, "Prim."}};
    for (const auto& n : names)
        EXPECT_EQ(tableNameText(n.value, n.maximum), n.text) << n.value;

    // The pointer runs from 5 px below the top at the maximum to 5 px above the bottom at the
    // minimum, so 2 in 0..4 on a height of 60 is at 30. An empty range counts as the minimum, and
    // at a height of 6 the top position remains 5.
    const struct
    {
        int value, minimum, maximum, height, y;
    } pointers[] = {{127, 0, 127, 60, 5}, {0, 0, 127, 60, 55}, {2, 0, 4, 60, 30}, {3, 3, 3, 60, 55}, {1, 0, 1, 6, 5}};
    for (const auto& p : pointers)
        EXPECT_EQ(octaveScalePointerY(p.value, p.minimum, p.maximum, p.height), p.y) << p.value << " " << p.height;
}

// Wraps a bare paint function in a component that the strip can hold. The range goes in before the
// value, so the value is placed within the range the caller gave.
std::unique_ptr<PaintVisualizer> visualizerOf(PaintVisualizer::Painter painter, int value,
                                              VisualizationIfc::IntRange range)
{
    auto visualizer = marrowin::gui_widgets::makePaintVisualizer(std::move(painter), VisualizationIfc::kHorizontal);
    visualizer->setParameterRange(0, range);
    visualizer->setParameterValue(0, value);
    return visualizer;
}

TEST(OscillatorPicturesTest, EveryPictureOfTheMachinePanels)
{
    // Declared ahead of the pictures so that they are destroyed first and leave the strip while it
    // still exists.
    PictureStrip strip;
    auto driftLow = makeDrift();
    auto driftHigh = makeDrift();
    driftHigh->setParameterRange(0, {0, 127});
    driftHigh->setParameterValue(0, 127);
    NoiseModulationComponent noise(60, 4.0f, 4.0f, {}, {0, 127});
    DetuneAndMixComponent swarm;
    swarm.setParameterRange(0, {0, 127});
    swarm.setParameterRange(1, {0, 127});
    swarm.setParameterValue(0, 80);
    swarm.setParameterValue(1, 90);
    swarm.setParameterHighlighted(0, true);
    swarm.setParameterHighlighted(1, true);
    auto ruler = visualizerOf(paintTuneRuler, -3 * 256, {-24 * 256, 24 * 256});
    auto fold = visualizerOf(paintWavefold, 60, {0, 127});
    auto position = visualizerOf(paintPositionMarker, 32, {0, 127});
    auto primary = visualizerOf(paintTableName, 0, {0, 1});
    auto harmonic = visualizerOf(paintTableName, 1, {0, 1});
    auto octave = visualizerOf(paintOctaveScale, 2, {0, 2});
    auto swarmPicture = visualizerOf(paintSwarmAnimation, 100, {0, 127});
    strip.add(*driftLow, 40, 60);
    strip.add(*driftHigh, 40, 60);
    strip.add(noise, 80, 60);
    strip.add(swarm, 80, 60);
    strip.add(*ruler, 140, 60);
    strip.add(*fold, 80, 60);
    strip.add(*position, 80, 60);
    strip.add(*primary, 64, 60);
    strip.add(*harmonic, 64, 60);
    strip.add(*octave, 48, 60);
    strip.add(*swarmPicture, 80, 60);
    const auto picture =
        testsupport::writeAndCheckPicture(strip, juce::File(LINQORA_MARROWIN2_PICTURES), "oscillator-pictures.png");

    const auto& hue = paletteEntry(9);
    // Takes a point in a component's own coordinates and adds its place in the strip, so the
    // probes don't depend on the order or widths of the neighbours.
    auto pixel = [&](juce::Component& c, int x, int y) { return picture.getPixelAt(c.getX() + x, c.getY() + y); };
    // Within rounding of the blend.
    auto near = [](juce::Colour a, juce::Colour b) {
        // The channels are promoted to int before the subtraction, so a difference can go below 0
        // and abs works as meant.
        return std::abs(a.getRed() - b.getRed()) <= 2 && std::abs(a.getGreen() - b.getGreen()) <= 2 &&
               std::abs(a.getBlue() - b.getBlue()) <= 2;
    };
    // The ruler's centre mark at the top, in the dark colour on the dim fill.
    EXPECT_TRUE(near(pixel(*ruler, 70, 2), hue.dark));
    EXPECT_TRUE(near(pixel(*ruler, 20, 30), hue.dim));
    // The octave pointer at the top tick for the maximum.
    EXPECT_TRUE(near(pixel(*octave, 24 - 18, 5), hue.medium));
    // On a height of 60 the maximum's pointer is at y 5 and the minimum's would be at 55, so the
    // colour must be missing near the bottom.
    EXPECT_FALSE(near(pixel(*octave, 24 - 18, 54), hue.medium));
    // The drift at its minimum: dots on the centre column only.
    EXPECT_TRUE(near(pixel(*driftLow, 21, 2), hue.bright));
    // The first dot starts at x 19.5 and y 0.1 and covers (21, 2), while the same row far to the
    // left stays free of dots.
    EXPECT_FALSE(near(pixel(*driftLow, 5, 2), hue.bright));
}
} // namespace
} // namespace linqora::marrowin2::gui_widgets
