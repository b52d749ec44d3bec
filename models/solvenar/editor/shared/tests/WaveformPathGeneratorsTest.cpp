/*
 * Checks the generators that turn a stream of samples into the columns and points of a scrolling
 * waveform. Pushed samples wait in a ring until processBlocks takes whole blocks from it, writes
 * one low/high column per block at the circular history's position and moves that position on.
 * rebuildPoints then turns the history into points whose extent depends on the kind of generator,
 * so a test processes, rebuilds and reads in that order. Bounds and scale decide how many columns
 * there are, the block size how many samples each one covers.
 */
#include "models/solvenar/editor/shared/WaveformPathGenerators.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace linqora::solvenar
{
namespace
{
using Column = WaveformPathGeneratorBase::Column;
using Extent = WaveformPathGeneratorBase::Extent;

// A generator whose history is `columns` wide (bounds at scale 1).
template <typename Generator>
std::shared_ptr<Generator> makeGenerator(int columns, int blockSize)
{
    auto generator = std::make_shared<Generator>(0);
    generator->setBounds({0, 0, columns, 10});
    generator->setBlockSize(blockSize);
    return generator;
}

// Only queues the samples: no column changes until the test calls processBlocks.
void push(WaveformPathGeneratorBase& generator, const std::vector<float>& samples)
{
    generator.receiveSamples(samples.data(), static_cast<int>(samples.size()));
}

TEST(WaveformPathGenerator, ConsumesOnlyWholeBlocksUpToTheLimit)
{
    auto generator = makeGenerator<AudioPathGenerator>(8, 256);
    push(*generator, std::vector<float>(1000, 0.25f));
    // 1000 samples hold three blocks of 256 (768), which leaves 232 waiting. The limit of 10 is
    // not reached, and the second call returns false because less than one block is left.
    EXPECT_EQ(generator->availableBlocks(), 3);
    EXPECT_TRUE(generator->processBlocks(10));
    EXPECT_EQ(generator->waiting(), 232);
    EXPECT_EQ(generator->getHistoryPosition(), 3);
    EXPECT_FALSE(generator->processBlocks(10));

    push(*generator, std::vector<float>(1000, 0.25f));
    // The remainder counts towards the next blocks: 232 + 1000 = 1232 samples would give four
    // blocks, but the limit takes two, and the position goes from 3 to 5.
    EXPECT_TRUE(generator->processBlocks(2));
    EXPECT_EQ(generator->waiting(), 1232 - 512);
    EXPECT_EQ(generator->getHistoryPosition(), 5);
}

TEST(WaveformPathGenerator, ABlockBecomesItsMinimumAndMaximumWithinTheUnitRange)
{
    struct Case
    {
        std::vector<float> block;
        Column column;
    };
    // Clamping applies to both ends of the column. A block wholly outside the range collapses onto
    // the nearer limit, so -3.0 to -2.0 becomes -1.0 for low and high alike, while 0.2 to 1.7
    // loses just its top.
    const std::vector<Case> cases = {
        {{0.2f, 1.7f, 0.9f, 0.5f}, {0.2f, 1.0f}},
        {{-3.0f, -2.0f, -2.5f, -2.2f}, {-1.0f, -1.0f}},
        {{-0.5f, 0.25f, 0.0f, 0.1f}, {-0.5f, 0.25f}},
        {{3.0f, 2.0f, 4.0f, 5.0f}, {1.0f, 1.0f}},
    };
    for (const auto& c : cases)
    {
        // A new generator for each case starts at position 0, so its single block lands in
        // history[0].
        auto generator = makeGenerator<AudioPathGenerator>(4, 4);
        push(*generator, c.block);
        ASSERT_TRUE(generator->processBlocks(1));
        EXPECT_EQ(generator->getHistory()[0], c.column) << c.block[0];
    }
}

TEST(WaveformPathGenerator, EachKindTurnsAColumnIntoItsExtent)
{
    struct Case
    {
        const char* kind;
        std::function<std::shared_ptr<WaveformPathGeneratorBase>()> make;
        Column column;
        Extent extent;
    };
    // Audio stretches the column to include zero, so -0.7 to -0.1 reaches up to 0.0. Bipolar
    // follows whichever end lies further from zero and draws it 0.01 thick: -0.6 beats 0.3, but
    // 0.3 beats -0.2. Unipolar maps the high value from 0..1 to -1..1, 2 * 0.75 - 1 = 0.5, with
    // the same thickness. The follower mirrors its high value around zero.
    const std::vector<Case> cases = {
        {"audio", [] { return makeGenerator<AudioPathGenerator>(2, 2); }, {0.2f, 0.5f}, {0.5f, 0.0f}},
        {"audio below zero", [] { return makeGenerator<AudioPathGenerator>(2, 2); }, {-0.7f, -0.1f}, {0.0f, -0.7f}},
        {"bipolar", [] { return makeGenerator<BipolarPathGenerator>(2, 2); }, {-0.6f, 0.3f}, {-0.6f, -0.61f}},
        {"bipolar high", [] { return makeGenerator<BipolarPathGenerator>(2, 2); }, {-0.2f, 0.3f}, {0.3f, 0.29f}},
        {"unipolar", [] { return makeGenerator<UnipolarPathGenerator>(2, 2); }, {0.1f, 0.75f}, {0.5f, 0.49f}},
        {"follower", [] { return makeGenerator<EnvFollowerPathGenerator>(2, 2); }, {0.0f, 0.4f}, {0.4f, -0.4f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        auto generator = c.make();
        // Two samples are exactly one block here, so the column's low and high come out as the
        // case gives them.
        push(*generator, {c.column.low, c.column.high});
        ASSERT_TRUE(generator->processBlocks(1));
        generator->rebuildPoints();
        // The newest column is the last point; the untouched one before it is zero.
        const auto points = generator->getPoints();
        ASSERT_EQ(points.size(), 2u);
        EXPECT_FLOAT_EQ(points[1].upper, c.extent.upper);
        EXPECT_FLOAT_EQ(points[1].lower, c.extent.lower);
    }
}

TEST(WaveformPathGenerator, PointsRunOldestFirstAroundTheCircularHistory)
{
    auto generator = makeGenerator<EnvFollowerPathGenerator>(3, 1);
    push(*generator, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
    ASSERT_TRUE(generator->processBlocks(5));
    // Five columns go into a history of three: 0.4 and 0.5 overwrite 0.1 and 0.2, and the position
    // ends at 5 mod 3 = 2. That slot holds 0.3, the oldest value left, which is why the points
    // start there.
    EXPECT_EQ(generator->getHistoryPosition(), 2);
    generator->rebuildPoints();
    const auto points = generator->getPoints();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FLOAT_EQ(points[0].upper, 0.3f);
    EXPECT_FLOAT_EQ(points[1].upper, 0.4f);
    EXPECT_FLOAT_EQ(points[2].upper, 0.5f);
}

TEST(WaveformPathGenerator, TheHistoryIsOneColumnPerPhysicalPixel)
{
    struct Case
    {
        int width;
        float scale;
        size_t columns;
    };
    // The column count is width times scale, rounded, with halves going to the even neighbour: 5 x
    // 1.5 = 7.5 gives 8, but 3 x 1.5 = 4.5 gives 4.
    for (const auto& c : {Case{300, 1.25f, 375}, Case{588, 1.0f, 588}, Case{5, 1.5f, 8}, Case{3, 1.5f, 4}})
    {
        AudioPathGenerator generator(0);
        generator.setScale(c.scale);
        generator.setBounds({6, 26, c.width, 100});
        EXPECT_EQ(generator.getHistory().size(), c.columns) << c.width << " x " << c.scale;
        EXPECT_EQ(generator.getNumPoints(), static_cast<int>(c.columns));
    }
}

TEST(WaveformPathGenerator, ANarrowerHistoryClearsAndRestartsAPositionPastItsEnd)
{
    auto generator = makeGenerator<AudioPathGenerator>(10, 1);
    push(*generator, std::vector<float>(7, 0.5f));
    ASSERT_TRUE(generator->processBlocks(7));
    // Position 7 is one past the last index of a seven-column history, so it returns to 0. Below,
    // position 3 still fits into five columns and stays.
    generator->setBounds({0, 0, 7, 10});
    EXPECT_EQ(generator->getHistoryPosition(), 0);
    EXPECT_EQ(generator->getHistory(), std::vector<Column>(7));

    push(*generator, std::vector<float>(3, 0.5f));
    ASSERT_TRUE(generator->processBlocks(3));
    generator->setBounds({0, 0, 5, 10});
    EXPECT_EQ(generator->getHistoryPosition(), 3);
    // An empty area keeps the history.
    generator->setBounds({});
    EXPECT_EQ(generator->getHistory().size(), 5u);
}

TEST(WaveformPathGenerator, WithoutABlockSizeNothingIsEverAvailable)
{
    // A block size of 0 must not be divided by or consumed in a loop; the samples simply stay in
    // the ring.
    auto generator = makeGenerator<AudioPathGenerator>(4, 0);
    push(*generator, std::vector<float>(100, 0.5f));
    EXPECT_EQ(generator->availableBlocks(), 0);
    EXPECT_FALSE(generator->processBlocks(5));
    EXPECT_EQ(generator->waiting(), 100);
}

TEST(WaveformPathGenerator, ResetEmptiesTheRingAndRestartsTheHistoryKeepingItsColumns)
{
    auto generator = makeGenerator<AudioPathGenerator>(4, 1);
    push(*generator, {0.5f, 0.5f, 0.5f});
    ASSERT_TRUE(generator->processBlocks(2));
    generator->reset();
    EXPECT_EQ(generator->waiting(), 0);
    EXPECT_EQ(generator->getHistoryPosition(), 0);
    // Two of the three samples became columns before the reset. Column 1 still holds its value, so
    // a reset alone does not blank the trace.
    EXPECT_EQ(generator->getHistory()[1], (Column{0.5f, 0.5f}));
}

TEST(WaveformPathGenerator, TheGradientExistsOnceTheBoundsHaveAnArea)
{
    AudioPathGenerator generator(1);
    EXPECT_EQ(generator.getGroup(), 1);
    EXPECT_EQ(generator.getDrawColour(), juce::Colours::transparentBlack);
    generator.setColours(juce::Colour(0xff112233), juce::Colour(0xff445566));
    generator.setBounds({0, 0, 100, 0});
    // The colours are set already, but a height of 0 leaves no span for a gradient, which
    // therefore has no colour stops.
    EXPECT_EQ(generator.getFillGradient().getNumColours(), 0);

    generator.setBounds({6, 26, 100, 50});
    const auto gradient = generator.getFillGradient();
    EXPECT_EQ(generator.getDrawColour(), juce::Colour(0xff445566));
    // The second colour, also the draw colour, sits at both edges and the first one in the middle.
    // The gradient runs from the top of the bounds at 26 to their bottom at 26 + 50 = 76.
    EXPECT_EQ(gradient.getColourAtPosition(0.0), juce::Colour(0xff445566));
    EXPECT_EQ(gradient.getColourAtPosition(0.5), juce::Colour(0xff112233));
    EXPECT_EQ(gradient.getColourAtPosition(1.0), juce::Colour(0xff445566));
    EXPECT_FLOAT_EQ(gradient.point1.y, 26.0f);
    EXPECT_FLOAT_EQ(gradient.point2.y, 76.0f);
}
} // namespace
} // namespace linqora::solvenar
