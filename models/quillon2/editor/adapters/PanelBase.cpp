#include "models/quillon2/editor/adapters/PanelBase.h"

#include "editor/widgets/LookAndFeelLookups.h"

namespace linqora::quillon2
{
juce::Colour paletteColour(const juce::Component& component, int hue, int k)
{
    const auto& colours = widgets::hueColoursOf(component, hue);
    switch (k)
    {
    case 0: return colours.bright;
    case 1: return colours.medium;
    case 2: return colours.dim;
    default: return colours.dark;
    }
}

void colourConnectorLine(widgets::RectangleWidget& line, int hue)
{
    line.setColour(widgets::RectangleWidget::kColourId, paletteColour(line, hue, 2));
}

void FilledPanel::paint(juce::Graphics& g)
{
    g.fillAll(paletteColour(*this, hue, 3));
}
} // namespace linqora::quillon2
