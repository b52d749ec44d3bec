#pragma once

// Rows of owned buttons, as the selector widgets keep them (a vector or an
// array of unique pointers).

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
// The place of `button` in the row, -1 when it is not one of them.
template <typename Buttons>
int indexOfButton(const Buttons& buttons, const juce::Button* button)
{
    int index = 0;
    for (const auto& owned : buttons)
    {
        if (owned.get() == button)
            return index;
        ++index;
    }
    return -1;
}
} // namespace linqora::widgets
