#pragma once

// The project settings the editor follows: the track being edited and the
// six track mutes (four synth tracks, the FX track, the CV track, 256 when
// muted). Each change goes to the unit as one realtime entry of kind 25
// {track, wire number, value}; the settings record read from the unit fills
// them without sending them back. The mutes are host parameters; the active
// edit track holds the plain track number 0..5.

#include "foundation/SafeChangeBroadcaster.h"
#include "models/brennic/model/BrennicDataObject.h"
#include "models/brennic/model/data/ProjectLayouts.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace linqora::brennic::Brennic
{
// "Settings_TrackMute1" .. "Settings_TrackMute4", "Settings_TrackMuteFx",
// "Settings_TrackMuteCv" for tracks 0..5; the empty identifier for any other
// number (a negative one included, seen unsigned).
const juce::Identifier& getTrackMuteIdentifier(unsigned track);

class Settings : public BrennicDataObject, public foundation::SafeChangeBroadcaster
{
public:
    static constexpr uint8_t kEntryKind = 25;
    static constexpr int kMuted = 256;

    Settings(editor_core::AsyncIoProcessor& io, Hooks hooks = {});
    ~Settings() override;

    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    bool transmitToMachine(const juce::Identifier& id) override;

    // The active edit track and the mutes from the record's mask (bit n:
    // track n); the host is not told. The record's other fields are not
    // kept here.
    bool updateFromDevice(const settings_t& record);
};
} // namespace linqora::brennic::Brennic
