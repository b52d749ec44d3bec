/*
 * Divides a rectangle's width in two passes: the first totals the fixed amounts and the weights,
 * the second cuts the slots off in order.
 */
#include "models/pembrak/editor/binding/ControlBinders.h"

#include <algorithm>

namespace linqora::pembrak
{
void layoutInLine(juce::Rectangle<int>& area, const std::array<LineSlot, 8>& slots,
                  std::array<juce::Rectangle<int>, 8>& out)
{
    long long fixedTotal = 0;
    long long weights = 0;
    for (const auto& slot : slots)
    {
        if (slot.kind == LineSlot::fixed)
            fixedTotal += slot.amount;
        else if (slot.kind == LineSlot::proportional)
            weights += slot.amount;
    }
    // With 300 wide, 100 fixed and weights 1 and 2, the spare 200 gives 66 and 133; the odd pixel
    // stays in the area.
    const long long spare = std::max(0LL, static_cast<long long>(area.getWidth()) - fixedTotal);
    for (size_t i = 0; i < slots.size(); ++i)
    {
        const auto& slot = slots[i];
        long long width = 0;
        if (slot.kind == LineSlot::fixed)
            width = slot.amount;
        else if (slot.kind == LineSlot::proportional)
            width = weights > 0 ? spare * slot.amount / weights : 0;
        else
            continue;
        // Clamped to what is left: fixed slots of 80 and 40 in a width of 100 get 80 and 20.
        out[i] = area.removeFromLeft(static_cast<int>(std::clamp(width, 0LL, static_cast<long long>(area.getWidth()))));
    }
}
} // namespace linqora::pembrak
