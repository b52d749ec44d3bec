#pragma once

// The per-track modulation side of a synth model's processor: each track's
// RealtimeModulationStates (as many entries as the model's private data
// receiver fills) with their 33 ms timers, and each track's modulator caches
// of its controller sources, whose pairs the receiver reads. A unit may
// report the modulation of more tracks than have sounds (an FX track after
// them): States, the tracks with modulation states, is then above Tracks,
// the tracks with caches.
//
// The processor builds the caches once its sounds exist and starts the
// timers at the end of its construction; its destructor stops the timers
// first and drops the caches once the decoder that reads them has stopped
// (the caches listen on the update timer, which the processor's base owns).
// Message thread, apart from the states the decoder's thread fills.

#include "editor/core/ModulationSlots.h"
#include "editor/core/processor/ModulatorDataCache.h"
#include "editor/core/processor/RealtimeModulationStates.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <span>

namespace linqora::editor_core
{
// The tracks whose modulation the receiver fills: the kit's tracks, unless
// the receiver names more (kModulatedTracks: an FX track's after them).
template <typename Receiver, int Tracks>
constexpr int modulatedTracksOf()
{
    if constexpr (requires { Receiver::kModulatedTracks; })
        return Receiver::kModulatedTracks;
    else
        return Tracks;
}

template <std::size_t Tracks, std::size_t States = Tracks>
class TrackModulation
{
public:
    static_assert(States >= Tracks);
    static constexpr int kTracks = static_cast<int>(Tracks);
    static constexpr int kStates = static_cast<int>(States);
    static constexpr int kTimerMs = 33;

    explicit TrackModulation(int entries) : states(makeRealtimeModulationStates<States>(entries)) {}

    // Every track's caches: the sound soundOf(track) gives, the sources
    // first .. first + count - 1 of the table; share(track, source, pairs)
    // hands each source's pairs to the receiver.
    template <typename SoundOf, typename Share>
    void createCaches(MachineDataUpdateTimer::Provider& provider, SoundOf&& soundOf,
                      const ModulationSourceMap& sources, int first, int count, Share&& share)
    {
        for (int track = 0; track < kTracks; ++track)
            caches[static_cast<std::size_t>(track)] = makeControllerCaches(
                provider, soundOf(track), sources, first, count,
                [&share, track](int source, std::span<const ModulatorDataCache::Pair> pairs) {
                    share(track, source, pairs);
                });
    }
    void dropCaches()
    {
        for (auto& set : caches)
            set.reset();
    }

    void startTimers()
    {
        for (auto& track : states)
            track.startTimer(kTimerMs);
    }
    void stopTimers()
    {
        for (auto& track : states)
            track.stopTimer();
    }

    // A track outside 0..States - 1 (0..Tracks - 1 for the caches) is taken
    // as the nearest. No caches before createCaches, after dropCaches, and
    // ever for a model whose receiver reads none.
    RealtimeModulationStates& statesOf(int track) { return states[clamped(track, kStates)]; }
    const ModulatorDataCacheSet* cachesOf(int track) const { return caches[clamped(track, kTracks)].get(); }

    std::array<RealtimeModulationStates, States> states;

private:
    static std::size_t clamped(int track, int count)
    {
        return static_cast<std::size_t>(std::clamp(track, 0, count - 1));
    }

    std::array<std::unique_ptr<ModulatorDataCacheSet>, Tracks> caches;
};
} // namespace linqora::editor_core
