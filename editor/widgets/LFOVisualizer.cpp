/*
 * Fits the waveform outline to the graph's pixels, paints it in layers, and finds the height of
 * the live dot by searching that same path. The path is rebuilt on a resize and in updatePath,
 * while painting just reads it, so settings written without updatePath leave the old outline in
 * place. Graph and visualizer each keep their own colours from the same graphHueRow row, and
 * LFOVisualizer::setHue updates both.
 */
#include "editor/widgets/LFOVisualizer.h"

#include <cmath>

namespace linqora::widgets
{
namespace
{
// Neither the start-phase marker nor the live dot is drawn for this waveform number.
constexpr int kRandomWaveform = 6;

// The grid's shade: the background's hue at a fixed brightness.
juce::Colour gridShade(juce::Colour dark, juce::uint8 alpha)
{
    // The alpha taken over from dark is replaced by the argument: 0x26 is about 15 percent opaque,
    // 0x33 is 20 percent.
    return juce::Colour::fromHSV(dark.getHue(), dark.getSaturation(), 0.9f, dark.getFloatAlpha()).withAlpha(alpha);
}
} // namespace

LFOVisualizer::InternalGraph::InternalGraph()
{
    setOpaque(true);
    setHue(hue);
}

void LFOVisualizer::InternalGraph::setHue(int newHue)
{
    HasHue::setHue(newHue);
    const auto& row = graphHueRow(newHue);
    dim = row.dim;
    dark = row.dark;
    repaint();
}

void LFOVisualizer::InternalGraph::resized() { updatePath(); }

void LFOVisualizer::InternalGraph::updatePath()
{
    waveformPath = makeLfoWaveformPath(settings).outline;
    const auto bounds = waveformPath.getBounds();
    // Below 5 px the 4 px of inset would leave no room, so the path collapses to a point instead
    // of being scaled by a zero or negative size.
    const bool tooSmall = getWidth() < 5 || getHeight() < 5;
    const float width = tooSmall ? 0.0f : static_cast<float>(getWidth() - 4);
    const float height = tooSmall ? 0.0f : static_cast<float>(getHeight() - 4);
    if (!waveformPath.isEmpty())
    {
        // A flat outline has a zero extent, and the test keeps it from being a divisor.
        const float sx = bounds.getWidth() > 0.0f ? width / bounds.getWidth() : 0.0f;
        const float sy = bounds.getHeight() > 0.0f ? height / bounds.getHeight() : 0.0f;
        // The steps apply in order: move to the origin, scale, then inset. In a 104 x 54 graph the
        // outline ends up 100 x 50 with its corner at (2, 2).
        waveformPath.applyTransform(juce::AffineTransform::translation(-bounds.getX(), -bounds.getY())
                                        .scaled(sx, sy)
                                        .translated(2.0f, 2.0f));
    }
    repaint();
}

void LFOVisualizer::InternalGraph::paint(juce::Graphics& g)
{
    const int width = getWidth();
    const int height = getHeight();
    g.setColour(dark);
    g.fillRect(getLocalBounds());

    if (showGrid && height > 0)
    {
        g.setColour(gridShade(dark, 0x26));
        const float w = static_cast<float>(width);
        // The quarter lines lie under the waveform, while the horizontal centre line further down
        // is drawn over it. At a width of 200 they stand at 50, 150 and 100.
        for (int x : {static_cast<int>(0.25f * w), static_cast<int>(w - 0.25f * w), static_cast<int>(0.5f * w)})
            g.fillRect(x, 0, 1, height);
    }
    if (!g.getClipBounds().isEmpty() && !waveformPath.isEmpty())
    {
        g.setColour(dim);
        g.strokePath(waveformPath, stroke);
    }
    if (showGrid && width > 0)
    {
        g.setColour(gridShade(dark, 0x33));
        g.fillRect(0, static_cast<int>(0.5f * static_cast<float>(height)), width, 1);
    }
    if (settings.waveform != kRandomWaveform && showPhaseMarker)
    {
        // Scaling by width - 3 keeps the 2 px marker inside the graph: at a width of 131, phase 0
        // gives x = 1 and phase 127 gives x = 128.
        const int x = static_cast<int>(std::floor(static_cast<float>(settings.startPhase) / 128.0f *
                                                  static_cast<float>(width - 3))) +
                      1;
        g.setColour(juce::Colour(0xfff0f0f0));
        g.fillRect(x, 0, 2, height);
    }
}

LFOVisualizer::LFOVisualizer()
{
    addAndMakeVisible(graph);
    refreshColours();
}

void LFOVisualizer::resized()
{
    graphArea = getLocalBounds();
    // One pixel over the edge on every side, so the stroke's ends do not show
    // a seam against the panel.
    graph.setBounds(-1, -1, getWidth() + 2, getHeight() + 2);
}

void LFOVisualizer::colourChanged() { refreshColours(); }

void LFOVisualizer::setHue(int newHue)
{
    HasHue::setHue(newHue);
    // The graph's repaint also covers the dot, which is painted over it, so refreshColours needs
    // no repaint of its own.
    graph.setHue(newHue);
    refreshColours();
}

void LFOVisualizer::refreshColours()
{
    const auto& row = graphHueRow(hue);
    bright = row.bright;
    dark = row.dark;
}

void LFOVisualizer::setCurrentValue(float value)
{
    if (value == currentValue)
        return;
    // Stored while the dot is hidden too, so the dot starts at the latest position once it is
    // shown.
    currentValue = value;
    if (showCurrentValue)
        repaint();
}

void LFOVisualizer::paintOverChildren(juce::Graphics& g)
{
    g.setColour(bright.withAlpha(static_cast<juce::uint8>(0x57)));
    if (graph.settings.waveform == kRandomWaveform || !showCurrentValue)
        return;
    const float x = currentValue * 1.55f * static_cast<float>(graphArea.getWidth());
    // Curves are flattened into straight pieces, so that the height at x can be interpolated
    // linearly.
    juce::PathFlatteningIterator segments(graph.waveformPath, juce::AffineTransform(), 0.36f);
    while (segments.next())
    {
        // The strict lower bound skips vertical pieces, whose x1 equals x2, and so keeps the
        // division below from dividing by zero. An x beyond the end of the path matches no piece
        // and draws no dot.
        if (segments.x1 < x && x <= segments.x2)
        {
            // On a piece from (10, 20) to (20, 40), x = 15 gives y = 30.
            const float y = segments.y1 + (segments.y2 - segments.y1) * (x - segments.x1) / (segments.x2 - segments.x1);
            // The dot's centre is at x - 1, which makes up for the graph starting one pixel left
            // of this component.
            const juce::Rectangle<float> dot(x - 3.5f, y - 3.0f, 5.0f, 5.0f);
            g.setColour(bright);
            g.fillEllipse(dot);
            g.setColour(dark);
            g.drawEllipse(dot, 1.0f);
            return;
        }
    }
}
} // namespace linqora::widgets
