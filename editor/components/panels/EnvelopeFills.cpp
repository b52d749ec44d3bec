/*
 * Computes the rectangles behind envelope, LFO and filter panels from the panel's size and paints
 * them. The geometry functions need no component, and the paint functions call them with the
 * current size.
 */
#include "editor/components/panels/EnvelopeFills.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>

namespace linqora::editor_components
{
namespace
{
constexpr int kMargin = 8;
constexpr int kLastHue = 17;
} // namespace

EnvelopeFills envelopeFillsFor(int width, int height)
{
    const int w = std::max(width - 2 * kMargin, 0);
    const int half = std::max(std::min(height, juce::roundToInt(static_cast<float>(height) * 0.5f)), 0);
    // The 4 px are added after the clamp, so a half of 16 px or less still gives a 4 px fill. At
    // height 200 the half is 100 and the fill 88: the upper spans 8 to 96, the lower 104 to 192.
    const int fill = std::max(half - 2 * kMargin, 0) + 4;
    return {{kMargin, kMargin, w, fill}, {kMargin, height - half + 4, w, fill}};
}

void paintEnvelopeFills(juce::Graphics& g, juce::Component& panel, int hue, EnvelopeHalves halves)
{
    const auto fills = envelopeFillsFor(panel.getWidth(), panel.getHeight());
    // The cap covers the upper end alone: hue 20 takes entry 17, while a negative hue is passed on
    // unchanged.
    g.setColour(widgets::hueColoursOf(panel, std::min(hue, kLastHue)).dark);
    g.fillRect(fills.upper);
    if (halves == EnvelopeHalves::both)
        g.fillRect(fills.lower);
}

juce::Rectangle<int> lfoColumnFillFor(int width, int height)
{
    // The column with its margins on both sides.
    constexpr int kColumnWidth = 184;
    // A panel 300 wide gives 184 - 16 = 168, one 100 wide gives 84.
    return {kMargin, kMargin, std::max(std::min(width, kColumnWidth) - 2 * kMargin, 0),
            std::max(height - 2 * kMargin, 0)};
}

void paintLfoColumnFill(juce::Graphics& g, juce::Component& panel, int hue)
{
    g.setColour(widgets::hueColoursOf(panel, std::min(hue, kLastHue)).dark);
    g.fillRect(lfoColumnFillFor(panel.getWidth(), panel.getHeight()));
}

juce::Rectangle<int> baseWidthFilterFillFor(int width, int height)
{
    return {kMargin, kMargin, std::max(width - 2 * kMargin, 0), std::max(height - 2 * kMargin, 0)};
}

void paintBaseWidthFilterFill(juce::Graphics& g, juce::Component& panel, int hue)
{
    g.setColour(widgets::hueColoursOf(panel, std::min(hue, kLastHue)).dark);
    g.fillRect(baseWidthFilterFillFor(panel.getWidth(), panel.getHeight()));
}
} // namespace linqora::editor_components
