/*
 * Carries a band from the graph to four controls: one function takes the pair from the graph's
 * first point and width, the other hands the same pair to boxes and bars.
 */
#include "models/solvenar/editor/shared/DraggedBand.h"

#include <algorithm>

namespace linqora::solvenar
{
DraggedBand DraggedBand::of(const widgets::BPFilter& graph)
{
    // A width of 140 becomes 127 and one of -5 becomes 0; the base is passed on as it is.
    return {graph.points[0].position, std::clamp(graph.bandWidth, 0, kLargestBandWidth)};
}

void DraggedBand::show(widgets::TextBoxSlider& baseBox, widgets::TextBoxSlider& widthBox,
                       widgets::ModulationSlider& baseBar, widgets::ModulationSlider& widthBar,
                       juce::NotificationType notification) const
{
    baseBox.setValue(base, notification);
    widthBox.setValue(width, notification);
    baseBar.setValue(base);
    widthBar.setValue(width);
}
} // namespace linqora::solvenar
