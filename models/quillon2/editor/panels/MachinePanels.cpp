/*
 * Holds the parts of the sample panels that depend on neither template argument: which parameters
 * a machine type has, where the children go for a given size, and how a track's play position is
 * read. MachinePanel looks up the identifiers and creates the position reader while it builds a
 * panel; the panel then asks for a new layout on every resize and calls the reader from its timer.
 * The functions keep no state between calls apart from the constant identifier table.
 */
#include "models/quillon2/editor/panels/MachinePanels.h"

#include <algorithm>
#include <map>

namespace linqora::quillon2
{
// A field left out of an entry stays a null identifier, which MachinePanel turns into an absent
// parameter. Every entry must name level and slot, because the panel's constructor dereferences
// both without a check.
std::optional<MachineParameterIds> sampleMachineParameterIds(int machineType)
{
    // Built on first use: the identifiers are made while the program starts.
    // The repitch machine's pitch is the sample's speed: it has no tune knob.
    static const std::map<int, MachineParameterIds> machines{
        {0,
         {.tune = Sound_SamplePitch, .level = Sound_SampleLevel, .slot = Sound_SampleSlot,
          .playMode = Sound_SamplePlayMode, .start = Sound_SampleStart, .length = Sound_SampleLength,
          .loop = Sound_SampleLoopPos}},
        {1,
         {.tune = Sound_WarpPitch, .level = Sound_WarpLevel, .slot = Sound_WarpSlot, .playMode = Sound_WarpPlayMode,
          .bars = Sound_WarpBars, .segmentSize = Sound_WarpSegSize, .segmentMode = Sound_WarpSegMode}},
        {2,
         {.tune = Sound_StretchPitch, .level = Sound_StretchLevel, .slot = Sound_StretchSlot,
          .playMode = Sound_StretchPlayMode, .start = Sound_StretchStart, .length = Sound_StretchLength,
          .bars = Sound_StretchBars}},
        {3,
         {.level = Sound_RepitchLevel, .slot = Sound_RepitchSlot, .playMode = Sound_RepitchPlayMode,
          .start = Sound_RepitchStart, .length = Sound_RepitchLength, .bars = Sound_RepitchBars}},
        {4,
         {.tune = Sound_SlicePitch, .level = Sound_SliceLevel, .slot = Sound_SliceSlot,
          .playMode = Sound_SlicePlayMode, .slice = Sound_SliceSelect, .sliceLength = Sound_SliceLength,
          .grid = Sound_SliceGrid}},
        {6,
         {.tune = Sound_ManualSlicePitch, .level = Sound_ManualSliceLevel, .slot = Sound_ManualSliceSlot,
          .playMode = Sound_ManualSlicePlayMode, .slice = Sound_ManualSliceSelect,
          .sliceLength = Sound_ManualSliceLength}},
    };
    const auto found = machines.find(machineType);
    if (found == machines.end())
        return std::nullopt;
    return found->second;
}

MachinePanelLayout layOutMachinePanel(int width, int height, bool secondChannel)
{
    using R = juce::Rectangle<int>;
    MachinePanelLayout layout;
    // Negative sizes count as zero, and the widths and heights of labels, knobs, sliders and
    // graphs are held at zero or above, so a tiny panel yields empty rectangles.
    const int w = std::max(width, 0);
    const int h = std::max(height, 0);

    const int k = std::min(w, MachinePanelLayout::kLeftColumn);
    // Tune gets the upper half and level the rest, including the odd pixel. At height 200 the tune
    // knob spans 32 to 92 and the level knob 132 to 192.
    const int upper = h / 2;
    const int tuneTop = std::min(upper, 32);
    layout.tuneLabel = R(0, 12, k, std::max(tuneTop - 12, 0));
    layout.tuneKnob = R(0, tuneTop, k, std::min(upper - tuneTop, 60));
    const int lower = h - upper;
    const int levelTop = std::min(lower, 32);
    layout.levelLabel = R(0, upper + 12, k, std::max(levelTop - 12, 0));
    layout.levelKnob = R(0, upper + levelTop, k, std::min(lower - levelTop, 60));

    const int x = k + 8;
    const int right = std::max(w - k - 8, 0);
    layout.rightArea = R(x, 0, right, h);

    const int selectorHeight = std::min(std::max(h - 6, 0), 24);
    layout.selector = R(x + 16, 6, std::max(right - 32, 0), selectorHeight);

    // The row keeps its full height while the panel has room for it under
    // the chooser; the waveform gives way first.
    const int row = std::max(std::min(h - 6 - selectorHeight, 52), 0);
    // Traced for 400 by 200: right is 322 and the row 52, so top is 148 and a cell is 64 wide. The
    // label takes 12 from 152, leaving rest 36; after a gap of 6 the slider gets 30, from 170 to
    // the bottom edge.
    const int top = h - row;
    const int cellWidth = right / MachinePanelLayout::kCells;
    const int labelHeight = std::max(std::min(row - 4, 12), 0);
    const int rest = row - 4 - labelHeight;
    const int gap = std::max(std::min(rest, 6), 0);
    for (int i = 0; i < MachinePanelLayout::kCells; ++i)
    {
        const auto cell = static_cast<size_t>(i);
        const int cellX = x + i * cellWidth;
        layout.cellLabels[cell] = R(cellX, top + 4, cellWidth, labelHeight);
        layout.cellSliders[cell] = R(cellX, top + 4 + labelHeight + gap, cellWidth, std::max(std::min(rest - gap, 36), 0));
        // The combo box keeps its fixed size and is centred on the cell, so a cell 80 wide insets
        // it by 3.
        layout.cellCombos[cell] = R(cellX + (cellWidth - MachinePanelLayout::kComboWidth) / 2,
                                    top + 4 + labelHeight + (rest - MachinePanelLayout::kComboHeight) / 2 - 1,
                                    MachinePanelLayout::kComboWidth, MachinePanelLayout::kComboHeight);
    }

    // What remains after the chooser, the row and 12 pixels of space: 106 at height 200, nothing
    // at 94 or below.
    const int graphHeight = std::max(h - 6 - selectorHeight - row - 12, 0);
    layout.waveform = R(x + 16, selectorHeight + 18, std::max(right - 32, 0), graphHeight);
    if (secondChannel)
    {
        // Both graphs get the rounded-up half so that their heights match. With 107 pixels each is
        // 54 high and the second starts at 53, sharing one pixel row with the first.
        const int half = graphHeight - graphHeight / 2;
        layout.firstGraph = layout.waveform.withHeight(half);
        layout.secondGraph = R(layout.waveform.getX(), layout.waveform.getY() + graphHeight / 2,
                               layout.waveform.getWidth(), half);
    }
    else
    {
        layout.firstGraph = layout.waveform;
        layout.secondGraph = layout.waveform.withHeight(0);
    }
    return layout;
}

std::function<float()> makePlayPositionReader(const LqRealtimeStates& states, int track)
{
    // An out-of-range track is clamped once, here, so the reader can index without a check.
    const auto index = static_cast<size_t>(std::clamp(track, 0, LqRealtimeStates::kTracks - 1));
    // The states are captured by reference and must outlive the returned function. A relaxed load
    // is enough because the value stands alone and orders no other data. A stored 16384 reads as
    // about 0.5.
    return [&states, index] {
        const auto raw = static_cast<std::int16_t>(states.trackValues[index].load(std::memory_order_relaxed));
        return static_cast<float>(raw) / 32767.0f;
    };
}
} // namespace linqora::quillon2
