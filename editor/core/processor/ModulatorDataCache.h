#pragma once

// Where each modulation source of a track's sound reaches: its
// (destination slot, depth) pairs, mirrored in atomics so that the private
// data decoder's thread reads them without the sound's lock. The caches
// watch the sound's destination and depth parameters through the data-object
// update timer (message thread), so they lag the sound by at most one tick
// and read 0 until the first.

#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "editor/core/ModulationSlots.h"

#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace linqora::editor_core
{
class ModulatorDataCache : public MachineDataObject::Listener<int, juce::Identifier>
{
public:
    struct Pair
    {
        std::atomic<int32_t> destination{0};
        std::atomic<float> depth{0.0f};
    };

    // (destination, depth) identifiers of each pair.
    ModulatorDataCache(MachineDataUpdateTimer::Provider& provider, MachineDataObject& sound,
                       const std::vector<std::pair<juce::Identifier, juce::Identifier>>& pairs);

    // A destination holds its slot times 256; a depth -32768..32512 is -1..0.99.
    void valueChanged(MachineDataObject* source, const juce::Identifier& id, int value) override;

    size_t size() const noexcept { return count; }
    const Pair& pair(size_t i) const noexcept { return pairs[i]; }
    // Every pair, where they stay while the cache exists.
    std::span<const Pair> getPairs() const noexcept { return {pairs.get(), count}; }

private:
    const size_t count;
    std::unique_ptr<Pair[]> pairs;
    std::vector<std::pair<juce::Identifier, std::function<void(int)>>> handlers;
};

// The caches of one track, indexed by modulation source key.
class ModulatorDataCacheSet
{
public:
    ModulatorDataCacheSet(MachineDataUpdateTimer::Provider& provider, MachineDataObject& sound);

    // Pairs the lists element by element (as many pairs as the shorter
    // list); replaces a cache already at `key`.
    void createModulatorDataCache(int key, const std::vector<juce::Identifier>& destinations,
                                  const std::vector<juce::Identifier>& depths);

    // None for a key without a cache.
    const ModulatorDataCache* getCache(int key) const noexcept
    {
        return key >= 0 && static_cast<size_t>(key) < caches.size() ? caches[static_cast<size_t>(key)].get()
                                                                     : nullptr;
    }
    size_t size() const noexcept { return caches.size(); }

private:
    MachineDataUpdateTimer::Provider& provider;
    MachineDataObject& sound;
    std::vector<std::unique_ptr<ModulatorDataCache>> caches;
};

// The caches of a sound's controller sources, the keys first .. first +
// count - 1 of the model's source table, each pairing the source's
// destinations with its depths; `share`, where given, is told each cache's
// pairs, which the private data receiver reads from then on.
using SharePairs = std::function<void(int key, std::span<const ModulatorDataCache::Pair> pairs)>;
std::unique_ptr<ModulatorDataCacheSet> makeControllerCaches(MachineDataUpdateTimer::Provider& provider,
                                                            MachineDataObject& sound,
                                                            const ModulationSourceMap& sources, int first, int count,
                                                            const SharePairs& share = {});
// A packet reader's table of the controller sources' pairs, one row per
// track and one entry per source from the first: the pairs a cache hands
// over for (track, source); nothing for a track or source outside it.
template <typename Table, typename Pairs>
void storeControllerPairs(Table& table, int track, int source, int firstSource, Pairs pairs)
{
    const int index = source - firstSource;
    if (track < 0 || static_cast<size_t>(track) >= table.size() || index < 0
        || static_cast<size_t>(index) >= table[0].size())
        return;
    table[static_cast<size_t>(track)][static_cast<size_t>(index)] = pairs;
}

} // namespace linqora::editor_core
