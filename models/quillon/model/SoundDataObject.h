#pragma once

// The sound of one of the eight audio tracks (tracks 0..7) and the FX
// track's values.
//
// A sound's table parameter goes to the unit as one realtime entry of kind 5
// for its track; a change of its name, tags, machine, velocity mode,
// envelope restarts or sample goes as the whole 49-byte sound setup record.
// The four machines keep their eight values in the same words 17..24 of the
// sound record: every machine's eight are declared on every sound, and a
// record fills only those of the machine it names.
//
// The FX track's parameters go as entries of kind 8; any other identifier
// sends the FX record, eight zero bytes. Of the FX parameters that share a
// device number (the stereo input's and the left input's level, pan, delay
// and reverb), each gets the unit's value of that device.

#include "models/quillon/model/QuillonDataObject.h"
#include "models/quillon/model/data/ParameterMaps.h"
#include "models/quillon/model/data/StorageLayouts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace linqora::quillon::Quillon
{
class Sound : public QuillonDataObject
{
public:
    static constexpr uint8_t kEntryKind = 5;
    static constexpr uint8_t kSetupRecordType = 6;

    Sound(QuillonLink& link, int track, Hooks hooks = {});
    ~Sound() override;

    std::optional<int> getTrackIndex() const override { return track; }
    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    bool transmitToMachine(const juce::Identifier& id) override;

    // Applies a decoded record without sending anything back.
    bool updateFromDevice(const SoundRecord& record);

    // The setup record as it leaves, in host order; none when a value it
    // needs is missing.
    std::optional<LqAsyncSoundSetupData> makeSetupRecord() const;

private:
    bool transmitSetupRecord();

    const int track;
};

class Fx : public QuillonDataObject
{
public:
    static constexpr uint8_t kEntryKind = 8;
    static constexpr uint8_t kRecordType = 9;
    static constexpr int kTrack = 16;
    static constexpr int kRecordBytes = 8;

    explicit Fx(QuillonLink& link, Hooks hooks = {});
    ~Fx() override;

    std::optional<int> getTrackIndex() const override { return kTrack; }
    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    bool transmitToMachine(const juce::Identifier& id) override;

    // The FX blocks of a record, consecutive values from the block's first
    // device: the delay, the reverb, the compressor and the inputs.
    void setParams17To24(std::span<const uint16_t, 8> values);
    void setParams25To32(std::span<const uint16_t, 8> values);
    void setParams33To42(std::span<const uint16_t, 10> values);
    void setParams43To52(std::span<const uint16_t, 10> values);

private:
    void setBlock(int firstDevice, std::span<const uint16_t> values);

    // Every declared identifier of each device number, filled by the
    // constructor and read without a lock.
    std::array<std::vector<juce::Identifier>, kDeviceNumberCount> idsByDevice;
};
} // namespace linqora::quillon::Quillon
