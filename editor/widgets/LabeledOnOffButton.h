#pragma once

#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
enum LabeledOnOffButtonColourIds
{
    labeledOnOffButtonTextColourId = 0x2306501,
    labeledOnOffButtonKnobColourId = 0x2306502,
    labeledOnOffButtonTrackColourId = 0x2306503,
    labeledOnOffButtonBackgroundColourId = 0x2306506,
};

// The slide switch of every on/off parameter: its caption, and a 24 x 9 track
// (9 x 24 when vertical) whose knob sits right (top) in the hue when on.
// Right-button presses are ignored so that a context click never switches it.
class LabeledOnOffButton : public juce::Button, public HasHue
{
public:
    explicit LabeledOnOffButton(const juce::String& name = {});

    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;
    void colourChanged() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

    // Caption centred at the top and the track standing below it.
    bool vertical = false;
    // How the layout routines size the switch: 1 for the small 16 x 8 one,
    // anything else for 20 x 12. Painting fills whatever bounds it gets.
    int sizeStyle = 1;
};
} // namespace linqora::widgets
