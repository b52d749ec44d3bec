/*
 * Wraps the shared vostrel layout routines as helpers that return their result, so a panel passes
 * an area in and sets its bounds from what comes back.
 */
#include "models/marrowin2/editor/PageLayout.h"

#include <algorithm>
#include <utility>

namespace linqora::marrowin2::page_layout
{
std::vector<juce::Rectangle<int>> split(juce::Rectangle<int> area, std::vector<PartSpecification> parts,
                                        Orientation orientation, int gap)
{
    // One slice per part, sized before parts is moved from on the next line.
    std::vector<juce::Rectangle<int>> slices(parts.size());
    vostrel::splitRectangle(area, std::move(parts), slices, orientation, gap);
    return slices;
}

juce::Rectangle<int> inset8(juce::Rectangle<int> area)
{
    // An area 10 px wide comes back 0 wide, its corner still 8 px in.
    return {area.getX() + 8, area.getY() + 8, std::max(area.getWidth() - 16, 0), std::max(area.getHeight() - 16, 0)};
}

void layoutRow(juce::Rectangle<int> area, const std::vector<LabelAndComponent>& items)
{
    vostrel::internal::layoutLabelsAndComponents(Orientation::horizontal, area, items,
                                                 [](juce::Rectangle<int>& rest, int size) {
                                                     return rest.removeFromLeft(size);
                                                 });
}
} // namespace linqora::marrowin2::page_layout
