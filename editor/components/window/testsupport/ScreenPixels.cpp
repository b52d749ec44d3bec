// Xlib's macros would clash with JUCE's headers: this file includes nothing
// of them.
#include "editor/components/window/testsupport/ScreenPixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace linqora::editor_window::testing
{
namespace
{
// The 8 bits of a channel from a pixel and its mask.
uint32_t channel(unsigned long pixel, unsigned long mask)
{
    // Without this return, the loop below would search an empty mask for a set bit and never stop.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0)
        ++shift;
    unsigned long bits = mask >> shift;
    const unsigned long value = (pixel & mask) >> shift;
    int width = 0;
    // Counts the mask's bits from its lowest set one: 0xf800 gives shift 11 and width 5.
    while (bits != 0)
    {
        ++width;
        bits >>= 1;
    }
    // Wide channels keep their top 8 bits; narrow ones are stretched so that full stays full: of 5
    // bits, 31 becomes 255 and 16 becomes 131.
    return width >= 8 ? static_cast<uint32_t>(value >> (width - 8))
                      : static_cast<uint32_t>((value * 255u) / ((1u << width) - 1u));
}
} // namespace

ScreenPixels readWindowPixels(unsigned long window)
{
    ScreenPixels pixels;
    ::Display* connection = XOpenDisplay(nullptr);
    if (connection == nullptr)
        return pixels;
    XWindowAttributes attributes{};
    // XGetImage on a window that is not viewable raises a BadMatch error, which Xlib's default
    // handler answers by ending the process.
    if (XGetWindowAttributes(connection, window, &attributes) != 0 && attributes.map_state == IsViewable)
    {
        if (XImage* image = XGetImage(connection, window, 0, 0, static_cast<unsigned>(attributes.width),
                                      static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap))
        {
            // Set only once the image is there, so a failed read leaves 0 by 0, which
            // readWindowImage turns into an invalid image.
            pixels.width = attributes.width;
            pixels.height = attributes.height;
            pixels.argb.reserve(static_cast<size_t>(pixels.width * pixels.height));
            // Rows outermost, as ScreenPixels::at indexes by y * width + x.
            for (int y = 0; y < pixels.height; ++y)
                for (int x = 0; x < pixels.width; ++x)
                {
                    const unsigned long pixel = XGetPixel(image, x, y);
                    pixels.argb.push_back(0xff000000u | (channel(pixel, image->red_mask) << 16) |
                                          (channel(pixel, image->green_mask) << 8) |
                                          channel(pixel, image->blue_mask));
                }
            XDestroyImage(image);
        }
    }
    XCloseDisplay(connection);
    return pixels;
}
} // namespace linqora::editor_window::testing
