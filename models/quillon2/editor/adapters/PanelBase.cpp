/*
 * Looks colours up by hue through the component: FilledPanel asks again at every paint, while a
 * connector line keeps its colour until colourConnectorLine is called again.
 */
#include "models/quillon2/editor/adapters/PanelBase.h"

#include "editor/widgets/LookAndFeelLookups.h"

namespace linqora::quillon2
{
juce::Colour paletteColour(const juce::Component& component, int hue, int k)
{
    return widgets::hueColourOf(component, hue, k);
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
