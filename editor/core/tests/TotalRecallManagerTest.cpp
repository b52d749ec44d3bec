/*
 * Drives the manager from the unit's side and checks what it sends back and what it stores. A test
 * changes the total recall state of a scripted device; the manager listens to that state, sends
 * its commands and copies the session id and project image into the plug-in state. A direction set
 * with `setPendingState` waits until the unit accepts a session and is then used up. These
 * reactions happen inside the device's setters, so only change messages need the loop drained.
 */
#include "editor/core/TotalRecallManager.h"

#include "StateTestSupport.h"
#include "editor/core/testing/ScriptedTotalRecallDevice.h"
#include "foundation/testing/LogCapture.h"

#include <optional>

namespace linqora::editor_core
{
namespace
{
namespace ids = foundation::ids;
using testing::ScriptedTotalRecallDevice;
using Strings = std::vector<std::string>;

// The lengths leave out the terminating zero of the literals; 19 comes back in the expected
// command "project 19 bytes".
const juce::MemoryBlock kImage("project image bytes", 19);
const juce::MemoryBlock kUnitImage("the unit's own project", 22);

class TotalRecallManagerTest : public testing::MessageThreadTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, because building the plug-in state already posts change
        // messages, which need the message manager.
        MessageThreadTest::SetUp();
        pluginState = std::make_shared<SynthPluginState>(std::set<int>{33});
        manager = std::make_unique<TotalRecallManager>(pluginState, device);
    }
    void TearDown() override
    {
        // The manager goes before the base class drains the loop and deletes the message manager.
        manager.reset();
        MessageThreadTest::TearDown();
    }

    // An empty image stores no data, while the id is still written.
    void storeSession(int id, const juce::MemoryBlock& image)
    {
        pluginState->setIntProperty(ids::TotalRecallSessionId, id);
        pluginState->setTotalRecallData(image);
    }

    // Turns the flag and the output block into one value, so a test can compare "nothing stored"
    // and a certain image in the same way.
    std::optional<juce::MemoryBlock> storedImage() const
    {
        juce::MemoryBlock out;
        return pluginState->getTotalRecallData(out) ? std::optional(out) : std::nullopt;
    }

    // Declared first, so it is built before the device and the manager and outlives them both.
    foundation::testing::LogCapture log;
    ScriptedTotalRecallDevice device;
    std::shared_ptr<SynthPluginState> pluginState;
    std::unique_ptr<TotalRecallManager> manager;
};

TEST_F(TotalRecallManagerTest, AnAcceptedSessionRunsTheChosenDirectionOnce)
{
    struct Case
    {
        const char* name;
        std::optional<uint8_t> chosen; // none: the unit reports 6 without a choice
        bool projectStored;
        Strings sent;
        uint8_t finalState;
        bool imageFromUnit;
    };
    // Direction 9 sends the stored image after its command, or a different command and no image
    // when nothing is stored. Direction 10 asks the unit for its project, which then replaces the
    // stored image. Without a choice nothing is sent and the image stays.
    const Case cases[] = {
        {"plug-in state", 9, true, {"{11, 4711}", "project 19 bytes"}, 9, false},
        {"plug-in state, nothing stored", 9, false, {"{3, 0}"}, 9, false},
        {"device state", 10, true, {"{12, 4711}", "UpdateProject"}, 10, true},
        {"no choice", std::nullopt, true, {}, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One manager and one device serve all the cases, so the commands sent in the case before
        // have to be dropped.
        device.clear();
        device.setUnitProject(kUnitImage);
        // The stored id is 5 and the unit's is 4711, so finding 4711 afterwards proves that it was
        // copied from the unit.
        storeSession(5, c.projectStored ? kImage : juce::MemoryBlock());
        device.getTotalRecallState().setSessionId(4711);
        device.getTotalRecallState().setState(kTotalRecallRecallSessionWaitingUserInput);
        // The choice has to be in place before the unit accepts, since the manager acts on it as
        // that state arrives.
        if (c.chosen)
            manager->setPendingState(*c.chosen);

        device.getTotalRecallState().setState(kTotalRecallCreateNewSessionAccepted);
        EXPECT_EQ(device.sent(), c.sent);
        EXPECT_EQ(manager->getDeviceState(), c.finalState);
        // `rfind` with start 0 tests whether the text begins with "project"; "UpdateProject" does
        // not match. The size check comes first because some cases send fewer than two commands.
        if (c.sent.size() > 1 && c.sent[1].rfind("project", 0) == 0)
        {
            EXPECT_EQ(device.projectsSent().at(0), kImage);
        }
        EXPECT_EQ(pluginState->getIntProperty(ids::TotalRecallSessionId, 0), 4711);
        EXPECT_EQ(storedImage(), c.imageFromUnit ? std::optional(kUnitImage)
                                                 : (c.projectStored ? std::optional(kImage) : std::nullopt));

        // The direction was used: the next session without a choice moves
        // nothing, in either direction.
        device.clear();
        EXPECT_EQ(manager->getPendingState(), kTotalRecallNoSession);
        device.getTotalRecallState().setState(kTotalRecallCreateNewSessionAccepted);
        EXPECT_EQ(device.sent(), Strings{});
        EXPECT_EQ(manager->getDeviceState(), kTotalRecallNoSession);
    }
}

TEST_F(TotalRecallManagerTest, SessionIdZeroOrAResetClearsTheDirection)
{
    storeSession(5, kImage);
    for (const bool byReset : {false, true})
    {
        SCOPED_TRACE(byReset ? "reset" : "session id 0");
        device.clear();
        manager->setPendingState(kTotalRecallHostIsMaster);
        // Calls the listeners directly, so the reset is tested without a change of the session id.
        if (byReset)
            device.getTotalRecallState().forEachListener([](TotalRecallState::Listener& l) { l.totalRecallReset(); });
        else
            device.getTotalRecallState().setSessionId(0);
        // A cleared direction reads as the unknown state, whereas one that was used up reads as
        // `kTotalRecallNoSession`.
        EXPECT_EQ(manager->getPendingState(), kTotalRecallUnknownState);

        device.getTotalRecallState().setState(kTotalRecallCreateNewSessionAccepted);
        EXPECT_EQ(manager->getDeviceState(), kTotalRecallUnknownState);
        EXPECT_EQ(device.sent(), Strings{});
    }
    EXPECT_EQ(pluginState->getIntProperty(ids::TotalRecallSessionId, -1), 0);
}

TEST_F(TotalRecallManagerTest, StatesAreMirroredLoggedAndAnnounced)
{
    testing::ChangeRecorder recorder;
    manager->addChangeListener(&recorder);
    device.getTotalRecallState().setSessionId(99);
    device.getTotalRecallState().setState(kTotalRecallSessionActive);
    // State 20 has no name of its own: the log shows it as "error", yet the manager still mirrors
    // the number.
    device.getTotalRecallState().setState(20);
    drainMessages();

    EXPECT_EQ(manager->getDeviceState(), 20);
    EXPECT_EQ(device.sent(), Strings{});
    // One message for the id, one for each state.
    EXPECT_EQ(recorder.take(), (Strings{"", "", ""}));
    EXPECT_TRUE(log.has("trace New state from device: UNKNOWN_STATE -> SESSION_ACTIVE"));
    EXPECT_TRUE(log.has("trace Total recall session is now active! Session ID = 99"));
    EXPECT_TRUE(log.has("trace New state from device: SESSION_ACTIVE -> error"));
    EXPECT_TRUE(log.has("debug Updating total recall session ID in PluginSettings"));
    manager->removeChangeListener(&recorder);
}

TEST_F(TotalRecallManagerTest, AnEmptyImageFromTheUnitKeepsTheStoredOne)
{
    storeSession(5, kImage);
    // An empty image is ignored instead of being stored as "no data", which would wipe the project
    // kept for session 5.
    device.getTotalRecallState().setProjectData({});
    EXPECT_EQ(storedImage(), std::optional(kImage));
    device.getTotalRecallState().setProjectData(kUnitImage);
    EXPECT_EQ(storedImage(), std::optional(kUnitImage));
    EXPECT_TRUE(log.has("debug Updating total recall data in PluginSettings"));
}

TEST_F(TotalRecallManagerTest, TheManagerStopsListeningWhenDestroyed)
{
    // The fixture still holds the device and the plug-in state, so the id can change after the
    // manager is gone, and the stored id must stay at its default of 0.
    manager.reset();
    device.getTotalRecallState().setSessionId(12);
    EXPECT_EQ(pluginState->getIntProperty(ids::TotalRecallSessionId, 0), 0);
}
} // namespace
} // namespace linqora::editor_core
