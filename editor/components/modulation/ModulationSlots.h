#pragma once

// What the models' modulation pages share: a titled section of a destination
// menu (one item per target the data object registers, ticked where the slot
// points now) and the grid of a page of four slots, each a destination box
// beside a depth knob under their captions. Message thread only.

#include "editor/core/MachineDataObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <span>
#include <vector>

namespace linqora::editor_components
{
// Appends the submenu `title` to `root`: for each target in order that the
// data object registers, an item with id (its destination number + 1), the
// text nameOf gives for it (its display name when empty), ticked when its
// number is `current`. The submenu is ticked when one of its items is and
// enabled only when it has items. A target the object does not register is
// left out: the slot could never point to it.
void addDestinationSection(juce::PopupMenu& root, const editor_core::MachineDataObject& data,
                           const juce::String& title, const std::vector<juce::Identifier>& targets, int current,
                           const std::function<juce::String(const juce::Identifier&)>& nameOf = {});

// One slot's four pieces on a modulation page.
struct ModulationSlotViews
{
    juce::Component* destinationCaption = nullptr;
    juce::Component* destinationBox = nullptr;
    juce::Component* depthCaption = nullptr;
    juce::Component* depthKnob = nullptr;
};

// Lays out up to four slots in a page of the size given: inside an 8-pixel
// margin two columns (the left one half the width) and two rows (the top one
// half the height), slots 1 and 2 down the left column, 3 and 4 down the
// right. In a cell the depth part is its rightmost 90 pixels (less when the
// cell is narrower), a 16-pixel caption over a 90 x 28 knob centred in it;
// the destination part the rest, its caption over a 28 high box inset by 4 on
// each side, centred in the space below the caption up to 40 pixels. Sizes
// stop at 0; a page too small to hold a piece places it partly outside.
void layoutModulationSlots(int pageWidth, int pageHeight, std::span<const ModulationSlotViews> slots);
} // namespace linqora::editor_components
