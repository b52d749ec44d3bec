/*
 * Answers the shared editor components by forwarding to the processor: sounds come from its kit,
 * the settings from the processor itself, the pool and library from its interface. The model holds
 * nothing but the processor reference, so an answer reflects what the processor holds at that
 * moment.
 */
#include "models/brennic/model/BrennicComponentsModel.h"

#include "models/brennic/model/BrennicAudioProcessor.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::brennic
{
namespace
{
constexpr int kTracks = Brennic::BrennicInterface::kSounds;

constexpr BrennicComponentsModel::SoundTagNames kSynthTags{
    "Bass",       "Lead",     "Pad",        "Texture", "Chord",    "Keys",   "Brass",      "Strings",
    "Transient",  "Sound Fx", "Kick",       "Snare",   "Hi-Hat",   "Percussion", "Atmosphere", "Evolving",
    "Noisy",      "Glitch",   "Hard",       "Soft",    "Expressive", "Deep", "Dark",       "Bright",
    "Vintage",    "Acid",     "Epic",       "Fail",    "Tempo Sync", "Input", "Mine",      "Favourite"};
} // namespace

int BrennicComponentsModel::getNumTracks() const { return kTracks; }

juce::String BrennicComponentsModel::getTrackShortName(int track) const { return Brennic::getTrackName(track); }

editor_core::MachineDataObject& BrennicComponentsModel::getTrackSound(int track)
{
    // A number out of range still gives a sound: -1 gives the first track's, kTracks the last
    // one's.
    return processor.getKit().getSound(std::clamp(track, 0, kTracks - 1));
}

editor_core::MachineDataObject& BrennicComponentsModel::getSettings() { return processor.getSettings(); }

// The settings object is its own broadcaster, so this is the object of getSettings seen through
// another base.
foundation::SafeChangeBroadcaster& BrennicComponentsModel::getSettingsBroadcaster() { return processor.getSettings(); }

const BrennicComponentsModel::Identifiers& BrennicComponentsModel::getIdentifiers() const
{
    // Built on first use: the identifiers are other files' statics.
    static const Identifiers ids{Sound_Name, Sound_Tags, Settings_ActiveEditTrack};
    return ids;
}

editor_core::SoundPool& BrennicComponentsModel::getSoundPool() { return processor.getBrennicInterface().getSoundPool(); }

editor_core::SoundLibrary& BrennicComponentsModel::getSoundLibrary()
{
    return processor.getBrennicInterface().getSoundLibrary();
}

bool BrennicComponentsModel::machineRunsOnTrack(int machineType, int track) const
{
    // The type only tells a filled position from an empty one: 255 and negative types are refused.
    // The track is refused when out of range, not clamped as in getTrackSound.
    return machineType != kEmptyEntry && machineType >= 0 && track >= 0 && track < kTracks;
}

const BrennicComponentsModel::SoundTagNames* BrennicComponentsModel::getSoundTagNames() const { return &kSynthTags; }

std::unique_ptr<juce::Button> BrennicComponentsModel::createPadButton(int track)
{
    return std::make_unique<juce::TextButton>(Brennic::getTrackName(track));
}
} // namespace linqora::brennic
