/*
 * The close button and, through JUCE's DialogWindow, the Escape key both end in
 * closeButtonPressed, which hides the window without deleting it.
 */
#include "engine/window/MyDialogWindow.h"

namespace linqora::engine_window
{
MyDialogWindow::MyDialogWindow()
    : juce::DialogWindow("Engine", juce::Colour(kBackground), true, true, 1.0f), tooltipWindow(this, kTooltipDelayMs)
{
    setTitleBarButtonsRequired(juce::DocumentWindow::closeButton, false);
}

void MyDialogWindow::closeButtonPressed()
{
    setVisible(false);
}
} // namespace linqora::engine_window
