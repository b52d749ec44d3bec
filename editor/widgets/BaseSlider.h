#pragma once

#include "editor/widgets/MouseWheelValueChangeEnabler.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace linqora::widgets
{
// The common base of the family's sliders: the right mouse button does
// nothing, the wheel follows the user's preference, and the value text is a
// panel's formatter, an 8.8 fixed-point number or the plain integer.
class BaseSlider : public juce::Slider, public MouseWheelValueChangeEnabler
{
public:
    BaseSlider();
    BaseSlider(int highResolutionText, juce::Slider::SliderStyle style,
               juce::Slider::TextEntryBoxPosition textBoxPosition);

    void mouseDown(const juce::MouseEvent& e) override;
    // A right-button drag after an earlier left drag moves nothing either.
    void mouseDrag(const juce::MouseEvent& e) override;
    juce::String getTextFromValue(double value) override;
    void setMouseWheelChangesValue(bool enabled) override;

    // Non-zero: the value is shown as an 8.8 fixed-point number.
    int highResolutionText = 0;
    std::optional<std::function<juce::String(int)>> valueFormatter;
};
} // namespace linqora::widgets
