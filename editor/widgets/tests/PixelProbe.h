#pragma once

// Reading what a widget painted: a snapshot of the component as a user would
// see it, and counts of pixels in an area, so that tests sample fills and
// outlines away from edges and text instead of comparing whole images.

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace linqora::widgets::testing
{
inline juce::Image snapshotOf(juce::Component& component)
{
    return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
}

inline int countPixels(const juce::Image& image, juce::Rectangle<int> area,
                       const std::function<bool(juce::Colour)>& matches)
{
    int count = 0;
    area = area.getIntersection(image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (matches(image.getPixelAt(x, y)))
                ++count;
    return count;
}

// The largest difference of the colours' red, green and blue (and, asked
// for, alpha) channels: 0 for the same colour.
inline int colourDistance(juce::Colour a, juce::Colour b, bool withAlpha = false)
{
    int d = std::max({std::abs(a.getRed() - b.getRed()), std::abs(a.getGreen() - b.getGreen()),
                      std::abs(a.getBlue() - b.getBlue())});
    if (withAlpha)
        d = std::max(d, std::abs(a.getAlpha() - b.getAlpha()));
    return d;
}

inline bool isVisible(juce::Colour c)
{
    return c.getAlpha() > 0;
}

// The smallest rectangle holding every pixel that matches; empty when none does.
inline juce::Rectangle<int> extentOf(const juce::Image& image, const std::function<bool(juce::Colour)>& matches)
{
    int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (matches(image.getPixelAt(x, y)))
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// The most opaque pixel's alpha.
inline int maxAlpha(const juce::Image& image)
{
    int best = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            best = std::max(best, static_cast<int>(image.getPixelAt(x, y).getAlpha()));
    return best;
}
} // namespace linqora::widgets::testing
