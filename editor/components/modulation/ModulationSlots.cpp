/*
 * Builds destination menus and lays out four-slot modulation pages. The two public functions share
 * no state and do not call each other: one reads the data object and appends to the caller's menu,
 * the other cuts a page into four cells and sets the bounds of the components it is given.
 */
#include "editor/components/modulation/ModulationSlots.h"

#include <algorithm>
#include <array>
#include <memory>

namespace linqora::editor_components
{
namespace
{
constexpr int kMargin = 8;
constexpr int kDepthWidth = 90;
constexpr int kKnobHeight = 28;
constexpr int kBoxHeight = 28;
constexpr int kCaptionHeight = 16;
// The box is centred in at most this much of the space below its caption.
constexpr int kBoxSpace = 40;
constexpr size_t kSlots = 4;

void place(juce::Component* component, int x, int y, int width, int height)
{
    // A slot may lack any of its pieces: a null one is skipped and the others keep their places.
    if (component != nullptr)
        component->setBounds(x, y, std::max(0, width), std::max(0, height));
}
} // namespace

void addDestinationSection(juce::PopupMenu& root, const editor_core::MachineDataObject& data,
                           const juce::String& title, const std::vector<juce::Identifier>& targets, int current,
                           const std::function<juce::String(const juce::Identifier&)>& nameOf)
{
    juce::PopupMenu section;
    bool anyTicked = false;
    for (const auto& target : targets)
    {
        const auto info = data.getParameterInfo(target);
        if (! info)
            continue;
        const int number = info->destinationNumber;
        const bool ticked = number == current;
        anyTicked = anyTicked || ticked;
        // The ids start at 1 for destination 0 because a popup menu returns 0 when it is dismissed
        // without a choice.
        section.addItem(number + 1, nameOf ? nameOf(target) : data.getParameterName(target), true, ticked);
    }
    const bool enabled = section.getNumItems() > 0;
    root.addSubMenu(title, section, enabled, std::unique_ptr<juce::Drawable>{}, anyTicked);
}

void layoutModulationSlots(int pageWidth, int pageHeight, std::span<const ModulationSlotViews> slots)
{
    const int width = std::max(0, pageWidth - 2 * kMargin);
    const int height = std::max(0, pageHeight - 2 * kMargin);
    const int left = width / 2;
    const int top = height / 2;
    // The second column and row take what the halving leaves, so an odd pixel goes to them: a page
    // 301 wide has 285 inside the margins, split into 142 and 143.
    const std::array<juce::Rectangle<int>, kSlots> cells{{{kMargin, kMargin, left, top},
                                                          {kMargin, kMargin + top, left, height - top},
                                                          {kMargin + left, kMargin, width - left, top},
                                                          {kMargin + left, kMargin + top, width - left, height - top}}};
    for (size_t n = 0; n < slots.size() && n < kSlots; ++n)
    {
        const auto& cell = cells[n];
        const auto& slot = slots[n];
        const int x = cell.getX(), y = cell.getY(), cw = cell.getWidth(), ch = cell.getHeight();
        const int kw = std::min(cw, kDepthWidth);
        const int dw = cw - kw;
        const int caption = std::min(ch, kCaptionHeight);
        const int rest = ch - caption;
        place(slot.depthCaption, x + dw, y, kw, caption);
        // The knob keeps its full size in a narrow cell and overhangs it evenly: with 60 pixels it
        // starts 15 to the left.
        place(slot.depthKnob, x + dw + (kw - kDepthWidth) / 2, y + caption + (rest - kKnobHeight) / 2, kDepthWidth,
              kKnobHeight);
        place(slot.destinationCaption, x, y, dw, caption);
        // With 60 pixels below the caption only 40 count, so the box starts (40 - 28) / 2 = 6
        // below it.
        place(slot.destinationBox, x + 4, y + caption + (std::min(rest, kBoxSpace) - kBoxHeight) / 2, dw - 8,
              kBoxHeight);
    }
}
} // namespace linqora::editor_components
