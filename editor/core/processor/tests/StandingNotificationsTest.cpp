/*
 * Checks when each of the processor's ten standing notifications shows, what it says and how it
 * goes away. A rig builds a processor on a fake link and replaces the clock, the power reading and
 * the poll with values the test sets. A test changes those inputs or the plugin state, then calls
 * tick(), which runs one poll and returns the numbers of the active notifications. Conditions are
 * evaluated in the poll, so a change shows up only after the next tick.
 */
#include "editor/core/processor/StandingNotifications.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/link/testsupport/LinkTestSupport.h"
#include "editor/core/processor/testing/ProcessorTestSupport.h"
#include "foundation/SharedStateIdentifiers.h"
#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace linqora::editor_core
{
namespace
{
namespace ids = foundation::ids;
using foundation::Notification;
using HostType = juce::PluginHostType::HostType;

// A processor on a fake link whose clock, power plan and notification poll
// the test holds.
struct NotificationRig
{
    // Builds the processor with no unit open, full power and the clock at 1000 ms. The hooks
    // capture the rig and read its fields at each call, so a test can change time or power after
    // construction.
    explicit NotificationRig(HostType host = HostType::UnknownHost)
    {
        juce::MessageManager::getInstance();
        preferences = std::make_shared<foundation::GlobalPreferences>(true, false);
        auto ownedLink = std::make_unique<testing::FakeDeviceLink>();
        // The processor takes ownership of the link below; this pointer stays for the test to
        // steer it and is valid only while the processor lives.
        link = ownedLink.get();
        link->open = false;
        CommonAudioProcessor::Config config;
        config.modelName = "Pembrak";
        config.outputBusNames = testing::standInBusNames();
        config.stereoOutputBuses = testing::kStandInStereoBuses;
        config.hostType.type = host;
        config.wrapperType = juce::AudioProcessor::wrapperType_VST3;
        config.modelFactory = [](LqAsyncDataWorker&, editor_link::JobExecutor&) {
            return std::make_unique<testing::FakeModel>();
        };
        config.hooks.nowMs = [this] { return nowMs; };
        // Starting and stopping the poll does nothing, so no notification changes between two
        // calls of tick().
        config.hooks.notificationPoll = {[](int, std::function<void()>) {}, [] {}};
        config.hooks.minimumProcessorState = [this] { return powerPercent; };
        state = std::make_shared<SynthPluginState>(testing::kPembrakTypes);
        // JUCE takes the wrapper type from this setting while the processor is being constructed,
        // so it has to be set before and put back after; otherwise a processor built later would
        // inherit VST3.
        juce::AudioProcessor::setTypeOfNextNewPlugin(config.wrapperType);
        processor = std::make_unique<testing::TestProcessor>(std::move(config), state, preferences, std::move(ownedLink));
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    }

    // One poll; the numbers (1-10) of the standing notifications then shown.
    std::vector<int> tick()
    {
        processor->getNotificationManager().timerCallback();
        std::vector<int> shown;
        const auto& standing = processor->getStandingNotifications();
        for (size_t i = 0; i < standing.size(); ++i)
            if (standing[i]->isActive())
                shown.push_back(static_cast<int>(i) + 1);
        return shown;
    }

    // Takes the numbers from 1 to 10 that tick() returns. The index is checked, so a number
    // outside that range throws.
    Notification& number(int n) { return *processor->getStandingNotifications().at(static_cast<size_t>(n - 1)); }

    double nowMs = 1000.0;
    // Empty stands for a reading that failed, which is treated like a value below 100.
    std::optional<int> powerPercent = 100;
    std::shared_ptr<foundation::GlobalPreferences> preferences;
    testing::FakeDeviceLink* link = nullptr;
    std::shared_ptr<SynthPluginState> state;
    std::unique_ptr<testing::TestProcessor> processor;
};

TEST(StandingNotifications, EachShowsExactlyWhenItsConditionHolds)
{
    // The expected list is complete: a case also proves that every notification it leaves out
    // stays hidden.
    struct Case
    {
        const char* name;
        HostType host;
        std::function<void(NotificationRig&)> setUp;
        std::vector<int> shown;
    };
    auto engine = [](int version) { return [version](NotificationRig& r) { r.link->engineProtocolVersion = version; }; };
    // Limits are tested on both sides. With no engine, 999 ms after the start shows nothing and
    // 1000 ms shows 4; with auto-select off, 8 waits from 6999 to 7000 ms. A stream value of 5000
    // is accepted and 5001 is not. The buffer limit depends on the host: 512 samples is fine in
    // Logic but shows 1 elsewhere.
    const Case cases[] = {
        {"no engine, 0.999 s", HostType::UnknownHost, [](NotificationRig& r) { r.nowMs += 999; }, {}},
        {"no engine, 1 s", HostType::UnknownHost, [](NotificationRig& r) { r.nowMs += 1000; }, {4}},
        {"no engine, nothing selected, 7 s", HostType::UnknownHost,
         [](NotificationRig& r) {
             // Long enough for 8 as well, but without an engine only 4 may show.
             r.state->setBoolProperty(ids::AutoSelectDeviceEnabled, false);
             r.nowMs += 7000;
         },
         {4}},
        {"engine 4", HostType::UnknownHost, engine(4), {5, 9}},
        {"engine 5, auto-select", HostType::UnknownHost, engine(5), {9}},
        {"engine 5, auto-select key absent", HostType::UnknownHost,
         [](NotificationRig& r) {
             r.link->engineProtocolVersion = 5;
             r.nowMs += 7000;
             // The property is removed from the tree directly, not through a setter, so the
             // state's lock is taken here. A missing key has to act as auto-select on: 9 shows,
             // and 8 does not even after seven seconds.
             const juce::ScopedLock lock(r.state->getLock());
             r.state->getState().getChildWithName(ids::PluginSettings).removeProperty(ids::AutoSelectDeviceEnabled,
                                                                                      nullptr);
         },
         {9}},
        {"engine 5, no auto-select, 6.999 s", HostType::UnknownHost,
         [](NotificationRig& r) {
             r.link->engineProtocolVersion = 5;
             r.state->setBoolProperty(ids::AutoSelectDeviceEnabled, false);
             r.nowMs += 6999;
         },
         {}},
        {"engine 5, no auto-select, 7 s", HostType::UnknownHost,
         [](NotificationRig& r) {
             r.link->engineProtocolVersion = 5;
             r.state->setBoolProperty(ids::AutoSelectDeviceEnabled, false);
             r.nowMs += 7000;
         },
         {8}},
        {"selected unit not listed", HostType::UnknownHost,
         [](NotificationRig& r) {
             r.link->engineProtocolVersion = 5;
             // A chosen unit replaces the auto-select hint: 6 shows in place of 9.
             r.state->setInt64Property(ids::SelectedDeviceUID, 0x1234);
         },
         {6}},
        {"selected unit, client not started", HostType::UnknownHost,
         [](NotificationRig& r) {
             r.link->engineProtocolVersion = 5;
             // Shows the same 6 as an unlisted unit, but also logs an error, which the loop checks
             // for this case.
             r.link->initialised = false;
             r.state->setInt64Property(ids::SelectedDeviceUID, 0x1234);
         },
         {6}},
        {"selected unit, no engine", HostType::UnknownHost,
         [](NotificationRig& r) { r.state->setInt64Property(ids::SelectedDeviceUID, 0x1234); }, {}},
        {"stream value 5000", HostType::UnknownHost, [](NotificationRig& r) { r.link->latencySamples = 5000; }, {}},
        {"stream value 5001", HostType::UnknownHost, [](NotificationRig& r) { r.link->latencySamples = 5001; }, {3}},
        {"power 100", HostType::UnknownHost, [](NotificationRig& r) { r.powerPercent = 100; }, {}},
        {"power 99", HostType::UnknownHost, [](NotificationRig& r) { r.powerPercent = 99; }, {2}},
        {"power unreadable", HostType::UnknownHost, [](NotificationRig& r) { r.powerPercent = std::nullopt; }, {2}},
        {"Logic 512", HostType::AppleLogic, [](NotificationRig& r) { r.processor->prepareToPlay(48000, 512); }, {}},
        {"Logic 1024", HostType::AppleLogic, [](NotificationRig& r) { r.processor->prepareToPlay(48000, 1024); }, {1}},
        {"other host 256", HostType::UnknownHost, [](NotificationRig& r) { r.processor->prepareToPlay(48000, 256); },
         {}},
        {"other host 512", HostType::UnknownHost, [](NotificationRig& r) { r.processor->prepareToPlay(48000, 512); },
         {1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        foundation::testing::LogCapture log;
        // A new rig for each case, so neither clock, state nor link settings carry over. The log
        // capture is created first and therefore also covers the rig's construction.
        NotificationRig rig(c.host);
        c.setUp(rig);
        EXPECT_EQ(rig.tick(), c.shown);
        // Tied to the name in the table, so the two have to change together.
        if (std::string(c.name) == "selected unit, client not started")
        {
            EXPECT_TRUE(log.has("error Device is not initialized."));
        }
    }
}

TEST(StandingNotifications, TextsAndLevels)
{
    NotificationRig logic(HostType::AppleLogic);
    logic.processor->prepareToPlay(48000, 1024);
    // The text follows the host: Logic's names its own setting, while the other one gives the
    // current size in samples.
    EXPECT_TRUE(logic.number(1).getText().contains("Process Buffer Range"));
    NotificationRig other;
    other.processor->prepareToPlay(48000, 512);
    EXPECT_TRUE(other.number(1).getText().contains("512 samples"));
    other.link->engineProtocolVersion = 4;
    EXPECT_EQ(other.number(5).getText(), other.processor->describeProtocolMismatch());
    EXPECT_EQ(other.number(4).getText(),
              "Cannot connect to the Linqora Engine. Please start the Linqora Engine, as it is required in order to "
              "communicate with the devices.");

    // Ordered by number, so entry n - 1 belongs to notification n. Only 1 and 2, the ones
    // dismissed in the next test, carry a button.
    const std::vector<int> levels{Notification::Warning, Notification::Warning, Notification::Error, Notification::Error,
                                  Notification::Error,   Notification::Warning, Notification::Error, Notification::Info,
                                  Notification::Info,    Notification::Info};
    for (int n = 1; n <= 10; ++n)
    {
        EXPECT_EQ(other.number(n).getLevel(), levels[static_cast<size_t>(n - 1)]) << n;
        EXPECT_TRUE(other.number(n).isPersistent()) << n;
        EXPECT_EQ(other.number(n).getButtons().size(), n <= 2 ? 1u : 0u) << n;
    }

    // The processor gone, each reads ERROR.
    auto kept = other.processor->getStandingNotifications().at(3);
    // The copied handle is number 4, since the list counts from 0, and it outlives the processor
    // from which its text is made.
    other.processor.reset();
    EXPECT_EQ(kept->getText(), "ERROR");
}

TEST(StandingNotifications, DismissedHintsStayAwayUntilTheDismissalsAreReset)
{
    NotificationRig rig;
    rig.processor->prepareToPlay(48000, 512);
    rig.powerPercent = 0;
    // A dismissal still stored in the preferences would hide 1 or 2 from the start.
    rig.preferences->resetNotificationDismissals();
    ASSERT_EQ(rig.tick(), (std::vector<int>{1, 2}));

    rig.number(1).setResponse(Notification::Dismiss);
    EXPECT_EQ(rig.tick(), (std::vector<int>{2}));
    rig.number(2).setResponse(Notification::Ok); // not a dismissal
    EXPECT_EQ(rig.tick(), (std::vector<int>{2}));
    // Deactivating only hides it for the moment. The condition still holds and no dismissal is
    // stored, so the poll brings it back.
    rig.number(2).deactivate();
    EXPECT_EQ(rig.tick(), (std::vector<int>{2})) << "the next poll shows it again";
    rig.number(2).setResponse(Notification::Dismiss);
    EXPECT_EQ(rig.tick(), (std::vector<int>{}));
    // The dismissal of number 1 is kept in the preferences, not in the notification, which is why
    // resetting them there brings it back.
    EXPECT_TRUE(rig.preferences->getBufferSizeNotificationDismissed());

    rig.preferences->resetNotificationDismissals();
    EXPECT_EQ(rig.tick(), (std::vector<int>{1, 2}));
    rig.preferences->resetNotificationDismissals();
}

TEST(StandingNotifications, SynchronisingShowsOncePerOpening)
{
    NotificationRig rig;
    rig.link->engineProtocolVersion = 5;
    rig.state->setInt64Property(ids::SelectedDeviceUID, 0); // 9 shows; only 10 is watched
    // Each call runs a poll before reading, so the number of calls matters: a call can itself
    // change what the next one sees.
    auto hint = [&rig] {
        rig.tick();
        return rig.number(10).isActive();
    };
    juce::WaitableEvent release;
    auto blockingJob = [&rig, &release] {
        // The job holds the job count above zero until the test signals, which stands for a fetch
        // in progress. The five-second limit lets it end even if no signal comes.
        rig.processor->addOneTimeJob("UpdateKit", [&release](juce::ThreadPoolJob*) { release.wait(5000); });
    };
    auto jobsDone = [&rig] {
        return editor_link::testing::waitUntil([&rig] { return rig.processor->getJobCount() == 0; });
    };

    EXPECT_FALSE(hint()) << "no unit open";
    rig.link->open = true;
    EXPECT_FALSE(hint()) << "open, nothing being fetched";
    blockingJob();
    EXPECT_TRUE(hint());
    // A second poll during the same fetch must not hide it: once per opening means one stretch of
    // showing, not one poll.
    EXPECT_TRUE(hint());
    release.signal();
    ASSERT_TRUE(jobsDone());
    EXPECT_FALSE(hint());
    // Clears a signal that no job took, so that the next job really blocks.
    release.reset();
    blockingJob();
    EXPECT_FALSE(hint()) << "once per opening";
    release.signal();
    ASSERT_TRUE(jobsDone());

    rig.link->open = false;
    // This poll is needed, not just checked: it is how the processor notices that the unit closed,
    // and so lets the next opening show the hint again.
    EXPECT_FALSE(hint());
    rig.link->open = true;
    release.reset();
    blockingJob();
    EXPECT_TRUE(hint()) << "a new opening shows it again";
    release.signal();
    // The jobs refer to the event, which is destroyed before the rig, so they have to be finished
    // before the test returns.
    ASSERT_TRUE(jobsDone());
    EXPECT_FALSE(hint());
    rig.link->open = false;
    hint(); // the flags are the process's: leave them clear
}
} // namespace
} // namespace linqora::editor_core
