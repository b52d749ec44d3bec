#pragma once

// One input of a model's private data fuzz target: after its first bytes the
// input is the byte stream beside the audio, queued and cut into frames by
// the editor core's decoder in passes of the size the first byte picks, and
// each frame handled by the model's receiver as the processor's decoder
// thread handles it. The next bytes give the controller sources'
// (destination, depth) pairs, four per source and the same for every track,
// as a sound's slots might hold them (any destination, in range or not); a
// receiver whose frames carry no controller sources takes none. After the
// stream the model's own checks run on its realtime states and receiver,
// then the message thread's timers once.
//
// The realtime states' timer wants a message manager: the run makes it
// once, and nothing dispatches it.
//
// Whatever the bytes, no modulation range leaves -1..1 or fails to hold 0;
// a broken rule aborts the run. A model whose decoder thread runs something
// other than a receiver on kit tracks builds its run of the parts below:
// the stream's passes (decodePrivateDataStream) and the ranges' rule
// (fuzzCheckModulationRanges). Header only: the fuzz tree compiles it into
// each target.

#include "editor/core/processor/ModulatorDataCache.h"
#include "editor/core/processor/PrivateDataDecoder.h"
#include "editor/core/processor/RealtimeModulationStates.h"
#include "editor/core/processor/TrackModulation.h"

#include <juce_events/juce_events.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace linqora::editor_core::testing
{
// The decoder's queue in a fuzz run: any pass's bytes fit.
inline constexpr size_t kFuzzQueueCapacity = 1024;

inline void fuzzCheck(bool holds)
{
    if (! holds)
        std::abort();
}

// Every light of the states' array (a trig light, a trigger level) is off or
// on, nothing between.
template <typename Lights>
void fuzzCheckLightsOffOrOn(const Lights& lights)
{
    for (const auto& light : lights)
        fuzzCheck(light.load() == 0.0f || light.load() == 1.0f);
}

// The decoder's passes over `stream`: each pass queues up to `passBytes` of
// it (at least one, at most a queue's usable bytes) and cuts what is queued
// into packets, each handed to onPacket.
template <typename Packet, typename OnPacket>
void decodePrivateDataStream(size_t passBytes, const uint8_t* stream, size_t streamBytes, OnPacket&& onPacket)
{
    using Decoder = PrivateDataDecoder<Packet, kFuzzQueueCapacity>;
    typename Decoder::Queue queue;
    Decoder decoder(queue, [&onPacket](const Packet& packet) { onPacket(packet); });
    for (size_t at = 0; at < streamBytes;)
    {
        // A pass empties the queue, which holds any pass's bytes.
        for (size_t n = 0; n < passBytes && at < streamBytes; ++n)
            queue.push(stream[at++]);
        decoder.decodePass();
    }
}

// The pass size a stream's first byte picks.
inline size_t fuzzPassBytes(uint8_t first)
{
    return 1 + first % SpscFifo<uint8_t, kFuzzQueueCapacity>::kUsable;
}

// Every range of the states lies in -1..1 and holds 0.
inline void fuzzCheckModulationRanges(const RealtimeModulationStates& states)
{
    for (int entry = 0; entry < states.getSlotCount(); ++entry)
    {
        const auto [low, high] = states.getRange(entry);
        fuzzCheck(low >= -1.0f && low <= 0.0f && high >= 0.0f && high <= 1.0f);
    }
}

// Receiver: the model's receiver over States and the tracks' modulation
// states (kModulatedTracks of them where it names more than its kTracks),
// with its Packet, kTracks and kControllerSources, and where that is not 0
// kFirstControllerSource and Pairs. checkStates(states, receiver) adds the
// model's rules.
template <typename Receiver, typename States, typename Check>
int runPrivateDataFuzzInput(const uint8_t* data, size_t size, int modulationEntries, Check&& checkStates)
{
    constexpr int kTracks = Receiver::kTracks;
    constexpr int kModulatedTracks = modulatedTracksOf<Receiver, kTracks>();
    constexpr int kSlots = 4;
    constexpr size_t kPairBytes = Receiver::kControllerSources * kSlots;
    using Packet = typename Receiver::Packet;

    juce::MessageManager::getInstance();
    if (size < 1 + kPairBytes)
        return 0;
    const size_t passBytes = fuzzPassBytes(data[0]);
    const uint8_t* pairBytes = data + 1;
    const uint8_t* stream = pairBytes + kPairBytes;
    const size_t streamBytes = size - 1 - kPairBytes;

    States states;
    states.stopTimer();
    auto modulation = makeRealtimeModulationStates<kModulatedTracks>(modulationEntries);
    std::array<ModulatorDataCache::Pair, kPairBytes> pairs;
    Receiver receiver(states, modulation);
    if constexpr (kPairBytes > 0)
    {
        for (size_t i = 0; i < kPairBytes; ++i)
        {
            const auto byte = static_cast<int8_t>(pairBytes[i]);
            pairs[i].destination.store(byte);
            pairs[i].depth.store(static_cast<float>(byte) / 128.0f);
        }
        for (int track = 0; track < kTracks; ++track)
            for (int n = 0; n < Receiver::kControllerSources; ++n)
                receiver.setControllerPairs(track, Receiver::kFirstControllerSource + n,
                                            typename Receiver::Pairs(pairs.data() + n * kSlots, kSlots));
    }

    decodePrivateDataStream<Packet>(passBytes, stream, streamBytes,
                                    [&receiver](const Packet& packet) { receiver.processPacket(packet); });

    checkStates(static_cast<const States&>(states), static_cast<const Receiver&>(receiver));
    for (auto& track : modulation)
    {
        fuzzCheckModulationRanges(track);
        track.timerCallback();
    }
    states.timerCallback();
    return 0;
}
} // namespace linqora::editor_core::testing
