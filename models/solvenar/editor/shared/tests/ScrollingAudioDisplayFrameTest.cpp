/*
 * Checks the way from received samples to the vertices of one frame. Samples wait in a generator
 * until advancePathGenerators consumes whole blocks, one history column per block, and rebuilds
 * the points unless the display is frozen. buildFrameGeometry then turns the points of the
 * drawable generators into triangles or lines in coordinates from -1 to 1. Generators in one group
 * advance together, so the slowest sets the pace. The last test covers the viewport size in
 * physical pixels.
 */
#include "models/solvenar/editor/shared/ScrollingAudioDisplayFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::solvenar
{
namespace
{
// A generator of `columns` columns that has consumed one block per value
// (block size 1) and built its points.
std::shared_ptr<WaveformPathGeneratorBase> filledGenerator(std::vector<float> values, int group = 0)
{
    // The order matters: the width sets the number of columns and the block size how many samples
    // make one, so both come before the samples. processBlocks then consumes them, and
    // rebuildPoints makes the points that buildFrameGeometry reads.
    auto generator = std::make_shared<EnvFollowerPathGenerator>(group);
    generator->setColours(juce::Colour(0xff00ff00), juce::Colour(0x80ff0000));
    generator->setBounds({0, 0, static_cast<int>(values.size()), 40});
    generator->setBlockSize(1);
    generator->receiveSamples(values.data(), static_cast<int>(values.size()));
    generator->processBlocks(static_cast<int>(values.size()));
    generator->rebuildPoints();
    return generator;
}

std::vector<std::pair<float, float>> positions(const std::vector<FrameVertex>& vertices)
{
    std::vector<std::pair<float, float>> xy;
    for (const auto& v : vertices)
        xy.emplace_back(v.x, v.y);
    return xy;
}

void expectPositions(const std::vector<FrameVertex>& vertices, const std::vector<std::pair<float, float>>& expected)
{
    const auto actual = positions(vertices);
    // A fatal check, since the loop indexes both lists by the same k. It leaves only this helper,
    // and the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < actual.size(); ++k)
    {
        EXPECT_NEAR(actual[k].first, expected[k].first, 1e-6f) << k;
        EXPECT_NEAR(actual[k].second, expected[k].second, 1e-6f) << k;
    }
}

TEST(ScrollingAudioDisplayFrame, ABandIsTwoTrianglesBetweenNeighbouringColumns)
{
    const PathGeneratorGroups groups{{0, {filledGenerator({0.5f, 1.0f, 0.25f})}}};
    FrameGeometry geometry;
    buildFrameGeometry(groups, geometry);

    // Three columns share a width of 2, so they start at -1, -1/3 and 1/3, and the last one does
    // not reach 1. Heights are scaled by 0.99: the value 0.5 spans -0.495 to 0.495.
    const float dx = 2.0f / 3.0f;
    const float k = 0.99f;
    expectPositions(geometry.triangleVertices, {{-1.0f, -0.5f * k},
                                                {-1.0f, 0.5f * k},
                                                {-1.0f + dx, -1.0f * k},
                                                {-1.0f + dx, 1.0f * k},
                                                {-1.0f + dx, -1.0f * k},
                                                {-1.0f + dx, 1.0f * k},
                                                {-1.0f + 2 * dx, -0.25f * k},
                                                {-1.0f + 2 * dx, 0.25f * k}});
    // Each pair of neighbours brings four vertices of its own, lower before upper and left before
    // right. The middle column is therefore stored twice, and the second pair's indices start at
    // 4.
    EXPECT_EQ(geometry.triangleIndices, (std::vector<std::uint32_t>{0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7}));
    EXPECT_TRUE(geometry.lineVertices.empty());
    EXPECT_TRUE(geometry.lineIndices.empty());

    // The end colour of the gradient, in 0..1, on every vertex; z, normal
    // and texture coordinate fixed.
    for (const auto& v : geometry.triangleVertices)
    {
        EXPECT_FLOAT_EQ(v.r, 1.0f);
        EXPECT_FLOAT_EQ(v.g, 0.0f);
        // The alpha byte 0x80 is 128 of 255. Red stays at 1.0 beside it, so the colour is not
        // multiplied by its alpha.
        EXPECT_NEAR(v.a, 128.0f / 255.0f, 1e-6f);
        EXPECT_EQ(v.z, 0.0f);
        EXPECT_EQ(v.nx, 0.5f);
        EXPECT_EQ(v.u, 0.5f);
        EXPECT_EQ(v.v, 0.5f);
    }
}

TEST(ScrollingAudioDisplayFrame, ALineIsOneSegmentAlongTheUpperExtents)
{
    auto generator = filledGenerator({0.5f, 1.0f, 0.25f});
    // Set after the points were built, and the frame still follows it: the same three columns now
    // go to the line lists and the triangle lists stay empty.
    generator->setLineMode(true);
    FrameGeometry geometry;
    buildFrameGeometry({{0, {generator}}}, geometry);
    const float dx = 2.0f / 3.0f;
    expectPositions(geometry.lineVertices, {{-1.0f, 0.495f},
                                            {-1.0f + dx, 0.99f},
                                            {-1.0f + dx, 0.99f},
                                            {-1.0f + 2 * dx, 0.2475f}});
    // Two segments with two vertices each; the middle point is repeated, so the indices simply
    // count up.
    EXPECT_EQ(geometry.lineIndices, (std::vector<std::uint32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(geometry.triangleVertices.empty());
}

TEST(ScrollingAudioDisplayFrame, LanesPlaceTheExtentsInTheirPartOfTheHeight)
{
    struct Case
    {
        int lane;
        float top;
        float bottom;
    };
    // Lane 1 uses the full height, 0.99 to -0.99. Lanes 2 and 3 halve that and move it by 0.5 up
    // or down: 0.5 + 0.495 = 0.995 and 0.5 - 0.495 = 0.005. Any other lane tried here, 0 and 4,
    // collapses onto the middle line but still yields its four vertices.
    for (const auto& c : {Case{1, 0.99f, -0.99f}, Case{2, 0.995f, 0.005f}, Case{3, -0.005f, -0.995f},
                          Case{0, 0.0f, 0.0f}, Case{4, 0.0f, 0.0f}})
    {
        auto generator = filledGenerator({1.0f, 1.0f});
        generator->setLane(c.lane);
        FrameGeometry geometry;
        buildFrameGeometry({{0, {generator}}}, geometry);
        ASSERT_EQ(geometry.triangleVertices.size(), 4u) << c.lane;
        // Vertex 1 is the upper and vertex 0 the lower end of the first column.
        EXPECT_NEAR(geometry.triangleVertices[1].y, c.top, 1e-6f) << c.lane;
        EXPECT_NEAR(geometry.triangleVertices[0].y, c.bottom, 1e-6f) << c.lane;
    }
}

TEST(ScrollingAudioDisplayFrame, SkipsHiddenFlatNarrowAndSingleColumnGenerators)
{
    auto hidden = filledGenerator({0.5f, 0.5f});
    hidden->setVisible(false);
    auto flat = filledGenerator({0.5f, 0.5f});
    flat->setBounds({0, 0, 2, 0});
    // One column has no neighbour to form a band with.
    auto single = filledGenerator({0.5f});
    auto drawn = filledGenerator({0.5f, 0.5f}, 1);
    FrameGeometry geometry;
    buildFrameGeometry({{0, {hidden, flat, single}}, {1, {drawn}}}, geometry);
    // Four vertices are one pair of columns, which only the generator in group 1 supplies.
    EXPECT_EQ(geometry.triangleVertices.size(), 4u);

    // The same geometry object is used again: a build replaces what the last one left, so no
    // groups means empty lists.
    buildFrameGeometry({}, geometry);
    EXPECT_TRUE(geometry.triangleVertices.empty());
    EXPECT_TRUE(geometry.triangleIndices.empty());
}

TEST(ScrollingAudioDisplayFrame, AGroupAdvancesByItsSmallestCountOfWaitingBlocks)
{
    auto makeEmpty = [](int group) {
        auto generator = std::make_shared<AudioPathGenerator>(group);
        generator->setBounds({0, 0, 16, 10});
        generator->setBlockSize(4);
        return generator;
    };
    auto three = makeEmpty(0);
    auto five = makeEmpty(0);
    auto waiting = makeEmpty(1);
    auto other = makeEmpty(1);
    // The temporary vector lives until the end of the full statement, so the pointer is valid for
    // the whole call.
    three->receiveSamples(std::vector<float>(12, 0.5f).data(), 12);
    five->receiveSamples(std::vector<float>(20, 0.5f).data(), 20);
    waiting->receiveSamples(std::vector<float>(8, 0.5f).data(), 8); // its partner has nothing

    // With 4 samples a block, group 0 has 3 and 5 blocks waiting and advances by 3, which leaves 2
    // in the second generator. Group 1 has 2 and 0, so it stands still and keeps its samples.
    advancePathGenerators({{0, {three, five}}, {1, {waiting, other}}}, false);
    EXPECT_EQ(three->getHistoryPosition(), 3);
    EXPECT_EQ(five->getHistoryPosition(), 3);
    EXPECT_EQ(five->availableBlocks(), 2);
    EXPECT_EQ(waiting->getHistoryPosition(), 0);
    EXPECT_EQ(waiting->availableBlocks(), 2);
    // The newest column is the last point.
    EXPECT_FLOAT_EQ(three->getPoints().back().upper, 0.5f);
}

TEST(ScrollingAudioDisplayFrame, FrozenTheRingsAreConsumedAndThePointsStayUntilUnfrozen)
{
    auto generator = std::make_shared<EnvFollowerPathGenerator>(0);
    generator->setBounds({0, 0, 4, 10});
    generator->setBlockSize(2);
    const PathGeneratorGroups groups{{0, {generator}}};
    generator->receiveSamples(std::vector<float>{0.1f, 0.1f}.data(), 2);
    advancePathGenerators(groups, false);
    // A copy, so that the comparison after the frozen pass is with the earlier points and not with
    // the generator's current ones.
    const auto before = generator->getPoints();

    generator->receiveSamples(std::vector<float>{0.7f, 0.7f, 0.3f, 0.3f}.data(), 4);
    // Frozen, the two blocks still leave the ring and enter the history, which moves from 1 to 3;
    // only the points are not rebuilt.
    advancePathGenerators(groups, true);
    EXPECT_EQ(generator->waiting(), 0);
    EXPECT_EQ(generator->getHistoryPosition(), 3);
    EXPECT_EQ(generator->getPoints(), before);

    generator->receiveSamples(std::vector<float>{0.2f, 0.2f}.data(), 2);
    advancePathGenerators(groups, false);
    const auto now = generator->getPoints();
    ASSERT_EQ(now.size(), 4u);
    // Four blocks fill the four columns, oldest first. The 0.7 and 0.3 that came in while frozen
    // are there, so freezing loses no history.
    EXPECT_FLOAT_EQ(now[0].upper, 0.1f);
    EXPECT_FLOAT_EQ(now[1].upper, 0.7f);
    EXPECT_FLOAT_EQ(now[2].upper, 0.3f);
    EXPECT_FLOAT_EQ(now[3].upper, 0.2f);
}

// Width and height are each multiplied by both scales before rounding: 400 x 1.5 x 2 = 1200.
TEST(ScrollingAudioDisplayFrame, TheViewportCountsBothScales)
{
    EXPECT_EQ(frameViewport(400, 200, 1.5f, 2.0), juce::Rectangle<int>(0, 0, 1200, 600));
    EXPECT_EQ(frameViewport(588, 248, 1.0f, 1.0), juce::Rectangle<int>(0, 0, 588, 248));
    // 5 x 1.5 = 7.5 and 3 x 1.5 = 4.5: ties to even.
    EXPECT_EQ(frameViewport(5, 3, 1.5f, 1.0), juce::Rectangle<int>(0, 0, 8, 4));
}
} // namespace
} // namespace linqora::solvenar
