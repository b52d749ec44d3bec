#pragma once

// The SYNTH area of a Marrowin II track: one panel per machine (FM tone,
// wavetone, FM drum, swarmer, MIDI), each built and bound to the track's
// sound once, and the one of the sound's machine type shown. The watched
// machine type switches the panel; no panel is rebuilt. Every panel fills
// the host. Message thread only.

#include "models/marrowin2/editor/Marrowin2GuiParameter.h"
#include "models/marrowin2/model/Marrowin2AudioProcessor.h"
#include "models/marrowin2/model/SoundDataObject.h"

#include "editor/components/panels/MachinePanelHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <span>

namespace linqora::marrowin2
{
enum MachineType
{
    kFmToneMachine = 0,
    kWavetoneMachine = 1,
    kFmDrumMachine = 2,
    kSwarmerMachine = 3,
    kMidiMachine = 4
};

// The identifiers each machine's panel binds, in the order its binding takes
// them; none for the MIDI machine or another type.
std::span<const juce::Identifier> machinePanelIdentifiers(int machineType);

class MachinePanel : public editor_components::MachinePanelHost
{
public:
    static constexpr std::array<int, 5> kMachineTypes{kFmToneMachine, kWavetoneMachine, kFmDrumMachine,
                                                      kSwarmerMachine, kMidiMachine};

    // Builds and binds the five panels and shows the FM tone's until a
    // machine type is watched.
    MachinePanel(Marrowin2AudioProcessor& processor, Ferrowane::Sound& sound);
    ~MachinePanel() override;

    // Builds and binds the panel of a machine type in place of any earlier
    // one; a type without a panel is logged and changes nothing.
    void createPanel(int machineType);
    void resized() override;

private:
    Marrowin2AudioProcessor& processor;
    Ferrowane::Sound& sound;
};
} // namespace linqora::marrowin2
