/*
 * Checks that TotalRecallState keeps what its setters are given, logs it and tells its listeners,
 * and that totalRecallStateName turns state numbers into names. The listener reads the holder back
 * while the callback runs, so its event list proves both the order of the calls and that the new
 * value is stored before listeners hear of it. The log capture is created before the holder, and
 * the tests then look in it for the lines the setters wrote.
 */
#include "editor/core/TotalRecallState.h"

#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linqora::editor_core
{
namespace
{
// Records what each call sees when it reads the holder back.
class ReadingListener : public TotalRecallState::Listener
{
public:
    explicit ReadingListener(TotalRecallState& holder) : holder(holder) {}

    void totalRecallStateChanged() override { events.push_back("state " + std::to_string(holder.getState())); }
    void totalRecallSessionIdChanged() override { events.push_back("id " + std::to_string(holder.getSessionId())); }
    void totalRecallDataChanged() override
    {
        events.push_back("data " + std::to_string(holder.getProjectData().getSize()));
    }
    void totalRecallReset() override { events.push_back("reset"); }

    // A reference, so the holder must outlive the listener; the tests declare the holder first.
    TotalRecallState& holder;
    std::vector<std::string> events;
};

TEST(TotalRecallState, SetStateLogsItsNameAndListenersReadTheNewValue)
{
    foundation::testing::LogCapture log;
    TotalRecallState holder;
    ReadingListener first(holder), second(holder);
    holder.addListener(&first);
    holder.addListener(&second);
    EXPECT_EQ(holder.getState(), 0);

    holder.setState(4);
    EXPECT_EQ(first.events, (std::vector<std::string>{"state 4"}));
    EXPECT_EQ(second.events, (std::vector<std::string>{"state 4"}));
    EXPECT_TRUE(log.has("info New total recall state received from machine: state=CREATE_NEW_SESSION_REQUEST"));

    // The same value again is told again.
    holder.setState(4);
    EXPECT_EQ(first.events.size(), 2u);
    EXPECT_EQ(log.count("state=CREATE_NEW_SESSION_REQUEST"), 2);

    // 20 has no name, so the log says error, yet the holder stores the number and passes it on
    // unchanged.
    holder.setState(20);
    EXPECT_EQ(holder.getState(), 20);
    EXPECT_EQ(first.events.back(), "state 20");
    EXPECT_TRUE(log.has("state=error"));

    holder.removeListener(&second);
    holder.setState(2);
    // The first listener heard 4, 4, 20 and 2; the second was removed before the 2 and stays at
    // three.
    EXPECT_EQ(first.events.size(), 4u);
    EXPECT_EQ(second.events.size(), 3u);
}

TEST(TotalRecallState, SessionIdAndProjectReachListenersAndTheResetIsTheOwners)
{
    foundation::testing::LogCapture log;
    TotalRecallState holder;
    ReadingListener listener(holder);
    holder.addListener(&listener);

    holder.setSessionId(0xC0FFEE);
    juce::MemoryBlock image("abcdefgh", 8);
    holder.setProjectData(image);
    image.fillWith(0); // the holder keeps its own copy
    // Neither setter above sends a reset. The event arrives because this call runs the callback on
    // the registered listener.
    holder.forEachListener([](TotalRecallState::Listener& l) { l.totalRecallReset(); });

    // 0xC0FFEE is 12648430 in decimal, and the 8 is the size of the block in bytes.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"id 12648430", "data 8", "reset"}));
    EXPECT_EQ(holder.getProjectData(), juce::MemoryBlock("abcdefgh", 8));
    EXPECT_TRUE(log.has("info New total recall session ID received from machine: id=12648430"));
    holder.removeListener(&listener);
}

TEST(TotalRecallState, EveryStateHasItsNameAndOthersAreErrors)
{
    // 13 comes straight after the named 12, and 255 is the largest uint8_t, so both the near and
    // the far side are covered.
    const std::pair<uint8_t, const char*> cases[] = {{0, "UNKNOWN_STATE"},
                                                     {4, "CREATE_NEW_SESSION_REQUEST"},
                                                     {10, "RECALL_SESSION_ACCEPTED_DEVICE_IS_MASTER_WAITING_FOR_SYNC"},
                                                     {12, "SYNC_IN_PROGRESS_DEVICE_TO_HOST"},
                                                     {13, "error"},
                                                     {255, "error"}};
    for (const auto& [state, name] : cases)
        EXPECT_STREQ(totalRecallStateName(state), name) << int(state);
}

} // namespace
} // namespace linqora::editor_core
