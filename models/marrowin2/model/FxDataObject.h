#pragma once

// The Marrowin II's effect block, inside the kit: chorus, delay, reverb, the
// external inputs with their sends, master overdrive and level, and the
// compressor with its routing mask. Each table value goes to the unit as an
// entry of kind 8 with index 16 and 16 as the key's first word; the routing
// mask goes as the 4-byte effect setup record (type 9, argument 16), which
// the interface's "UpdateFxSetup" job reads back.

#include "models/marrowin2/model/Marrowin2DataObject.h"
#include "models/marrowin2/model/data/StorageLayouts.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace linqora::marrowin2::Ferrowane
{
class Fx : public Marrowin2DataObject
{
public:
    static constexpr uint8_t kEntryKind = 8;
    static constexpr int kTrackIndex = 16;
    static constexpr uint8_t kSetupRecordType = 9;

    explicit Fx(editor_core::AsyncIoProcessor& io, Hooks hooks = {});
    ~Fx() override;

    std::optional<int> getTrackIndex() const override { return kTrackIndex; }
    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    // A table parameter's current value as an entry; the routing mask as the
    // setup record; false, nothing sent, without a value.
    bool transmitToMachine(const juce::Identifier& id) override;
    // None, chorus, delay, reverb, external input, compressor, master.
    std::vector<ParameterGroup> getParameterGroups(const juce::Identifier& id, int n) const override;
    std::vector<ParameterGroup> getModulationGroups() const;

    // An effect block read with a kit: each slot's value into the parameter
    // registered from the row the slot map names, without telling the host.
    void updateFromDevice(const FxParamsRecord& record);
};
} // namespace linqora::marrowin2::Ferrowane
