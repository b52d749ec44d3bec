/*
 * Checks the filter sections of EqualizerCircuitModel against gains and corner frequencies worked
 * out from component values, then the curve and pixels that EqualizerGraph draws. modelWith
 * prepares each model, and the sections are then measured singly through magnitudeAt or together
 * through the model's own magnitudeAt. Magnitudes are linear factors, where 1 means unchanged;
 * decibels converts them where a test states its expectation in dB.
 */
#include "models/solvenar/editor/shared/EqualizerGraph.h"
#include "models/solvenar/editor/shared/tests/SharedWidgetTesting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace linqora::solvenar
{
namespace
{
using namespace testing;

double decibels(double magnitude) { return 20.0 * std::log10(magnitude); }

EqualizerCircuitModel modelWith(int type, double low, double high)
{
    EqualizerCircuitModel model;
    // All three fields are set before the updates, so that both sections are worked out from the
    // new values.
    model.circuitType = type;
    model.lowValue = low;
    model.highValue = high;
    model.updateLowSection();
    model.updateHighSection();
    return model;
}

const double kFrequencies[] = {20.0, 60.0, 200.0, 1000.0, 5000.0, 20000.0};

TEST(EqualizerCircuitModel, TheMiddleLowValueGivesAFlatShelfAndTheBumpStaysSilent)
{
    // 16383.5 is exactly half of 32767, the middle that no whole-numbered setting reaches.
    const auto model = modelWith(0, 16383.5, 16383.5);
    for (const double f : kFrequencies)
    {
        EXPECT_NEAR(model.lowShelf.magnitudeAt(f), 1.0, 1e-12) << f;
        EXPECT_NEAR(model.highShelf.magnitudeAt(f), 1.0, 1e-12) << f;
        // Looser than the shelves because the cell closes only almost: a gain of 1e-5 would still
        // peak at 1 + 110000 * 1e-5 / 112000, about 1.00001.
        EXPECT_NEAR(model.bump.magnitudeAt(f), 1.0, 1e-4) << f << ": 3.3 V closes the bump's cell";
    }
}

TEST(EqualizerCircuitModel, TheLowShelfSpansAboutNineDecibelsEachWay)
{
    struct Case
    {
        double low;
        double bassDecibels;
    };
    // DC gain (R1 + R2 + R1 g) / (R1 + (R1 + R2) g) with g = gain(+-0.5 V).
    const Case cases[] = {{32767.0, 9.25}, {0.0, -9.25}};
    for (const auto& c : cases)
    {
        const auto model = modelWith(0, c.low, 16384.0);
        EXPECT_NEAR(decibels(model.lowShelf.magnitudeAt(0.0)), c.bassDecibels, 0.1) << c.low;
        EXPECT_NEAR(decibels(model.lowShelf.magnitudeAt(20000.0)), 0.0, 0.05) << "treble untouched";
        // The wider tolerance allows for 20 Hz not being DC.
        EXPECT_NEAR(decibels(model.magnitudeAt(20.0)), c.bassDecibels, 0.5) << "and so the whole curve";
    }
    // This figure and the gain of 10 at -0.66 V in the next test both fit 10^(-V / 0.66): a higher
    // voltage means a lower gain.
    EXPECT_NEAR(EqualizerCircuitModel::gainAtVoltage(0.5), 0.1748, 1e-4);
}

TEST(EqualizerCircuitModel, HighValueZeroPushesTheHighCutFarAboveThePlot)
{
    const auto model = modelWith(0, 16384.0, 0.0);
    EXPECT_NEAR(EqualizerCircuitModel::gainAtVoltage(-0.66), 10.0, 1e-9);
    // A first-order corner at 10 / (2 pi 33000 1e-10), about 482 kHz.
    const double corner = 10.0 / (juce::MathConstants<double>::twoPi * 33000.0 * 1e-10);
    EXPECT_NEAR(corner, 482000.0, 1000.0);
    EXPECT_NEAR(model.lowPass.magnitudeAt(corner), std::sqrt(0.5), 1e-9);
    // 20 kHz is about 0.0415 of the corner, so a first-order cut leaves 1 / sqrt(1 + 0.0017),
    // about 0.9991.
    EXPECT_GT(model.lowPass.magnitudeAt(20000.0), 0.999);
}

TEST(EqualizerCircuitModel, TypesOutsideTheEightWireEveryControlToZeroVolts)
{
    // -1 and 8 lie directly outside the valid 0..7 and 100 lies far outside.
    const int types[] = {-1, 8, 100};
    for (const int type : types)
    {
        // The two models have their controls at opposite ends, so equal curves show that neither
        // control has an effect.
        const auto up = modelWith(type, 32767.0, 0.0);
        const auto down = modelWith(type, 0.0, 32767.0);
        for (const double f : kFrequencies)
        {
            EXPECT_NEAR(up.lowShelf.magnitudeAt(f), 1.0, 1e-12) << type << " at " << f;
            EXPECT_NEAR(up.highShelf.magnitudeAt(f), 1.0, 1e-12) << type << " at " << f;
            EXPECT_DOUBLE_EQ(up.magnitudeAt(f), down.magnitudeAt(f)) << type << ": the controls do nothing";
        }
        // Gain 1 in the high cut puts its corner at 1 / (2 pi R C1), about 48 kHz.
        const double corner = 1.0 / (juce::MathConstants<double>::twoPi * 33000.0 * 1e-10);
        EXPECT_NEAR(up.lowPass.magnitudeAt(corner), std::sqrt(0.5), 1e-9) << type;
        // The bump at gain -1 peaks at its centre, sqrt(a0 / a2) rad/s
        // (about 65 Hz), by 1 + R3 / (2 R1), and leaves the treble alone.
        const double centre = std::sqrt(526000.0 / (56000.0 * 470000.0 * 110000.0 * 3.3e-8 * 3.3e-8))
                              / juce::MathConstants<double>::twoPi;
        // The expected peak is 1 + 110000 / 112000, about 1.98 or 6 dB.
        EXPECT_NEAR(up.bump.magnitudeAt(centre), 1.0 + 110000.0 / (2.0 * 56000.0), 1e-9) << type;
        EXPECT_LT(up.bump.magnitudeAt(centre * 1.5), up.bump.magnitudeAt(centre)) << type;
        EXPECT_LT(decibels(up.bump.magnitudeAt(5000.0)), 0.1) << type;
    }
}

TEST(EqualizerCircuitModel, TheWiringsDependOnTheType)
{
    // Type 1 hands the top of the low control to the bump and leaves the
    // shelf flat; types 4..7 move the high cut with the
    // high control.
    const auto bumpy = modelWith(1, 32767.0, 16384.0);
    const auto plain = modelWith(0, 32767.0, 16384.0);
    // Vb = 0.9 - 2.15 (32767 - 16256) / 32767 V: g = gain(Vb), peak 1 + R3 g / (2 R1).
    const double g = EqualizerCircuitModel::gainAtVoltage(0.9 - 2.15 * (32767.0 - 16256.0) / 32767.0);
    // At the top of the control Vb is about -0.18 V, which gives g of about 1.90 and a peak of
    // about 2.86. 65 Hz is only close to the centre, hence the tolerance of 0.01.
    EXPECT_NEAR(bumpy.bump.magnitudeAt(65.0), 1.0 + 110000.0 * g / (2.0 * 56000.0), 0.01);
    EXPECT_NEAR(plain.bump.magnitudeAt(65.0), 1.0, 1e-4);
    EXPECT_NEAR(bumpy.lowShelf.magnitudeAt(20.0), 1.0, 1e-12);
    const auto darker = modelWith(4, 16384.0, 0.0);
    const auto brighter = modelWith(4, 16384.0, 24000.0);
    // In type 4 a high value of 0 is the darker setting, while in type 0 the same value puts the
    // high cut far above the plot.
    EXPECT_LT(darker.magnitudeAt(10000.0), brighter.magnitudeAt(10000.0));
}

class EqualizerGraphTest : public FamilyLookAndFeelTest
{
};

TEST_F(EqualizerGraphTest, TheCurveSteps74FrequenciesBetweenItsEntryAndExit)
{
    EqualizerGraph graph;
    std::vector<juce::Point<float>> points;
    const auto curve = graph.makeCurve();
    for (juce::Path::Iterator it(curve); it.next();)
        points.push_back({it.x1, it.y1});
    // 74 frequencies plus the entry and exit points. A closing segment would count as an element
    // too, so this also shows the path is open. It must stop the test on failure, as the lines
    // below index up to 74.
    ASSERT_EQ(points.size(), 76u);
    EXPECT_EQ(points.front(), juce::Point<float>(-19980.0f, -1.5f));
    EXPECT_EQ(points.back(), juce::Point<float>(std::log10(40000.0f), -1.5f));
    // The x axis is log10 of the frequency, so 73 equal steps lead from 20 Hz to just past 20 kHz.
    EXPECT_FLOAT_EQ(points[1].x, std::log10(20.0f));
    EXPECT_GT(std::pow(10.0f, points[74].x), 20000.0f) << "the last step passes 20 kHz";
    EXPECT_LT(std::pow(10.0f, points[74].x), 22000.0f);
}

TEST_F(EqualizerGraphTest, TheStrokeFollowsTheControls)
{
    EqualizerGraph graph;
    graph.setBounds(0, 0, 300, 150);
    graph.setLowValue(16384);
    graph.setHighValue(16384);
    // Flat: log10 1 = 0 lies a third down (0.75 of 2.25).
    auto image = paintOnly(graph);
    // Scans from the top and so returns the upper edge of the stroke, which is why a flat curve
    // centred on row 50 is expected at 49. Without a match it returns -1, which fails each check.
    const auto brightRow = [&image](int x) {
        for (int y = 0; y < image.getHeight(); ++y)
            if (channelDistance(image.getPixelAt(x, y), juce::Colour(0xfff0f0f0)) < 40)
                return y;
        return -1;
    };
    EXPECT_NEAR(brightRow(150), 49, 2);
    EXPECT_EQ(image.getPixelAt(150, 100), juce::Colour(0xff1e1e1e)) << "colour 3 beneath";

    graph.setLowValue(32767);
    image = paintOnly(graph);
    // 2.9 is the linear factor for about 9.25 dB; its log10 of 0.462 puts the row at (0.75 -
    // 0.462) / 2.25 * 150, about 19.
    EXPECT_NEAR(brightRow(3), juce::roundToInt((0.75 - std::log10(2.9)) / 2.25 * 150.0), 4) << "+9 dB at 20 Hz";
    // The right edge is the treble end, which the low control leaves flat.
    EXPECT_NEAR(brightRow(299), 49, 3);
}

TEST_F(EqualizerGraphTest, Picture)
{
    Board board(640, 170);
    // One setting each for types 0, 1 and 4, whose wirings differ. Nothing is asserted about the
    // curves.
    const struct
    {
        int type, low, high;
    } settings[] = {{0, 32767, 0}, {1, 4000, 16384}, {4, 16384, 30000}};
    int x = 10;
    for (const auto& s : settings)
    {
        auto& graph = board.add<EqualizerGraph>({x, 10, 200, 150});
        graph.getGrid().columns = 3;
        graph.getGrid().rows = 4;
        graph.setCircuitType(s.type);
        graph.setLowValue(s.low);
        graph.setHighValue(s.high);
        // Each graph is 200 px wide with a gap of 10, so three of them and the left margin fill
        // the 640 px board.
        x += 210;
    }
    writePicture(board, "equalizer-graph.png");
}
} // namespace
} // namespace linqora::solvenar
