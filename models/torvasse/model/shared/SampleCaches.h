#pragma once

// What the editor keeps of each sample a project slot has held: its name and
// an overview of its waveform, both keyed by the sample's hash (the size
// plays no part) and kept for as long as the editor runs. The caches fetch
// nothing themselves: the device interface decides when to fetch and stores
// what arrives. Nobody waits on them: a reader gets "<wait>" (or no points)
// while an entry is missing and listens to the cache's change messages, one
// per stored entry, delivered later on the message thread.

#include "foundation/SafeChangeBroadcaster.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace linqora::torvasse::Torvasse
{
// Sample names. Hash 0, the hash of every empty slot, is "---" from the start.
class SampleInfoCache : public foundation::SafeChangeBroadcaster
{
public:
    SampleInfoCache();
    ~SampleInfoCache() override;

    // Takes the mutex: the name and true, or "<wait>" and false.
    bool getSampleName(int hash, juce::String& name) const;
    // Takes no lock: the caller holds getMutex(), so that it can look several
    // hashes up while a name is stored beside it.
    bool contains(int hash) const;
    std::mutex& getMutex() const noexcept { return mutex; }

    // Under the mutex: inserts or replaces the hash's name and, still holding
    // it, sends the change message (which only queues it).
    void storeName(int hash, juce::String name);

private:
    std::unordered_map<int, juce::String> names;
    mutable std::mutex mutex;
};

// Waveform overviews of 360 columns, left to right, one per channel of the
// sample. A unit that sends one overview per sample stores it (a new one for
// the same hash replaces it); a unit that sends each sample's channels in one
// record adds them, after those the entry already holds. An entry and its
// first channel keep their place for the cache's lifetime, so a reader may
// keep a pointer to the first channel while the cache lives and read its
// points under getLock().
class SampleWaveformCache : public foundation::SafeChangeBroadcaster
{
public:
    static constexpr size_t kPoints = 360;

    // One column: the lower and the upper outline, in 1/128 of full scale.
    struct Point
    {
        int8_t low = 0;
        int8_t high = 0;
        bool operator==(const Point&) const = default;
    };
    using Points = std::vector<Point>;
    // A sample's channels, the first (or only) one first.
    using Channels = std::vector<Points>;

    SampleWaveformCache();
    ~SampleWaveformCache() override;

    // Stores an overview under the hash in word 1 of the record's head: point
    // k takes byte k of `lower` as its low and byte k of `upper` as its high.
    // Either pointer null stores no points. The entry then holds this one
    // channel, whatever it held before. Sends the change message.
    void storeWaveform(const std::array<uint32_t, 4>& head, const int8_t* upper, const int8_t* lower);
    // Adds a sample's first channel from `upper1` and `lower1` and, when
    // `secondChannel` is set, its second from `upper2` and `lower2`, each
    // point built as storeWaveform builds it (a channel with either pointer
    // null has no points), after the channels the hash's entry already holds.
    // Sends one change message.
    void addWaveform(const std::array<uint32_t, 4>& head, bool secondChannel, const int8_t* upper1,
                     const int8_t* lower1, const int8_t* upper2, const int8_t* lower2);
    bool contains(int hash) const;

    // Readers hold this while they look an entry up and read its points.
    juce::CriticalSection& getLock() const noexcept { return lock; }
    // The first channel of the hash's entry, null when there is none; call it
    // under getLock().
    const Points* find(int hash) const;
    // A copy of the first channel of the hash's entry, taken under the lock,
    // which a reader keeps while the entry is replaced; none when there is no
    // entry.
    std::optional<Points> copyPoints(int hash) const;
    // A copy of all channels of the hash's entry, taken under the lock;
    // empty when there is no entry.
    Channels getWaveformChannels(int hash) const;

private:
    // Never empty. A deque: adding a channel leaves the first one in place.
    using Entry = std::deque<Points>;
    std::unordered_map<int, Entry> waveforms;
    mutable juce::CriticalSection lock;
};
} // namespace linqora::torvasse::Torvasse
