#pragma once

// The sound of one of the Quillon II's sixteen tracks: name and tags, machine
// and filter type, the 130 parameters of the description table (machines,
// filters, envelopes, amplifier, sends, three LFOs, distortion), the six
// controller sources of four slots each, portamento and play settings, and
// the slice list of its sample.
//
// A table parameter goes to the unit as one realtime entry of kind 5 for the
// track; everything else goes at once as the whole 125-byte sound setup
// record. The setup record carries the unit's destination codes, the stored
// sound record destination indices: the code table turns one into the other.

#include "editor/core/ModulationSlots.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/quillon2/model/common/Quillon2DataObject.h"
#include "models/quillon2/model/data/SetupRecords.h"
#include "models/quillon2/model/data/StorageLayouts.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace linqora::quillon2
{
namespace Ferrowane
{
// The unit's destination code of each destination index 0..68; an index
// outside them goes as code 0 ("none").
constexpr int kDestinationCodeCount = 69;
std::span<const uint8_t> soundDestinationCodes();

// The machine types' and filter types' names as the sound shows them:
// "Oneshot" .. "Slice" for 0..6, "Multi-Mode" .. "Comb+" for 0..5, "ERROR"
// for any other value.
juce::String machineTypeName(int machineType);
juce::String filterMachineTypeName(int filterType);

// One slice of the sound's sample, as the unit's records hold it.
class SampleSliceData
{
public:
    SampleSliceData(uint32_t start, uint32_t end, uint32_t loop) : start(start), end(end), loop(loop) {}
    virtual ~SampleSliceData() = default;

    const uint32_t start;
    const uint32_t end;
    const uint32_t loop;
};

// The slice list of a sound's sample. Each new list replaces the old one
// whole and is announced with an unnamed change message, an empty list too.
class SampleSlicesCache : public foundation::SafeChangeBroadcaster
{
public:
    void setSlices(std::span<const slice_t> slices);
    // A copy of the current list, taken under the cache's lock.
    std::vector<std::shared_ptr<const SampleSliceData>> getSlices() const;

private:
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<const SampleSliceData>> slices;
};

class Sound : public Quillon2DataObject
{
public:
    static constexpr uint8_t kEntryKind = 5;
    static constexpr uint8_t kSetupRecordType = 6;
    static constexpr int kSetupRecordBytes = sizeof(LqAsyncSoundSetupData);

    // The track is clamped to 0..15.
    Sound(editor_core::AsyncIoProcessor& io, int track, Hooks hooks = {});
    ~Sound() override;

    int getTrack() const noexcept { return track; }
    std::optional<int> getTrackIndex() const override { return track; }

    // The registered display name; a start phase takes its slew's name while
    // the LFO runs its random waveform.
    juce::String getParameterName(const juce::Identifier& id) const override;
    // The text of getModulationTarget's identifier.
    juce::String getDestinationName(const juce::Identifier& id) const override;
    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    bool transmitToMachine(const juce::Identifier& id) override;
    const ModulationSources& getModulationSources() const override;
    std::vector<juce::Identifier> getModulationSlotIds(int sourceKey) const override;
    // The nine destination groups, whatever the selector.
    std::vector<ParameterGroup> getParameterGroups(const juce::Identifier& id, int n) const override;

    // The nine sources and the parameters they reach (constant).
    static const editor_core::ModulationSourceMap& modulationSources();

    // The parameter a destination parameter's value points at for the current
    // machine and filter type; empty when none.
    juce::Identifier getModulationTarget(const juce::Identifier& destination) const;
    // None (LFO1, LFO2, LFO3), the current machine, the current filter, the
    // filter envelope, the amplifier and the effects.
    std::vector<ParameterGroup> getModulationDestinationGroups() const;

    // The setup record as the sound's values give it now, in host order;
    // none when the tags, name, machine or filter type, velocity mode,
    // sample file hash or size, or a controller slot has no value.
    std::optional<LqAsyncSoundSetupData> makeSetupRecord() const;

    // The stored record's values, without telling the host. Always true.
    bool updateFromDevice(const sound_t& sound);

    SampleSlicesCache& getSlicesCache() noexcept { return slicesCache; }
    const SampleSlicesCache& getSlicesCache() const noexcept { return slicesCache; }

private:
    const int track;
    SampleSlicesCache slicesCache;
};
} // namespace Ferrowane
} // namespace linqora::quillon2
