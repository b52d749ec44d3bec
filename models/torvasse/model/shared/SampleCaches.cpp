#include "models/torvasse/model/shared/SampleCaches.h"

#include "models/torvasse/model/shared/SampleFileSystem.h"

namespace linqora::torvasse::Torvasse
{
SampleInfoCache::SampleInfoCache() : names{{0, "---"}} {}

SampleInfoCache::~SampleInfoCache() = default;

bool SampleInfoCache::getSampleName(int hash, juce::String& name) const
{
    const std::lock_guard<std::mutex> locked(mutex);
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

void SampleWaveformCache::storeWaveform(const std::array<uint32_t, 4>& head, const int8_t* upper, const int8_t* lower)
{
    const juce::ScopedLock scoped(lock);
    Points points;
    if (upper != nullptr && lower != nullptr)
    {
        points.resize(kPoints);
        for (size_t k = 0; k < kPoints; ++k)
            points[k] = {lower[k], upper[k]};
    }
    // Moved into an existing entry rather than replacing it: readers may hold it.
    waveforms[static_cast<int>(head[1])] = std::move(points);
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
    return found == waveforms.end() ? nullptr : &found->second;
}

std::optional<SampleWaveformCache::Points> SampleWaveformCache::copyPoints(int hash) const
{
    const juce::ScopedLock scoped(lock);
    const auto found = waveforms.find(hash);
    if (found == waveforms.end())
        return std::nullopt;
    return found->second;
}
} // namespace linqora::torvasse::Torvasse
