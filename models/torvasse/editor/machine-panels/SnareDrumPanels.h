#pragma once

// The Torvasse's snare drum panels: SD Hard (machine 2), SD Classic (3),
// SD FM (14), SD Natural (23) and SD Acoustic (31). Every column is a stock
// knob, so each panel is its table alone.

#include "models/torvasse/editor/machine-panels/TorvasseMachinePanel.h"

namespace linqora::torvasse
{
class SnareDrumHardPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 2;
    SnareDrumHardPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                       ModulationPopupMenu& menu);
};

// Its Detune is sent as the knob shows it, with no offset about the centre.
class SnareDrumClassicPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 3;
    SnareDrumClassicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                          ModulationPopupMenu& menu);
};

class SnareDrumFMPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 14;
    SnareDrumFMPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                     ModulationPopupMenu& menu);
};

class SnareDrumNaturalPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 23;
    SnareDrumNaturalPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                          ModulationPopupMenu& menu);
};

// Its Tune reaches only -6144..6144.
class SnareDrumAcousticPanel final : public TorvasseMachinePanel
{
public:
    static constexpr int kMachine = 31;
    SnareDrumAcousticPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                           ModulationPopupMenu& menu);
};
} // namespace linqora::torvasse
