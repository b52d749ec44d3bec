#pragma once

#include "editor/widgets/DrawnSliders.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
// A reverb's decay time as a wire-frame cube that grows with the value; at
// 128 (an endless decay) "Inf" replaces the value box. Lit and modulated as
// the other drawn controls.
class ReverbDecayKnob : public DrawnSlider
{
public:
    ReverbDecayKnob();

    void paint(juce::Graphics& g) override;

    bool showTextBox = true;
};
} // namespace linqora::widgets
