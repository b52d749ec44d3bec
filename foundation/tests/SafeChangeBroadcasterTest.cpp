#include "foundation/SafeChangeBroadcaster.h"
#include "MessageThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace linqora::foundation
{
namespace
{
using testing::MessageThread;

struct Delivery
{
    juce::String message;
    bool onMessageThread = false;
};

class RecordingListener : public SafeChangeListener
{
public:
    explicit RecordingListener(std::vector<Delivery>& log, std::function<void()> onCall = {})
        : log(log), onCall(std::move(onCall))
    {
    }

    void changeListenerCallback(SafeChangeBroadcaster* source) override
    {
        log.push_back({source->getCurrentMessage().toString(),
                       juce::MessageManager::getInstance()->isThisTheMessageThread()});
        if (onCall)
            onCall();
    }

private:
    std::vector<Delivery>& log;
    std::function<void()> onCall;
};

std::vector<juce::String> messagesOf(const std::vector<Delivery>& log)
{
    std::vector<juce::String> result;
    for (const auto& d : log)
        result.push_back(d.message);
    return result;
}

class SafeChangeBroadcasterTest : public ::testing::Test
{
protected:
    MessageThread messageThread;
    SafeChangeBroadcaster broadcaster;
};
} // namespace

TEST_F(SafeChangeBroadcasterTest, MessagesFromAWorkerArriveSeparatelyInOrderOnTheMessageThread)
{
    std::vector<Delivery> log;
    RecordingListener listener(log);
    broadcaster.addChangeListener(&listener);

    std::thread worker([this] {
        broadcaster.sendChangeMessage("First");
        broadcaster.sendChangeMessage("Second");
        broadcaster.sendChangeMessage("Third");
    });
    worker.join();
    EXPECT_TRUE(log.empty()) << "nothing is delivered before the message thread runs";

    ASSERT_TRUE(messageThread.runUntil([&] { return log.size() >= 3; }));
    messageThread.runFor(std::chrono::milliseconds(50));
    EXPECT_EQ(messagesOf(log), (std::vector<juce::String>{"First", "Second", "Third"}));
    for (const auto& d : log)
        EXPECT_TRUE(d.onMessageThread) << d.message;
}

TEST_F(SafeChangeBroadcasterTest, NoMessageIsLostWhenManyThreadsSendAtOnce)
{
    std::vector<Delivery> log;
    RecordingListener listener(log);
    broadcaster.addChangeListener(&listener);

    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back([this, t] {
            for (int i = 0; i < kPerThread; ++i)
                broadcaster.sendChangeMessage(juce::Identifier("T" + juce::String(t) + "_" + juce::String(i)));
        });
    for (auto& s : senders)
        s.join();

    ASSERT_TRUE(messageThread.runUntil([&] { return log.size() >= kThreads * kPerThread; }));
    messageThread.runFor(std::chrono::milliseconds(50));
    ASSERT_EQ(log.size(), size_t(kThreads * kPerThread));

    // Each sender's messages keep their order.
    std::vector<int> next(kThreads, 0);
    for (const auto& d : log)
    {
        const int t = d.message.fromFirstOccurrenceOf("T", false, false).upToFirstOccurrenceOf("_", false, false).getIntValue();
        const int i = d.message.fromFirstOccurrenceOf("_", false, false).getIntValue();
        EXPECT_EQ(i, next[size_t(t)]) << d.message;
        next[size_t(t)] = i + 1;
    }
}

TEST_F(SafeChangeBroadcasterTest, ADestroyedListenerIsSkippedAndTheOthersStillHear)
{
    std::vector<Delivery> goneLog, stayingLog;
    auto gone = std::make_unique<RecordingListener>(goneLog);
    RecordingListener staying(stayingLog);
    broadcaster.addChangeListener(gone.get());
    broadcaster.addChangeListener(&staying);

    gone.reset(); // without unregistering
    broadcaster.sendChangeMessage("AfterDestruction");
    broadcaster.sendChangeMessage("Again");

    ASSERT_TRUE(messageThread.runUntil([&] { return stayingLog.size() >= 2; }));
    EXPECT_TRUE(goneLog.empty());
    EXPECT_EQ(messagesOf(stayingLog), (std::vector<juce::String>{"AfterDestruction", "Again"}));
}

TEST_F(SafeChangeBroadcasterTest, RegisteringTwiceKeepsOneEntryAndRemovingRemovesItCompletely)
{
    std::vector<Delivery> log, markerLog;
    RecordingListener listener(log);
    RecordingListener marker(markerLog);
    broadcaster.addChangeListener(&listener);
    broadcaster.addChangeListener(&listener);
    broadcaster.addChangeListener(&marker);

    broadcaster.sendChangeMessage("Once");
    ASSERT_TRUE(messageThread.runUntil([&] { return markerLog.size() >= 1; }));
    EXPECT_EQ(log.size(), 1u);

    broadcaster.removeChangeListener(&listener);
    broadcaster.sendChangeMessage("AfterRemoval");
    ASSERT_TRUE(messageThread.runUntil([&] { return markerLog.size() >= 2; }));
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SafeChangeBroadcasterTest, ListenersMayRemoveThemselvesAndAddOthersFromTheirCallback)
{
    std::vector<Delivery> firstLog, secondLog, lateLog;
    RecordingListener late(lateLog);
    std::unique_ptr<RecordingListener> first;
    first = std::make_unique<RecordingListener>(firstLog, [&] {
        broadcaster.removeChangeListener(first.get());
        broadcaster.addChangeListener(&late);
    });
    RecordingListener second(secondLog);
    broadcaster.addChangeListener(first.get());
    broadcaster.addChangeListener(&second);

    broadcaster.sendChangeMessage("One");
    broadcaster.sendChangeMessage("Two");
    ASSERT_TRUE(messageThread.runUntil([&] { return secondLog.size() >= 2; }));
    messageThread.runFor(std::chrono::milliseconds(50));

    EXPECT_EQ(messagesOf(firstLog), (std::vector<juce::String>{"One"}));
    // The listener after the one that left still hears the message it left on.
    EXPECT_EQ(messagesOf(secondLog), (std::vector<juce::String>{"One", "Two"}));
    // Added during "One", it is in the list when that message reaches its
    // place, and hears "Two".
    EXPECT_EQ(messagesOf(lateLog), (std::vector<juce::String>{"One", "Two"}));
}

TEST_F(SafeChangeBroadcasterTest, MessagesStillQueuedWhenTheBroadcasterGoesAreDropped)
{
    std::vector<Delivery> log, markerLog;
    RecordingListener listener(log);
    RecordingListener marker(markerLog);
    {
        SafeChangeBroadcaster shortLived;
        shortLived.addChangeListener(&listener);
        shortLived.sendChangeMessage("Dropped");
    }
    broadcaster.addChangeListener(&marker);
    broadcaster.sendChangeMessage("Marker");
    ASSERT_TRUE(messageThread.runUntil([&] { return ! markerLog.empty(); }));
    EXPECT_TRUE(log.empty());
}
} // namespace linqora::foundation
