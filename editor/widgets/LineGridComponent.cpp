/*
 * Splits the component into whole-pixel rows and columns and fills the lines between them; each
 * paint reads the public settings afresh, so changing one needs a repaint.
 */
#include "editor/widgets/LineGridComponent.h"

#include "editor/widgets/LookAndFeelVostrel.h"

#include <cmath>

namespace linqora::vostrel
{
LineGridComponent::LineGridComponent()
{
    // The id has no row in setupColours' table, so the colour is set on the component itself,
    // where findColour looks first.
    if (auto* vostrel = dynamic_cast<widgets::LookAndFeelVostrel*>(&getLookAndFeel()))
        setColour(lineColourId, vostrel->getCurrentColourScheme()
                                    .getUIColour(juce::LookAndFeel_V4::ColourScheme::widgetBackground)
                                    .withAlpha(static_cast<juce::uint8>(0x1a)));
    setInterceptsMouseClicks(false, false);
}

void LineGridComponent::paint(juce::Graphics& g)
{
    g.setColour(findColour(lineColourId));
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    if (rows > 0)
    {
        const int rowHeight = juce::roundToInt(height / static_cast<float>(rows));
        for (int i = 1; i < rows; ++i)
            g.fillRect(0.0f, static_cast<float>(i * rowHeight), width, 1.0f);
    }
    if (columns <= 0)
        return;
    const int columnWidth = juce::roundToInt(width / static_cast<float>(columns));
    // Column 0 starts at j = 2 because j = 1, at log10(1) = 0, would draw on the left edge; with
    // 100 px columns, j = 2 lies at 30.1 and 130.1.
    for (int i = 0; i < columns; ++i)
        for (int j = i == 0 ? 2 : 1; j <= logSubdivisions; ++j)
            g.fillRect(static_cast<float>(columnWidth) * (static_cast<float>(i) + std::log10(static_cast<float>(j))),
                       0.0f, j == 1 ? 1.0f : 0.5f, height);
}
} // namespace linqora::vostrel
