/*
 * Two maps keyed by sample hash, one of names and one of waveform channels, are filled by store
 * calls and read by lookups under each cache's own lock. Every store changes its map and queues
 * the change message before it lets go of the lock. The name cache's std::mutex must not be locked
 * twice by one thread, while the waveform cache's juce::CriticalSection may be.
 */
#include "models/torvasse/model/shared/SampleCaches.h"

#include "models/torvasse/model/shared/SampleFileSystem.h"

namespace linqora::torvasse::Torvasse
{
SampleInfoCache::SampleInfoCache() : names{{0, "---"}} {}

SampleInfoCache::~SampleInfoCache() = default;

bool SampleInfoCache::getSampleName(int hash, juce::String& name) const
{
    const std::lock_guard<std::mutex> locked(mutex);
    // Works under the lock just taken only because contains() does not lock; for the same reason,
    // a caller already holding getMutex() must not call getSampleName.
    if (! contains(hash))
    {
        name = kNameNotYetKnown;
        return false;
    }
    name = names.at(hash);
    return true;
}

bool SampleInfoCache::contains(int hash) const
{
    return names.count(hash) != 0;
}

void SampleInfoCache::storeName(int hash, juce::String name)
{
    const std::lock_guard<std::mutex> locked(mutex);
    names[hash] = std::move(name);
    sendChangeMessage({});
}

SampleWaveformCache::SampleWaveformCache() = default;

SampleWaveformCache::~SampleWaveformCache() = default;

namespace
{
// Both outlines must hold at least kPoints bytes. Low comes first in a point: lower -20 and upper
// 35 give {-20, 35}.
SampleWaveformCache::Points makePoints(const int8_t* upper, const int8_t* lower)
{
    SampleWaveformCache::Points points;
    if (upper != nullptr && lower != nullptr)
    {
        points.resize(SampleWaveformCache::kPoints);
        for (size_t k = 0; k < SampleWaveformCache::kPoints; ++k)
            points[k] = {lower[k], upper[k]};
    }
    return points;
}
} // namespace

void SampleWaveformCache::storeWaveform(const std::array<uint32_t, 4>& head, const int8_t* upper, const int8_t* lower)
{
    const juce::ScopedLock scoped(lock);
    auto& entry = waveforms[static_cast<int>(head[1])];
    // Moved into the entry's first channel rather than replacing it: readers
    // may hold it. Dropping channels from the back leaves it in place.
    entry.resize(1);
    entry.front() = makePoints(upper, lower);
    sendChangeMessage({});
}

void SampleWaveformCache::addWaveform(const std::array<uint32_t, 4>& head, bool secondChannel, const int8_t* upper1,
                                      const int8_t* lower1, const int8_t* upper2, const int8_t* lower2)
{
    const juce::ScopedLock scoped(lock);
    // A new hash starts with an empty entry, which the first push_back fills. Adding a two-channel
    // record twice leaves four channels, with the first call's first channel still in front.
    auto& entry = waveforms[static_cast<int>(head[1])];
    entry.push_back(makePoints(upper1, lower1));
    if (secondChannel)
        entry.push_back(makePoints(upper2, lower2));
    sendChangeMessage({});
}

bool SampleWaveformCache::contains(int hash) const
{
    const juce::ScopedLock scoped(lock);
    return waveforms.count(hash) != 0;
}

const SampleWaveformCache::Points* SampleWaveformCache::find(int hash) const
{
    const juce::ScopedLock scoped(lock);
    const auto found = waveforms.find(hash);
    // front() is valid because both ways of storing leave at least one channel, and a rehash of
    // the map does not move its entries.
    return found == waveforms.end() ? nullptr : &found->second.front();
}

std::optional<SampleWaveformCache::Points> SampleWaveformCache::copyPoints(int hash) const
{
    const juce::ScopedLock scoped(lock);
    const auto found = waveforms.find(hash);
    if (found == waveforms.end())
        return std::nullopt;
    // The copy is made before the lock is released.
    return found->second.front();
}

SampleWaveformCache::Channels SampleWaveformCache::getWaveformChannels(int hash) const
{
    const juce::ScopedLock scoped(lock);
    const auto found = waveforms.find(hash);
    if (found == waveforms.end())
        return {};
    return {found->second.begin(), found->second.end()};
}
} // namespace linqora::torvasse::Torvasse
