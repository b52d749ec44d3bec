#pragma once

// What the tray icon shows on the desktop passes through this small surface:
// the icon image, the tooltip and the balloons. Tests record them; the
// desktop's surface hands them to the window system as far as it can.

#include <juce_gui_extra/juce_gui_extra.h>

#include <functional>
#include <memory>

namespace linqora::engine_window
{
class TraySurface
{
public:
    virtual ~TraySurface() = default;

    // An invalid image removes the icon, and with it any balloon still showing.
    virtual void setIconImage(const juce::Image& colourImage, const juce::Image& templateImage) = 0;
    virtual void setTooltip(const juce::String& tooltip) = 0;
    virtual void showBalloon(const juce::String& title, const juce::String& message) = 0;
};

// Makes the surface of a tray icon component (called once, by its constructor).
using TraySurfaceFactory = std::function<std::unique_ptr<TraySurface>(juce::SystemTrayIconComponent&)>;

// The X11 desktop's surface: the icon goes to the tray only while a tray
// manager runs (without one JUCE would put a bare window on the screen).
// JUCE has no tray tooltip or balloon on Linux: the tooltip is dropped and
// each balloon is written to the log at info level.
std::unique_ptr<TraySurface> makeDesktopTraySurface(juce::SystemTrayIconComponent& component);
} // namespace linqora::engine_window
