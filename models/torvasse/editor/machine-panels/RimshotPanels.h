#pragma once

// The Torvasse's rimshot and hand clap panels: RS Hard (machine 4),
// RS Classic (5) and CP Classic (6). Every column is a stock knob, so each
// panel is its table alone.

#include "models/torvasse/editor/machine-panels/TorvasseMachinePanel.h"

namespace linqora::torvasse
{
// Its Symmetry is a plain 0..127 knob.
class RimshotHardPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 4;
    RimshotHardPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                     ModulationPopupMenu& menu);
};

// Its Symmetry and Balance are centred (-64..63).
class RimshotClassicPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 5;
    RimshotClassicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                        ModulationPopupMenu& menu);
};

class HandClapClassicPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 6;
    HandClapClassicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                         ModulationPopupMenu& menu);
};
} // namespace linqora::torvasse
