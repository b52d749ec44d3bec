#pragma once

// A model's private data receiver as its tests drive it: the bytes as the
// device listener queues them, cut by the editor core's decoder (its passes
// called by the test, its thread never started) and handled frame by frame.
// Each track's controller source has one pair, destination 0 and depth 0
// until a test routes it. The realtime states' timer wants a message
// manager; nothing dispatches it, so no timer runs unless a test calls it.
// Message thread.

#include "editor/core/processor/CommonAudioProcessor.h"
#include "editor/core/processor/ModulatorDataCache.h"
#include "editor/core/processor/PrivateDataDecoder.h"
#include "editor/core/processor/RealtimeModulationStates.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace linqora::editor_core::testing
{
struct MessageManagerFirst
{
    MessageManagerFirst() { juce::MessageManager::getInstance(); }
};

inline void expectRange(const std::pair<float, float>& actual, const std::pair<float, float>& expected)
{
    EXPECT_FLOAT_EQ(actual.first, expected.first);
    EXPECT_FLOAT_EQ(actual.second, expected.second);
}

// Receiver: the model's receiver over States and the tracks' modulation
// states, with its kTracks, kFirstControllerSource and kControllerSources.
// Wire: a frame the test lays out, made from (sequence, type) and holding
// its bytes.
template <typename Receiver, typename States, typename Packet, typename Wire>
struct PrivateDataRig : MessageManagerFirst
{
    using Pair = ModulatorDataCache::Pair;
    using Bytes = std::vector<uint8_t>;
    using Range = std::pair<float, float>;
    using Decoder = PrivateDataDecoder<Packet, CommonAudioProcessor::kPrivateDataQueueBytes + 1>;
    static constexpr int kTracks = Receiver::kTracks;

    PrivateDataRig(int modulationEntries, uint8_t firstType)
        : modulation(makeRealtimeModulationStates<kTracks>(modulationEntries)), startType(firstType)
    {
        for (int t = 0; t < kTracks; ++t)
            for (int n = 0; n < Receiver::kControllerSources; ++n)
            {
                const int source = Receiver::kFirstControllerSource + n;
                receiver.setControllerPairs(t, source, std::span<const Pair>(&pair(t, source), 1));
            }
    }

    Pair& pair(int track, int source)
    {
        const auto n = static_cast<size_t>(source - Receiver::kFirstControllerSource);
        return pairs[static_cast<size_t>(track)][n];
    }
    void route(int track, int source, int entry, float depth)
    {
        pair(track, source).destination.store(entry);
        pair(track, source).depth.store(depth);
    }
    // Queues the bytes as the device listener does and runs one pass.
    void feed(const Bytes& bytes)
    {
        for (uint8_t b : bytes)
            ASSERT_TRUE(queue->push(b));
        decoder.decodePass();
    }
    void feed(const Wire& wire) { feed(wire.bytes); }
    // The next frame of the sequence.
    Wire next(uint8_t type) { return Wire(++sequence, type); }
    // Ends the start's resynchronisation (a frame of the first type) and its
    // log line.
    void start()
    {
        feed(next(startType));
        states.timerCallback();
    }

    Range range(int track, int entry) { return modulation[static_cast<size_t>(track)].getRange(entry); }
    float source(typename States::Source s, int track)
    {
        return states.sourceValues[static_cast<size_t>(s)][static_cast<size_t>(track)].load();
    }

    States states;
    std::array<RealtimeModulationStates, kTracks> modulation;
    std::array<std::array<Pair, Receiver::kControllerSources>, kTracks> pairs;
    Receiver receiver{states, modulation};
    std::unique_ptr<typename Decoder::Queue> queue = std::make_unique<typename Decoder::Queue>();
    Decoder decoder{*queue, [this](const Packet& packet) { receiver.processPacket(packet); }};
    uint32_t sequence = 0;

private:
    const uint8_t startType;
};
} // namespace linqora::editor_core::testing
