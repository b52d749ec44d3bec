#pragma once

// The CV track (track 5 on the wire): the four CV outputs A..D, the track's
// two envelopes and two LFOs, each a machine parameter that goes to the unit
// as a realtime entry of kind 11; and the track's five modulation sources,
// which the unit only takes as the whole modulation block (record type 12).
// Unlike the FX object it answers no track index (the base's answer), though
// every message to the unit names the track 5.

#include "models/brennic/model/BrennicDataObject.h"
#include "models/brennic/model/data/StorageLayouts.h"

#include <cstdint>

namespace linqora::brennic::Brennic
{
class Cv : public BrennicDataObject
{
public:
    static constexpr int kTrack = 5;
    static constexpr uint8_t kEntryKind = 11;
    static constexpr uint8_t kModulationRecordType = 12;

    explicit Cv(editor_core::AsyncIoProcessor& io, Hooks hooks = {});
    ~Cv() override;

    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    // A machine parameter's value as one entry; a modulation parameter (the
    // sources' values included) as the whole block.
    bool transmitToMachine(const juce::Identifier& id) override;

    // A decoded CV record: each word into the parameter of its group index,
    // then the modulation block; the host is not told. Always true.
    bool updateFromDevice(const cvParams_t& record);
};
} // namespace linqora::brennic::Brennic
