#pragma once

// What the X server shows of a component, as a JUCE image: its window read
// back (ScreenPixels.h), whole or cut to the component's area. Message
// thread; GUI test binaries that link linqora::editor_window_screen_pixels.

#include "editor/components/window/testsupport/ScreenPixels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdint>

namespace linqora::editor_window::testing
{
inline juce::Image toImage(const ScreenPixels& pixels)
{
    juce::Image image(juce::Image::RGB, std::max(pixels.width, 1), std::max(pixels.height, 1), true);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            image.setPixelAt(x, y, juce::Colour(pixels.at(x, y)));
    return image;
}

// The component's window as the server shows it; an invalid image while the
// component has no window or it cannot be read.
inline juce::Image readWindowImage(const juce::Component& component)
{
    auto* peer = component.getPeer();
    if (peer == nullptr || peer->getNativeHandle() == nullptr)
        return {};
    const auto pixels = readWindowPixels(static_cast<unsigned long>(reinterpret_cast<uintptr_t>(peer->getNativeHandle())));
    return pixels.width > 0 && pixels.height > 0 ? toImage(pixels) : juce::Image();
}

// The component's area of its window, in the window's pixels (through the
// transforms of the components above it).
inline juce::Rectangle<int> areaInWindow(const juce::Component& component)
{
    auto* peer = component.getPeer();
    if (peer == nullptr)
        return {};
    return peer->getComponent().getLocalArea(&component, component.getLocalBounds());
}

// Only the component's area of what the server shows; invalid as above.
inline juce::Image readComponentImage(const juce::Component& component)
{
    const auto window = readWindowImage(component);
    const auto area = areaInWindow(component).getIntersection(window.getBounds());
    if (! window.isValid() || area.isEmpty())
        return {};
    return window.getClippedImage(area).createCopy();
}
} // namespace linqora::editor_window::testing
