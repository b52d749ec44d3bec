/*
 * Paints the layers of the sample preview: the filled waveform at the bottom and, over it, either
 * markers, equal cells or free slices. Data arrives through setters that store a value and ask for
 * a repaint; the drawing itself happens later in paint, from the stored values and the current
 * size. Positions are scaled to the width in floating point and rounded last, through one shared
 * helper, so lines and highlights of a layer meet. The layers hold no common state, so whoever
 * stacks them has to give them matching bounds and values.
 */
#include "models/quillon2/editor/panels/SampleWaveform.h"

#include "editor/widgets/GraphShapes.h"
#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cmath>

namespace linqora::quillon2
{
namespace
{
// The overview spans this many columns whatever its length.
constexpr float kOverviewColumns = 360.0f;
// Three overview columns to one unit of the 0..120 scale.
constexpr float kColumnsPerUnit = 3.0f;
constexpr int kTickHeight = 6;

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3; drags to the left and to the right
// thus round alike.
int rounded(double x) { return static_cast<int>(std::lround(x)); }

// A 1-pixel line over the component's full height.
void verticalLine(juce::Graphics& g, int x, int height) { g.fillRect(x, 0, 1, height); }

// The played part from x0 to x1, in the line colour made faint.
void highlight(juce::Graphics& g, juce::Colour line, int x0, int x1, int height)
{
    // An empty or reversed span draws nothing and leaves the current colour as it was.
    if (x1 <= x0)
        return;
    g.setColour(line.withAlpha(widgets::kOverviewPlayedAlpha));
    g.fillRect(x0, 0, x1 - x0, height);
    // Callers go on drawing full-strength lines after a highlight, so the solid colour is put
    // back.
    g.setColour(line);
}
} // namespace

// ---------------------------------------------------------------------------

StartLoopGraph::StartLoopGraph(Overview columns) : overview(std::move(columns))
{
    // Opaque promises that paint covers every pixel, which its first fill does; without that fill,
    // stale pixels could show through.
    setOpaque(true);
    // The cached image is redrawn only after a repaint, so a setter that changes what is drawn has
    // to call it.
    setBufferedToImage(true);
}

void StartLoopGraph::setOverview(Overview columns)
{
    overview = std::move(columns);
    repaint();
}

void StartLoopGraph::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.setColour(widgets::hueColoursOf(*this, hue).dark);
    g.fillRect(0, 0, w, h);
    if (w > 0)
    {
        g.setColour(widgets::kOverviewZeroLine);
        g.fillRect(0, h / 2, w, 1);
    }
    // Keeps the outline one pixel off each edge; the clamp stops a component narrower than two
    // pixels from giving a negative size.
    const juce::Rectangle<float> area(1.0f, 1.0f, static_cast<float>(std::max(0, w - 2)),
                                      static_cast<float>(std::max(0, h - 2)));
    const auto outline = widgets::makeOverviewOutline(overview, area, kOverviewColumns);
    if (outline.isEmpty())
        return;
    g.setColour(widgets::kOverviewOutline);
    g.fillPath(outline);
}

// ---------------------------------------------------------------------------

void StartLoopGraphOverlay::setBarCount(std::optional<int> newCount)
{
    // No count and a count of 0 compare as different and so repaint, though both tick nothing.
    if (newCount != barCount)
    {
        barCount = newCount;
        repaint();
    }
}

float StartLoopGraphOverlay::xOfStart() const { return getStart() / startMaximum * static_cast<float>(getWidth()); }

// Start and length are each scaled by their own maximum and the sum is not clamped. With both
// maxima 120 and a width of 720, start 90 and length 60 give 540 + 360 = 900, beyond the right
// edge; paint has to allow for that.
float StartLoopGraphOverlay::xOfEnd() const
{
    return xOfStart() + getLength() / lengthMaximum * static_cast<float>(getWidth());
}

float StartLoopGraphOverlay::xOfLoop() const { return getLoop() / loopMaximum * static_cast<float>(getWidth()); }

void StartLoopGraphOverlay::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    // The ticks would reach out of a component without height.
    if (w <= 0 || h <= 0)
        return;
    const auto& colours = widgets::hueColoursOf(*this, hue);
    const double columnWidth = static_cast<double>(w) / static_cast<double>(kOverviewColumns);
    const float start = getStart();
    const float length = getLength();
    const float loop = getLoop();

    // What is not played: before the start and after the end.
    g.setColour(widgets::kOverviewNotPlayed);
    // The shading uses the fixed 120-unit scale, not the marker maxima. At 720 px a column is 2 px
    // wide, so start 30 shades 30 * 3 * 2 = 180 px, and a length of 60 puts the end at 540.
    const int shadedBefore = rounded(start * kColumnsPerUnit * columnWidth);
    if (shadedBefore > 0)
        g.fillRect(0, 0, shadedBefore, h);
    const int playedUntil = rounded((start + length) * kColumnsPerUnit * columnWidth);
    if (w - playedUntil > 0)
        g.fillRect(playedUntil, 0, w - playedUntil, h);

    // The bars from start to end (or to the right edge), both ends ticked.
    if (barCount.value_or(0) > 0)
    {
        const float xs = xOfStart();
        // The 1 taken off keeps the last tick inside the played part. From 180 to 540 with 4 bars
        // the step is 359 / 4 = 89.75, so five ticks fall at 180, 270, 360, 449 and 539.
        const float step = (std::min(static_cast<float>(w), xOfEnd()) - xs - 1.0f) / static_cast<float>(*barCount);
        g.setColour(colours.bright);
        for (int i = 0; i <= *barCount; ++i)
        {
            const int x = rounded(xs + static_cast<float>(i) * step);
            g.fillRect(x, 0, 1, kTickHeight);
            g.fillRect(x, h - kTickHeight, 1, kTickHeight);
        }
    }

    // A marker at 0, at the right edge or beyond is not drawn.
    g.setColour(widgets::kOverviewMarker);
    const auto marker = [&](float value, float x, Marker which, float dash) {
        if (value > 0.0f && x < static_cast<float>(w))
            widgets::drawOverviewMarker(g, x, h, dash, getGrabbedMarker() == which);
    };
    // Later markers are painted over earlier ones, so the start marker stays on top where several
    // coincide.
    marker(loop, xOfLoop(), loopMarker, 12.0f);
    marker(start + length, xOfEnd(), endMarker, 4.0f);
    marker(start, xOfStart(), startMarker, 4.0f);

    const float played = static_cast<float>(w) * getPlayPosition();
    if (played > 0.0f && played < static_cast<float>(w))
    {
        g.setColour(colours.bright);
        verticalLine(g, rounded(played), h);
    }
}

bool StartLoopGraphOverlay::isInsideBand(juce::Point<float> at) const
{
    return getLocalBounds().toFloat().contains(at);
}

int StartLoopGraphOverlay::roundDragDistance(float pixels) const { return rounded(pixels); }

// ---------------------------------------------------------------------------

void GridSampleOverlay::setCellCount(int count)
{
    cellCount = count;
    repaint();
}

void GridSampleOverlay::setSelectedSlice(int slice)
{
    selectedSlice = slice;
    repaint();
}

void GridSampleOverlay::setSliceCount(int count)
{
    sliceCount = count;
    repaint();
}

void GridSampleOverlay::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    if (cellCount <= 0 || w <= 0)
        return;
    const auto line = widgets::hueColoursOf(*this, hue).bright;
    // The cell width stays fractional so that rounding errors don't add up: 3 cells over 100 px
    // start at 0, 33 and 67.
    const float cell = static_cast<float>(w) / static_cast<float>(cellCount);
    g.setColour(line);
    for (int i = 0; i < cellCount; ++i)
        verticalLine(g, rounded(static_cast<float>(i) * cell), h);
    verticalLine(g, w - 1, h);

    if (selectedSlice < 1 || selectedSlice > cellCount)
        return;
    // The cells that play stop at the grid's end.
    const int played = std::min(sliceCount, cellCount - selectedSlice + 1);
    // Slices count from 1, cells from 0. With 4 cells over 100 px, slice 3 and a count of 4, two
    // cells remain and the highlight runs from 50 to 100.
    const float from = static_cast<float>(selectedSlice - 1) * cell;
    highlight(g, line, rounded(from), rounded(from + static_cast<float>(played) * cell), h);
}

// ---------------------------------------------------------------------------

void SliceSampleOverlay::setTotalLength(int total)
{
    totalLength = total;
    repaint();
}

void SliceSampleOverlay::setSlices(std::vector<Slice> newSlices)
{
    slices = std::move(newSlices);
    repaint();
}

void SliceSampleOverlay::setSelectedSlice(int slice)
{
    selectedSlice = slice;
    repaint();
}

void SliceSampleOverlay::setSliceCount(int count)
{
    sliceCount = count;
    repaint();
}

void SliceSampleOverlay::paint(juce::Graphics& g)
{
    if (totalLength == 0)
        return;
    const int h = getHeight();
    const auto line = widgets::hueColoursOf(*this, hue).bright;
    const double scale = static_cast<double>(getWidth()) / static_cast<double>(totalLength);
    // A slice that plays nothing still takes its place in the list, so the
    // highlight counts it.
    const long first = selectedSlice - 1;
    // One past the last playing index: slice 2 with a count of 3 gives first 1 and last 4, so
    // indexes 1 to 3 light up.
    const long last = first + sliceCount;
    g.setColour(line);
    for (size_t i = 0; i < slices.size(); ++i)
    {
        const auto& slice = slices[i];
        if (slice.start >= slice.end)
            continue;
        const double x0 = slice.start * scale;
        const int x = rounded(x0);
        verticalLine(g, x, h);
        const auto index = static_cast<long>(i);
        // The extra pixel keeps a very short slice visible. At 200 px for a total of 1000, a slice
        // from 103 to 200 starts at 20.6, drawn at 21, and its 19.4 px become 19 + 1, so the
        // highlight ends at 41.
        if (index >= first && index < last)
            highlight(g, line, x, x + rounded(slice.end * scale - x0) + 1, h);
    }
    // The closing line depends on the list having entries, even if none of them plays.
    if (! slices.empty())
        verticalLine(g, getWidth() - 1, h);
}
} // namespace linqora::quillon2
