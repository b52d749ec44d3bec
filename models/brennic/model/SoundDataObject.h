#pragma once

// The sound of one of the four synth tracks (tracks 0..3): its name, tags and
// five setup values, the 101 machine parameters of the description table's
// sound rows and the 56 modulation parameters. A machine parameter goes to
// the unit as a realtime entry of kind 5 for the track; anything else (name,
// tags, setup values, modulation) as the whole 129-byte sound setup record.

#include "models/brennic/model/BrennicDataObject.h"
#include "models/brennic/model/data/StorageLayouts.h"

#include <cstdint>
#include <optional>

namespace linqora::brennic::Brennic
{
class Sound : public BrennicDataObject
{
public:
    static constexpr uint8_t kEntryKind = 5;
    static constexpr uint8_t kSetupRecordType = 6;

    Sound(editor_core::AsyncIoProcessor& io, int track, Hooks hooks = {});
    ~Sound() override;

    std::optional<int> getTrackIndex() const override { return track; }
    // Also for an identifier the sound does not know: it goes with wire
    // number 0.
    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    bool transmitToMachine(const juce::Identifier& id) override;

    // The setup record with the current name, tags, setup values and
    // modulation; false when a value is missing or the channel refuses it.
    bool transmitSetupRecord();

    // A decoded sound record: each word into the machine parameter of its
    // group index, the setup bytes, name, tags and modulation; the host is
    // not told and nothing goes back to the unit. Always true.
    bool updateFromDevice(const sound_t& record);

private:
    // In host order; none when a value it needs is missing.
    std::optional<LqAsyncSoundSetupData> makeSetupRecord() const;

    const int track;
};
} // namespace linqora::brennic::Brennic
