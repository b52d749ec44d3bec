/*
 * Pins down the drawing helpers of the machine panels as plain functions, with no processor or
 * panel involved. The waveforms, layout boxes and mode switch are compared with tables of cases,
 * the spectra with rules on sign, size and repeatability. The swarm figure is drawn into a path
 * and read back as points through pointsOf.
 */
#include "models/marrowin2/editor/MachineDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace linqora::marrowin2
{
namespace
{
TEST(PrimaryWaveformsTest, SineTriangleFallingSawAndSquareInOrder)
{
    const auto w = gui_widgets::waveforms::primaryWaveforms();
    // An ASSERT, since the cases index the list up to 3.
    ASSERT_EQ(w.size(), 4u);
    // Shape 2 falls as 1 - 2x, which gives 0 at 0.5 and -0.5 at 0.75. Shape 3 is still 1 at
    // exactly 0.5 and flips just after, so the comparison at the middle must include 0.5.
    const struct
    {
        size_t shape;
        float x;
        float expected;
    } cases[] = {
        {0, 0.0f, 0.0f},  {0, 0.25f, 1.0f}, {0, 0.75f, -1.0f},       {1, 0.0f, 0.0f},  {1, 0.25f, 1.0f},
        {1, 0.5f, 0.0f},  {1, 0.75f, -1.0f}, {2, 0.0f, 1.0f},        {2, 0.5f, 0.0f},  {2, 0.75f, -0.5f},
        {3, 0.0f, 1.0f},  {3, 0.5f, 1.0f},  {3, 0.50001f, -1.0f},    {3, 0.9f, -1.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(w[c.shape](c.x), c.expected, 1e-5f) << "shape " << c.shape << " at " << c.x;
}

TEST(SpectraTest, TheDriftSpectrumIsFixedAlternatesAndEndsAtZero)
{
    std::vector<float> first(4);
    // Filled with 9 beforehand, so equality with the first vector also shows that each element is
    // overwritten and not added to.
    std::vector<float> second(4, 9.0f);
    makeDriftSpectrum(first);
    makeDriftSpectrum(second);
    EXPECT_EQ(first, second) << "the same four numbers on every call";
    EXPECT_GE(first[0], 0.0f);
    EXPECT_LE(first[1], 0.0f);
    EXPECT_GE(first[2], 0.0f);
    EXPECT_EQ(first[3], 0.0f);
    // The sign checks above would accept zeros as well; this one rules out a spectrum that is
    // silent from the start.
    EXPECT_NE(first[0], 0.0f);
    // Each element below 0.7 of its falloff (n - k + 1) * 0.6 / n.
    for (size_t k = 0; k < 3; ++k)
        EXPECT_LT(std::abs(first[k]), 0.7f * (5.0f - static_cast<float>(k)) * 0.6f / 4.0f) << k;

    std::vector<float> longer(40);
    makeDriftSpectrum(longer);
    EXPECT_EQ(longer.back(), 0.0f);
    // Dividing by the falloff at k = 0, which is 0.615 for 40 elements and 0.75 for 4, must leave
    // the same generated number for both lengths.
    EXPECT_NEAR(longer[0] / (41.0f * 0.6f / 40.0f), first[0] / (5.0f * 0.6f / 4.0f), 1e-6f)
        << "the generator starts afresh: only the falloff differs";

    // An empty spectrum has no last element to set to zero, so the call must cope without touching
    // one.
    std::vector<float> empty;
    makeDriftSpectrum(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(SpectraTest, TheNoiseSpectrumStartsAtZeroUnderItsSineWindow)
{
    std::vector<float> first(16);
    std::vector<float> second(16);
    makeNoiseModulationSpectrum(first);
    makeNoiseModulationSpectrum(second);
    EXPECT_EQ(first, second);
    // The window is sin(0) = 0 here, so the first element vanishes whatever number was generated
    // for it.
    EXPECT_EQ(first[0], 0.0f);
    EXPECT_NE(first.back(), 0.0f) << "the last element is not cleared";
    for (size_t k = 1; k < first.size(); ++k)
    {
        const float window = std::sin(static_cast<float>(k) * 3.1415927f / 16.0f);
        EXPECT_LE(std::abs(first[k]), window + 1e-6f) << k;
        // Even elements may be zero or positive, odd ones must be strictly negative: a zero at an
        // odd k would count as >= 0 and fail.
        EXPECT_EQ(first[k] >= 0.0f, k % 2 == 0) << k;
    }
}

// Takes the first coordinate pair of each path element. That is the end point of a move or a line,
// but a control point of a curve, so it suits only figures made of straight lines.
std::vector<juce::Point<float>> pointsOf(const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    juce::Path::Iterator it(path);
    while (it.next())
        points.emplace_back(it.x1, it.y1);
    return points;
}

TEST(SwarmBranchTest, ARemainingOfOneStepDrawsFourPointsAndItsInnerBranchNothing)
{
    juce::Path path;
    path.startNewSubPath(0.0f, 0.0f);
    const SwarmContext context{path, {50.0f, 40.0f}, 103.0f, 89.0f};
    // Angle 0: straight up; step 0.4 reaches half the area less the margins.
    addSwarmBranch(context, 0.4f, 0.4f, 0.5f, 0.0f);
    const auto points = pointsOf(path);
    // Five and not four, because the startNewSubPath above supplies points[0]; the branch's own
    // points begin at index 1.
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points[1], juce::Point<float>(50.0f, 0.0f));
    EXPECT_EQ(points[2], juce::Point<float>(50.0f, 40.0f)) << "no length left: back to the centre";
    EXPECT_EQ(points[3], juce::Point<float>(50.0f, 40.0f));
    EXPECT_EQ(points[4], juce::Point<float>(50.0f, 80.0f)) << "point-symmetric about the centre";

    juce::Path none;
    none.startNewSubPath(0.0f, 0.0f);
    // With nothing remaining the call adds no point. This is what ends the nesting: 0.4 remaining
    // less a step of 0.4 leaves the inner branch 0.
    addSwarmBranch({none, {50.0f, 40.0f}, 103.0f, 89.0f}, 0.0f, 0.4f, 0.5f, 0.0f);
    EXPECT_EQ(pointsOf(none).size(), 1u);

    // More length: inner branches between the outer one's points, and the
    // figure still ends opposite its first point.
    juce::Path nested;
    nested.startNewSubPath(0.0f, 0.0f);
    addSwarmBranch({nested, {50.0f, 40.0f}, 103.0f, 89.0f}, 0.8f, 0.4f, 0.5f, 0.0f);
    const auto nestedPoints = pointsOf(nested);
    EXPECT_GT(nestedPoints.size(), 5u);
    EXPECT_EQ(nestedPoints.back(), juce::Point<float>(50.0f, 80.0f));
}

TEST(LayoutBoxesTest, TheBoxesOfTheTwoPanels)
{
    // A cell away from the origin, so that a box which lost the cell's position would show.
    const juce::Rectangle<int> cell(10, 20, 100, 80);
    // Wavetone part 4 keeps 112 by 50 and is centred even where the cell is smaller: in the 51 px
    // cell x is (51 - 112) / 2, rounded towards zero to -30, and y is (51 - 50) / 2 = 0.
    const struct
    {
        bool wavetone;
        // A part without a box of its own, such as 7 for the wavetone or 4 for the FM drum, gets
        // its cell back unchanged.
        int part;
        juce::Rectangle<int> input;
        // A cell too narrow for the FM drum margins gives a box of 0 by 0, never a negative size.
        // Width alone is enough: the cell of 20 by 60 comes out empty too.
        juce::Rectangle<int> expected;
    } cases[] = {
        {true, 1, cell, {28, 35, 64, 50}},
        {true, 2, cell, {36, 35, 48, 50}},
        {true, 3, cell, {36, 35, 48, 50}},
        {true, 4, cell, {4, 35, 112, 50}},
        {true, 5, cell, {56, 35, 8, 50}},
        {true, 4, {0, 0, 51, 51}, {-30, 0, 112, 50}},
        {true, 7, cell, cell},
        {false, 1, cell, {18, 28, 84, 68}},
        {false, 2, cell, {18, 28, 84, 64}},
        {false, 3, cell, {26, 36, 68, 58}},
        {false, 5, cell, {26, 36, 68, 48}},
        {false, 3, {0, 0, 20, 60}, {16, 46, 0, 0}},
        {false, 5, {0, 0, 20, 20}, {16, 16, 0, 0}},
        {false, 4, cell, cell},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.wavetone ? wavetoneOscillatorBox(c.part, c.input) : fmDrumBox(c.part, c.input), c.expected)
            << (c.wavetone ? "wavetone " : "FM drum ") << c.part << " " << c.input.toString();
}

TEST(OscillatorModeSwitchTest, ModeZeroAndOneShowOneEachOtherValuesNeither)
{
    juce::Component first;
    juce::Component second;
    const struct
    {
        int mode;
        bool first, second;
    } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}, {-1, false, false}};
    // The two components carry their state from case to case, so mode 2 has to hide what mode 1
    // has just shown.
    for (const auto& c : cases)
    {
        showOscillatorMode(first, second, c.mode);
        EXPECT_EQ(first.isVisible(), c.first) << c.mode;
        EXPECT_EQ(second.isVisible(), c.second) << c.mode;
    }
}
} // namespace
} // namespace linqora::marrowin2
