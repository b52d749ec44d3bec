#pragma once

// Takes sample blocks from the audio thread without ever blocking it and
// hands them, on its own thread "SamplePublisher", to the subscribers that
// asked for a channel. Subscribers are held weakly: one that goes away stops
// receiving and is dropped at the next distribution.
//
// Threads:
// - the audio thread calls publishSamples: a shared try-lock of the channel
//   lock (a busy lock drops the block), one hash look-up, at most two copies;
//   it never waits and never allocates;
// - any thread calls addListener, removeListener, requestResetSubscribers and
//   setGroupDelay: requests on a lock-free queue;
// - the publisher thread does everything else and is the only one that calls
//   subscribers; it takes the channel lock exclusive only to add or remove a
//   channel. Each channel's ring has one writer (the audio thread) and one
//   reader (this thread).

#include "editor/core/SampleSubscriberIfc.h"

#include <juce_core/juce_core.h>

#include <concurrentqueue/concurrentqueue.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

namespace linqora::editor_core
{
class SamplePublisher : public juce::Thread
{
public:
    static constexpr const char* kThreadName = "SamplePublisher";
    static constexpr int kNumGroups = 3;
    // The groups a processor publishes: what the host hands it, what it
    // hands the host, and its control signals.
    static constexpr int kHostInputGroup = 0;
    static constexpr int kOutputGroup = 1;
    static constexpr int kControlGroup = 2;
    static constexpr int kRingSamples = 65536;
    static constexpr int kChunkSize = 1024;
    static constexpr int kPassIntervalMs = 16;
    static constexpr int kStopTimeoutMs = 1000;

    struct RequestData
    {
        enum Type : int
        {
            subscribe = 0,
            unsubscribe = 1,
            reset = 2,
            groupDelay = 3
        };
        int type = subscribe;
        int group = 0;
        int first = -1;
        int second = -1;
        std::weak_ptr<SampleSubscriberIfc> subscriber;
    };

    // Starts the thread at normal priority.
    SamplePublisher();
    // Stops the thread (waiting at most 1000 ms).
    ~SamplePublisher() override;

    // The thread may be stopped and started again; requests queued meanwhile
    // are handled when it runs again.
    bool start();
    bool stop();

    // Subscribes to (first, second) of the group, an absent value standing
    // for -1. False (nothing queued) for a group outside 0..2, when a given
    // value is -1 or when the queue refuses.
    bool addListener(int group, std::optional<int> first, std::optional<int> second,
                     std::weak_ptr<SampleSubscriberIfc> subscriber);
    bool removeListener(std::weak_ptr<SampleSubscriberIfc> subscriber);
    // Every live subscriber is reset; distribution goes on.
    bool requestResetSubscribers();
    // Stores the group's delay (samples) and has it applied to its channels.
    // False for a group outside 0..2 or when the queue refuses.
    bool setGroupDelay(int group, int delay);

    // Audio thread.
    void publishSamples(int group, int first, int second, const float* samples, int count);

    // One pass of the thread's loop: distribute, then handle every queued
    // request. For a caller that drives the publisher itself, with the
    // thread stopped.
    void runOnePass();

    // Publisher thread (or with the thread stopped).
    bool hasChannel(int group, int first, int second) const;
    int getNumChannels(int group) const;
    int getGroupDelay(int group) const;

    // Taken shared by publishSamples, exclusive when a channel is added or removed.
    std::shared_mutex& getChannelLock() { return channelLock; }

    void run() override;

private:
    struct Key
    {
        int first;
        int second;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const
        {
            return static_cast<std::size_t>(static_cast<unsigned>(key.first)
                                            + (static_cast<unsigned>(key.second) << 16));
        }
    };
    struct Channel
    {
        std::unique_ptr<float[]> ring = std::make_unique<float[]>(kRingSamples);
        // Positions only grow; they are used modulo the ring's size, so that a
        // full ring (writeIndex - readIndex == kRingSamples) differs from an
        // empty one.
        std::atomic<std::uint32_t> writeIndex{0};
        std::atomic<std::uint32_t> readIndex{0};
        std::atomic<int> delay{0};
        std::vector<std::weak_ptr<SampleSubscriberIfc>> subscribers;
    };
    using Group = std::unordered_map<Key, std::unique_ptr<Channel>, KeyHash>;

    bool queue(RequestData request);
    void distribute();
    void handleRequests();
    void subscribe(const RequestData& request);
    void unsubscribe(const std::weak_ptr<SampleSubscriberIfc>& subscriber);
    void applyGroupDelay(int group);
    void resetSubscribers();

    std::array<Group, kNumGroups> groups;
    std::array<std::atomic<int>, kNumGroups> groupDelays{};
    moodycamel::ConcurrentQueue<RequestData> requests;
    std::unique_ptr<float[]> scratch = std::make_unique<float[]>(kChunkSize);
    std::shared_mutex channelLock;

    JUCE_DECLARE_NON_COPYABLE(SamplePublisher)
};
} // namespace linqora::editor_core
