/*
 * Draws a sample's waveform, the shading, markers or slices over it and the play position, and
 * words the loop knob's value. The three components paint separately but take their horizontal
 * scale from markerWidth, so they line up only while they have the same bounds. The graph fills
 * its whole area and is kept as an image, while the two overlays work out their positions anew
 * from their current values whenever they paint. Shading, play line, slice lines and drag
 * distances share one rounding, half to even.
 */
#include "models/quillon/editor/panels/SampleWaveform.h"

#include "editor/widgets/GraphShapes.h"
#include "editor/widgets/KnobValueTexts.h"
#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cmath>

namespace linqora::quillon
{
namespace
{
// Markers and slices lie between this margin and the one on the right.
constexpr int kMargin = 10;
// 120 marker units times kColumnsPerUnit. The two must change together, or the shading no longer
// meets the waveform's columns.
constexpr float kColumns = 360.0f;
// Three waveform columns to one unit of the 0..120 marker scale.
constexpr float kColumnsPerUnit = 3.0f;

// The width between the two margins.
int markerWidth(const juce::Component& component)
{
    // A component narrower than both margins gives 0, not a negative width.
    return std::max(0, component.getWidth() - 2 * kMargin);
}

// Halves to the even neighbour.
int nearest(float x)
{
    // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
    // gives 4.
    return static_cast<int>(std::nearbyint(x));
}
} // namespace

StartLoopGraph::StartLoopGraph()
{
    // Being opaque, the graph must cover its whole area in paint(), which the first fillRect there
    // does.
    setOpaque(true);
    // The picture is kept as an image, so a newly set overview shows after the next repaint().
    setBufferedToImage(true);
}

void StartLoopGraph::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const int W = markerWidth(*this);
    g.setColour(widgets::hueColoursOf(*this, hue).dark);
    g.fillRect(0, 0, w, h);
    if (W > 0)
    {
        g.setColour(widgets::kOverviewZeroLine);
        g.fillRect(juce::Rectangle<float>(static_cast<float>(kMargin), static_cast<float>(h / 2),
                                          static_cast<float>(W), 1.0f));
    }
    // The waveform lies one pixel inside the band on each side: at width 300 it starts at x 11 and
    // is 278 wide.
    drawWaveform(g, {static_cast<float>(kMargin + 1), 1.0f, static_cast<float>(std::max(0, W - 2)),
                     static_cast<float>(std::max(0, h - 2))});
}

void StartLoopGraph::drawWaveform(juce::Graphics& g, juce::Rectangle<float> area) const
{
    if (!overview || overview->empty())
        return;
    const juce::Path outline = widgets::makeOverviewOutline(*overview, area, kColumns);
    g.setColour(widgets::kOverviewOutline);
    g.fillPath(outline);
}

float StartLoopGraphOverlay::xOfStart() const
{
    return getStart() / startMaximum * static_cast<float>(markerWidth(*this)) + static_cast<float>(kMargin);
}

float StartLoopGraphOverlay::xOfEnd() const
{
    // xOfStart() already holds the left margin, so it is not added a second time.
    return xOfStart() + getLength() / lengthMaximum * static_cast<float>(markerWidth(*this));
}

float StartLoopGraphOverlay::xOfLoop() const
{
    return getLoop() / loopMaximum * static_cast<float>(markerWidth(*this)) + static_cast<float>(kMargin);
}

void StartLoopGraphOverlay::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const int W = markerWidth(*this);
    const float waveformWidth = static_cast<float>(std::max(0, W - 2));
    // Pixels to one waveform column. At width 300 a start of 60 shades 60 * 3 * 278 / 360 = 139
    // pixels.
    const float step = waveformWidth / kColumns;
    const auto& colours = widgets::hueColoursOf(*this, hue);
    const float start = getStart();
    const float length = getLength();
    const float loop = getLoop();

    g.setColour(widgets::kOverviewNotPlayed);
    g.fillRect(kMargin + 1, 0, nearest(start * kColumnsPerUnit * step), std::max(0, h - 2));
    // Counted from the waveform's left edge, not the component's. With start 60 and length 40 at
    // width 300, end is 232 and the remaining 46 pixels are shaded. A sum past 120 makes the rest
    // negative, and nothing is filled.
    const int end = nearest((start + length) * kColumnsPerUnit * step);
    const int rest = nearest(waveformWidth - static_cast<float>(end));
    if (rest > 0)
        g.fillRect(nearest(static_cast<float>(end) + static_cast<float>(kMargin + 1)), 0, rest, h);

    // A marker at the right edge or beyond is not drawn.
    const float right = static_cast<float>(W + kMargin);
    g.setColour(widgets::kOverviewMarker);
    const auto marker = [&](float x, int which, float dash) {
        if (x < right)
            widgets::drawOverviewMarker(g, x, h, dash, getGrabbedMarker() == which);
    };
    if (loop > 0.0f)
        marker(xOfLoop(), loopMarker, 12.0f);
    if (start + length > 0.0f)
        marker(xOfEnd(), endMarker, 4.0f);
    // Drawn after the loop and end markers, so the start marker lies on top where they meet.
    if (start > 0.0f)
        marker(xOfStart(), startMarker, 4.0f);

    // A fraction of the band: 0.5 at width 300 puts the line at x 150. At 0 or less, or at 1 and
    // above, no line is drawn.
    const float p = static_cast<float>(W) * getPlayPosition();
    if (p > 0.0f && p + static_cast<float>(kMargin) < right && h + 1 > 0)
    {
        g.setColour(colours.bright);
        g.fillRect(juce::Rectangle<float>(static_cast<float>(nearest(p + static_cast<float>(kMargin))), 0.0f, 1.0f,
                                          static_cast<float>(h + 1)));
    }

    // The graph's background over the left end of the shading and markers.
    g.setColour(colours.dark);
    g.fillRect(0, 0, std::min(4, w), h);
}

int StartLoopGraphOverlay::dragWidth() const { return markerWidth(*this); }

bool StartLoopGraphOverlay::isInsideBand(juce::Point<float> at) const
{
    const auto right = static_cast<float>(markerWidth(*this) + kMargin);
    return at.x >= static_cast<float>(kMargin) && at.y >= 0.0f && at.x < right
           && at.y < static_cast<float>(getHeight());
}

int StartLoopGraphOverlay::roundDragDistance(float pixels) const { return nearest(pixels); }

// Over the markers in the slice machine's panel, it takes the mouse there on
// purpose: that machine's markers are not for dragging.
GridSampleOverlay::GridSampleOverlay() = default;

void GridSampleOverlay::paint(juce::Graphics& g)
{
    const int h = getHeight();
    const int W = markerWidth(*this);
    // Also keeps the division below from a slice count of 0.
    if (h <= 0 || sliceCount <= 0)
        return;
    const float step = static_cast<float>(W) / static_cast<float>(sliceCount);
    const auto& colours = widgets::hueColoursOf(*this, hue);
    const auto line = [&](float x) {
        g.fillRect(juce::Rectangle<float>(static_cast<float>(nearest(x)), 0.0f, 1.0f, static_cast<float>(h)));
    };

    g.setColour(colours.bright);
    // Each line is placed from its index, so rounding errors do not add up: with 16 slices at
    // width 300 the step is 17.5, and slice 1 lands on 28 and slice 3 on 62.
    for (int i = 0; i < sliceCount; ++i)
        line(static_cast<float>(i) * step + static_cast<float>(kMargin));
    // One pixel back from the right edge, so that the closing line stays inside the band.
    line(static_cast<float>(W + kMargin - 1));

    if (selectedSlice < 1 || selectedSlice > sliceCount)
        return;
    // Cuts the run at the last slice: of 16 slices, 4 from slice 15 become 16 - 15 + 1 = 2.
    const int slices = selectedSlice + sliceLength <= sliceCount ? sliceLength : sliceCount - selectedSlice + 1;
    g.setColour(colours.bright.withAlpha(widgets::kOverviewPlayedAlpha));
    g.fillRect(nearest(static_cast<float>(selectedSlice - 1) * step + static_cast<float>(kMargin)), 0,
               nearest(static_cast<float>(slices) * step), h);
}

LoopKnob::LoopKnob(const juce::String& name) : UniHighResKnob(name)
{
    // Virtual calls made while the base is being constructed do not reach this class's
    // getTextFromValue, so the label's first text is set here.
    highResLabel.setText(getTextFromValue(highResValue), juce::dontSendNotification);
}

juce::String LoopKnob::getTextFromValue(double value)
{
    if (value == 0.0)
        return "OFF";
    // Drops the fraction after the shift: 2561.7 is formatted as 2560, and 1 as 0.
    return widgets::formatFixedPointValue(static_cast<int>(std::trunc(value - 1.0)));
}
} // namespace linqora::quillon
