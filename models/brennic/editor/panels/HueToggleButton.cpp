/*
 * Paints a flat toggle whose fill and frame follow the toggle state, with the on colours looked up
 * from the inherited hue at each paint, so a changed hue shows at the next repaint.
 */
#include "models/brennic/editor/panels/HueToggleButton.h"

#include "editor/widgets/LookAndFeelLookups.h"

namespace linqora::brennic
{
namespace
{
const juce::Colour kOffFill{0xff1e1e1e};
const juce::Colour kOffFrame{0xff404040};
const juce::Colour kText{0xfff0f0f0};
} // namespace

HueToggleButton::HueToggleButton(const juce::String& text) : juce::Button(text) { setButtonText(text); }

// The hover and press flags are ignored, so only the toggle state changes the look.
void HueToggleButton::paintButton(juce::Graphics& g, bool, bool)
{
    const auto bounds = getLocalBounds();
    if (getToggleState())
    {
        const auto& colours = widgets::hueColoursOf(*this, hue);
        g.fillAll(colours.bright);
        g.setColour(colours.dim);
        g.drawRect(bounds, 1);
    }
    else
    {
        g.fillAll(kOffFill);
        g.setColour(kOffFrame);
        g.drawRect(bounds, 2);
    }
    g.setColour(kText);
    const juce::Font font("Grotesk Text 55", 10.0f, juce::Font::plain);
    // The 10 point size above is only a starting value; the look-up for this component sets the
    // final height.
    g.setFont(font.withPointHeight(widgets::fontPointHeightOf(*this)));
    g.drawText(getButtonText(), bounds, juce::Justification::centred, true);
}
} // namespace linqora::brennic
