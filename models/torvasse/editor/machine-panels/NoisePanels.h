#pragma once

// The Torvasse's utility panels: UT Noise (machine 15), a filtered, swept
// noise source, and UT Impulse (16), an impulse of either polarity.

#include "editor/components/panels/VoiceColumns.h"
#include "models/torvasse/editor/machine-panels/TorvasseMachinePanel.h"

namespace linqora::torvasse
{
// The impulse's two polarity buttons, positive and negative.
using PolarityComponent = editor_components::ButtonRowSelector;

class NoiseGenPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 15;
    NoiseGenPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track, ModulationPopupMenu& menu);
};

// A stored polarity of 256 or more shows the negative button.
class ImpulsePanel final : public editor_components::PolarityPanel<TorvasseMachinePanel>
{
public:
    static constexpr int kMachine = 16;
    ImpulsePanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track, ModulationPopupMenu& menu);
};
} // namespace linqora::torvasse
