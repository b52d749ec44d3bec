#include "models/quillon/model/QuillonComponentsModel.h"

#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/data/MachineTypes.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::quillon
{
int QuillonComponentsModel::getNumTracks() const { return QuillonAudioProcessor::kTracks; }

juce::String QuillonComponentsModel::getTrackShortName(int track) const
{
    return "TRK " + juce::String(std::clamp(track, 0, QuillonAudioProcessor::kTracks - 1) + 1);
}

editor_core::MachineDataObject& QuillonComponentsModel::getTrackSound(int track)
{
    return processor.getKit().getSound(std::clamp(track, 0, QuillonAudioProcessor::kTracks - 1));
}

editor_core::MachineDataObject& QuillonComponentsModel::getSettings() { return processor.getSettings(); }

foundation::SafeChangeBroadcaster& QuillonComponentsModel::getSettingsBroadcaster()
{
    // The settings announce each stored slot and, last, the whole record.
    return static_cast<torvasse::SampleSlotIfc&>(processor.getSettings());
}

const QuillonComponentsModel::Identifiers& QuillonComponentsModel::getIdentifiers() const
{
    // Built on first use: the identifiers are another file's statics.
    static const Identifiers ids{Sound_Name, Sound_Tags, Settings_ActiveEditTrack};
    return ids;
}

editor_core::SoundPool& QuillonComponentsModel::getSoundPool() { return processor.getQuillonInterface().getSoundPool(); }

editor_core::SoundLibrary& QuillonComponentsModel::getSoundLibrary()
{
    return processor.getQuillonInterface().getSoundLibrary();
}

bool QuillonComponentsModel::machineRunsOnTrack(int machineType, int track) const
{
    return isMachineType(machineType) && track >= 0 && track < QuillonAudioProcessor::kTracks;
}

std::unique_ptr<juce::Button> QuillonComponentsModel::createPadButton(int track)
{
    return std::make_unique<juce::TextButton>(getTrackShortName(track));
}
} // namespace linqora::quillon
