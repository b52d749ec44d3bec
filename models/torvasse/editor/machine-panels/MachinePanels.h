#pragma once

// Every Torvasse machine's panel, built from its machine number: the kit
// sound editor's synth panel creates each offered machine's panel through
// this once and shows one at a time.

#include "models/torvasse/editor/machine-panels/TorvasseMachinePanel.h"

#include <memory>

namespace linqora::torvasse
{
// The panel of the machine for the track; null for a machine without one
// (27, 34..52, a number outside the table).
std::shared_ptr<TorvasseMachinePanel> makeMachinePanel(int machine, editor_core::SynthAudioProcessor& processor,
                                                       Torvasse::trackID_t track, ModulationPopupMenu& menu);

// Each family's part of it (the family's header says which machines).
std::shared_ptr<TorvasseMachinePanel> makeBassDrumPanel(int machine, editor_core::SynthAudioProcessor& processor,
                                                        Torvasse::trackID_t track, ModulationPopupMenu& menu);
std::shared_ptr<TorvasseMachinePanel> makeSnareDrumPanel(int machine, editor_core::SynthAudioProcessor& processor,
                                                         Torvasse::trackID_t track, ModulationPopupMenu& menu);
std::shared_ptr<TorvasseMachinePanel> makeRimshotPanel(int machine, editor_core::SynthAudioProcessor& processor,
                                                       Torvasse::trackID_t track, ModulationPopupMenu& menu);
std::shared_ptr<TorvasseMachinePanel> makeTomPanel(int machine, editor_core::SynthAudioProcessor& processor,
                                                   Torvasse::trackID_t track, ModulationPopupMenu& menu);
std::shared_ptr<TorvasseMachinePanel> makeHihatPanel(int machine, editor_core::SynthAudioProcessor& processor,
                                                     Torvasse::trackID_t track, ModulationPopupMenu& menu);
std::shared_ptr<TorvasseMachinePanel> makeCymbalPanel(int machine, editor_core::SynthAudioProcessor& processor,
                                                      Torvasse::trackID_t track, ModulationPopupMenu& menu);
std::shared_ptr<TorvasseMachinePanel> makeNoisePanel(int machine, editor_core::SynthAudioProcessor& processor,
                                                     Torvasse::trackID_t track, ModulationPopupMenu& menu);
} // namespace linqora::torvasse
