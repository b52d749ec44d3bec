#pragma once

#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <string>

namespace linqora::widgets
{
// What drawTextBox needs of a text-box slider, refreshed at every paint.
struct TextBoxStyle
{
    juce::Colour background;
    // The brackets, and the text while disabled.
    juce::Colour frame;
    // Bracket width: 24 px for 0, 32 px for 1, 48 px for anything else.
    int boxSize = 0;
    juce::Colour text;
    bool enabled = false;
    // Shown in place of the value while the slider is disabled.
    juce::String specialText;
    juce::String valueText;
    std::function<juce::Path()> icon;
};

// A bare number between two small brackets, with an optional icon before
// it; the text shrinks until it fits.
void drawTextBox(juce::Graphics& g, juce::Rectangle<int> bounds, TextBoxStyle style);

// A value box that the user drags like a knob, horizontally or vertically.
class TextBoxSlider : public juce::Slider, public HasHue
{
public:
    explicit TextBoxSlider(std::function<juce::Path(double)> iconForValue = {});

    void setSpecialText(juce::String text);
    // The value text from a function of the whole value (the slider's value
    // truncated), replacing any value-to-text function the slider had.
    void setValueToString(std::function<std::string(int)> function);
    // The function setValueToString installed last; empty when none is.
    std::optional<std::function<std::string(int)>> getValueToString() const;
    void paint(juce::Graphics& g) override;
    // Background, brackets and text from the hue's dark, dim and bright.
    void setHue(int newHue) override;

    juce::String specialText;
    int boxSize = 0;
    TextBoxStyle style;

private:
    std::function<std::string(int)> valueToString;
};

// A text-box slider of 8.8 fixed-point values, 0..32512.
class HighResultionTextBoxSlider : public TextBoxSlider
{
public:
    HighResultionTextBoxSlider();
    juce::String getTextFromValue(double value) override;
};

// A thin bar beside a value box: the value, and the span that modulation
// sweeps around it. A display only.
class ModulationSlider : public juce::Component, public HasHue, public juce::SettableTooltipClient
{
public:
    ModulationSlider();

    void setValue(double newValue);
    void setModulationValues(float first, float second);
    void paint(juce::Graphics& g) override;
    void setHue(int newHue) override;

    double minimum = 0.0;
    double maximum = 127.0;
    double value = 0.0;
    float modulationValues[2] = {0.0f, 0.0f};
    float changeHighlight = 0.0f;
};
} // namespace linqora::widgets
