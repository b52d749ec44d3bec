#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::engine_window
{
// The engine window: titled "Engine", a close button only, Escape closes.
// Closing hides it; the object stays for the next opening. Its tooltip
// window shows the table's cell tips a second after the pointer rests.
class MyDialogWindow : public juce::DialogWindow
{
public:
    static constexpr juce::uint32 kBackground = 0xff1f1f1f;
    static constexpr int kTooltipDelayMs = 1000;

    MyDialogWindow();

    void closeButtonPressed() override;

private:
    juce::TooltipWindow tooltipWindow;
};
} // namespace linqora::engine_window
