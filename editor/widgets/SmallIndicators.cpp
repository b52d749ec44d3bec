/*
 * Paints a popup menu entry, a status lamp and an embedded picture. Each paint reads the
 * component's public fields afresh, but assigning isCurrent, state or placement does not repaint
 * by itself, so whoever sets one must ask for it.
 */
#include "editor/widgets/SmallIndicators.h"

namespace linqora::widgets
{
void ItalicComponent::getIdealSize(int& idealWidth, int& idealHeight)
{
    idealWidth = 20;
    idealHeight = 21;
}

void ItalicComponent::paint(juce::Graphics& g)
{
    if (isItemHighlighted())
        g.fillAll(juce::Colour(0xff646464));
    g.setColour(juce::Colour(isCurrent ? 0xfff0f0f0 : 0xffa0a0a0));
    g.setFont(juce::Font(isCurrent ? "Grotesk Text 75" : "Grotesk Text 56", 10.0f, juce::Font::plain).withPointHeight(10.0f));
    // Keeps 8 px free on both sides; a width below 16 gives an empty rectangle instead of a
    // negative one.
    g.drawText("None", juce::Rectangle<int>(8, 0, juce::jmax(0, getWidth() - 16), juce::jmax(0, getHeight())),
               juce::Justification::centredLeft, true);
}

void Led::paint(juce::Graphics& g)
{
    g.fillAll(backgroundColour);
    // A lamp of 20 by 15 px gets a diameter of 12 and its ring at (4, 1).
    const int diameter = static_cast<int>(static_cast<float>(juce::jmin(getWidth(), getHeight())) * 0.8f);
    const juce::Rectangle<int> ring((getWidth() - diameter) / 2, (getHeight() - diameter) / 2, diameter, diameter);
    if (state == 0)
    {
        g.setColour(findColour(ringColourId));
        g.drawEllipse(ring.toFloat(), 1.0f);
    }
    else if (state >= 1 && state <= 4)
    {
        // Relies on the colour ids following ringColourId in the order of the states, so state 4
        // finds errorColourId.
        g.setColour(findColour(ringColourId + state));
        g.fillEllipse(ring.toFloat());
    }
}

SvgIcon::SvgIcon(const void* data, size_t size) : drawable(juce::Drawable::createFromImageData(data, size)) {}

void SvgIcon::paint(juce::Graphics& g)
{
    if (drawable != nullptr)
        drawable->drawWithin(g, getLocalBounds().toFloat(), juce::RectanglePlacement(placement), 1.0f);
}
} // namespace linqora::widgets
