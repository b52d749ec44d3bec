/*
 * Places and paints the shared parts of the modulation pages with free functions that keep no
 * state. Positions are fixed pixel offsets from the point or the panel the caller passes in, so a
 * page can call them again on each layout or repaint.
 */
#include "models/solvenarfx/editor/ModulationPageParts.h"

#include "models/solvenarfx/editor/EffectPanelBinding.h"

#include "editor/widgets/LookAndFeelLookups.h"

namespace linqora::solvenarfx
{
namespace
{
constexpr int kColumnPitch = 280;
constexpr int kDividerY = 187;
constexpr juce::uint32 kDividerColour = 0xff2b2b2b;
constexpr juce::uint32 kDepthBackground = 0xff1f1f1f;
// The text boxes' widest brackets, for depths such as "+100.00".
constexpr int kDepthBoxSize = 2;
} // namespace

void layOutDestinationColumns(const std::array<DestinationColumn, 2>& columns, int x, int y)
{
    for (size_t k = 0; k < columns.size(); ++k)
    {
        const auto& column = columns[k];
        // For x = 10 the columns start at 10 and 290, and the offsets below count from that edge.
        const int left = x + kColumnPitch * static_cast<int>(k);
        column.caption.setBounds(clampedBounds(left + 7, y, 162, 16));
        column.row.setBounds(clampedBounds(left, y + 16, 169, 27));
        column.depthCaption.setBounds(clampedBounds(left + 187, y + 2, 49, 16));
        column.depthBox.setBounds(clampedBounds(left + 187, y + 18, 49, 16));
        column.depthBar.setBounds(clampedBounds(left + 187, y + 34, 48, 8));
    }
}

void paintPlateAndDivider(juce::Graphics& g, const vostrel::Panel& panel, juce::Rectangle<int> plate)
{
    g.setColour(widgets::hueColourOf(panel, panel.hue, 3));
    g.fillRect(plate);
    // The line starts at x = 1 and ends 2 pixels short of the right edge, so a panel 4 wide gets a
    // line of one pixel and a narrower one gets none.
    if (panel.getWidth() - 2 > 1)
    {
        g.setColour(juce::Colour(kDividerColour));
        g.fillRect(1, kDividerY, panel.getWidth() - 3, 1);
    }
}

void styleDepthBox(widgets::HighResultionTextBoxSlider& box, widgets::ModulationSlider& bar)
{
    box.boxSize = kDepthBoxSize;
    box.setColour(juce::Slider::backgroundColourId, juce::Colour(kDepthBackground));
    bar.setColour(juce::Slider::backgroundColourId, juce::Colour(kDepthBackground));
}
} // namespace linqora::solvenarfx
