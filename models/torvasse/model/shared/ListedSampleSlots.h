#pragma once

// The sample slots a unit lists in its settings records, as a settings
// object's SampleSlotIfc face: the slot map the records fill, the caches of
// the names and waveform overviews of the samples the slots hold, and the
// lookups the panels ask. Slot 0 is "OFF"; a listed slot's hash is its
// sample key (word 1), its size word 2, and its name the sample's name by
// that hash (by default the information cache's, "<wait>" while the cache
// lacks it). The settings object of every model whose unit keeps sample
// slots derives from it, with its model's count of slots.

#include "models/torvasse/model/shared/SampleCaches.h"
#include "models/torvasse/model/shared/SampleFileSystem.h"
#include "models/torvasse/model/shared/SampleSlotMap.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace linqora::torvasse::Torvasse
{
class ListedSampleSlots : public SampleSlotIfc
{
public:
    using SlotWords = SampleSlotMap::SlotWords;

    explicit ListedSampleSlots(int slotCount);
    ~ListedSampleSlots() override;

    // A slot's four words as the last record listed them; false for a slot
    // no record has listed. A model whose unit gives words 0 and 3 other
    // meanings hides them here.
    virtual bool findSampleSlot(int slot, SlotWords& words) const;
    // "OFF", then each further slot by name or "<wait>".
    void getSampleSlotNames(juce::StringArray& names) const;

    bool getSampleName(int slot, juce::String& name) const override;
    bool getSampleSize(int slot, int& size) const override;
    bool getSampleHash(int slot, int& hash) const override;

    SampleInfoCache& getSampleInfoCache() noexcept { return sampleInfoCache; }
    const SampleInfoCache& getSampleInfoCache() const noexcept { return sampleInfoCache; }
    SampleWaveformCache& getWaveformCache() noexcept { return waveformCache; }
    const SampleWaveformCache& getWaveformCache() const noexcept { return waveformCache; }

protected:
    // Replaces a slot's words (a settings record's); no change message.
    void storeSampleSlot(int slot, const uint32_t (&words)[4]);
    // The name of the sample a listed slot holds, by its hash: the
    // information cache's, or "<wait>" and false.
    virtual bool getListedSampleName(int hash, juce::String& name) const;

private:
    SampleInfoCache sampleInfoCache;
    SampleWaveformCache waveformCache;
    SampleSlotMap sampleSlots;
};
} // namespace linqora::torvasse::Torvasse
