/*
 * Turns a parameter's registered range, default and entry step into slider figures, by taking off
 * the offset and, for coarse parameters, dividing by the step. Both apply functions share one
 * record; the knob version also stores its step in stepsPerUnit, which the bidirectional knob uses
 * to print values and to read typed ones.
 */
#include "models/solvenar/editor/shared/ParameterRanges.h"

#include "foundation/FixedPointText.h"

#include <algorithm>

namespace linqora::solvenar
{
namespace
{
// A typed positive number's lift above its step, in steps.
constexpr double kTypedLift = 0.01;

void applyRecord(juce::Slider& slider, const ParameterRangeRecord& record)
{
    // JUCE takes an interval of 0 as continuous, with no snapping.
    slider.setRange(record.minimum, record.maximum, record.highResolution ? 0.0 : 1.0);
    slider.setDoubleClickReturnValue(true, record.defaultValue, juce::ModifierKeys::altModifier);
}
} // namespace

ParameterRangeRecord getParameterRangeRecord(const SolvenarDataObject& data, const juce::Identifier& id)
{
    int offset = 0;
    int entryStep = 1;
    int minimum = 0;
    int maximum = 0;
    int defaultValue = 0;
    if (! data.getEntryScaling(id, offset, entryStep) || ! data.getRange(id, minimum, maximum)
        || ! data.getDefaultValue(id, defaultValue))
        return {};
    const bool highResolution = data.getHighResolutionFlag(id).value_or(false);
    // With raw range 0 to 200, offset 100 and entry step 10, a coarse parameter runs from -10 to
    // 10 with step 1, a high-resolution one from -100 to 100 with step 10.
    const double divisor = highResolution ? 1.0 : static_cast<double>(entryStep);
    return {(minimum - offset) / divisor, (maximum - offset) / divisor, (defaultValue - offset) / divisor,
            entryStep / divisor, highResolution};
}

void applyParameterRangeToKnob(widgets::BaseKnob& knob, const SolvenarDataObject& data, const juce::Identifier& id)
{
    const auto record = getParameterRangeRecord(data, id);
    applyRecord(knob, record);
    knob.stepsPerUnit = record.step;
}

void applyParameterRangeToSlider(juce::Slider& slider, const SolvenarDataObject& data, const juce::Identifier& id)
{
    applyRecord(slider, getParameterRangeRecord(data, id));
}

SolvenarBidirectionalHighResKnob::SolvenarBidirectionalHighResKnob(const juce::String& name) : HighResKnob(name) {}

juce::String SolvenarBidirectionalHighResKnob::getTextFromValue(double value)
{
    // The range functions centre the shown values on 0; the step is one
    // whole unit of the parameter's text.
    const int unit = std::max(1, static_cast<int>(stepsPerUnit));
    return juce::String(foundation::formatFixedPoint(static_cast<int>(value), unit));
}

void SolvenarBidirectionalHighResKnob::labelTextChanged(juce::Label* label)
{
    if (label != &highResLabel)
    {
        HighResKnob::labelTextChanged(label);
        return;
    }
    const double step = stepsPerUnit;
    const double typed = label->getText().getDoubleValue();
    // The limits are converted to steps before clamping, so the step must be positive.
    const double steps = std::clamp(typed, getMinimum() / step, getMaximum() / step);
    // With a step of 100, typing 2.5 gives 250 plus a lift of 1, so 251; 0 and negative numbers
    // get no lift.
    applyTypedValue(step * steps + (typed > 0.0 ? step * kTypedLift : 0.0));
}
} // namespace linqora::solvenar
