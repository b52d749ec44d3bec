#include "models/torvasse/model/TorvasseComponentsModel.h"

#include "models/torvasse/model/TorvasseInterface.h"
#include "models/torvasse/model/data/MachineTable.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

namespace linqora::torvasse
{
int TorvasseComponentsModel::getNumTracks() const { return Torvasse::Kit::kTracks; }

juce::String TorvasseComponentsModel::getTrackShortName(int track) const { return Torvasse::getTrackName(track); }

editor_core::MachineDataObject& TorvasseComponentsModel::getTrackSound(int track)
{
    // The kit clamps the track into its sounds.
    return device.getKit().getSound(track);
}

editor_core::MachineDataObject& TorvasseComponentsModel::getSettings() { return device.getSettings(); }

foundation::SafeChangeBroadcaster& TorvasseComponentsModel::getSettingsBroadcaster()
{
    return static_cast<SampleSlotIfc&>(device.getSettings());
}

const TorvasseComponentsModel::Identifiers& TorvasseComponentsModel::getIdentifiers() const
{
    // Built on first use: the identifiers are another file's statics.
    static const Identifiers ids{Sound_Name, Sound_Tags, Settings_ActiveEditTrack};
    return ids;
}

editor_core::SoundPool& TorvasseComponentsModel::getSoundPool() { return device.getSoundPool(); }

editor_core::SoundLibrary& TorvasseComponentsModel::getSoundLibrary() { return device.getSoundLibrary(); }

bool TorvasseComponentsModel::machineRunsOnTrack(int machineType, int track) const
{
    return machineFitsTrack(machineType, track);
}

std::unique_ptr<juce::Button> TorvasseComponentsModel::createPadButton(int track)
{
    return std::make_unique<juce::TextButton>(Torvasse::getTrackName(track));
}
} // namespace linqora::torvasse
