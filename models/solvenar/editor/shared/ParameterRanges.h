#pragma once

// A Solvenar control's range from its parameter's registration: the shown
// range of a table entry (bipolar entries centred on 0, coarse entries in
// their steps, high-resolution entries in raw units), the double-click
// default and, for knobs, the step that typed values are multiplied by. The
// bipolar high-resolution knob takes its typed values in those steps.
//
// Threads: message thread only.

#include "editor/widgets/KnobVariants.h"
#include "models/solvenar/model/bases/SolvenarDataObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::solvenar
{
struct ParameterRangeRecord
{
    double minimum = 0.0;
    double maximum = 0.0;
    double defaultValue = 0.0;
    double step = 1.0;
    bool highResolution = false;
};

// {0, 0, 0, step 1, coarse} for an identifier the data object has not
// registered.
ParameterRangeRecord getParameterRangeRecord(const SolvenarDataObject& data, const juce::Identifier& id);

// Range (interval 0 for high-resolution parameters, else 1), double-click and
// Alt-click default, and the knob's value divisor (the record's step).
void applyParameterRangeToKnob(widgets::BaseKnob& knob, const SolvenarDataObject& data, const juce::Identifier& id);
void applyParameterRangeToSlider(juce::Slider& slider, const SolvenarDataObject& data, const juce::Identifier& id);

// A HighResKnob whose typed numbers count in its value divisor's steps,
// clamped to the range: positive numbers land a hundredth of a step above
// their step, as the read-out truncates. The read-out counts the same way:
// the shown value (centred on 0, as the range functions give it) in steps
// with two decimals, so a full-step word and a half-step depth each read
// as their parameter's precise text.
class SolvenarBidirectionalHighResKnob : public widgets::HighResKnob
{
public:
    explicit SolvenarBidirectionalHighResKnob(const juce::String& name = {});

    juce::String getTextFromValue(double value) override;
    void labelTextChanged(juce::Label* label) override;
};
} // namespace linqora::solvenar
