/*
 * Tests the plain functions that compute waveforms, tables, paths and counts, and the components
 * that draw from them. Waveforms start as functions of a phase from 0 to 1, become tables with one
 * sample per pixel, and are crossfaded by the parameter's place in its range. The component tests
 * give a range before a value, then read the component's state or the pixels it painted. Where no
 * hue is set, colours are compared with palette entry 9.
 */
#include "models/marrowin/editor/fm/FmDisplays.h"

#include "models/marrowin/editor/fm/tests/FmTesting.h"

#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace linqora::marrowin::gui_widgets
{
namespace
{
using namespace marrowin::testing;

// Harmonic n at phase x, where x runs from 0 to 1 over one cycle of the fundamental; 6.2831855 is
// 2 pi as a float.
float sine(int n, float x)
{
    return std::sin(static_cast<float>(n) * 6.2831855f * x);
}

// Harmonic k enters at amplitude 1/k. w8 holds harmonics 1 to 8, w9 the same without the second,
// w20 the odd ones up to 11, and w27 climbs in threes: 1, 4, 7, 10.
TEST(HarmonicWaveformsTest, TheTwentySevenFunctionsAddTheirHarmonics)
{
    const auto w = waveforms::harmonicWaveforms();
    ASSERT_EQ(w.size(), 27u);
    const float x = 0.137f;
    struct Case
    {
        // Counts from 1, so w1 sits at index 0.
        int number;
        float expected;
    };
    const Case cases[] = {
        {1, sine(1, x)},
        {2, sine(1, x) + sine(2, x) / 2},
        {8, sine(1, x) + sine(2, x) / 2 + sine(3, x) / 3 + sine(4, x) / 4 + sine(5, x) / 5 + sine(6, x) / 6 +
                sine(7, x) / 7 + sine(8, x) / 8},
        {9, sine(1, x) + sine(8, x) / 8 + sine(7, x) / 7 + sine(6, x) / 6 + sine(5, x) / 5 + sine(4, x) / 4 +
                sine(3, x) / 3},
        {13, sine(1, x) + sine(8, x) / 8 + sine(7, x) / 7},
        {14, sine(1, x) + sine(8, x) / 8},
        {15, sine(1, x) + sine(8, x) / 8 + sine(3, x) / 3},
        {16, sine(1, x) + sine(3, x) / 3},
        {20, sine(1, x) + sine(3, x) / 3 + sine(5, x) / 5 + sine(7, x) / 7 + sine(9, x) / 9 + sine(11, x) / 11},
        {21, sine(1, x) + sine(5, x) / 5 + sine(7, x) / 7 + sine(9, x) / 9 + sine(11, x) / 11},
        {22, sine(1, x) + sine(5, x) / 5},
        {23, sine(1, x) + sine(5, x) / 5 + sine(9, x) / 9},
        {24, sine(1, x) + sine(5, x) / 5 + sine(9, x) / 9 + sine(11, x) / 11},
        {25, sine(1, x) + sine(4, x) / 4},
        {27, sine(1, x) + sine(4, x) / 4 + sine(7, x) / 7 + sine(10, x) / 10},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(w[static_cast<size_t>(c.number - 1)](x), c.expected, 1e-5f) << "w" << c.number;

    // The series takes at most four harmonics and none for n <= 0.
    EXPECT_NEAR(waveforms::sineWithHarmonicSeries(x, 9),
                sine(1, x) + sine(4, x) / 4 + sine(7, x) / 7 + sine(10, x) / 10 + sine(13, x) / 13, 1e-5f);
    EXPECT_EQ(waveforms::sineWithHarmonicSeries(x, -1), sine(1, x));
}

TEST(HarmonicWaveformsTest, ThePanelsListMirrorsTheSineIntoTheMiddle)
{
    const auto forward = waveforms::harmonicWaveforms();
    const auto list = waveforms::mirroredHarmonicWaveforms();
    // 26 waveforms from w27 down to w2, the sine, and 26 up again make 53. Index 26 - i and index
    // 26 + i hold the same waveform.
    ASSERT_EQ(list.size(), 53u);
    const float x = 0.31f;
    EXPECT_EQ(list[26](x), sine(1, x));
    EXPECT_EQ(list[0](x), forward[26](x));
    EXPECT_EQ(list[52](x), forward[26](x));
    EXPECT_EQ(list[25](x), forward[1](x));
    EXPECT_EQ(list[27](x), forward[1](x));
}

TEST(WaveformComponentTest, TablesAreSampledPerPixelAndDividedByThePlainMaximum)
{
    // A table whose largest magnitude is below zero keeps that peak beyond -1.
    const std::vector<Waveform> functions{[](float x) { return 2.0f * sine(1, x); },
                                          [](float x) { return sine(1, x) - 0.5f; }};
    // Sample i is taken at x = i / 8, so index 2 is the sine's peak and index 6 its trough. The
    // second function runs from -1.5 to 0.5, and dividing by 0.5 gives -3 and 1. Dividing by the
    // largest magnitude would give -1 and 1/3 instead.
    const auto tables = sampleWaveforms(functions, 8);
    ASSERT_EQ(tables.size(), 2u);
    ASSERT_EQ(tables[0].size(), 8u);
    EXPECT_NEAR(tables[0][2], 1.0f, 1e-6f);
    EXPECT_NEAR(tables[0][1], std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(tables[1][2], 1.0f, 1e-6f);
    EXPECT_NEAR(tables[1][6], -1.5f / 0.5f, 1e-5f);

    // One pixel: one sample, 0, left as it is.
    EXPECT_EQ(sampleWaveforms(functions, 1)[0], std::vector<float>{0.0f});
    EXPECT_TRUE(sampleWaveforms(functions, 0)[0].empty());
}

TEST(WaveformComponentTest, PositionsZeroAndOneShowTheEndTablesAndBetweenCrossfades)
{
    const std::vector<std::vector<float>> tables{{0.0f, 1.0f}, {2.0f, 3.0f}, {4.0f, 5.0f}};
    EXPECT_EQ(interpolateWaveforms(tables, 0.0f), tables[0]);
    // At 1.0 there is no next table to blend with, and the result must still be exactly the last
    // one.
    EXPECT_EQ(interpolateWaveforms(tables, 1.0f), tables[2]);
    EXPECT_EQ(interpolateWaveforms(tables, 0.5f), tables[1]);
    // Position times the last index is the place in the list: 0.25 x 2 = 0.5, halfway between
    // tables 0 and 1, so 0 and 2 give 1.
    const auto quarter = interpolateWaveforms(tables, 0.25f);
    EXPECT_NEAR(quarter[0], 1.0f, 1e-6f);
    EXPECT_NEAR(quarter[1], 2.0f, 1e-6f);
    EXPECT_TRUE(interpolateWaveforms({}, 0.5f).empty());
}

// The range is 0x3400 = 52 x 256 wide and the list has 53 tables, so 0x100 moves exactly one
// table. 0x3F00 lies 26 steps above the minimum, at index 26, the sine; 0x3E00 and 0x4000 are its
// neighbours, both w2.
TEST(WaveformComponentTest, TheHarmonicsRangeShowsTheSineAtItsMiddleAndW27AtBothEnds)
{
    WaveformComponent display(waveforms::mirroredHarmonicWaveforms(), 0, 2.0f);
    display.setSize(64, 40);
    display.setParameterRange(0, {0x2500, 0x5900});
    const auto tableOf = [&](const Waveform& f) { return sampleWaveforms({f}, 64)[0]; };
    const auto w = waveforms::harmonicWaveforms();
    struct Case
    {
        int value;
        // Index into the forward list, not the mirrored one: 0 is w1 and 26 is w27.
        size_t table;
    };
    for (const auto& c : {Case{0x3F00, 0}, Case{0x2500, 26}, Case{0x5900, 26}, Case{0x4000, 1}, Case{0x3E00, 1}})
    {
        display.setParameterValue(0, c.value);
        const auto shown = display.currentSamples();
        const auto expected = tableOf(w[c.table]);
        ASSERT_EQ(shown.size(), expected.size());
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_NEAR(shown[i], expected[i], 1e-4f) << c.value << " sample " << i;
    }
    // Past the range: the nearest end.
    display.setParameterValue(0, 0x7000);
    EXPECT_EQ(display.position, 1.0f);
    EXPECT_EQ(display.getParameterInteractions().size(), 1u);
    EXPECT_TRUE(display.getParameterInteractions()[0].relative);
}

TEST(WaveformComponentTest, TheLineKeepsHalfItsThicknessFromEveryEdgeAndTheSplitModeHasTwoParameters)
{
    WaveformComponent display({[](float x) { return sine(1, x); }}, 0, 4.0f);
    display.setSize(100, 50);
    // A 4 px line in 100 x 50 has to keep its centre within 2..98 and 2..48, or the edges would
    // cut into the stroke.
    const auto bounds = display.makePath().getBounds();
    EXPECT_NEAR(bounds.getX(), 2.0f, 1e-3f);
    EXPECT_NEAR(bounds.getY(), 2.0f, 1e-3f);
    EXPECT_NEAR(bounds.getBottom(), 48.0f, 0.1f);
    EXPECT_LE(bounds.getRight(), 98.0f + 1e-3f);

    // The constructor's 1, against 0 above, adds the second parameter, which is horizontal and
    // absolute.
    WaveformComponent split({[](float x) { return sine(1, x); }}, 1, 2.0f);
    const auto interactions = split.getParameterInteractions();
    ASSERT_EQ(interactions.size(), 2u);
    EXPECT_FALSE(interactions[1].relative);
    EXPECT_EQ(interactions[1].axis, VisualizationIfc::kHorizontal);
    EXPECT_FLOAT_EQ(interactions[1].startFraction, 0.04f);
    EXPECT_FLOAT_EQ(interactions[1].endFraction, 0.96f);
    split.setParameterRange(1, {0, 100});
    split.setParameterValue(1, 50);
    // The value maps into the span between the fractions: 0.04 + 0.5 x 0.92 = 0.5. The value 0
    // therefore lands on 0.04, not on the left edge.
    EXPECT_FLOAT_EQ(split.splitPosition, 0.5f);
    split.setParameterValue(1, 0);
    EXPECT_FLOAT_EQ(split.splitPosition, 0.04f);
}

TEST(WaveformComponentTest, ANarrowDisplayDrawsItsBackgroundOnly)
{
    WaveformComponent display(waveforms::mirroredHarmonicWaveforms(), 0, 2.0f);
    display.setParameterRange(0, {0x2500, 0x5900});
    display.setParameterValue(0, 0x3F00);
    for (const int w : {0, 1})
    {
        display.setSize(w, 30);
        // Painting straight into an image 2 px wide leaves a pixel to read even when the
        // component's width is 0.
        juce::Image image(juce::Image::ARGB, 2, 30, true);
        juce::Graphics g(image);
        display.paint(g);
        EXPECT_EQ(image.getPixelAt(0, 15), paletteEntry(9).dark) << w;
    }
}

TEST(ImageVisualizerTest, TheValueChoosesThePictureFromFirstToLast)
{
    const auto icons = makeAlgorithmIcons();
    ASSERT_EQ(icons.size(), 8u);
    for (size_t i = 0; i < icons.size(); ++i)
    {
        ASSERT_NE(icons[i]->drawable, nullptr) << i;
        EXPECT_FALSE(icons[i]->drawable->getDrawableBounds().isEmpty()) << i;
        EXPECT_EQ(icons[i]->placement, 804);
    }

    ImageVisualizer visualizer(makeAlgorithmIcons());
    struct Case
    {
        // The index is (value - min) x 7 / (max - min), rounded down. In 0..14 the value 13 gives
        // 6.5 and shows 6, so the last picture needs the maximum itself.
        int min, max, value, shown;
    };
    const Case cases[] = {
        {0, 7, 0, 0}, {0, 7, 3, 3}, {0, 7, 7, 7},
        // A wider range spreads the pictures over it.
        {0, 14, 13, 6}, {0, 14, 14, 7},
        // Outside the range: the nearest end; an empty range: the first.
        {0, 7, 9, 7}, {0, 7, -2, 0}, {5, 5, 5, 0},
    };
    for (const auto& c : cases)
    {
        visualizer.setParameterRange(0, {c.min, c.max});
        visualizer.setParameterValue(0, c.value);
        EXPECT_EQ(visualizer.shownIndex(), c.shown) << c.min << ".." << c.max << " at " << c.value;
    }

    visualizer.setSize(170, 140);
    // The icons stay hidden because the visualizer paints the chosen one itself; JUCE would draw a
    // visible child whatever the value.
    for (const auto& icon : visualizer.icons)
    {
        EXPECT_FALSE(icon->isVisible());
        EXPECT_EQ(icon->getBounds(), visualizer.getLocalBounds());
    }
    // Each picture draws its boxes in the operator colour.
    const juce::Colour boxColour(0xff444f4d);
    for (int value = 0; value < 8; ++value)
    {
        visualizer.setParameterRange(0, {0, 7});
        visualizer.setParameterValue(0, value);
        const auto image = snapshotOf(visualizer);
        // Counts exact matches, so blended edge pixels drop out. The threshold of 160 shows that
        // boxes were drawn, not their exact shape.
        int boxPixels = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                boxPixels += image.getPixelAt(x, y) == boxColour ? 1 : 0;
        EXPECT_GT(boxPixels, 4 * 40) << "algorithm " << value + 1;
    }
}

TEST(ImageVisualizerTest, TheEightAlgorithmPicturesForAPersonToLookAt)
{
    // Declared first so that it outlives the strip, which lets go of it again at the end.
    widgets::LookAndFeelVostrel lookAndFeel;
    juce::Component strip;
    strip.setLookAndFeel(&lookAndFeel);
    std::vector<std::unique_ptr<ImageVisualizer>> pictures;
    for (int i = 0; i < 8; ++i)
    {
        auto picture = std::make_unique<ImageVisualizer>(makeAlgorithmIcons());
        picture->setParameterRange(0, {0, 7});
        picture->setParameterValue(0, i);
        picture->setHue(10);
        // The strip keeps only a plain pointer to its child; the pictures vector owns it.
        strip.addAndMakeVisible(*picture);
        picture->setBounds(i * 100, 0, 100, 140);
        pictures.push_back(std::move(picture));
    }
    strip.setSize(800, 140);
    testsupport::writeAndCheckPicture(strip, juce::File(LINQORA_FM_PICTURES), "algorithm-pictures.png");
    strip.setLookAndFeel(nullptr);
}

TEST(PaintedPicturesTest, DetuneAtZeroIsThreeHorizontalLinesThatBendApartWithTheValue)
{
    const auto flat = makeDetunePath(0.0f);
    std::vector<std::vector<float>> ys(3);
    // Starts at -1 so that the first sub-path becomes curve 0; three curves end the count at 2.
    int curve = -1;
    // Elements other than a start are read as cubics. Their control points are checked along with
    // the end points, so a curve that bulges between two level ends does not pass.
    for (juce::Path::Iterator it(flat); it.next();)
    {
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
            ys[static_cast<size_t>(++curve)].push_back(it.y1);
        else
            ys[static_cast<size_t>(curve)].insert(ys[static_cast<size_t>(curve)].end(), {it.y1, it.y2, it.y3});
    }
    ASSERT_EQ(curve, 2);
    const float levels[] = {-0.5f, 0.0f, 0.5f};
    for (size_t i = 0; i < 3; ++i)
        for (const float y : ys[i])
            EXPECT_NEAR(y, levels[i], 1e-6f) << "curve " << i;

    const auto bent = makeDetunePath(1.0f).getBounds();
    // The flat lines span -0.5..0.5, a height of 1, so the bent ones must be more than 2 high.
    EXPECT_GT(bent.getHeight(), flat.getBounds().getHeight() + 1.0f);

    // An empty range draws the flat lines.
    auto visualizer = makePaintVisualizer(drawDetuneVisual, 2);
    // No range or value has been given yet. Over 40 px the levels -0.5 and 0 fall at y 10 and 20,
    // and y 15 between them is background.
    visualizer->setSize(40, 40);
    const auto image = snapshotOf(*visualizer);
    const auto& colours = paletteEntry(9);
    EXPECT_EQ(image.getPixelAt(20, 10), colours.dim);
    EXPECT_EQ(image.getPixelAt(20, 20), colours.dim);
    EXPECT_EQ(image.getPixelAt(20, 15), colours.dark);
    EXPECT_EQ(visualizer->getParameterInteractions()[0].axis, 2);
}

TEST(PaintedPicturesTest, TheFeedbackSquaresFollowTheirCount)
{
    struct Case
    {
        int width;
        float v;
        int count;
    };
    // ceil(w/8 x 0.25) + floor(ceil(w/8 x 0.75) x v) + 1
    const Case cases[] = {{80, 0.0f, 4}, {80, 1.0f, 12}, {80, 0.5f, 8}, {60, 0.5f, 6}, {0, 1.0f, 1}};
    // 80 px at 0.5: ceil(2.5) = 3, floor(8 x 0.5) = 4, plus 1 makes 8. The first and last terms do
    // not depend on v, so squares remain at 0, and a width of 0 still counts one.
    for (const auto& c : cases)
        EXPECT_EQ(feedbackSquareCount(c.width, c.v), c.count) << c.width << " " << c.v;

    auto visualizer = makePaintVisualizer(drawFeedbackVisual, 2);
    visualizer->setSize(80, 80);
    const auto lit = [&](int value) {
        visualizer->setParameterRange(0, {0, 0x7F00});
        visualizer->setParameterValue(0, value);
        const auto image = snapshotOf(*visualizer);
        int n = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                n += image.getPixelAt(x, y) == paletteEntry(9).dim ? 1 : 0;
        return n;
    };
    // By the formula, 80 px gives 12 squares at the maximum and 4 at 0, so asking for more than
    // double the lit pixels leaves a margin.
    EXPECT_GT(lit(0x7F00), 2 * lit(0));
    EXPECT_GT(lit(0), 0);
}
} // namespace
} // namespace linqora::marrowin::gui_widgets
