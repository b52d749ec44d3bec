/*
 * Draws two effect settings as pictures: a pair of ellipses that part with the chorus amount, and
 * a wire-frame room that grows with the reverb decay. Both scale a value to pixels at paint time.
 * The chorus repaints itself through setValue, while the room reads plain fields and leaves
 * repainting to whoever writes them.
 */
#include "models/brennic/widgets/EffectGraphs.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>
#include <cmath>

namespace linqora::brennic
{
namespace
{
const juce::Colour kWhite(0xfff0f0f0);
} // namespace

ChorusGraph::ChorusGraph() { setOpaque(true); }

void ChorusGraph::setValue(double newValue)
{
    if (newValue == value)
        return;
    value = newValue;
    repaint();
}

void ChorusGraph::paint(juce::Graphics& g)
{
    const auto& colours = widgets::hueColoursOf(*this, hue);
    g.fillAll(colours.dark);
    g.setColour(colours.bright);
    // Each ellipse moves by r in its own direction: a value of 63.5 of 127 gives 5.5, so the
    // centres lie 11 px apart, and 0 lays one on the other.
    const auto r = static_cast<float>(value / maximum * 11.0);
    const auto x0 = static_cast<float>((getWidth() - 24) / 2);
    const auto y0 = static_cast<float>((getHeight() - 34) / 2);
    g.drawEllipse(x0 - r, y0, 24.0f, 34.0f, 2.0f);
    g.drawEllipse(x0 + r, y0, 24.0f, 34.0f, 2.0f);
}

ReverbDecayGraph::ReverbDecayGraph() { setOpaque(true); }

float ReverbDecayGraph::roomSide(float side) const
{
    // With offset 1 and span 128, a value of 65 gives 0.5, and a side of 200 then gives 64 px. A
    // value below the offset gives a negative side, which drawRoom leaves undrawn.
    auto v = static_cast<float>((value - offset) / span);
    // A span of 0 with value equal to offset divides 0 by 0.
    if (std::isnan(v))
        v = 0.0f;
    return v * 0.64f * side;
}

void ReverbDecayGraph::paint(juce::Graphics& g)
{
    const auto& colours = widgets::hueColoursOf(*this, hue);
    g.fillAll(colours.dark);
    const auto base = isMouseButtonDown() ? kWhite : colours.bright;
    const auto colour = base.interpolatedWith(kWhite, highlight);
    const int s = std::min(getWidth(), getHeight());
    drawRoom(g, {(getWidth() - s) / 2, (getHeight() - s) / 2 + 1, s, s}, colour);
}

void ReverbDecayGraph::drawRoom(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour) const
{
    const float width = static_cast<float>(area.getWidth());
    const float height = static_cast<float>(area.getHeight());
    const float S = roomSide(std::min(width, height));
    // No decay, no room: not even the corner offset of the front face shows.
    if (!(S > 0.0f))
        return;
    // Restores the caller's origin on return.
    juce::Graphics::ScopedSaveState saved(g);
    g.addTransform(juce::AffineTransform::translation((width - S) * 0.5f + static_cast<float>(area.getX()),
                                                      (height - S) * 0.5f + static_cast<float>(area.getY())));
    g.setColour(colour);
    // For S = 100 the front face spans x -24 to 76 and the back face 24 to 124, 28 px higher. The
    // whole is 1.48 S wide, about 0.95 of the smaller side at the full 0.64, so it fits.
    const float a = -0.24f * S, b = 0.76f * S, p = 0.24f * S, d = 1.24f * S;
    const float e = -0.12f * S, f = 0.88f * S, gy = 1.16f * S, i = 0.16f * S;
    // The front face's top-left corner sits a little above its top-right one:
    // the room leans as if seen from slightly to the left.
    const float h = 0.16f * S - 0.656237f;
    const juce::Line<float> edges[] = {
        // front face
        {a, h, b, i}, {b, i, b, gy}, {b, gy, a, gy}, {a, gy, a, h},
        // back face
        {p, e, d, e}, {d, e, d, f}, {d, f, p, f}, {p, f, p, e},
        // between them
        {a, gy, p, f}, {a, h, p, e}, {b, i, d, e}, {b, gy, d, f},
    };
    for (const auto& edge : edges)
        g.drawLine(edge, 1.0f);
}
} // namespace linqora::brennic
