/*
 * Mirrors the destinations and depths of modulation sources into atomics. A data-object tick
 * reaches valueChanged, which picks the handlers of the changed identifier, and each converts the
 * value into its pair. A set keeps one cache per source key; makeControllerCaches fills a run of
 * keys and hands out each cache's pairs as soon as it is made.
 */
#include "editor/core/processor/ModulatorDataCache.h"

#include <algorithm>

namespace linqora::editor_core
{
ModulatorDataCache::ModulatorDataCache(MachineDataUpdateTimer::Provider& provider, MachineDataObject& sound,
                                       const std::vector<std::pair<juce::Identifier, juce::Identifier>>& list)
    : Listener(provider, &sound, {}), count(list.size()), pairs(std::make_unique<Pair[]>(list.size()))
{
    std::vector<juce::Identifier> watched;
    for (size_t i = 0; i < list.size(); ++i)
    {
        // The handlers keep this reference, which holds because the array is allocated once and
        // never resized.
        Pair& p = pairs[i];
        // The slot sits above the low 8 bits: 768 gives slot 3, and so does 770.
        handlers.emplace_back(list[i].first, [&p](int value) { p.destination.store(value >> 8); });
        // Scales to a signed fraction: -16384 gives -0.5.
        handlers.emplace_back(list[i].second,
                              [&p](int value) { p.depth.store(static_cast<float>(value) / 32768.0f); });
        watched.push_back(list[i].first);
        watched.push_back(list[i].second);
    }
    // Only now that every handler exists may a tick deliver a value.
    addParameterIds(watched);
}

void ModulatorDataCache::valueChanged(MachineDataObject*, const juce::Identifier& id, int value)
{
    // No early exit, so an identifier that is listed in several pairs updates all of them.
    for (const auto& [watched, handler] : handlers)
        if (watched == id)
            handler(value);
}

ModulatorDataCacheSet::ModulatorDataCacheSet(MachineDataUpdateTimer::Provider& p, MachineDataObject& s)
    : provider(p), sound(s)
{
}

void ModulatorDataCacheSet::createModulatorDataCache(int key, const std::vector<juce::Identifier>& destinations,
                                                     const std::vector<juce::Identifier>& depths)
{
    if (key < 0)
        return;
    std::vector<std::pair<juce::Identifier, juce::Identifier>> list;
    for (size_t i = 0; i < std::min(destinations.size(), depths.size()); ++i)
        list.emplace_back(destinations[i], depths[i]);
    // Only grows. Key 5 in an empty set makes six entries, and 0 to 4 stay null until they are
    // created.
    if (caches.size() < static_cast<size_t>(key) + 1)
        caches.resize(static_cast<size_t>(key) + 1);
    // Replacing a cache frees its pairs, so a span taken from the old one must no longer be read.
    caches[static_cast<size_t>(key)] = std::make_unique<ModulatorDataCache>(provider, sound, list);
}

std::unique_ptr<ModulatorDataCacheSet> makeControllerCaches(MachineDataUpdateTimer::Provider& provider,
                                                            MachineDataObject& sound,
                                                            const ModulationSourceMap& sources, int first, int count,
                                                            const SharePairs& share)
{
    auto caches = std::make_unique<ModulatorDataCacheSet>(provider, sound);
    for (int key = first; key < first + count; ++key)
    {
        const auto& source = sources.at(key);
        caches->createModulatorDataCache(key, source.destinations, source.depths);
        // Later keys may grow the set without moving these pairs, since the set holds pointers to
        // its caches. The span lasts as long as the returned set keeps this cache.
        if (share)
            share(key, caches->getCache(key)->getPairs());
    }
    return caches;
}
} // namespace linqora::editor_core
