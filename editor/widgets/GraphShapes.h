#pragma once

#include "editor/widgets/LookAndFeelVostrel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace linqora::widgets
{
// One drag handle of a graph as it is drawn: its centre in pixels, its size,
// whether the pointer is over it, and whether it moves up and down (a level)
// rather than left and right (a position). Owners keep vectors of them and add
// flags of their own.
struct GraphHandle
{
    float x = 0.0f;
    float y = 0.0f;
    float diameter = 0.0f;
    bool hovered = false;
    bool vertical = false;
    // Hidden handles are laid out but neither drawn nor grabbed.
    bool visible = true;
};

// A graph's outline with its handles.
struct EnvelopeShape
{
    juce::Path outline;
    std::vector<GraphHandle> handles;
};

// The LFO settings a waveform picture reads: the start phase (0..127), the
// waveform number (0..6: Triangle, Sine, Square, Saw, Exponential, Ramp,
// Random, the order of the waveform selector) and the trigger mode the
// picture's owner shows beside it (its number in the owner's mode list).
struct LfoSettings
{
    int startPhase = 0;
    int waveform = 0;
    int mode = 0;
};

// The hue palette's row of a hue number as the graphs colour themselves by it,
// whatever look-and-feel they sit under; numbers above 17 (and below 0) give
// the last row.
const HueColours& graphHueRow(int hue);

// Paints one handle in `colour`. `pressed` says whether a mouse button is down
// on the graph: a pressed hovered handle loses its saturation, so the user
// sees which one is held. A hovered handle also gets two arcs on the sides it
// moves to (above and below for a vertical handle, left and right otherwise).
void drawControlPoint(const GraphHandle& handle, juce::Graphics& g, juce::Colour colour, bool pressed);

// An envelope outline through seven points: from P1 back to P0, then P2 and
// P3, a curved stage to P4, a line to P5, a curved stage to P6 and a line out
// to x 2. The path is left open.
juce::Path makeEnvelopePath(juce::Point<float> p0, juce::Point<float> p1, juce::Point<float> p2, juce::Point<float> p3,
                            juce::Point<float> p4, juce::Point<float> p5, juce::Point<float> p6);

// Two cycles of the LFO's waveform over x 0..2, y growing downwards, one
// unit high (half a unit for Exponential and Ramp, which read as one-sided
// swings); an empty outline for a waveform number without a picture. Only the
// waveform is read; the handles stay empty.
EnvelopeShape makeLfoWaveformPath(const LfoSettings& settings);
// The filled outline of a sample's overview in the area: each column's high
// extreme rises above the area's middle and its low extreme falls below it
// under the same column, as steps, a value of 128 reaching 0.49 of the
// area's height. The area holds `slots` columns (the overview's length, as
// the unit sends it); `columns` holds {low, high} pairs of signed bytes.
template <typename Columns>
juce::Path makeOverviewOutline(const Columns& columns, juce::Rectangle<float> area, float slots)
{
    juce::Path outline;
    if (columns.empty() || slots <= 0.0f)
        return outline;
    const float step = area.getWidth() / slots;
    const float middle = area.getY() + area.getHeight() * 0.5f;
    const auto x = [&](size_t i) { return area.getX() + static_cast<float>(i) * step; };
    const auto y = [&](int value) { return middle - area.getHeight() * (static_cast<float>(value) / 128.0f) * 0.49f; };
    outline.startNewSubPath(area.getX(), middle);
    for (size_t i = 0; i < columns.size(); ++i)
    {
        const float top = y(columns[i].high);
        outline.lineTo(x(i), middle);
        outline.lineTo(x(i), top);
        outline.lineTo(x(i + 1), top);
        outline.lineTo(x(i + 1), middle);
    }
    for (size_t i = columns.size(); i-- > 0;)
    {
        const float bottom = y(columns[i].low);
        outline.lineTo(x(i + 1), middle);
        outline.lineTo(x(i + 1), bottom);
        outline.lineTo(x(i), bottom);
        outline.lineTo(x(i), middle);
    }
    outline.closeSubPath();
    return outline;
}

// The colours of a sample's preview, alike on every unit that shows one: the
// zero line, the overview's outline, the shade over what is not played, the
// markers, and the alpha of the played part over its lines' colour.
inline const juce::Colour kOverviewZeroLine{0x57a0a0a0};
inline const juce::Colour kOverviewOutline{0xfff0f0f0};
inline const juce::Colour kOverviewNotPlayed{0x80000000};
inline const juce::Colour kOverviewMarker{0xffa0a0a0};
inline constexpr juce::uint8 kOverviewPlayedAlpha = 0x54;

// The markers over a sample's overview that the pointer can take.
enum OverviewMarker
{
    noMarker = 0,
    startMarker = 1,
    endMarker = 2,
    loopMarker = 3
};

// The marker the pointer takes from its whole-pixel distances to the top end
// of each: the start only when strictly nearer than the end and no farther
// than the loop (so where start and end meet the end can still be pulled
// out), else the loop when strictly nearer than the end, else the end.
OverviewMarker nearestOverviewMarker(int toStart, int toEnd, int toLoop);

// A marker over a sample's overview: a dashed vertical line `dash` pixels on
// and as many off, from the top to one pixel below `height`, on the pixel
// nearest x (halves go to the even pixel), 3 pixels thick while the pointer
// holds the marker and 1 pixel otherwise. Drawn in the context's colour.
void drawOverviewMarker(juce::Graphics& g, float x, int height, float dash, bool grabbed);
} // namespace linqora::widgets
