#pragma once

#include "editor/widgets/BaseSlider.h"
#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
// A reverb's decay time as a wire-frame cube that grows with the value; at
// 128 (an endless decay) "Inf" replaces the value box.
class ReverbDecayKnob : public BaseSlider, public HasHue
{
public:
    ReverbDecayKnob();

    void paint(juce::Graphics& g) override;
    // As BaseKnob's: a negative step restarts the highlight at 1.
    bool updateChangeHighlight(float step);

    float changeHighlight = 0.0f;
    bool showTextBox = true;
    float modulationValues[2] = {0.0f, 0.0f};
};
} // namespace linqora::widgets
