#pragma once

// The Torvasse's cymbal, ride and cowbell panels: CY Classic (machine 11),
// CB Classic (12), CY Metallic (19), CB Metallic (20) and CY Ride (25),
// whose four type buttons "A" to "D" choose the ride model.

#include "editor/components/panels/VoiceColumns.h"
#include "models/torvasse/editor/machine-panels/TorvasseMachinePanel.h"

namespace linqora::torvasse
{
// The ride's four type buttons.
using RideTypeComponent = editor_components::ButtonRowSelector;

class CymbalClassicPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 11;
    CymbalClassicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                       ModulationPopupMenu& menu);
};

class CowbellClassicPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 12;
    CowbellClassicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                        ModulationPopupMenu& menu);
};

class CymbalMetallicPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 19;
    CymbalMetallicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                        ModulationPopupMenu& menu);
};

class CowbellMetallicPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 20;
    CowbellMetallicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                         ModulationPopupMenu& menu);
};

// A stored type past "D" (4 to 7) shows "D", and the next type switches "D"
// off: the button that is actually on.
class CymbalRidePanel final : public editor_components::RideTypePanel<TorvasseMachinePanel>
{
public:
    static constexpr int kMachine = 25;
    CymbalRidePanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                    ModulationPopupMenu& menu);
};
} // namespace linqora::torvasse
