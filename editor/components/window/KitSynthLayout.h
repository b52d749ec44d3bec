#pragma once

// The second-generation kit synths' arrangement of the window's content, in
// unscaled units: logo, zoom, unit selector and total recall from the left;
// section tabs, the keyboard toggle (and the pads toggle, for a model with
// one), sidechain, the standalone program's capture button and sync settings
// from the right; the keyboard or the pads above the footer (or both side by
// side, for a model whose strip shows them together), the hidden notice label
// over the pages. A model whose header puts the same items at other places
// gives its own `KitSynthArrangement`. Message thread.

#include <juce_graphics/juce_graphics.h>

#include <limits>
#include <optional>
#include <vector>

namespace linqora::editor_window
{
class MainContentComponent;

// Where the header's items go and how far the strip and the pages reach; the
// defaults are the second-generation kit synths' own.
struct KitSynthArrangement
{
    static constexpr int kWholeWidth = std::numeric_limits<int>::max();

    // What takes a slot at the header's right-hand end.
    enum class Item
    {
        sectionTabs,
        keyboardToggle,
        // Its toggle at the slot's left; no slot without the toggle.
        padsToggle,
        // Inset by 2 pixels, 8 narrower than its slot.
        sidechain,
        // Dropped by 2 pixels; no slot without the button.
        capture,
        syncSettings,
        // Nothing: the space between two items.
        gap,
    };
    struct Slot
    {
        Item item;
        int width;
        // The item drawn this far right of its slot, over its neighbour's.
        int shift = 0;
    };

    int logoWidth = 200;
    // The zoom box at a fixed place, taking no slot; empty: centred in a
    // 60-pixel slot right of the logo.
    std::optional<juce::Rectangle<int>> zoomPlace;
    // The unit selector's slot, and the selector unitInset into it at its
    // own width, moved by half of what the slot has beyond the two.
    int unitSlot = 250;
    int unitInset = 10;
    int unitWidth = 240;
    // The right-hand items, from the header's right end.
    std::vector<Slot> fromTheRight{
        {Item::sectionTabs, 186}, {Item::gap, 32},     {Item::keyboardToggle, 38}, {Item::padsToggle, 40},
        {Item::sidechain, 40},    {Item::capture, 40}, {Item::gap, 28},            {Item::syncSettings, 160},
    };
    // The header's items laid out on its first headerWidth pixels (the whole
    // width when it is narrower).
    int headerWidth = kWholeWidth;
    // The keyboard or the pads alone in the strip: from the left edge, at
    // most this wide.
    int stripWidth = 1200;
    // How far the pages reach down past the space above the strip and the
    // footer, under both.
    int pagesUnderlap = 0;
    // Whether the hidden notice label is given the pages' place.
    bool placeNoticeLabel = true;
};

void layOutKitSynthContent(MainContentComponent& content);
// The same with the header's items laid out on its first headerWidth pixels
// (the whole width when it is narrower): for content wider than the window
// shows, whose right-hand items would otherwise lie past the window's edge.
void layOutKitSynthContentWithHeaderWidth(MainContentComponent& content, int headerWidth);
// The same in a model's own arrangement.
void layOutKitSynthContentAs(MainContentComponent& content, const KitSynthArrangement& arrangement);
} // namespace linqora::editor_window
