#pragma once

// What the follower and LFO pages share: their bottom row of two
// destinations, each a caption, the destination row, and a depth caption,
// value box and modulation bar; the plate behind their graph with the line
// above the bottom row; the dark depth boxes. Message thread only.

#include "models/solvenar/editor/shared/DestinationTrack.h"

#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/TextBoxSliders.h"

#include <array>
#include <memory>

namespace linqora::solvenarfx
{
struct DestinationColumn
{
    widgets::SmallLabel& caption;
    solvenar::DestinationTrack& row;
    widgets::SmallLabel& depthCaption;
    widgets::HighResultionTextBoxSlider& depthBox;
    widgets::ModulationSlider& depthBar;
};

// The two columns of the bottom row, the first at (x, y), the second 280
// pixels to its right.
void layOutDestinationColumns(const std::array<DestinationColumn, 2>& columns, int x, int y);

// The plate in colour 3 of the panel's hue, and the line above the bottom
// row when the panel is wide enough for one.
void paintPlateAndDivider(juce::Graphics& g, const vostrel::Panel& panel, juce::Rectangle<int> plate);

// A depth box (the 48-pixel brackets) and its bar on the pages' dark
// background.
void styleDepthBox(widgets::HighResultionTextBoxSlider& box, widgets::ModulationSlider& bar);
} // namespace linqora::solvenarfx
