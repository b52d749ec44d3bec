#include "models/quillon2/editor/panels/MachinePanels.h"

#include <algorithm>

namespace linqora::quillon2
{
std::optional<MachineParameterIds> sampleMachineParameterIds(int machineType)
{
    MachineParameterIds ids;
    switch (machineType)
    {
    case 0:
        ids.tune = Sound_SamplePitch;
        ids.level = Sound_SampleLevel;
        ids.slot = Sound_SampleSlot;
        ids.playMode = Sound_SamplePlayMode;
        ids.start = Sound_SampleStart;
        ids.length = Sound_SampleLength;
        ids.loop = Sound_SampleLoopPos;
        return ids;
    case 1:
        ids.tune = Sound_WarpPitch;
        ids.level = Sound_WarpLevel;
        ids.slot = Sound_WarpSlot;
        ids.playMode = Sound_WarpPlayMode;
        ids.bars = Sound_WarpBars;
        ids.segmentSize = Sound_WarpSegSize;
        ids.segmentMode = Sound_WarpSegMode;
        return ids;
    case 2:
        ids.tune = Sound_StretchPitch;
        ids.level = Sound_StretchLevel;
        ids.slot = Sound_StretchSlot;
        ids.playMode = Sound_StretchPlayMode;
        ids.start = Sound_StretchStart;
        ids.length = Sound_StretchLength;
        ids.bars = Sound_StretchBars;
        return ids;
    case 3:
        // The repitch machine's pitch is the sample's speed: no tune knob.
        ids.level = Sound_RepitchLevel;
        ids.slot = Sound_RepitchSlot;
        ids.playMode = Sound_RepitchPlayMode;
        ids.start = Sound_RepitchStart;
        ids.length = Sound_RepitchLength;
        ids.bars = Sound_RepitchBars;
        return ids;
    case 4:
        ids.tune = Sound_SlicePitch;
        ids.level = Sound_SliceLevel;
        ids.slot = Sound_SliceSlot;
        ids.playMode = Sound_SlicePlayMode;
        ids.slice = Sound_SliceSelect;
        ids.sliceLength = Sound_SliceLength;
        ids.grid = Sound_SliceGrid;
        return ids;
    case 6:
        ids.tune = Sound_ManualSlicePitch;
        ids.level = Sound_ManualSliceLevel;
        ids.slot = Sound_ManualSliceSlot;
        ids.playMode = Sound_ManualSlicePlayMode;
        ids.slice = Sound_ManualSliceSelect;
        ids.sliceLength = Sound_ManualSliceLength;
        return ids;
    default: return std::nullopt;
    }
}

MachinePanelLayout layOutMachinePanel(int width, int height, bool secondChannel)
{
    using R = juce::Rectangle<int>;
    MachinePanelLayout layout;
    const int w = std::max(width, 0);
    const int h = std::max(height, 0);

    const int k = std::min(w, MachinePanelLayout::kLeftColumn);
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
        layout.cellCombos[cell] = R(cellX + (cellWidth - MachinePanelLayout::kComboWidth) / 2,
                                    top + 4 + labelHeight + (rest - MachinePanelLayout::kComboHeight) / 2 - 1,
                                    MachinePanelLayout::kComboWidth, MachinePanelLayout::kComboHeight);
    }

    const int graphHeight = std::max(h - 6 - selectorHeight - row - 12, 0);
    layout.waveform = R(x + 16, selectorHeight + 18, std::max(right - 32, 0), graphHeight);
    if (secondChannel)
    {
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
    const auto index = static_cast<size_t>(std::clamp(track, 0, LqRealtimeStates::kTracks - 1));
    return [&states, index] {
        const auto raw = static_cast<std::int16_t>(states.trackValues[index].load(std::memory_order_relaxed));
        return static_cast<float>(raw) / 32767.0f;
    };
}
} // namespace linqora::quillon2
