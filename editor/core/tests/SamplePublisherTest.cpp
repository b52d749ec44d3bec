/*
 * Checks how samples travel from publishSamples through a ring per channel to the subscriber, a
 * channel being a group plus two key numbers. All but the last test stop the publisher's own
 * thread and call runOnePass themselves, so delivery happens at known points. A subscription takes
 * hold in a pass, so these tests run one between addListener and the first publish, and a later
 * pass hands over what was published. The subscribers log their callbacks, and the tests compare
 * the logs with ramps, where a lost, repeated or reordered sample shows. Several tests pass the
 * literal 1 for the group they subscribed to as kOutputGroup, so the two must stay equal.
 */
#include "editor/core/SamplePublisher.h"

#include "AllocationCounter.h"

#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace linqora::editor_core::testing
{
namespace
{
// Logs callbacks in plain, unlocked containers. That is enough while the test thread runs the
// passes; with the publisher's thread running, read them only after stop().
class RecordingSubscriber : public SampleSubscriberIfc
{
public:
    // The block is copied during the call, so the checks do not depend on how long the pointer
    // stays valid. Block sizes are kept apart from the contents, which lets a test check the
    // chunking and the stream separately.
    void receiveSamples(const float* samples, int count) override
    {
        calls.push_back(count);
        received.insert(received.end(), samples, samples + count);
        threads.push_back(std::this_thread::get_id());
    }
    void delayChanged(int delay) override { delays.push_back(delay); }
    void reset() override { ++resets; }

    std::vector<int> calls;
    std::vector<float> received;
    std::vector<int> delays;
    std::vector<std::thread::id> threads;
    int resets = 0;
};

// Neighbouring values differ by 1, so a gap or a shift changes the comparison. Floats hold whole
// numbers exactly up to 2^24, far above the ring's size, which is why the tests can compare with
// == and need no tolerance.
std::vector<float> ramp(int count, float from = 1.0f)
{
    std::vector<float> v(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        v[static_cast<std::size_t>(k)] = from + static_cast<float>(k);
    return v;
}

// The publisher with its thread stopped: the test drives each pass itself.
std::unique_ptr<SamplePublisher> makeDrivenPublisher()
{
    // The constructor already starts the thread, as the last test relies on, so it has to be
    // stopped before a test may call runOnePass without competing with it.
    auto publisher = std::make_unique<SamplePublisher>();
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot be used in
    // a function that returns one.
    EXPECT_TRUE(publisher->stop());
    return publisher;
}
} // namespace

TEST(SamplePublisher, ABlockOf3000ReachesTheSubscriberAsThreeChunksInOnePass)
{
    auto publisher = makeDrivenPublisher();
    auto subscriber = std::make_shared<RecordingSubscriber>();
    ASSERT_TRUE(publisher->addListener(SamplePublisher::kOutputGroup, 0, 1, subscriber));
    publisher->runOnePass();
    ASSERT_TRUE(publisher->hasChannel(SamplePublisher::kOutputGroup, 0, 1));
    // A new subscriber is told the group's delay even when it is 0.
    EXPECT_EQ(subscriber->delays, std::vector<int>{0});

    // 3000 samples split into chunks of at most 1024: 1024 + 1024 = 2048, which leaves 952 for the
    // last call.
    const auto samples = ramp(3000);
    publisher->publishSamples(SamplePublisher::kOutputGroup, 0, 1, samples.data(), 3000);
    // Another key and another group are other channels.
    publisher->publishSamples(SamplePublisher::kOutputGroup, 1, 0, samples.data(), 100);
    publisher->publishSamples(0, 0, 1, samples.data(), 100);
    publisher->runOnePass();
    EXPECT_EQ(subscriber->calls, (std::vector<int>{1024, 1024, 952}));
    EXPECT_EQ(subscriber->received, samples);

    // With nothing new published, a pass makes no call at all, not even one with a count of 0.
    publisher->runOnePass();
    EXPECT_EQ(subscriber->calls.size(), 3u);
}

// A full ring refuses new samples and keeps the unread ones. The second round repeats this from
// another ring position, so that the block wraps.
TEST(SamplePublisher, AFullRingStaysFullAndDropsUntilRead)
{
    auto publisher = makeDrivenPublisher();
    auto subscriber = std::make_shared<RecordingSubscriber>();
    ASSERT_TRUE(publisher->addListener(SamplePublisher::kOutputGroup, 2, 3, subscriber));
    publisher->runOnePass();

    // Filled twice over, across the ring's end the second time.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        subscriber->received.clear();
        subscriber->calls.clear();
        if (round == 1)
        {
            // Round 0 moved the stream on by kRingSamples + 1, and these 1000 move it to 1001 past
            // a ring boundary, so the full block below has to cross the end. The negative values,
            // -5000 to -4001, cannot be mistaken for the block's own.
            const auto head = ramp(1000, -5000.0f);
            publisher->publishSamples(1, 2, 3, head.data(), 1000);
            publisher->runOnePass();
            subscriber->received.clear();
            subscriber->calls.clear();
        }
        const auto full = ramp(SamplePublisher::kRingSamples);
        publisher->publishSamples(1, 2, 3, full.data(), SamplePublisher::kRingSamples);
        const float one = -1.0f;
        publisher->publishSamples(1, 2, 3, &one, 1); // dropped: no room
        publisher->runOnePass();
        ASSERT_EQ(subscriber->received.size(), static_cast<std::size_t>(SamplePublisher::kRingSamples));
        // Equal contents, not just an equal size, show that the refused sample overwrote nothing.
        EXPECT_EQ(subscriber->received, full);
        // At 1024 samples a chunk, 64 calls cover a ring of up to 65536. The count is the same in
        // the wrapped round, so crossing the ring's end must not add a call.
        EXPECT_EQ(subscriber->calls.size(), 64u);

        // Read: room again.
        publisher->publishSamples(1, 2, 3, &one, 1);
        publisher->runOnePass();
        EXPECT_EQ(subscriber->received.back(), -1.0f);
        EXPECT_EQ(subscriber->received.size(), static_cast<std::size_t>(SamplePublisher::kRingSamples) + 1);
    }
}

TEST(SamplePublisher, AGroupDelaySetBeforeSubscribingReachesTheSubscriberAndShiftsItsSamples)
{
    auto publisher = makeDrivenPublisher();
    // Set while the group has no channel yet: the delay belongs to the group and is applied to
    // channels that join later.
    ASSERT_TRUE(publisher->setGroupDelay(1, 256));
    publisher->runOnePass();

    auto subscriber = std::make_shared<RecordingSubscriber>();
    ASSERT_TRUE(publisher->addListener(SamplePublisher::kOutputGroup, 0, 0, subscriber));
    publisher->runOnePass();
    EXPECT_EQ(subscriber->delays, std::vector<int>{256});

    const auto first = ramp(512);
    publisher->publishSamples(1, 0, 0, first.data(), 512);
    publisher->runOnePass();
    // 256 samples from before the read position (the new channel's silence),
    // then the stream.
    ASSERT_EQ(subscriber->received.size(), 512u);
    for (int k = 0; k < 256; ++k)
        ASSERT_EQ(subscriber->received[static_cast<std::size_t>(k)], 0.0f) << k;
    for (int k = 256; k < 512; ++k)
        ASSERT_EQ(subscriber->received[static_cast<std::size_t>(k)], first[static_cast<std::size_t>(k - 256)]) << k;

    // Changed while subscribed: told again, and the ring keeps room for the
    // samples a delayed read still takes.
    ASSERT_TRUE(publisher->setGroupDelay(1, 1024));
    publisher->runOnePass();
    EXPECT_EQ(subscriber->delays, (std::vector<int>{256, 1024}));
    const auto full = ramp(SamplePublisher::kRingSamples);
    // With a delay of 1024 the last 1024 samples already read are still needed, so the free room
    // is kRingSamples - 1024, and this block fills it exactly.
    publisher->publishSamples(1, 0, 0, full.data(), SamplePublisher::kRingSamples - 1024);
    publisher->publishSamples(1, 0, 0, full.data(), 1); // would overwrite what the delayed read takes

    // Refused values: group 3 is past the last group, and a delay must be at least 0 and below
    // kRingSamples. A refused call must leave the delay of 1024 as it was.
    EXPECT_FALSE(publisher->setGroupDelay(3, 0));
    EXPECT_FALSE(publisher->setGroupDelay(0, -1));
    EXPECT_FALSE(publisher->setGroupDelay(0, SamplePublisher::kRingSamples));
    subscriber->received.clear();
    publisher->runOnePass();
    // The count excludes the one extra sample, which found no room.
    EXPECT_EQ(subscriber->received.size(), static_cast<std::size_t>(SamplePublisher::kRingSamples - 1024));
}

// The publisher does not keep its subscribers alive: once the owner lets go, the next pass removes
// the channel, and the other subscriber is still served in that same pass.
TEST(SamplePublisher, AnExpiredSubscriberAndItsChannelGoAfterTheNextPass)
{
    auto publisher = makeDrivenPublisher();
    auto staying = std::make_shared<RecordingSubscriber>();
    auto going = std::make_shared<RecordingSubscriber>();
    ASSERT_TRUE(publisher->addListener(SamplePublisher::kOutputGroup, 0, 0, staying));
    ASSERT_TRUE(publisher->addListener(SamplePublisher::kOutputGroup, 5, 0, going));
    publisher->runOnePass();
    ASSERT_EQ(publisher->getNumChannels(1), 2);

    // This is shared_ptr's reset, which drops the last reference, not the subscriber's own reset()
    // callback.
    going.reset();
    const auto samples = ramp(10);
    publisher->publishSamples(1, 5, 0, samples.data(), 10);
    publisher->publishSamples(1, 0, 0, samples.data(), 10);
    publisher->runOnePass();
    EXPECT_FALSE(publisher->hasChannel(1, 5, 0));
    EXPECT_TRUE(publisher->hasChannel(1, 0, 0));
    EXPECT_EQ(staying->received.size(), 10u);

    // An unsubscribed channel goes at once; publishing into it is a no-op.
    ASSERT_TRUE(publisher->removeListener(staying));
    publisher->runOnePass();
    EXPECT_EQ(publisher->getNumChannels(1), 0);
    publisher->publishSamples(1, 0, 0, samples.data(), 10);
    publisher->runOnePass();
    EXPECT_EQ(staying->received.size(), 10u);
}

TEST(SamplePublisher, SubscriptionKeysAndResubscribing)
{
    auto publisher = makeDrivenPublisher();
    auto subscriber = std::make_shared<RecordingSubscriber>();
    // Both numbers must be given as 0 or more, or both left out. One missing or a negative one is
    // refused, and no channel appears in the next pass.
    EXPECT_FALSE(publisher->addListener(SamplePublisher::kOutputGroup, std::nullopt, -1, subscriber));
    EXPECT_FALSE(publisher->addListener(SamplePublisher::kOutputGroup, -1, 2, subscriber));
    publisher->runOnePass();
    EXPECT_EQ(publisher->getNumChannels(1), 0);

    ASSERT_TRUE(publisher->addListener(SamplePublisher::kOutputGroup, std::nullopt, std::nullopt, subscriber));
    publisher->runOnePass();
    // A subscription without numbers is stored under the key -1, -1, though passing -1 explicitly
    // with another number is refused above.
    EXPECT_TRUE(publisher->hasChannel(1, -1, -1));

    // The same subscriber on another key: only the second key stays.
    ASSERT_TRUE(publisher->addListener(SamplePublisher::kOutputGroup, 3, 4, subscriber));
    publisher->runOnePass();
    EXPECT_FALSE(publisher->hasChannel(1, -1, -1));
    EXPECT_TRUE(publisher->hasChannel(1, 3, 4));
    const auto samples = ramp(8);
    publisher->publishSamples(1, -1, -1, samples.data(), 8);
    publisher->publishSamples(1, 3, 4, samples.data(), 8);
    publisher->runOnePass();
    // Both keys were published to, so 16 samples here would mean that the old subscription was
    // still served; 8 are expected.
    EXPECT_EQ(subscriber->received, samples);
}

// A request is carried out by the next pass, once per subscriber and in all three groups, and
// leaves the subscriptions in place.
TEST(SamplePublisher, AResetRequestResetsEverySubscriberOfEveryGroupAndDistributionGoesOn)
{
    auto publisher = makeDrivenPublisher();
    auto a = std::make_shared<RecordingSubscriber>();
    auto b = std::make_shared<RecordingSubscriber>();
    auto c = std::make_shared<RecordingSubscriber>();
    ASSERT_TRUE(publisher->addListener(SamplePublisher::kOutputGroup, 0, 0, a));
    ASSERT_TRUE(publisher->addListener(SamplePublisher::kHostInputGroup, 0, 1, b));
    ASSERT_TRUE(publisher->addListener(SamplePublisher::kControlGroup, 0, 3, c));
    publisher->runOnePass();

    // Asked twice, as a panel does when it is built and again when its stream changes.
    for (int round = 1; round <= 2; ++round)
    {
        SCOPED_TRACE(round);
        ASSERT_TRUE(publisher->requestResetSubscribers());
        publisher->runOnePass();
        EXPECT_EQ(a->resets, round);
        EXPECT_EQ(b->resets, round);
        EXPECT_EQ(c->resets, round);

        // Round 1 starts at 100 and round 2 at 200, so samples left from the earlier round cannot
        // pass for new ones.
        const auto samples = ramp(16, static_cast<float>(round * 100));
        publisher->publishSamples(SamplePublisher::kOutputGroup, 0, 0, samples.data(), 16);
        publisher->publishSamples(SamplePublisher::kControlGroup, 0, 3, samples.data(), 4);
        publisher->runOnePass();
        ASSERT_GE(a->received.size(), 16u);
        // Only the tail is compared, because the log keeps growing over the rounds.
        EXPECT_EQ(std::vector<float>(a->received.end() - 16, a->received.end()), samples);
        ASSERT_GE(c->received.size(), 4u);
        // Four samples went to this channel, so the last one is samples[3]: 103 in round 1 and 203
        // in round 2.
        EXPECT_EQ(c->received.back(), samples[3]);
    }
}

// The same key in each group is a channel of its own; a group outside 0..2 is refused.
TEST(SamplePublisher, EachGroupKeepsItsOwnChannels)
{
    auto publisher = makeDrivenPublisher();
    std::array<std::shared_ptr<RecordingSubscriber>, SamplePublisher::kNumGroups> subscribers;
    for (int group = 0; group < SamplePublisher::kNumGroups; ++group)
    {
        subscribers[static_cast<std::size_t>(group)] = std::make_shared<RecordingSubscriber>();
        ASSERT_TRUE(publisher->addListener(group, 0, 1, subscribers[static_cast<std::size_t>(group)]));
    }
    auto refused = std::make_shared<RecordingSubscriber>();
    EXPECT_FALSE(publisher->addListener(-1, 0, 1, refused));
    EXPECT_FALSE(publisher->addListener(SamplePublisher::kNumGroups, 0, 1, refused));
    publisher->runOnePass();
    // Joining brings a delayChanged call, so an empty list shows that neither refused call
    // subscribed it.
    EXPECT_TRUE(refused->delays.empty());

    for (int group = 0; group < SamplePublisher::kNumGroups; ++group)
    {
        EXPECT_TRUE(publisher->hasChannel(group, 0, 1)) << group;
        // Length and start both depend on the group: {0}, then {10, 11}, then {20, 21, 22}.
        // Samples sent to the wrong group would therefore show.
        const auto samples = ramp(group + 1, static_cast<float>(10 * group));
        publisher->publishSamples(group, 0, 1, samples.data(), group + 1);
    }
    publisher->runOnePass();
    for (int group = 0; group < SamplePublisher::kNumGroups; ++group)
    {
        const auto expected = ramp(group + 1, static_cast<float>(10 * group));
        EXPECT_EQ(subscribers[static_cast<std::size_t>(group)]->received, expected) << group;
    }
}

// A publisher call that finds the lock taken drops its samples instead of waiting, so the
// publishing thread is not held up.
TEST(SamplePublisher, PublishingReturnsAtOnceWhileAnotherThreadHoldsTheLock)
{
    auto publisher = makeDrivenPublisher();
    auto subscriber = std::make_shared<RecordingSubscriber>();
    ASSERT_TRUE(publisher->addListener(SamplePublisher::kOutputGroup, 0, 0, subscriber));
    publisher->runOnePass();

    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        std::unique_lock lock(publisher->getChannelLock());
        held = true;
        testsupport::waitFor([&] { return release.load(); });
    });
    // Wait until the lock is really held; otherwise the publish below could get in first and
    // deliver its samples.
    ASSERT_TRUE(testsupport::waitFor([&] { return held.load(); }));
    const auto samples = ramp(64);
    publisher->publishSamples(1, 0, 0, samples.data(), 64); // dropped, without waiting
    // Set only after the publish has returned. A publish that waited for the lock would be stuck
    // behind a holder that is itself waiting for this flag.
    release = true;
    // Joining makes sure the lock is free again before the second publish, which would otherwise
    // be dropped too.
    holder.join();

    publisher->runOnePass();
    EXPECT_TRUE(subscriber->received.empty());
    publisher->publishSamples(1, 0, 0, samples.data(), 64);
    publisher->runOnePass();
    EXPECT_EQ(subscriber->received, samples);
}

// Covers a channel that exists, a key without a channel and a group without one.
TEST(SamplePublisher, PublishingAllocatesNothing)
{
    auto publisher = makeDrivenPublisher();
    auto subscriber = std::make_shared<RecordingSubscriber>();
    ASSERT_TRUE(publisher->addListener(SamplePublisher::kOutputGroup, 0, 0, subscriber));
    publisher->runOnePass();
    const auto samples = ramp(512);
    {
        // Samples, subscriber and channel are set up before the counter, so only the publishing is
        // measured. The 100 * 512 = 51200 samples fit into the ring without a read, so the writes
        // do not turn into drops halfway.
        AllocationCounter counter;
        for (int k = 0; k < 100; ++k)
        {
            publisher->publishSamples(1, 0, 0, samples.data(), 512);
            publisher->publishSamples(1, 9, 9, samples.data(), 512); // no such channel
            publisher->publishSamples(0, 0, 0, samples.data(), 512);
        }
        EXPECT_EQ(counter.count(), 0u);
    }
}

// The one test with the real thread running, so it waits for counters to reach a value instead of
// calling runOnePass.
TEST(SamplePublisher, ItsOwnThreadDeliversAndCanBeStoppedAndStartedAgain)
{
    SamplePublisher publisher;
    std::atomic<int> receivedCount{0};
    std::atomic<int> delayCalls{0};
    // Adds atomic counters, which the test can poll while the publisher's thread is delivering;
    // the inherited vectors cannot be read at that time.
    struct Counting : RecordingSubscriber
    {
        Counting(std::atomic<int>& samples, std::atomic<int>& delays) : samples(samples), delays(delays) {}
        void receiveSamples(const float* data, int count) override
        {
            // Log first, count second: once the test sees the count, the log entry is already
            // complete.
            RecordingSubscriber::receiveSamples(data, count);
            samples += count;
        }
        void delayChanged(int) override { ++delays; }
        std::atomic<int>& samples;
        std::atomic<int>& delays;
    };
    auto counting = std::make_shared<Counting>(receivedCount, delayCalls);
    ASSERT_TRUE(publisher.addListener(SamplePublisher::kOutputGroup, 1, 1, counting));
    // The delayChanged call tells the test that the subscription has taken hold. Samples published
    // earlier would have no channel to go to.
    ASSERT_TRUE(testsupport::waitFor([&] { return delayCalls.load() == 1; }));
    const auto samples = ramp(100);
    publisher.publishSamples(1, 1, 1, samples.data(), 100);
    ASSERT_TRUE(testsupport::waitFor([&] { return receivedCount.load() == 100; }));

    ASSERT_TRUE(publisher.stop());
    EXPECT_FALSE(publisher.isThreadRunning());
    // The channel outlives the stopped thread and its ring still accepts samples. They wait there
    // and are delivered after start(), which takes the count from 100 to 200.
    publisher.publishSamples(1, 1, 1, samples.data(), 100);
    ASSERT_TRUE(publisher.start());
    ASSERT_TRUE(testsupport::waitFor([&] { return receivedCount.load() == 200; }));
    // Stopped before the loop below, since the thread ids are in a plain vector that the
    // publisher's thread writes to.
    ASSERT_TRUE(publisher.stop());
    // Subscribers are called on the publisher's thread only.
    for (const auto& id : counting->threads)
        EXPECT_NE(id, std::this_thread::get_id());
}
} // namespace linqora::editor_core::testing
