#pragma once

// The Torvasse's tom panels: BT Classic (machine 7), whose Snap knob has four
// positions, and XT Classic (machine 8), whose knobs wear the colours of hue
// 8 instead of the look-and-feel's.

#include "models/torvasse/editor/machine-panels/TorvasseMachinePanel.h"

namespace linqora::torvasse
{
class BassTomClassicPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 7;
    BassTomClassicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                        ModulationPopupMenu& menu);
};

class TomClassicPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 8;
    // The knob colours it sets: track and dial from the dim and the bright
    // colour of its hue, copied once, so a later palette leaves them as they are.
    static constexpr int kKnobHue = 8;
    static constexpr int kKnobColourIds[] = {0x2000001, 0x2000002, 0x2000003, 0x2000004};

    TomClassicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                    ModulationPopupMenu& menu);
};
} // namespace linqora::torvasse
