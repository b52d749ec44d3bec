#pragma once

// What one frame of the scrolling audio display does, as plain functions
// that need no OpenGL: advancing the generators by the blocks that arrived,
// and the vertex and index arrays of the visible generators in clip space
// (x and y -1..1, y up), oldest column on the left.
//
// Threads: the display's render thread (or a test); the caller holds the
// display's mutex while advancing. Each generator's own mutex is taken
// inside.

#include "models/solvenar/editor/shared/WaveformPathGenerators.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace linqora::solvenar
{
using PathGeneratorGroups = std::map<int, std::vector<std::shared_ptr<WaveformPathGeneratorBase>>>;

// Position, normal, colour and texture coordinate: the display's vertex
// layout, 48 bytes.
struct FrameVertex
{
    float x, y, z;
    float nx, ny, nz;
    float r, g, b, a;
    float u, v;
};
static_assert(sizeof(FrameVertex) == 48);

struct FrameGeometry
{
    std::vector<FrameVertex> triangleVertices;
    std::vector<std::uint32_t> triangleIndices;
    std::vector<FrameVertex> lineVertices;
    std::vector<std::uint32_t> lineIndices;
};

// Each group, in ascending order, advances by the smallest number of whole
// blocks any of its generators has waiting, so its generators always move
// together; a group where one has none waits. A generator that consumed
// blocks rebuilds its points unless the display is frozen (its history
// still fills, and unfreezing shows it at once).
void advancePathGenerators(const PathGeneratorGroups& groups, bool frozen);

// The frame's geometry, replacing what `geometry` held (its storage is
// kept): for each visible generator whose bounds are at least one pixel
// wide and high, fill mode gives two triangles between the extents of
// neighbouring columns, line mode one segment along the upper extents.
// Lane 1 uses 99 % of the height, lane 2 the upper half, lane 3 the lower
// half; any other lane collapses onto the middle.
void buildFrameGeometry(const PathGeneratorGroups& groups, FrameGeometry& geometry);

// The viewport in physical pixels: the area times the display's scale and
// the context's render scale, rounded with ties to even.
juce::Rectangle<int> frameViewport(int width, int height, float scale, double renderScale);
} // namespace linqora::solvenar
