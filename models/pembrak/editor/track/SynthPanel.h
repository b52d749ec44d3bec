#pragma once

// The machine area of a track's page: it builds the panel of every machine
// the track's group can run once, up front, for the shared host, which
// shows exactly the one whose type the track's sound holds. Message thread
// only.

#include "editor/components/panels/MachinePanelHost.h"
#include "editor/components/panels/MidiMachinePanel.h"
#include "editor/core/MachineDataObject.h"
#include "editor/widgets/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::pembrak
{
class WembelAudioProcessor;

// The MIDI machine's panel is the shared one.
using editor_components::MidiMachinePanel;

class SynthPanel : public editor_components::MachinePanelHost
{
public:
    SynthPanel(WembelAudioProcessor& processor, editor_core::MachineDataObject* sound, int trackIndex);
    ~SynthPanel() override;

    // Builds the group's panels in list order (the cache emptied first).
    void createPanels(int group);
    // Builds, caches and adds the panel of a type 0..44; logs any other.
    void showPanelForMachine(int machineType);

private:
    WembelAudioProcessor& processor;
    const int trackIndex;
};
} // namespace linqora::pembrak
