#pragma once

// The kit panels' voice and mode toggles: on, filled with the hue's bright
// colour in a thin frame of its dim one; off, dark in a grey frame; the text
// centred in the small text font, cut with an ellipsis where it is too long.

#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::brennic
{
class HueToggleButton : public juce::Button, public widgets::HasHue
{
public:
    explicit HueToggleButton(const juce::String& text);

    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;
};
} // namespace linqora::brennic
