/*
 * Plays a synth processor against a fake link and a scripted unit, and checks which commands it
 * sends, which project it keeps and what it shows the user during total recall. The fixture builds
 * the processor on a fresh link and state and keeps plain pointers to the fakes it has handed
 * over. A test acts as the unit by setting a session id and a state, then pumps messages or waits
 * for jobs before it looks at the result. Sent commands add up as strings such as "{7, 5}" until
 * they are cleared, so most expectations spell out the whole history. The later tests cover the
 * host's save and restore, input routing, the status text and the sync mode.
 */
#include "editor/core/processor/SynthAudioProcessor.h"

#include "editor/core/link/testsupport/LinkTestSupport.h"
#include "editor/core/processor/testing/ProcessorTestSupport.h"
#include "editor/core/tests/StateTestSupport.h"
#include "foundation/SharedStateIdentifiers.h"
#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>

namespace linqora::editor_core
{
namespace
{
namespace ids = foundation::ids;
using editor_link::testing::pumpMessagesUntil;
using editor_link::testing::waitUntil;
using foundation::Notification;
using Strings = std::vector<std::string>;

// The lengths leave out the terminating zero. The 19 comes back in the expected entry "project 19
// bytes", so text, length and that entry change together. The two images differ so that a test can
// tell whose project ended up stored.
const juce::MemoryBlock kImage("project image bytes", 19);
const juce::MemoryBlock kUnitImage("the unit's own project", 22);

// Ignores host MIDI and gives two fixed channel names. The inherited constructors let make() pass
// its config, state, preferences and link straight through.
class TestSynthProcessor : public SynthAudioProcessor
{
public:
    using SynthAudioProcessor::SynthAudioProcessor;

    void handleHostMidiMessage(const juce::MidiMessage&) override {}
    juce::StringArray getDeviceChannelNames() override { return {"Main L", "Main R"}; }
};

// A synth processor on a fake link whose model's total recall face is a
// scripted holder; the test plays the unit through the holder.
class SynthProcessorTest : public ::testing::Test
{
protected:
    // Tests that loop over cases or need another wrapper type call make() again, which replaces
    // everything built here.
    void SetUp() override { make(juce::AudioProcessor::wrapperType_VST3); }
    void TearDown() override { processor.reset(); }

    void make(juce::AudioProcessor::WrapperType wrapper)
    {
        // The old processor goes before link, model and state are replaced, so it never runs
        // beside its successor.
        processor.reset();
        // Creates JUCE's message manager if there is none yet, which makes this thread the message
        // thread that later pumps the messages.
        juce::MessageManager::getInstance();
        auto ownedLink = std::make_unique<testing::FakeDeviceLink>();
        // The plain pointer has to be taken here, because the link is moved into the processor
        // below.
        link = ownedLink.get();
        CommonAudioProcessor::Config config;
        config.modelName = "Pembrak";
        config.outputBusNames = testing::standInBusNames();
        config.stereoOutputBuses = testing::kStandInStereoBuses;
        config.wrapperType = wrapper;
        // Ownership goes to the caller and the fixture keeps only a pointer. unit(), device() and
        // manager() are usable once this factory has run. The lambda captures the fixture, which
        // outlives the processor.
        config.modelFactory = [this](LqAsyncDataWorker&, editor_link::JobExecutor&) {
            auto owned = std::make_unique<testing::FakeModel>();
            model = owned.get();
            return owned;
        };
        // The clock stands still at 1000 ms, so nothing that reads it sees time pass.
        config.hooks.nowMs = [] { return 1000.0; };
        // The notifications are polled by the test alone.
        config.hooks.notificationPoll = {[](int, std::function<void()>) {}, [] {}};
        // JUCE's AudioProcessor constructor picks the wrapper type up from this setting, so it
        // must come before the processor is created. It is set back to undefined afterwards so
        // that a processor created later does not inherit it.
        juce::AudioProcessor::setTypeOfNextNewPlugin(wrapper);
        state = std::make_shared<SynthPluginState>(testing::kPembrakTypes);
        processor = std::make_unique<TestSynthProcessor>(
            std::move(config), state, std::make_shared<foundation::GlobalPreferences>(true, false), std::move(ownedLink));
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
        // Ends the start-up jobs and delivers their messages, so that a test starts from a quiet
        // processor.
        settle();
    }

    TotalRecallState& unit() { return model->totalRecall.getTotalRecallState(); }
    testing::ScriptedTotalRecallDevice& device() { return model->totalRecall; }
    TotalRecallManager& manager() { return *processor->getTotalRecallManager(); }

    // A recall on opening needs both the id and the image; with the id alone nothing is sent.
    void storeSession(int id, const juce::MemoryBlock& image)
    {
        state->setIntProperty(ids::TotalRecallSessionId, id);
        state->setTotalRecallData(image);
    }

    // Every change message posted so far delivered.
    static void drainMessages()
    {
        // Messages are delivered in the order they were posted, so once this marker has run, the
        // earlier ones have too. The flag is shared because the callback may still be queued if
        // the wait gives up. A failed ASSERT here leaves only the helper, not the calling test.
        auto done = std::make_shared<std::atomic<bool>>(false);
        juce::MessageManager::callAsync([done] { *done = true; });
        ASSERT_TRUE(pumpMessagesUntil([&] { return done->load(); }));
    }

    // Every job of the processor ended, then the messages delivered.
    void settle()
    {
        // Jobs come first because they may post messages while they end. An open question keeps
        // its job alive, so settle() may be called only once the question is answered or
        // withdrawn.
        ASSERT_TRUE(waitUntil([&] { return processor->getJobCount() == 0; }));
        drainMessages();
    }

    // Compares the complete list and returns as soon as it matches. A command that arrives later
    // goes unnoticed, which is why some tests settle and compare once more.
    bool sentBecomes(const Strings& expected)
    {
        return pumpMessagesUntil([&] { return device().sent() == expected; });
    }

    // The unit asks which state to keep; answers once the question shows.
    void unitAsks(std::optional<Notification::Response> answer)
    {
        // Without an answer the question stays open, for tests that inspect it or let the unit
        // withdraw it.
        unit().setState(kTotalRecallRecallSessionWaitingUserInput);
        ASSERT_TRUE(pumpMessagesUntil([&] { return processor->getTotalRecallQuestion()->isActive(); }));
        if (answer)
            processor->getTotalRecallQuestion()->setResponse(*answer);
    }

    // Declared before the processor, so it is destroyed after it and can still take what the
    // processor logs on its way out.
    foundation::testing::LogCapture log;
    // Neither link nor model is owned here, and make() replaces both. A reference from unit() or
    // device() must not be kept across a call to make().
    testing::FakeDeviceLink* link = nullptr;
    testing::FakeModel* model = nullptr;
    std::shared_ptr<SynthPluginState> state;
    std::unique_ptr<TestSynthProcessor> processor;
};

TEST_F(SynthProcessorTest, ARecallMovesTheProjectInTheDirectionTheUserChose)
{
    struct Case
    {
        const char* name;
        Notification::Response answer;
        // Both lists hold only what is new at that step; the loop appends them to the history that
        // starts with "{7, 5}".
        Strings afterAnswer;
        Strings afterAccept;
        uint8_t finalState;
        juce::MemoryBlock stored;
    };
    const Case cases[] = {
        // The unit's session id (77) has replaced the stored one (5) by the time of the answer.
        {"plug-in state", Notification::UsePluginState, {"{4, 77}"}, {"{11, 77}", "project 19 bytes"},
         kTotalRecallHostIsMaster, kImage},
        {"device state", Notification::UseDeviceState, {"{4, 77}"}, {"{12, 77}", "UpdateProject"},
         kTotalRecallDeviceIsMaster, kUnitImage},
        {"cancel", Notification::Cancel, {"{3, 0}"}, {}, kTotalRecallNoSession, kImage},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        make(juce::AudioProcessor::wrapperType_VST3);
        storeSession(5, kImage);
        // This is what the scripted unit delivers when it is asked with "UpdateProject".
        device().setUnitProject(kUnitImage);

        // With id 5 and an image stored, opening the unit alone starts the recall, which sends
        // "{7, 5}".
        processor->deviceOpened();
        ASSERT_TRUE(sentBecomes({"{7, 5}"}));
        EXPECT_EQ(unit().getState(), kTotalRecallRecallSessionRequest);
        EXPECT_EQ(manager().getDeviceState(), kTotalRecallRecallSessionRequest);

        unit().setSessionId(77);
        unitAsks(c.answer);
        // For the plug-in state the history grows to "{7, 5}", "{4, 77}", and after the accept to
        // "{11, 77}" and "project 19 bytes".
        Strings expected{"{7, 5}"};
        expected.insert(expected.end(), c.afterAnswer.begin(), c.afterAnswer.end());
        ASSERT_TRUE(sentBecomes(expected));
        // The answer has to be fully handled before the unit accepts, or the two steps could
        // overlap.
        ASSERT_TRUE(waitUntil([&] { return processor->getJobCount() == 0; }));

        unit().setState(kTotalRecallCreateNewSessionAccepted);
        expected.insert(expected.end(), c.afterAccept.begin(), c.afterAccept.end());
        EXPECT_TRUE(sentBecomes(expected));
        EXPECT_EQ(manager().getDeviceState(), c.finalState);
        // Only this choice sends a project to the unit; in the other cases the list is empty and
        // at(0) would throw.
        if (c.answer == Notification::UsePluginState)
        {
            EXPECT_EQ(device().projectsSent().at(0), kImage);
        }
        juce::MemoryBlock stored;
        EXPECT_TRUE(state->getTotalRecallData(stored));
        EXPECT_EQ(stored, c.stored);
        // The unit leaves 8: the question has been withdrawn.
        settle();
        EXPECT_FALSE(processor->getTotalRecallQuestion()->isActive());
    }
}

TEST_F(SynthProcessorTest, WithoutAStoredProjectThePluginStateAbortsOnceTheUnitAccepts)
{
    // Stores an id but no image. The unit reports no id of its own, so the answer below goes out
    // with the stored 5.
    state->setIntProperty(ids::TotalRecallSessionId, 5);
    processor->deviceOpened();
    settle();
    EXPECT_EQ(device().sent(), Strings{}) << "no stored session, no recall";

    unitAsks(Notification::UsePluginState);
    ASSERT_TRUE(sentBecomes({"{4, 5}"}));
    settle();
    unit().setState(kTotalRecallCreateNewSessionAccepted);
    // There is no project to transfer, so the accept leads to "{3, 0}", the command a cancel
    // sends, instead of "{11, 5}".
    EXPECT_TRUE(sentBecomes({"{4, 5}", "{3, 0}"}));
}

TEST_F(SynthProcessorTest, ASessionIdOfZeroAfterTheChoiceMovesNothing)
{
    storeSession(5, kImage);
    unitAsks(Notification::UsePluginState);
    ASSERT_TRUE(sentBecomes({"{4, 5}"}));
    settle();
    // The id drops to 0 between the answer and the accept. Neither a transfer command nor an abort
    // follows, and the session falls back to the unknown state.
    unit().setSessionId(0);
    unit().setState(kTotalRecallCreateNewSessionAccepted);
    settle();
    EXPECT_EQ(manager().getDeviceState(), kTotalRecallUnknownState);
    EXPECT_EQ(device().sent(), Strings{"{4, 5}"});
}

TEST_F(SynthProcessorTest, TheQuestionIsAskedOnceAndWithdrawnWhenTheUnitMovesOn)
{
    unitAsks(std::nullopt);
    auto question = processor->getTotalRecallQuestion();
    // Its job waits for the user: not one of the jobs that fetch the unit's data.
    EXPECT_EQ(processor->getJobCount(), 1);
    EXPECT_EQ(processor->getOutstandingJobCount(), 0);
    // A second report of 8 while the question shows posts nothing new: one
    // answer, one reply.
    unit().setState(kTotalRecallRecallSessionWaitingUserInput);
    // settle() would not work here: the open question's job keeps the count at 1. Draining the
    // messages is enough to let a second question show up, if one were posted.
    drainMessages();
    question->setResponse(Notification::UseDeviceState);
    ASSERT_TRUE(sentBecomes({"{4, 0}"}));
    settle();
    EXPECT_EQ(device().sent(), Strings{"{4, 0}"});
    // The choice is remembered as pending until the unit accepts. The id in the reply is 0 because
    // none was stored or reported.
    EXPECT_EQ(manager().getPendingState(), kTotalRecallDeviceIsMaster);

    // Asked again at once (the withdrawn question is still queued until the
    // next poll), then the unit leaves 8 before anyone answers.
    unit().setState(kTotalRecallSessionAbort);
    settle();
    EXPECT_FALSE(question->isActive());
    unitAsks(std::nullopt);
    // Fetched again so that the checks below look at the question showing now.
    question = processor->getTotalRecallQuestion();
    EXPECT_TRUE(question->isActive());
    EXPECT_EQ(question->getText(), "Which state would you like to use for total recall?");
    unit().setState(kTotalRecallSessionAbort);
    ASSERT_TRUE(pumpMessagesUntil([&] { return ! question->isActive(); }));
    settle(); // the question's job has ended without acting
    // An answer that comes after the withdrawal must have no effect, so the history still holds
    // the single "{4, 0}".
    question->setResponse(Notification::UsePluginState);
    settle();
    EXPECT_EQ(device().sent(), Strings{"{4, 0}"});
}

TEST_F(SynthProcessorTest, ARecallBeforeTheUnitOpensWaitsForTheOpen)
{
    storeSession(5, kImage);
    // The host restores its state first: nothing is sent, nothing is set.
    juce::MemoryBlock chunk;
    // The chunk comes from this same processor, so it carries session 5 and its image and
    // restoring it would be enough for a recall.
    processor->getStateInformation(chunk);
    processor->setStateInformation(chunk.getData(), static_cast<int>(chunk.getSize()));
    settle();
    EXPECT_EQ(device().sent(), Strings{});
    EXPECT_EQ(unit().getState(), kTotalRecallUnknownState);

    processor->deviceOpened();
    ASSERT_TRUE(sentBecomes({"{7, 5}"}));
    // A restore while the recall runs is dropped.
    processor->setStateInformation(chunk.getData(), static_cast<int>(chunk.getSize()));
    settle();
    EXPECT_EQ(device().sent(), Strings{"{7, 5}"});
    EXPECT_TRUE(log.has("info Recall session already in progress(RECALL_SESSION_REQUEST)"));

    // Closing forgets the session state; a restore on the open unit recalls again.
    processor->deviceClosed();
    EXPECT_EQ(manager().getDeviceState(), kTotalRecallUnknownState);
    processor->deviceOpened();
    // The list is not cleared on closing, so the second recall shows as a second "{7, 5}".
    ASSERT_TRUE(sentBecomes({"{7, 5}", "{7, 5}"}));
}

// The host's bytes go through the bounded chunk reader: a chunk nested far
// beyond any state (JUCE's own reader would recurse until the stack ends), a
// negative size and bytes that hold no tree all leave the state as it was.
TEST_F(SynthProcessorTest, AChunkTheBoundedReaderRefusesLeavesTheStateAsItWas)
{
    juce::MemoryBlock before;
    processor->getStateInformation(before);

    juce::MemoryBlock nested;
    {
        // The stream trims the block to the bytes written when it is destroyed, so the inner scope
        // has to end before the block is used.
        juce::MemoryOutputStream out(nested, false);
        // Each level is a name, no properties and one child. A "Node" level takes 8 bytes (5 for
        // the name, 1 and 2 for the counts), so the chunk stays near 2.4 MB however deep it nests.
        for (int i = 0; i < 300000; ++i)
        {
            out.writeString(i == 0 ? "PluginSettings" : "Node");
            out.writeCompressedInt(0);
            out.writeCompressedInt(1);
        }
    }
    const uint8_t noTree[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    processor->setStateInformation(nested.getData(), static_cast<int>(nested.getSize()));
    // The data itself is a valid chunk; only the size is wrong.
    processor->setStateInformation(before.getData(), -5);
    processor->setStateInformation(noTree, sizeof noTree);
    settle();

    juce::MemoryBlock after;
    processor->getStateInformation(after);
    // Comparing two saved chunks covers everything that is saved, without naming the properties
    // one by one.
    EXPECT_EQ(after, before);
}

TEST_F(SynthProcessorTest, SyncOnSaveRefreshesTheImageFirstAndSavesEvenWithoutAnAnswer)
{
    struct Case
    {
        const char* name;
        // Empty means that the unit never delivers its project.
        std::optional<juce::MemoryBlock> unitAnswers;
        juce::MemoryBlock saved;
        const char* logged;
    };
    const Case cases[] = {
        {"answered", kUnitImage, kUnitImage,
         "debug Total recall auto-sync was successfully performed prior to plugin save state."},
        {"never answered", std::nullopt, kImage, "error Total recall auto-sync timed out! Will save using old project image."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        make(juce::AudioProcessor::wrapperType_VST3);
        // Keeps the unanswered case short: the save gives up after 50 ms.
        processor->setSyncOnSaveWaitMs(50);
        storeSession(5, kImage);
        state->setBoolProperty(ids::TotalRecallAutoSyncEnabled, true);
        device().setUnitProject(c.unitAnswers);
        unit().setSessionId(77);
        unit().setState(kTotalRecallSessionActive);
        // Drops whatever the set-up has sent, so that the list below holds only the commands of
        // the save.
        device().clear();

        juce::MemoryBlock chunk;
        // The refresh happens inside this call, so the commands can be compared right after it
        // without pumping messages.
        processor->getStateInformation(chunk);
        EXPECT_EQ(device().sent(), (Strings{"{12, 77}", "UpdateProject"}));
        EXPECT_TRUE(log.has(c.logged));
        // The image is read back from the host's chunk and not from the state, because the chunk
        // is what a project reload gets.
        const auto tree = juce::ValueTree::readFromData(chunk.getData(), chunk.getSize());
        juce::MemoryBlock saved;
        ASSERT_TRUE(saved.fromBase64Encoding(
            tree.getChildWithName(ids::PluginSettings).getProperty(ids::TotalRecallDataCompressed).toString()));
        EXPECT_EQ(saved, c.saved);
    }
}

TEST_F(SynthProcessorTest, SyncOnSaveOnlyForAnActiveSessionWithAutoSync)
{
    struct Case
    {
        const char* name;
        bool autoSync;
        uint32_t unitId;
        uint8_t unitState;
    };
    // Each case breaks one of the three conditions for the refresh and leaves the other two met.
    const Case cases[] = {
        {"auto-sync off", false, 77, kTotalRecallSessionActive},
        {"no session id from the unit", true, 0, kTotalRecallSessionActive},
        {"session not active", true, 77, kTotalRecallSyncHostToDevice},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        make(juce::AudioProcessor::wrapperType_VST3);
        storeSession(5, kImage);
        state->setBoolProperty(ids::TotalRecallAutoSyncEnabled, c.autoSync);
        unit().setSessionId(c.unitId);
        unit().setState(c.unitState);
        device().clear();
        juce::MemoryBlock chunk;
        processor->getStateInformation(chunk);
        EXPECT_EQ(device().sent(), Strings{});
        // Skipping the refresh must not skip the save.
        EXPECT_GT(chunk.getSize(), 0u);
    }
}

TEST_F(SynthProcessorTest, TheStandaloneSavesNothingAndSendsNothing)
{
    // Everything below meets the conditions for a refresh on save, so only the wrapper type can
    // account for the silence and the empty chunk.
    make(juce::AudioProcessor::wrapperType_Standalone);
    storeSession(5, kImage);
    state->setBoolProperty(ids::TotalRecallAutoSyncEnabled, true);
    unit().setSessionId(77);
    unit().setState(kTotalRecallSessionActive);
    device().clear();
    juce::MemoryBlock chunk;
    processor->getStateInformation(chunk);
    EXPECT_EQ(chunk.getSize(), 0u);
    EXPECT_EQ(device().sent(), Strings{});
}

TEST_F(SynthProcessorTest, InputRoutesFollowTheStateForTheChannelsTheLayoutHas)
{
    // Four stereo sidechain buses: channels 0-7 follow the state, 8-11 feed nothing.
    ASSERT_EQ(processor->getBusCount(true), 4);
    state->setAudioInputRouting(0, 3);
    state->setAudioInputRouting(7, 11);
    settle();
    std::vector<int> routes;
    for (int input = 0; input < 12; ++input)
        routes.push_back(processor->getInputRoute(input));
    // The index is the input, the value its track, and -1 means no track: input 0 feeds 3, input 7
    // feeds 11.
    EXPECT_EQ(routes, (std::vector<int>{3, -1, -1, -1, -1, -1, -1, 11, -1, -1, -1, -1}));
    std::vector<int> routed;
    for (int track = 0; track < 12; ++track)
        if (processor->isTrackRouted(track))
            routed.push_back(track);
    EXPECT_EQ(routed, (std::vector<int>{3, 11}));
}

TEST_F(SynthProcessorTest, TheStatusShowsTheSessionsProgressAndUpdatesItsText)
{
    auto status = processor->getTotalRecallStatus();
    auto& poll = processor->getNotificationManager();
    testing::ChangeRecorder recorder;
    status->addChangeListener(&recorder);
    struct Step
    {
        uint8_t state;
        bool active;
        // The exact change messages since the step before. A null text means that the text is not
        // checked in that step.
        Strings messages;
        const char* text;
    };
    // The order matters, as messages depend on the previous step: the same state twice gives none,
    // a change while active an update, and a return after the session became active a new
    // activation. The 40 stands for a state without a text of its own.
    const Step steps[] = {
        {kTotalRecallNoSession, false, {}, "Total Recall is disabled."},
        {kTotalRecallCreateNewSessionWaitingUserInput, true, {"ActivateNotification"},
         "Waiting for the device to confirm a new Total Recall session."},
        {kTotalRecallCreateNewSessionWaitingUserInput, true, {}, nullptr},
        {kTotalRecallSyncHostToDevice, true, {"UpdateNotification"},
         "Transferring Total Recall data from the plugin to the device. This may take a couple of seconds."},
        {kTotalRecallSyncDeviceToHost, true, {"UpdateNotification"},
         "Synchronizing Total Recall data from the device to the plugin. This may take a couple of seconds."},
        {kTotalRecallSessionActive, false, {"DeactivateNotification"}, "Total Recall is now active and synchronized!"},
        {kTotalRecallSyncDeviceToHost, true, {"ActivateNotification"}, nullptr},
        {40, false, {"DeactivateNotification"}, "Confused about the Total Recall state"},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(static_cast<int>(step.state));
        manager().setDeviceState(step.state);
        drainMessages();
        // Throws away anything recorded before the poll, so that only the poll's own messages are
        // compared.
        recorder.take();
        // The polling hook does nothing in this fixture, so the test has to call the timer by
        // hand.
        poll.timerCallback();
        drainMessages();
        EXPECT_EQ(status->isActive(), step.active);
        EXPECT_EQ(recorder.take(), step.messages);
        if (step.text != nullptr)
        {
            EXPECT_EQ(status->getText(), juce::String(step.text));
        }
    }
    // The recorder is a local and the status outlives it, so it has to be detached before the test
    // returns.
    status->removeChangeListener(&recorder);
}

TEST_F(SynthProcessorTest, SyncModeFollowsTheState)
{
    // The state's default was announced at its creation.
    EXPECT_EQ(processor->getTransportSyncMode(), state->getIntProperty(ids::SyncMode, -1));
    state->setIntProperty(ids::SyncMode, 3);
    settle();
    EXPECT_EQ(processor->getTransportSyncMode(), 3);
}
} // namespace
} // namespace linqora::editor_core
