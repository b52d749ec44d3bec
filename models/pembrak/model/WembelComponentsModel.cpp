/*
 * Answers the shared editor components' questions about the Pembrak by forwarding them to the
 * processor's interface or to the model's own tables. It holds nothing but the processor
 * reference, so each call reaches the interface's current objects. Track numbers count from 0
 * here.
 */
#include "models/pembrak/model/WembelComponentsModel.h"

#include "models/pembrak/model/WembelAudioProcessor.h"
#include "models/pembrak/model/WembelPadButton.h"
#include "models/pembrak/model/data/MachineTypes.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::pembrak
{
int WembelComponentsModel::getNumTracks() const
{
    return Wembel::Kit::kTracks;
}

juce::String WembelComponentsModel::getTrackShortName(int track) const
{
    // The qualified name reaches the free function; unqualified, the call would find this method
    // again and recurse.
    return Wembel::getTrackShortName(track);
}

editor_core::MachineDataObject& WembelComponentsModel::getTrackSound(int track)
{
    // Tracks outside the kit are clamped, so -1 gives the sound of track 0 and 12 that of track
    // 11.
    return processor.getWembelInterface().getKit().getSound(std::clamp(track, 0, Wembel::Kit::kTracks - 1));
}

editor_core::MachineDataObject& WembelComponentsModel::getSettings()
{
    return processor.getWembelInterface().getSettings();
}

foundation::SafeChangeBroadcaster& WembelComponentsModel::getSettingsBroadcaster()
{
    // The same object as getSettings returns, seen through its broadcaster base.
    return processor.getWembelInterface().getSettings();
}

const WembelComponentsModel::Identifiers& WembelComponentsModel::getIdentifiers() const
{
    // Built on first use: the identifiers are other files' statics.
    static const Identifiers ids{Sound_Name, Sound_Tags, Settings_ActiveEditTrack};
    return ids;
}

editor_core::SoundPool& WembelComponentsModel::getSoundPool()
{
    return processor.getWembelInterface().getSoundPool();
}

editor_core::SoundLibrary& WembelComponentsModel::getSoundLibrary()
{
    return processor.getWembelInterface().getSoundLibrary();
}

bool WembelComponentsModel::machineRunsOnTrack(int machineType, int track) const
{
    // The mask check counts tracks from 1, so track 0 is asked for as 1.
    return pembrak::machineRunsOnTrack(machineType, track + 1);
}

std::unique_ptr<juce::Button> WembelComponentsModel::createPadButton(int track)
{
    // Held as the concrete pad type until the caption is set, since juce::Button has no
    // machineCaption.
    auto pad = std::make_unique<WembelPadButton>(track, processor);
    // The pad names its machine from its first update on.
    pad->machineCaption = Wembel::getTrackShortName(track);
    return pad;
}
} // namespace linqora::pembrak
