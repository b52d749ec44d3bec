/*
 * Passes command lines between a sender and a listener that share a socket path within one
 * process. Forwarding tells by its result whether a listener took the text, and the listener
 * delivers it through the message loop, which the tests must therefore run themselves. The path
 * must be free again once the listener is gone.
 */
#include "controlpanel/SingleInstance.h"

#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace linqora::controlpanel
{
namespace
{
std::string socketPath()
{
    return (std::filesystem::temp_directory_path() / "instance.socket").string();
}

TEST(SingleInstanceTest, ASecondStartHandsItsCommandLineOver)
{
    // With nobody listening, forwarding returns false.
    EXPECT_FALSE(forwardToRunningInstance(socketPath(), "/i1234"));
    std::vector<juce::String> received;
    {
        InstanceListener listener(socketPath(), [&](const juce::String& text) { received.push_back(text); });
        ASSERT_TRUE(listener.isListening());
        // Only one listener per path.
        InstanceListener second(socketPath(), [](const juce::String&) {});
        EXPECT_FALSE(second.isListening());

        EXPECT_TRUE(forwardToRunningInstance(socketPath(), "/iB0B"));
        EXPECT_TRUE(testsupport::waitFor([&] {
            // Runs the message loop for 5 ms per attempt; without it the callback would not get
            // its turn.
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
            return received.size() == 1;
        }));
        EXPECT_EQ(received.front(), "/iB0B");
        // An empty command line still counts as a message.
        EXPECT_TRUE(forwardToRunningInstance(socketPath(), ""));
        EXPECT_TRUE(testsupport::waitFor([&] {
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
            return received.size() == 2;
        }));
    }
    // Leaving the scope destroyed the listener, which removed its file.
    EXPECT_FALSE(std::filesystem::exists(socketPath()));
    EXPECT_FALSE(forwardToRunningInstance(socketPath(), "/i1234"));
}

TEST(SingleInstanceTest, AFileLeftByAnEndedInstanceIsTakenOver)
{
    // The temporary stream closes at the end of the statement, leaving an ordinary file on the
    // path.
    std::ofstream(socketPath()) << "stale";
    InstanceListener listener(socketPath(), [](const juce::String&) {});
    EXPECT_TRUE(listener.isListening());
}

TEST(SingleInstanceTest, TheSocketLivesInTheRuntimeFolder)
{
    EXPECT_EQ(std::filesystem::path(defaultInstanceSocketPath()).parent_path(),
              std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")));
}
} // namespace
} // namespace linqora::controlpanel
