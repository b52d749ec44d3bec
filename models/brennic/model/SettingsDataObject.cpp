/*
 * Holds the active edit track and the mutes as parameters of the shared base object. Outgoing
 * changes pass through the base's queue as track entries, while updateFromDevice sets the same
 * parameters from a decoded record by the machine route.
 */
#include "models/brennic/model/SettingsDataObject.h"

#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <array>

namespace linqora::brennic::Brennic
{
namespace
{
constexpr int kActiveTrackRow = 36;
constexpr int kTrackMuteRow = 31;
} // namespace

const juce::Identifier& getTrackMuteIdentifier(unsigned track)
{
    // Copies of the constants, made on first use when every library's
    // constants exist.
    static const std::array<juce::Identifier, kTracks> mutes{Settings_TrackMute1, Settings_TrackMute2,
                                                             Settings_TrackMute3, Settings_TrackMute4,
                                                             Settings_TrackMuteFx, Settings_TrackMuteCv};
    static const juce::Identifier none;
    return track < mutes.size() ? mutes[track] : none;
}

Settings::Settings(editor_core::AsyncIoProcessor& ioProcessor, Hooks hooks)
    : BrennicDataObject(ioProcessor, std::move(hooks))
{
    addMachineParameterByNumber(Settings_ActiveEditTrack, kActiveTrackRow, false);
    // All six mutes share one row of the parameter table; the track number passed last tells them
    // apart.
    for (unsigned track = 0; track < static_cast<unsigned>(kTracks); ++track)
        addMachineParameterByNumber(getTrackMuteIdentifier(track), kTrackMuteRow, true, static_cast<int>(track));
    // Starts at 0 and is not among the values updateFromDevice fills.
    addUnrangedParameter(Settings_GlobalSlot, 0);
}

Settings::~Settings() = default;

bool Settings::transmitValueToMachine(const juce::Identifier& id, int value)
{
    return queueTrackEntry(kEntryKind, 0, id, value);
}

bool Settings::transmitToMachine(const juce::Identifier& id)
{
    return transmitRegisteredValue(id);
}

bool Settings::updateFromDevice(const settings_t& record)
{
    setValueFromMachine(Settings_ActiveEditTrack, record.activeEditTrack, false);
    for (unsigned track = 0; track < static_cast<unsigned>(kTracks); ++track)
    {
        // A mask of 33 has bits 0 and 5 set, so the first synth track and the CV track become 256
        // and the other four 0.
        const bool muted = (record.trackMuteMask & (1 << track)) != 0;
        setValueFromMachine(getTrackMuteIdentifier(track), muted ? kMuted : 0, false);
    }
    return true;
}
} // namespace linqora::brennic::Brennic
