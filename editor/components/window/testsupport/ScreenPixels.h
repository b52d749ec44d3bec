#pragma once

// What the X server shows of a window, read back through a connection of its
// own: the pixels a person would see, whatever the window drew through.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace linqora::editor_window::testing
{
struct ScreenPixels
{
    int width = 0;
    int height = 0;
    // 0xAARRGGBB, row by row, alpha always full.
    std::vector<uint32_t> argb;

    uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y * width + x)]; }
};

// The window's contents on the server of DISPLAY (its id as JUCE's peer
// gives it); empty when it cannot be read.
ScreenPixels readWindowPixels(unsigned long window);
} // namespace linqora::editor_window::testing
