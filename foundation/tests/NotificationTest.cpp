#include "foundation/NotificationManager.h"
#include "foundation/SharedStateIdentifiers.h"
#include "LogCapture.h"
#include "MessageThread.h"
#include "foundation/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace linqora::foundation
{
namespace
{
using testing::LogCapture;
using testing::MessageThread;
using namespace std::chrono_literals;
namespace ids = ids;

class MessageLog : public SafeChangeListener
{
public:
    void changeListenerCallback(SafeChangeBroadcaster* source) override { messages.push_back(source->getCurrentMessage()); }
    size_t count(const juce::Identifier& id) const { return size_t(std::count(messages.begin(), messages.end(), id)); }
    std::vector<juce::Identifier> messages;
};

class NotificationTest : public ::testing::Test
{
protected:
    NotificationTest() { manager.addChangeListener(&log); }

    // Delivers what the notifications and the manager have sent so far.
    void deliver() { messageThread.runFor(30ms); }

    // A notification whose timer function answers whatever `next` holds.
    std::shared_ptr<Notification> steered(int level, bool persistent, const Notification::TimerFunctionResult& next)
    {
        return std::make_shared<Notification>([] { return juce::String("text"); }, level,
                                              std::vector<Notification::Response>{Notification::Close}, persistent,
                                              [&next] { return next; });
    }

    MessageThread messageThread;
    // The manager's poll runs only when a test moves this timer.
    testing::ManualTimer pollTimer;
    NotificationManager manager{pollTimer.hooks()};
    MessageLog log;
};
} // namespace

TEST_F(NotificationTest, ATimerFunctionThatKeepsActivatingShowsTheNotificationOnceUntilItDeactivates)
{
    auto next = Notification::Activate;
    auto n = steered(Notification::Warning, true, next);
    manager.addNotification(n, false);

    for (int tick = 0; tick < 3; ++tick)
        manager.timerCallback();
    deliver();
    EXPECT_TRUE(n->isActive());
    EXPECT_EQ(log.count(ids::ActivateNotification), 1u);

    next = Notification::Deactivate;
    manager.timerCallback();
    manager.timerCallback();
    deliver();
    EXPECT_FALSE(n->isActive());
    EXPECT_EQ(log.count(ids::DeactivateNotification), 1u);

    next = Notification::Activate;
    manager.timerCallback();
    deliver();
    EXPECT_EQ(log.count(ids::ActivateNotification), 2u);

    next = Notification::NoChange;
    manager.timerCallback();
    deliver();
    EXPECT_TRUE(n->isActive());
    EXPECT_EQ(log.messages.size(), 3u);
}

TEST_F(NotificationTest, AnUpdateIsPassedOnEvenWhileTheNotificationIsInactive)
{
    auto next = Notification::Update;
    auto n = steered(Notification::Info, true, next);
    manager.addNotification(n, false);
    manager.timerCallback();
    deliver();
    EXPECT_FALSE(n->isActive());
    EXPECT_EQ(log.messages, std::vector<juce::Identifier>{ids::UpdateNotification});
}

TEST_F(NotificationTest, InactiveNotificationsThatAreNotPersistentLeaveTheQueueAtTheFirstTick)
{
    auto never = Notification::NoChange;
    auto transient = steered(Notification::Info, false, never);
    auto persistent = steered(Notification::Info, true, never);
    auto shown = std::make_shared<Notification>("shown", Notification::Info, std::vector<Notification::Response>{}, false);
    manager.addNotification(transient, false);
    manager.addNotification(persistent, false);
    manager.addNotification(shown, true);
    EXPECT_EQ(manager.getNotifications().size(), 3u);

    manager.timerCallback();
    EXPECT_EQ(manager.getNotifications(), (std::vector<std::shared_ptr<Notification>>{persistent, shown}));

    // Hidden by its owner, it goes at the next tick, and can be posted again.
    EXPECT_TRUE(shown->deactivate());
    manager.timerCallback();
    EXPECT_EQ(manager.getNotifications(), std::vector<std::shared_ptr<Notification>>{persistent});
    EXPECT_NE(manager.postNotification(shown), nullptr);
    EXPECT_TRUE(shown->isActive());
}

TEST_F(NotificationTest, TheQueueIsSortedByLevelLowestFirst)
{
    auto info = std::make_shared<Notification>("info", Notification::Info, std::vector<Notification::Response>{}, true);
    auto error = std::make_shared<Notification>("error", Notification::Error, std::vector<Notification::Response>{}, true);
    auto warning = std::make_shared<Notification>("warning", Notification::Warning, std::vector<Notification::Response>{}, true);
    manager.addNotification(info, true);
    manager.addNotification(error, true);
    manager.addNotification(warning, true);

    manager.timerCallback();
    std::vector<int> levels;
    for (const auto& n : manager.getNotifications())
        levels.push_back(n->getLevel());
    EXPECT_EQ(levels, (std::vector<int>{0, 2, 3}));
}

TEST_F(NotificationTest, OneAnswerPerActivationReachesTheCallbackAndThePoster)
{
    LogCapture capture;
    std::vector<Notification::Response> answers;
    auto question = std::make_shared<Notification>(
        [] { return juce::String("Which state?"); }, Notification::Question,
        std::vector<Notification::Response>{Notification::UsePluginState, Notification::UseDeviceState}, true,
        Notification::TimerFunction{}, [&](Notification::Response r) { answers.push_back(r); });

    auto future = manager.postNotification(question);
    ASSERT_NE(future, nullptr);
    EXPECT_TRUE(question->isActive());
    EXPECT_EQ(manager.postNotification(question), nullptr) << "a queued question is not asked twice";

    question->setResponse(Notification::UseDeviceState);
    question->setResponse(Notification::UsePluginState);
    EXPECT_EQ(answers, std::vector<Notification::Response>{Notification::UseDeviceState});
    ASSERT_EQ(future->wait_for(0s), std::future_status::ready);
    EXPECT_EQ(future->get(), Notification::UseDeviceState);
    EXPECT_EQ(capture.count("warning|Response already given"), 1u);

    // Shown again without a fresh promise, the next answer reaches the
    // callback; the spent promise cannot take it and says so.
    question->deactivate();
    manager.addNotification(question, true);
    question->setResponse(Notification::UsePluginState);
    EXPECT_EQ(answers, (std::vector<Notification::Response>{Notification::UseDeviceState, Notification::UsePluginState}));
    const auto lines = capture.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("error|Exception when trying to set promise: ", 0) == 0;
    }));
}

TEST_F(NotificationTest, RepostingAbandonsTheWaitingPromise)
{
    auto n = std::make_shared<Notification>("again?", Notification::Question,
                                            std::vector<Notification::Response>{Notification::Yes, Notification::No}, false);
    auto first = manager.postNotification(n);
    ASSERT_NE(first, nullptr);

    n->deactivate();
    manager.timerCallback(); // not persistent: leaves the queue
    auto second = manager.postNotification(n);
    ASSERT_NE(second, nullptr);

    try
    {
        first->get();
        ADD_FAILURE() << "the first future should report a broken promise";
    }
    catch (const std::future_error& e)
    {
        EXPECT_EQ(e.code(), std::future_errc::broken_promise);
    }

    std::thread answering([n] { n->setResponse(Notification::Yes); });
    answering.join();
    EXPECT_EQ(second->get(), Notification::Yes);
}

TEST_F(NotificationTest, TextFunctionsAndTheManagersOwnTimer)
{
    Notification noText(Notification::TextFunction{}, Notification::Info, {}, false);
    EXPECT_EQ(noText.getText(), "ERROR");
    Notification fixed("Hello", Notification::Info, {Notification::Ok}, false);
    EXPECT_EQ(fixed.getText(), "Hello");

    // Posted from a worker; the manager's own one-second poll activates the
    // other one on the timer's thread (the message thread).
    std::atomic<int> polls{0};
    auto timed = std::make_shared<Notification>([] { return juce::String("timed"); }, Notification::Info,
                                                std::vector<Notification::Response>{}, true, [&polls] {
                                                    ++polls;
                                                    return Notification::Activate;
                                                });
    std::thread([&] { manager.addNotification(timed, false); }).join();
    EXPECT_EQ(pollTimer.periodMs(), std::optional<int>(1000));
    pollTimer.advance(999);
    EXPECT_EQ(polls.load(), 0);
    EXPECT_FALSE(timed->isActive());
    pollTimer.advance(1);
    EXPECT_EQ(polls.load(), 1);
    EXPECT_TRUE(timed->isActive());
    ASSERT_TRUE(messageThread.runUntil([&] { return log.count(ids::ActivateNotification) == 1; }));
    pollTimer.advance(2000);
    EXPECT_EQ(polls.load(), 3);
}
} // namespace linqora::foundation
