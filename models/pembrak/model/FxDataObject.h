#pragma once

// The FX track (track 12): delay, reverb, external input, its own filter,
// amplifier and two LFOs. Every parameter comes from the table and goes to
// the unit as a realtime entry of kind 8 for index 12; its LFOs share the
// table rows, and so the device ids, of a sound's LFOs.

#include "models/pembrak/model/WembelDataObject.h"
#include "models/pembrak/model/data/DecodedRecords.h"

namespace linqora::pembrak::Wembel
{
class Fx : public WembelDataObject
{
public:
    static constexpr int kTrack = 12;
    static constexpr uint8_t kEntryKind = 8;
    static constexpr uint8_t kRecordType = 9;
    static constexpr int kRecordBytes = 72;

    Fx(editor_core::AsyncIoProcessor& io, Hooks hooks = {});
    ~Fx() override;

    juce::String getParameterName(const juce::Identifier& id) const override;
    std::optional<int> getTrackIndex() const override { return kTrack; }
    // The parameter that the FX record's slot (value >> 8) holds.
    juce::String getDestinationName(const juce::Identifier& id) const override;
    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    bool transmitToMachine(const juce::Identifier& id) override;
    const ModulationSources& getModulationSources() const override;
    std::vector<juce::Identifier> getModulationSlotIds(int sourceKey) const override;

    // The two LFOs, keys 0 and 1.
    static const ModulationSourceMap& modulationSourceMap();

    // Slot k of the kit record's FX block to the first parameter with
    // destination code k, without telling the host.
    void updateFromFxRecord(const fxParams_t& fx);

    // The record for the unit: twenty-four slots the editor always sends zeroed.
    bool transmitFxRecord();
};
} // namespace linqora::pembrak::Wembel
