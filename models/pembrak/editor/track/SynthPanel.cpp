/*
 * Picks the machine panels for a track from its group and hands them to the host. The panels are
 * built before the constructor selects the first type, so the host has them by the time it is
 * asked to switch.
 */
#include "models/pembrak/editor/track/SynthPanel.h"

#include "foundation/VostrelLogger.h"
#include "models/pembrak/editor/machines/MachineCatalogue.h"
#include "models/pembrak/editor/panels/TrackGroup.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "models/pembrak/model/data/MachineTypes.h"

#include <memory>

namespace linqora::pembrak
{
SynthPanel::SynthPanel(WembelAudioProcessor& owner, editor_core::MachineDataObject* soundObject, int track)
    : editor_components::MachinePanelHost(owner, soundObject), processor(owner), trackIndex(track)
{
    createPanels(getTrackGroup(static_cast<unsigned>(trackIndex)));
    if (! getMachineTypes().empty())
        switchToMachineType(getMachineTypes().front());
}

SynthPanel::~SynthPanel() = default;

void SynthPanel::createPanels(int group)
{
    // Emptying first lets the method be called again without leaving the former group's panels
    // behind.
    clearMachinePanels();
    for (int type : getSynthPanelMachineTypes(group))
        showPanelForMachine(type);
}

void SynthPanel::showPanelForMachine(int machineType)
{
    // An unknown type is logged and skipped, so the loop in createPanels goes on with the next
    // one.
    if (! isMachineType(machineType))
    {
        foundation::getGlobalLogger()->error("No such panel: {}", machineType);
        return;
    }
    if (machineType == kMachineTypeMidi)
        addMachinePanel(machineType, std::make_shared<MidiMachinePanel>());
    else
        addMachinePanel(machineType, makeMachinePanel(machineType, processor, trackIndex));
}
} // namespace linqora::pembrak
