#pragma once

// The FX track (track 4): the two external inputs, chorus, delay, reverb and
// the track's two LFOs, each a machine parameter that goes to the unit as a
// realtime entry of kind 8; and the track's five modulation sources, which
// the unit only takes as the whole modulation block (record type 9).

#include "models/brennic/model/BrennicDataObject.h"
#include "models/brennic/model/data/StorageLayouts.h"

#include <cstdint>
#include <optional>

namespace linqora::brennic::Brennic
{
class Fx : public BrennicDataObject
{
public:
    static constexpr int kTrack = 4;
    static constexpr uint8_t kEntryKind = 8;
    static constexpr uint8_t kModulationRecordType = 9;

    explicit Fx(editor_core::AsyncIoProcessor& io, Hooks hooks = {});
    ~Fx() override;

    std::optional<int> getTrackIndex() const override { return kTrack; }
    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    // A machine parameter's value as one entry; a modulation parameter (the
    // sources' values included) as the whole block.
    bool transmitToMachine(const juce::Identifier& id) override;

    // A decoded FX record: each word into the parameter of its group index,
    // then the modulation block; the host is not told. Always true.
    bool updateFromDevice(const fxParams_t& record);
};
} // namespace linqora::brennic::Brennic
