// The removal question's buttons, the job's wait for the answer (Yes only,
// a withdrawn question or a stop ending it with No) and the guard's log
// lines, on a job that never runs on a pool.

#include "editor/components/browser/RemovalQuestion.h"

#include "foundation/NotificationManager.h"
#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <vector>

namespace linqora::editor_components
{
namespace
{
using foundation::Notification;
using namespace std::chrono_literals;

struct StandaloneJob : juce::ThreadPoolJob
{
    StandaloneJob() : juce::ThreadPoolJob("test") {}
    JobStatus runJob() override { return jobHasFinished; }
};

struct RemovalQuestionTest : ::testing::Test
{
    // The manager's poll is the test's to call.
    foundation::NotificationManager manager{{[](int, std::function<void()>) {}, [] {}}};
    StandaloneJob job;
};

TEST_F(RemovalQuestionTest, TheQuestionOffersYesAndNo)
{
    const auto question = makeRemovalQuestion("Sure?");
    EXPECT_EQ(question->getText(), "Sure?");
    EXPECT_EQ(question->getLevel(), Notification::Question);
    EXPECT_EQ(question->getButtons(), (std::vector<Notification::Response>{Notification::Yes, Notification::No}));
    EXPECT_FALSE(question->isPersistent());
}

TEST_F(RemovalQuestionTest, OnlyYesCounts)
{
    for (const auto response : {Notification::Yes, Notification::No, Notification::Dismiss})
    {
        SCOPED_TRACE(static_cast<int>(response));
        const auto question = makeRemovalQuestion("Sure?");
        const auto answer = manager.postNotification(question);
        question->setResponse(response);
        EXPECT_EQ(answeredYes(&job, answer, 1ms), response == Notification::Yes);
    }
    EXPECT_FALSE(answeredYes(&job, nullptr, 1ms));
    EXPECT_FALSE(answeredYes(&job, std::make_shared<std::future<Notification::Response>>(), 1ms));
}

TEST_F(RemovalQuestionTest, AWithdrawnQuestionCountsAsNo)
{
    auto question = makeRemovalQuestion("Sure?");
    const auto answer = manager.postNotification(question);
    // Hidden and dropped from the queue at the next poll, nobody else holds
    // it: its promise is broken.
    question->deactivate();
    question.reset();
    manager.timerCallback();
    ASSERT_TRUE(manager.getNotifications().empty());
    EXPECT_FALSE(answeredYes(&job, answer, 1ms));
}

TEST_F(RemovalQuestionTest, AJobAskedToStopEndsItsWaitAtTheNextStep)
{
    const auto question = makeRemovalQuestion("Sure?");
    const auto answer = manager.postNotification(question);
    job.signalJobShouldExit();
    EXPECT_FALSE(answeredYes(&job, answer, 1ms));
}

TEST_F(RemovalQuestionTest, TheGuardLogsWhatTheBodyThrows)
{
    foundation::testing::LogCapture log;
    EXPECT_EQ(runGuarded([] { throw std::runtime_error("no card"); }), juce::ThreadPoolJob::jobHasFinished);
    EXPECT_EQ(runGuarded([] { throw 7; }), juce::ThreadPoolJob::jobHasFinished);
    bool ran = false;
    EXPECT_EQ(runGuarded([&] { ran = true; }), juce::ThreadPoolJob::jobHasFinished);
    EXPECT_TRUE(ran);
    EXPECT_EQ(log.count("error Error: no card"), 1);
    EXPECT_EQ(log.count("error Unexpected exception!"), 1);
}
} // namespace
} // namespace linqora::editor_components
