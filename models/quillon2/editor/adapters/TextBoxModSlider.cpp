#include "models/quillon2/editor/adapters/TextBoxModSlider.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>

namespace linqora::quillon2::gui_widgets
{
namespace
{
constexpr int kBarHeight = 8;
const juce::Colour kPressedText(0xfff0f0f0);

int barWidthFor(int sizeMode)
{
    return sizeMode == 0 ? 24 : (sizeMode == 1 ? 32 : 48);
}
} // namespace

void TextBoxModSlider::ValueListener::valueChanged(juce::Value& value)
{
    const int shown = static_cast<int>(static_cast<double>(value.getValue()));
    if (static_cast<double>(shown) != bar->value)
    {
        bar->value = shown;
        bar->repaint();
    }
}

TextBoxModSlider::TextBoxModSlider()
    : juce::Slider(juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox)
{
    setValueRange(0, 127, 1);
    // Off until the user's preference, through the enabler, allows it.
    setScrollWheelEnabled(false);
    setOpaque(true);
    addAndMakeVisible(modulationSlider);
    style.boxSize = 0;
    getValueObject().addListener(&valueListener);
}

TextBoxModSlider::~TextBoxModSlider()
{
    getValueObject().removeListener(&valueListener);
}

void TextBoxModSlider::setValueRange(int minimum, int maximum, int step)
{
    setRange(minimum, maximum, step);
    modulationSlider.minimum = std::min(minimum, maximum);
    modulationSlider.maximum = maximum;
    const int steps = step > 0 ? (maximum - minimum) / step : 0;
    // An empty range has nothing to drag through; JUCE needs a positive distance.
    setMouseDragSensitivity(steps >= 16 ? 256 : std::max(1, steps * 16));
}

juce::String TextBoxModSlider::getTextFromValue(double value)
{
    if (valueToText)
        return valueToText(static_cast<int>(value));
    return juce::Slider::getTextFromValue(value);
}

void TextBoxModSlider::setTooltip(const juce::String& newTooltip)
{
    juce::Slider::setTooltip(newTooltip);
    modulationSlider.setTooltip(newTooltip);
}

void TextBoxModSlider::setHue(int newHue)
{
    // The bar takes the hue as a child and colours itself from it.
    HasHue::setHue(newHue);
    const auto& colours = widgets::hueColoursOf(*this, newHue);
    for (juce::Component* component : {static_cast<juce::Component*>(this),
                                       static_cast<juce::Component*>(&modulationSlider)})
    {
        component->setColour(juce::Slider::backgroundColourId, colours.dark);
        component->setColour(juce::Slider::thumbColourId, colours.dim);
        component->setColour(juce::Slider::trackColourId, colours.bright);
    }
}

void TextBoxModSlider::setMouseWheelChangesValue(bool enabled)
{
    setScrollWheelEnabled(enabled);
}

bool TextBoxModSlider::updateChangeHighlight(float step)
{
    if (step < 0.0f)
    {
        changeHighlight = 1.0f;
        modulationSlider.changeHighlight = 1.0f;
    }
    else if (changeHighlight >= 0.0f)
    {
        changeHighlight -= step;
        modulationSlider.changeHighlight -= step;
    }
    else
        return false;
    repaint();
    modulationSlider.repaint();
    return true;
}

void TextBoxModSlider::paint(juce::Graphics& g)
{
    const auto background = findColour(juce::Slider::backgroundColourId);
    g.fillAll(background);
    style.background = background;

    const bool pressed = isMouseButtonDown();
    // The highlight may have faded below 0; it never goes past either end.
    const float highlight = std::clamp(changeHighlight, 0.0f, 1.0f);
    const auto thumb = findColour(juce::Slider::thumbColourId);
    const auto grey = thumb.withSaturation(0.0f);
    style.frame = (pressed ? grey : thumb).interpolatedWith(grey, highlight);
    const auto track = findColour(juce::Slider::trackColourId);
    style.text = (pressed ? kPressedText : track).interpolatedWith(kPressedText, highlight);
    style.enabled = isEnabled();

    style.valueText = getTextFromValue(getValue());
    // A bipolar range marks the positive side; the negative side has its minus.
    if (getMinimum() < 0.0 && getValue() >= 0.0)
        style.valueText = "+" + style.valueText;
    widgets::drawTextBox(g, {0, 0, getWidth(), std::min(getHeight(), maxBoxHeight)}, style);
}

void TextBoxModSlider::resized()
{
    const int h = getHeight();
    const int box = std::min(h, maxBoxHeight);
    const int barWidth = barWidthFor(style.boxSize);
    // With less than a bar's height under the box the bar moves up by half the
    // shortfall rather than leaving the slider.
    const int room = std::min(kBarHeight, h - box);
    modulationSlider.setBounds((getWidth() - barWidth) / 2, box + (room - kBarHeight) / 2, barWidth, kBarHeight);
}
} // namespace linqora::quillon2::gui_widgets
