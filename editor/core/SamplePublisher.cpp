/*
 * Carries audio blocks from the audio thread to subscribers through one ring buffer per channel.
 * publishSamples copies a block into the ring found under its group and key; distribute, on the
 * publisher thread, copies it out in chunks and calls that channel's subscribers. Changes to
 * subscriptions and delays travel the other way, as queued requests that handleRequests applies on
 * the publisher thread. Since that thread alone alters the channel maps, it reads them without the
 * lock and takes it exclusively just to insert or extract.
 */
#include "editor/core/SamplePublisher.h"

#include "editor/core/link/ThreadStop.h"
#include "platform/os/ThreadScheduling.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>

namespace linqora::editor_core
{
namespace
{
// Works as a modulo because the ring size is a power of two. 65536 also divides 2^32, so a
// position that overflows its 32 bits still lands on the right slot.
constexpr std::uint32_t kRingMask = SamplePublisher::kRingSamples - 1;
// A delayed read must leave room for at least one chunk to be written.
constexpr int kMaxDelay = SamplePublisher::kRingSamples - SamplePublisher::kChunkSize;

// Compares owners instead of locked pointers, so that a subscriber which has already been
// destroyed can still be matched and removed.
bool sameObject(const std::weak_ptr<SampleSubscriberIfc>& a, const std::weak_ptr<SampleSubscriberIfc>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}
} // namespace

SamplePublisher::SamplePublisher() : juce::Thread(kThreadName)
{
    // Members have their initial values before this body runs, so the new thread finds the maps,
    // queue and scratch buffer ready.
    start();
}

SamplePublisher::~SamplePublisher()
{
    // The thread has to end here, in the derived destructor: the members that run() uses are
    // destroyed before the juce::Thread base is.
    editor_link::stopBeforeFreeing(*this, editor_link::sharedOr(kStopTimeoutMs));
}

bool SamplePublisher::start()
{
    return startThread(juce::Thread::Priority::normal);
}

bool SamplePublisher::stop()
{
    // Never killed: one still running after the bound is logged and ends on its own.
    editor_link::askToStop(*this);
    return editor_link::waitUntilStopped(*this, editor_link::sharedOr(kStopTimeoutMs));
}

bool SamplePublisher::queue(RequestData request)
{
    const bool queued = requests.enqueue(std::move(request));
    // Cuts short the wait in run(), so a request need not sit out the rest of the 16 ms interval.
    notify();
    return queued;
}

bool SamplePublisher::addListener(int group, std::optional<int> first, std::optional<int> second,
                                  std::weak_ptr<SampleSubscriberIfc> subscriber)
{
    // An explicit -1 is refused because -1 is how an absent value is stored; the two would
    // otherwise share a key.
    if (group < 0 || group >= kNumGroups || (first && *first == -1) || (second && *second == -1))
        return false;
    RequestData request;
    request.type = RequestData::subscribe;
    request.group = group;
    request.first = first.value_or(-1);
    request.second = second.value_or(-1);
    request.subscriber = std::move(subscriber);
    return queue(std::move(request));
}

bool SamplePublisher::removeListener(std::weak_ptr<SampleSubscriberIfc> subscriber)
{
    RequestData request;
    request.type = RequestData::unsubscribe;
    request.subscriber = std::move(subscriber);
    return queue(std::move(request));
}

bool SamplePublisher::requestResetSubscribers()
{
    RequestData request;
    request.type = RequestData::reset;
    return queue(std::move(request));
}

bool SamplePublisher::setGroupDelay(int group, int delay)
{
    if (group < 0 || group >= kNumGroups || delay < 0 || delay > kMaxDelay)
        return false;
    // Stored before the request is queued. The request names just the group, so after several
    // quick calls applyGroupDelay reads the latest value, and channels created later pick it up in
    // subscribe.
    groupDelays[static_cast<std::size_t>(group)].store(delay);
    RequestData request;
    request.type = RequestData::groupDelay;
    request.group = group;
    return queue(std::move(request));
}

int SamplePublisher::getGroupDelay(int group) const
{
    if (group < 0 || group >= kNumGroups)
        return 0;
    return groupDelays[static_cast<std::size_t>(group)].load();
}

void SamplePublisher::publishSamples(int group, int first, int second, const float* samples, int count)
{
    if (group < 0 || group >= kNumGroups || samples == nullptr || count <= 0)
        return;
    // Held until the copy is done, which keeps unsubscribe from extracting the channel in the
    // middle of a write.
    std::shared_lock lock(channelLock, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    const Group& map = groups[static_cast<std::size_t>(group)];
    const auto found = map.find(Key{first, second});
    if (found == map.end())
        return;
    Channel& channel = *found->second;
    const std::uint32_t write = channel.writeIndex.load(std::memory_order_relaxed);
    // Acquire pairs with the release store in distribute: slots counted as free here have already
    // been copied out. The unsigned difference survives overflow: write 100 and read 4294967200
    // give 196 unread samples.
    const std::uint32_t read = channel.readIndex.load(std::memory_order_acquire);
    // The samples a delayed read still takes, behind readIndex, stay untouched.
    const std::int64_t free = static_cast<std::int64_t>(kRingSamples) - channel.delay.load(std::memory_order_relaxed)
                              - static_cast<std::int64_t>(write - read);
    // A block goes in whole or is dropped whole. With the largest delay, 64512, an empty ring has
    // room for 1024 samples, so a block of 1025 would never fit.
    if (free < count)
        return;
    const std::uint32_t start = write & kRingMask;
    // Splits the block where the ring ends: with start 65400 and count 512, 136 samples go to the
    // end and 376 to the beginning.
    const std::uint32_t firstPart = std::min<std::uint32_t>(static_cast<std::uint32_t>(count), kRingSamples - start);
    std::memcpy(channel.ring.get() + start, samples, sizeof(float) * firstPart);
    std::memcpy(channel.ring.get(), samples + firstPart, sizeof(float) * (static_cast<std::uint32_t>(count) - firstPart));
    // Published last, with release order, so that the reader never sees an index covering samples
    // that are not yet written.
    channel.writeIndex.store(write + static_cast<std::uint32_t>(count), std::memory_order_release);
}

void SamplePublisher::run()
{
    os::setCurrentThreadName(getThreadName().toStdString());
    while (!threadShouldExit())
    {
        runOnePass();
        wait(kPassIntervalMs);
    }
}

void SamplePublisher::runOnePass()
{
    // Distribution comes first, so unsubscribe requests it queues for expired subscribers can be
    // handled in the same pass.
    distribute();
    handleRequests();
}

void SamplePublisher::distribute()
{
    for (Group& map : groups)
        for (auto& entry : map)
        {
            Channel& channel = *entry.second;
            const std::uint32_t read = channel.readIndex.load(std::memory_order_relaxed);
            // Taken once per channel, so the loop is bounded; samples that arrive while it runs
            // wait for the next pass. 2500 samples go out as 1024, 1024 and 452.
            std::uint32_t available = channel.writeIndex.load(std::memory_order_acquire) - read;
            std::uint32_t position = read;
            while (available > 0)
            {
                const std::uint32_t n = std::min<std::uint32_t>(kChunkSize, available);
                // The delay moves the read back without touching readIndex. Position 100 with
                // delay 1000 wraps to slot 64636; in a new channel that slot is still zero, so the
                // subscriber hears silence until the delay has passed.
                const std::uint32_t from =
                    (position - static_cast<std::uint32_t>(channel.delay.load(std::memory_order_relaxed))) & kRingMask;
                const std::uint32_t firstPart = std::min<std::uint32_t>(n, kRingSamples - from);
                std::memcpy(scratch.get(), channel.ring.get() + from, sizeof(float) * firstPart);
                std::memcpy(scratch.get() + firstPart, channel.ring.get(), sizeof(float) * (n - firstPart));
                position += n;
                // The chunk is already in scratch, so its slots are released before the callbacks;
                // a slow subscriber does not hold them back from the audio thread.
                channel.readIndex.store(position, std::memory_order_release);
                for (const auto& weak : channel.subscribers)
                {
                    if (auto subscriber = weak.lock())
                        subscriber->receiveSamples(scratch.get(), static_cast<int>(n));
                    else
                    {
                        // Queued, not erased on the spot, because the loop is iterating over this
                        // very list. A duplicate request does no harm: it finds nothing left to
                        // remove.
                        RequestData request;
                        request.type = RequestData::unsubscribe;
                        request.subscriber = weak;
                        requests.enqueue(std::move(request));
                    }
                }
                available -= n;
            }
        }
}

void SamplePublisher::handleRequests()
{
    RequestData request;
    while (requests.try_dequeue(request))
    {
        switch (request.type)
        {
            case RequestData::subscribe:
                subscribe(request);
                break;
            case RequestData::unsubscribe:
                unsubscribe(request.subscriber);
                break;
            case RequestData::reset:
                resetSubscribers();
                break;
            case RequestData::groupDelay:
                applyGroupDelay(request.group);
                break;
            default:
                break;
        }
    }
}

void SamplePublisher::subscribe(const RequestData& request)
{
    if (request.group < 0 || request.group >= kNumGroups)
        return;
    // Keeps a subscriber in one channel at a time: subscribing again moves it, even to another
    // group. If it was alone in its old channel, that channel and its unread samples go too.
    unsubscribe(request.subscriber);
    Group& map = groups[static_cast<std::size_t>(request.group)];
    const Key key{request.first, request.second};
    auto found = map.find(key);
    const int delay = groupDelays[static_cast<std::size_t>(request.group)].load();
    if (found == map.end())
    {
        auto channel = std::make_unique<Channel>();
        channel->delay.store(delay);
        // The channel and its ring are allocated before the lock is taken, because publishSamples
        // drops its block whenever the lock is held exclusively.
        std::unique_lock lock(channelLock);
        found = map.emplace(key, std::move(channel)).first;
    }
    // Needs no lock, since publishSamples never looks at the subscriber list.
    found->second->subscribers.push_back(request.subscriber);
    if (auto subscriber = request.subscriber.lock())
        subscriber->delayChanged(delay);
}

void SamplePublisher::unsubscribe(const std::weak_ptr<SampleSubscriberIfc>& subscriber)
{
    // Channels that lose their last subscriber are taken out under the lock
    // and freed after it, so that the audio thread is kept out only briefly.
    std::vector<Group::node_type> removed;
    {
        std::unique_lock lock(channelLock);
        for (Group& map : groups)
            for (auto it = map.begin(); it != map.end();)
            {
                auto& list = it->second->subscribers;
                const auto before = list.size();
                // Sweeps out expired entries of other subscribers as well, in all groups, so one
                // request can empty several channels.
                list.erase(std::remove_if(list.begin(), list.end(),
                                          [&](const std::weak_ptr<SampleSubscriberIfc>& entry)
                                          { return entry.expired() || sameObject(entry, subscriber); }),
                           list.end());
                if (list.empty() && before > 0)
                {
                    // The successor is fetched first because extract invalidates the iterator to
                    // the extracted element, while the others stay valid.
                    auto next = std::next(it);
                    removed.push_back(map.extract(it));
                    it = next;
                }
                else
                    ++it;
            }
    }
}

void SamplePublisher::applyGroupDelay(int group)
{
    if (group < 0 || group >= kNumGroups)
        return;
    const int delay = groupDelays[static_cast<std::size_t>(group)].load();
    for (auto& entry : groups[static_cast<std::size_t>(group)])
    {
        // Set before the subscribers are told, so the chunks they receive after delayChanged are
        // already read with the new delay.
        entry.second->delay.store(delay);
        for (const auto& weak : entry.second->subscribers)
            if (auto subscriber = weak.lock())
                subscriber->delayChanged(delay);
    }
}

void SamplePublisher::resetSubscribers()
{
    // Only the subscribers are reset; ring contents, positions and delays stay as they are.
    for (Group& map : groups)
        for (auto& entry : map)
            for (const auto& weak : entry.second->subscribers)
                if (auto subscriber = weak.lock())
                    subscriber->reset();
}

bool SamplePublisher::hasChannel(int group, int first, int second) const
{
    if (group < 0 || group >= kNumGroups)
        return false;
    // An absent value has to be passed as -1 here, the form in which addListener stores it.
    return groups[static_cast<std::size_t>(group)].count(Key{first, second}) != 0;
}

int SamplePublisher::getNumChannels(int group) const
{
    if (group < 0 || group >= kNumGroups)
        return 0;
    return static_cast<int>(groups[static_cast<std::size_t>(group)].size());
}
} // namespace linqora::editor_core
