/*
 * Turns the generators' points into what a frame draws. advancePathGenerators comes first and lets
 * each group consume its blocks in step; buildFrameGeometry then empties the arrays and has
 * addGenerator append each visible generator. The generators share these arrays, so indices count
 * from the start of the array and one draw call covers them all. A generator's vertices begin at x
 * -1, which the software renderer relies on to tell them apart.
 */
#include "models/solvenar/editor/shared/ScrollingAudioDisplayFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace linqora::solvenar
{
namespace
{
constexpr float kNormal = 0.5f;
constexpr float kTextureCoordinate = 0.5f;

struct LaneFactors
{
    float scale;
    float offset;
};

// A column's y is its extent times scale plus offset. Extents of 1 and -1 give 0.995 and 0.005 in
// the upper lane, -0.005 and -0.995 in the lower, so two full waveforms stay apart at the middle.
LaneFactors laneFactors(int lane)
{
    switch (lane)
    {
        case WaveformPathGeneratorBase::kWholeLane:
            return {0.99f, 0.0f};
        case WaveformPathGeneratorBase::kUpperLane:
            return {0.495f, 0.5f};
        case WaveformPathGeneratorBase::kLowerLane:
            return {0.495f, -0.5f};
        default:
            return {0.0f, 0.0f};
    }
}

// Every vertex of a generator is this one with its own position.
FrameVertex templateVertex(const juce::Colour& colour)
{
    return {0.0f,
            0.0f,
            0.0f,
            kNormal,
            kNormal,
            kNormal,
            colour.getFloatRed(),
            colour.getFloatGreen(),
            colour.getFloatBlue(),
            colour.getFloatAlpha(),
            kTextureCoordinate,
            kTextureCoordinate};
}

FrameVertex at(FrameVertex vertex, float x, float y)
{
    vertex.x = x;
    vertex.y = y;
    return vertex;
}

void addGenerator(const WaveformPathGeneratorBase& generator, FrameGeometry& geometry)
{
    // Held until the vertices are written, so that bounds, colour and points come from one state.
    std::lock_guard lock(generator.getMutex());
    const auto area = generator.boundsLocked();
    if (area.getWidth() < 1 || area.getHeight() < 1)
        return;
    const auto& points = generator.pointsLocked();
    const auto n = points.size();
    // One point has no neighbour to join, and with none n - 1 would wrap around.
    if (n < 2)
        return;
    const auto base = templateVertex(generator.drawColourLocked());
    const auto [k, o] = laneFactors(generator.getLane());
    // Four points give a step of 0.5 and stand at -1, -0.5, 0 and 0.5.
    const float dx = 2.0f / static_cast<float>(n);
    const size_t segments = n - 1;
    // Written in place into storage sized up front: a frame of several
    // thousand columns stays cheap.
    if (generator.isLineMode())
    {
        const size_t first = geometry.lineVertices.size();
        geometry.lineVertices.resize(first + 2 * segments);
        geometry.lineIndices.resize(first + 2 * segments);
        // Pointers are taken after the resize, which may move the storage. Three points give two
        // segments: four vertices, the middle point stored twice.
        FrameVertex* vertices = geometry.lineVertices.data() + first;
        std::uint32_t* indices = geometry.lineIndices.data() + first;
        float x = -1.0f;
        for (size_t j = 1; j < n; ++j)
        {
            const float x1 = x + dx;
            *vertices++ = at(base, x, points[j - 1].upper * k + o);
            *vertices++ = at(base, x1, points[j].upper * k + o);
            const auto v = static_cast<std::uint32_t>(first + 2 * (j - 1));
            *indices++ = v;
            *indices++ = v + 1;
            x = x1;
        }
        return;
    }
    const size_t firstVertex = geometry.triangleVertices.size();
    const size_t firstIndex = geometry.triangleIndices.size();
    geometry.triangleVertices.resize(firstVertex + 4 * segments);
    geometry.triangleIndices.resize(firstIndex + 6 * segments);
    FrameVertex* vertices = geometry.triangleVertices.data() + firstVertex;
    std::uint32_t* indices = geometry.triangleIndices.data() + firstIndex;
    float x = -1.0f;
    for (size_t j = 1; j < n; ++j)
    {
        const float x1 = x + dx;
        *vertices++ = at(base, x, points[j - 1].lower * k + o);
        *vertices++ = at(base, x, points[j - 1].upper * k + o);
        *vertices++ = at(base, x1, points[j].lower * k + o);
        *vertices++ = at(base, x1, points[j].upper * k + o);
        // The two triangles share the edge from v + 1 to v + 2. In the first generator the second
        // segment has v = 4 and gives 4, 5, 6 and 5, 6, 7.
        const auto v = static_cast<std::uint32_t>(firstVertex + 4 * (j - 1));
        for (const std::uint32_t index : {v, v + 1, v + 2, v + 1, v + 2, v + 3})
            *indices++ = index;
        x = x1;
    }
}
} // namespace

void advancePathGenerators(const PathGeneratorGroups& groups, bool frozen)
{
    for (const auto& [group, generators] : groups)
    {
        if (generators.empty())
            continue;
        int blocks = std::numeric_limits<int>::max();
        for (const auto& generator : generators)
            blocks = std::min(blocks, generator->availableBlocks());
        if (blocks <= 0)
            continue;
        // With 3 and 5 blocks waiting, both generators take 3. processBlocks stands left of the
        // frozen test so that it runs while frozen too.
        for (const auto& generator : generators)
            if (generator->processBlocks(blocks) && ! frozen)
                generator->rebuildPoints();
    }
}

void buildFrameGeometry(const PathGeneratorGroups& groups, FrameGeometry& geometry)
{
    size_t filled = 0;
    size_t lines = 0;
    // Counts hidden generators as well; the sums only size the reserve, and addGenerator's resize
    // grows the arrays if they fall short.
    for (const auto& [group, generators] : groups)
        for (const auto& generator : generators)
            (generator->isLineMode() ? lines : filled) += static_cast<size_t>(generator->getNumPoints());
    geometry.triangleVertices.clear();
    geometry.triangleIndices.clear();
    geometry.lineVertices.clear();
    geometry.lineIndices.clear();
    geometry.triangleVertices.reserve(4 * filled);
    geometry.triangleIndices.reserve(6 * filled);
    geometry.lineVertices.reserve(2 * lines);
    geometry.lineIndices.reserve(2 * lines);
    for (const auto& [group, generators] : groups)
        for (const auto& generator : generators)
            if (generator->isVisible())
                addGenerator(*generator, geometry);
}

juce::Rectangle<int> frameViewport(int width, int height, float scale, double renderScale)
{
    // At a factor of 1.5 a width of 99 gives 148.5 and so 148, while 101 gives 151.5 and so 152.
    const double factor = static_cast<double>(scale) * renderScale;
    return {0, 0, static_cast<int>(std::nearbyint(factor * width)), static_cast<int>(std::nearbyint(factor * height))};
}
} // namespace linqora::solvenar
