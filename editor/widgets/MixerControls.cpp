/*
 * Paints a mixer strip's pan, volume and toggle controls with flat rectangles. The constructors
 * fix the slider ranges and reset values, and painting maps the current value to pixels. Each
 * control is declared opaque, so its paint code has to cover the whole area.
 */
#include "editor/widgets/MixerControls.h"

#include <algorithm>
#include <cmath>

namespace linqora::widgets
{
PanSlider::PanSlider() : BaseSlider(0, juce::Slider::LinearHorizontal, juce::Slider::NoTextBox)
{
    setRange(-64.0, 63.0, 1.0);
    // A double-click or an Alt-click returns to the centre.
    setDoubleClickReturnValue(true, 0.0, juce::ModifierKeys::altModifier);
    setOpaque(true);
    setTooltip(juce::translate("Positions the Sound in the stereo field."));
}

void PanSlider::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.setColour(backgroundColour);
    g.fillRect(0, 0, w, h);
    g.setColour(juce::Colour(0xff2b2b2b));
    g.fillRect(0, 8, w, std::max(0, h - 8));
    const double p = valueToProportionOfLength(getValue());
    // The thumb is 4 px wide, so its left edge travels w - 4: at width 104, -64 gives x 0 and 63
    // gives x 100.
    const int x = juce::roundToInt((w - 4) * p);
    g.setColour(juce::Colour(0xff626262));
    // Value 0 has the proportion 64/127, about 0.504, so the centre takes this branch; at width
    // 104 its bar rounds to 0 px.
    if (p >= 0.5)
        g.fillRect(w / 2, 8, juce::roundToInt(w * p - w / 2), h - 8);
    else
        g.fillRect(x, 8, juce::roundToInt(w / 2 - (w - 4) * p), h - 8);
    g.setColour(juce::Colour(0xfff0f0f0));
    g.fillRect(x, 8, 4, h - 8);
    g.setColour(juce::Colour(0xff603134));
    g.fillRect(0, 0, w, std::min(h, 2));
    g.setColour(juce::Colour(0xffdf575e));
    g.fillRect(x, 0, 4, 2);
}

VolumeSlider::VolumeSlider() : BaseSlider(0, juce::Slider::LinearVertical, juce::Slider::NoTextBox)
{
    setRange(0.0, 127.0, 1.0);
    setDoubleClickReturnValue(true, 100.0, juce::ModifierKeys::altModifier);
    setOpaque(true);
}

void VolumeSlider::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    g.setColour(juce::Colour(0xff2b2b2b));
    g.fillRect(0, 0, w, h);
    // The handle's top travels h - 12: at height 112, level 100 gives y 21 and level 127 gives 0.
    const int y = juce::roundToInt((1.0 - getValue() / getMaximum()) * (h - 12));
    g.setColour(juce::Colour(0xff646464));
    g.fillRect(0, y, w, h);
    g.setColour(juce::Colour(0xfff0f0f0));
    g.fillRect(0, y, w, 12);
}

ChannelButton::ChannelButton(const juce::String& text) : juce::Button(text)
{
    setButtonText(text);
    setClickingTogglesState(true);
    setOpaque(true);
}

void ChannelButton::paintButton(juce::Graphics& g, bool, bool)
{
    const auto bounds = getLocalBounds();
    g.setColour(getToggleState() ? onColour : juce::Colour(0xff404040));
    g.fillRect(bounds);
    g.setColour(juce::Colour(0xfff0f0f0));
    g.drawText(getButtonText(), bounds, juce::Justification::centred, true);
}
} // namespace linqora::widgets
