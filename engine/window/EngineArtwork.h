#pragma once

// The engine's pictures, built into the program: the emblem in its four
// colours (made at build time from resources/emblem.svg) and the engine's
// own icon for the window header.

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <functional>

namespace linqora::engine_window
{
// The tray icon's colours, in the order of their numbers.
enum class IconColor
{
    Dark = 0,  // near-black picture, for light task bars
    Light = 1, // near-white picture, for dark mode
    Grey = 2,  // dark grey drawing, while the engine starts
    Red = 3,   // pure red drawing: a unit is faulted
};

struct EmbeddedData
{
    const void* data;
    size_t size;
};

EmbeddedData getEmblemData(IconColor colour);
EmbeddedData getEngineLogoData();

// Draws the picture or drawing (SVG text or PNG bytes) centred into a cleared
// 256 x 256 image, aspect ratio kept, and hands the image to the callback;
// nothing is called when the data is no picture.
void renderIconImage(const void* data, size_t size, const std::function<void(const juce::Image&)>& callback);
} // namespace linqora::engine_window
