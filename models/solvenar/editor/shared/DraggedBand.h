#pragma once

// The band of a band-pass graph the follower and warble panels let the user
// drag: read back after a drag and shown in the panel's value boxes and
// modulation bars. Message thread only.

#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/TextBoxSliders.h"

namespace linqora::solvenar
{
// The widest band the family's band-pass parameters take.
inline constexpr int kLargestBandWidth = 127;

struct DraggedBand
{
    int base = 0;
    int width = 0;

    // The graph's band: its base point's position and its width clamped to
    // 0..kLargestBandWidth (a drag may carry the upper point past it).
    static DraggedBand of(const widgets::BPFilter& graph);

    // Base and width into their value boxes (with the notification given),
    // then into their bars.
    void show(widgets::TextBoxSlider& baseBox, widgets::TextBoxSlider& widthBox, widgets::ModulationSlider& baseBar,
              widgets::ModulationSlider& widthBar, juce::NotificationType notification) const;
};
} // namespace linqora::solvenar
