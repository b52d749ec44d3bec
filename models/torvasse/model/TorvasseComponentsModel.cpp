/*
 * Answers the shared editor components' questions by forwarding them to the processor, its kit,
 * its settings and its sound stores. Nothing is cached apart from the identifier set, so an answer
 * follows the data objects as they are at the call.
 */
#include "models/torvasse/model/TorvasseComponentsModel.h"

#include "models/torvasse/model/TorvasseAudioProcessor.h"
#include "models/torvasse/model/data/MachineTable.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::torvasse
{
int TorvasseComponentsModel::getNumTracks() const { return kTrackCount; }

juce::String TorvasseComponentsModel::getTrackShortName(int track) const { return Torvasse::getTrackName(track); }

editor_core::MachineDataObject& TorvasseComponentsModel::getTrackSound(int track)
{
    // Limits the track, since a reference has to be returned: -1 gives the sound of track 0, and
    // 12 that of track 11.
    return processor.getKit().getSound(std::clamp(track, 0, kTrackCount - 1));
}

editor_core::MachineDataObject& TorvasseComponentsModel::getSettings() { return processor.getSettings(); }

foundation::SafeChangeBroadcaster& TorvasseComponentsModel::getSettingsBroadcaster() { return processor.getSettings(); }

const TorvasseComponentsModel::Identifiers& TorvasseComponentsModel::getIdentifiers() const
{
    // Built on first use: the identifiers are other files' statics.
    static const Identifiers ids{Sound_Name, Sound_Tags, Settings_ActiveEditTrack};
    return ids;
}

editor_core::SoundPool& TorvasseComponentsModel::getSoundPool() { return processor.getTorvasseInterface().getSoundPool(); }

editor_core::SoundLibrary& TorvasseComponentsModel::getSoundLibrary()
{
    return processor.getTorvasseInterface().getSoundLibrary();
}

bool TorvasseComponentsModel::machineRunsOnTrack(int machineType, int track) const
{
    return machineFitsTrack(machineType, track);
}

std::unique_ptr<juce::Button> TorvasseComponentsModel::createPadButton(int track)
{
    // Calling an empty std::function would throw, so the maker is tested at every call; a factory
    // set later affects only pads made after it.
    if (padFactory)
        return padFactory(track);
    return std::make_unique<juce::TextButton>(Torvasse::getTrackName(track));
}
} // namespace linqora::torvasse
