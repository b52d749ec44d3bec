/*
 * Keeps right-button presses and drags from reaching juce::Slider and turns the value into text,
 * where a formatter outranks the fixed-point form and that form outranks the plain integer.
 */
#include "editor/widgets/BaseSlider.h"

#include "editor/widgets/KnobValueTexts.h"

namespace linqora::widgets
{
BaseSlider::BaseSlider() = default;

BaseSlider::BaseSlider(int highResolution, juce::Slider::SliderStyle style,
                       juce::Slider::TextEntryBoxPosition textBoxPosition)
    : juce::Slider(style, textBoxPosition), highResolutionText(highResolution)
{
}

void BaseSlider::mouseDown(const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    juce::Slider::mouseDown(e);
}

void BaseSlider::mouseDrag(const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    juce::Slider::mouseDrag(e);
}

juce::String BaseSlider::getTextFromValue(double value)
{
    // The cast cuts toward zero before any of the three forms sees the value: 2.9 becomes 2 and
    // -0.5 becomes 0.
    const int v = static_cast<int>(value);
    // The optional may hold an empty std::function, whose call would throw, so both are tested.
    if (valueFormatter && *valueFormatter)
        return (*valueFormatter)(v);
    if (highResolutionText != 0)
        return formatFixedPointValue(v);
    return juce::String(v);
}

void BaseSlider::setMouseWheelChangesValue(bool enabled)
{
    setScrollWheelEnabled(enabled);
}
} // namespace linqora::widgets
