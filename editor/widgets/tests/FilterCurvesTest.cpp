/*
 * Checks the decibel curves of MultimodeFilterGraph against known points and formulas. A test
 * builds settings with withSettings; evaluate copies them, looks up the member function for a type
 * number through getCurveFunction and calls it at x. Type numbers run from 0 to 21, and x runs
 * from 0 at the left edge to 1 at the right. Results are negated decibels: 3.0103 means half the
 * power, and a negative value means a boost.
 */
#include "editor/widgets/MultimodeFilterGraph.h"

#include <gtest/gtest.h>

#include <cmath>

namespace linqora::vostrel
{
namespace
{
// Works on a copy, so one set of settings can serve several types. Type and curve are set
// together: the call goes through the curve pointer, which assigning the type field leaves as it
// was.
float evaluate(MultiModeFilterType type, const MultimodeFilterGraph& settings, float x)
{
    auto graph = settings;
    graph.type = type;
    graph.curve = MultimodeFilterGraph::getCurveFunction(type);
    return (graph.*graph.curve)(x);
}

// The morph and comb members keep their defaults; tests that need other values set them
// afterwards.
MultimodeFilterGraph withSettings(float cutoff, float q, float gain = 0.0f)
{
    MultimodeFilterGraph graph;
    graph.cutoff = cutoff;
    graph.q = q;
    graph.gain = gain;
    return graph;
}

TEST(MultimodeFilterGraphTest, EveryTypeNumberSelectsItsCurve)
{
    // Type 0 is also the curve a new graph starts with and the fallback for numbers outside 0 to
    // 21; 22 and -1 are the nearest of those.
    const auto lowpass2 = MultimodeFilterGraph::getCurveFunction(0);
    EXPECT_EQ(MultimodeFilterGraph().curve, lowpass2);
    for (const int other : {22, 100, -1, -1000})
        EXPECT_EQ(MultimodeFilterGraph::getCurveFunction(other), lowpass2) << other;
    EXPECT_EQ(MultimodeFilterGraph::getCurveFunction(8), MultimodeFilterGraph::getCurveFunction(18));

    // Apart from the two EQ numbers every type has a curve of its own.
    for (int type = 0; type <= 21; ++type)
    {
        // 18 is left out of both loops because it shares its curve with 8, and comparing that pair
        // would fail.
        if (type == 18)
            continue;
        const auto curve = MultimodeFilterGraph::getCurveFunction(type);
        for (int earlier = 0; earlier < type; ++earlier)
        {
            if (earlier != 18)
            {
                EXPECT_NE(curve, MultimodeFilterGraph::getCurveFunction(earlier)) << type << " vs " << earlier;
            }
        }
    }
}

TEST(MultimodeFilterGraphTest, DecibelsAtReferencePoints)
{
    // At the cutoff the power ratio is q * q / 2. For Q 70 that is 2450, about 33.9 dB up, hence
    // the negative sign; for Q 1 it is 1/2, the 3.0103 of the rows below.
    const double lowpassPeakAtQ70 = -20.0 * std::log10(70.0 / std::sqrt(2.0));
    struct Case
    {
        const char* what;
        int type;
        MultimodeFilterGraph settings;
        float x;
        double expected;
        // The largest difference EXPECT_NEAR accepts; the 0.0 of the comb rows asks for exactly 0.
        double tolerance;
    };
    // Cutoff 64 falls on x = 0.5 because both are exponents of 128: 64 / 128 = 0.5. EQ gain counts
    // 11.25 / 64 dB per step, so 63 gives 11.07 dB, negative as a boost.
    const Case cases[] = {
        {"low pass, Q 1, far below the cutoff", 0, withSettings(127.0f, 1.0f), 0.0f, 3.0103, 0.002},
        {"low pass, Q 1, at the cutoff", 0, withSettings(64.0f, 1.0f), 0.5f, 3.0103, 0.0005},
        {"low pass peak at Q 70", 0, withSettings(64.0f, 70.0f), 0.5f, lowpassPeakAtQ70, 0.001},
        {"low pass, far above the cutoff, falls away", 0, withSettings(0.0f, 1.0f), 1.0f, 87.30, 0.01},
        {"high pass, Q 1, at the cutoff", 4, withSettings(64.0f, 1.0f), 0.5f, 3.0103, 0.0005},
        {"EQ at gain 0, at the cutoff", 8, withSettings(64.0f, 1.0f, 0.0f), 0.5f, 0.0, 1e-5},
        {"EQ at gain 0, left edge", 8, withSettings(64.0f, 1.0f, 0.0f), 0.0f, 0.0, 1e-5},
        {"EQ at gain 0, right edge", 18, withSettings(64.0f, 3.0f, 0.0f), 1.0f, 0.0, 1e-5},
        {"EQ at gain -64 dips 11.25 dB", 8, withSettings(64.0f, 1.0f, -64.0f), 0.5f, 11.25, 1e-4},
        {"EQ at gain 63 rises 11.07 dB", 18, withSettings(64.0f, 1.0f, 63.0f), 0.5f, -11.25 * 63.0 / 64.0, 1e-4},
        {"EQ at gain -64 returns to 0 dB far away", 8, withSettings(127.0f, 1.0f, -64.0f), 0.0f, 0.0, 0.01},
        // A cut's bell is narrowed: its Q is the resonance times the gain factor.
        {"EQ at gain -64, Q 2, beside the cutoff", 8, withSettings(64.0f, 2.0f, -64.0f), 0.6f, 5.3556, 0.001},
        {"flat, at the cutoff", 7, withSettings(64.0f, 40.0f), 0.5f, 2.838, 0.002},
        {"comb negative at feedback 0", 20, withSettings(90.0f, 1.0f), 0.37f, 0.0, 0.0},
        {"comb positive at feedback 0", 21, withSettings(12.0f, 1.0f), 0.81f, 0.0, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(evaluate(c.type, c.settings, c.x), c.expected, c.tolerance) << c.what;
}

TEST(MultimodeFilterGraphTest, StateVariableMorphsBetweenLowBandAndHighPass)
{
    for (const float x : {0.0f, 0.3f, 0.5f, 0.77f, 1.0f})
    {
        auto settings = withSettings(70.0f, 2.0f);
        settings.morph = 0.0f;
        EXPECT_FLOAT_EQ(evaluate(19, settings, x), evaluate(0, settings, x)) << x;
        settings.morph = 1.0f;
        EXPECT_FLOAT_EQ(evaluate(19, settings, x), evaluate(4, settings, x)) << x;
        settings.morph = 0.5f;
        // Halfway, the expected curve is a band pass, worked out here in double. At w = wc the
        // ratio is q * q / 2 = 2, about 3 dB up; the 2.0 dividing wc * w is the Q set above.
        const double wc = std::pow(128.0, 70.0 / 128.0);
        const double w = std::pow(128.0, static_cast<double>(x));
        const double n = (wc * w) * (wc * w) * 0.5;
        const double d = std::pow(wc * wc - w * w, 2.0) + std::pow(wc * w / 2.0, 2.0);
        EXPECT_NEAR(evaluate(19, settings, x), -10.0 * std::log10((n + 1.1920928955078125e-7) / d), 1e-4) << x;
    }
}

TEST(MultimodeFilterGraphTest, CombsFollowTheirShapeAndDepth)
{
    auto settings = withSettings(0.0f, 1.0f);
    // The expected values are (0.5 - s) * 32 for a shape value s: s = 1 gives -16 and s = 0 gives
    // 16. The feedback has to be raised, since at 0 the combs are flat at 0 dB.
    settings.combFeedback = 1.0f;
    settings.combTilt = 1.0f;
    // At cutoff 0 one period of the shape spans the width: at x = 0.25 the
    // argument is pi / 2.
    EXPECT_NEAR(evaluate(20, settings, 0.25f), (0.5f - 1.0f) * 32.0f, 1e-4);
    EXPECT_NEAR(evaluate(21, settings, 0.25f), (0.5f - 1.0f) * 32.0f, 1e-4);
    EXPECT_NEAR(evaluate(20, settings, 0.0f), 16.0f, 1e-4);
    // A tilt of 0 fades the shape out towards the right edge.
    settings.combTilt = 0.0f;
    EXPECT_NEAR(evaluate(20, settings, 1.0f), 16.0f, 1e-3);
}

TEST(MultimodeFilterGraphTest, NegativeRatioGivesNaNNotAnException)
{
    // Starts as a number, so a call that throws would fail the isnan check as well.
    float result = 0.0f;
    EXPECT_NO_THROW(result = MultimodeFilterGraph::decibelsOfPowerRatio(-0.5));
    EXPECT_TRUE(std::isnan(result));
    EXPECT_NEAR(MultimodeFilterGraph::decibelsOfPowerRatio(0.5), 3.0103, 1e-4);
}

TEST(MultimodeFilterGraphTest, CurvesLeaveTheSettingsAlone)
{
    auto graph = withSettings(33.0f, 4.0f, -12.0f);
    graph.morph = 0.25f;
    graph.combFeedback = 0.5f;
    graph.combTilt = 2.0f;
    for (int type = 0; type <= 21; ++type)
    {
        graph.type = type;
        graph.curve = MultimodeFilterGraph::getCurveFunction(type);
        // Copied after type and curve are set, so a difference can come from the curve call alone.
        const auto before = graph;
        (void)(graph.*graph.curve)(0.4f);
        EXPECT_EQ(graph.cutoff, before.cutoff);
        EXPECT_EQ(graph.q, before.q);
        EXPECT_EQ(graph.gain, before.gain);
        EXPECT_EQ(graph.morph, before.morph);
        EXPECT_EQ(graph.combFeedback, before.combFeedback);
    }
}
} // namespace
} // namespace linqora::vostrel
