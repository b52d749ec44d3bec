#include "foundation/ApplicationPreferences.h"
#include "foundation/SharedStateIdentifiers.h"
#include "MessageThread.h"
#include "linqora/testing/TestDirs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace linqora::foundation
{
namespace
{
using linqora::foundation::testing::MessageThread;
using namespace std::chrono_literals;

class MessageCounter : public SafeChangeListener
{
public:
    void changeListenerCallback(SafeChangeBroadcaster* source) override { messages.push_back(source->getCurrentMessage()); }
    std::vector<juce::Identifier> messages;
};

class ApplicationPreferencesTest : public ::testing::Test
{
protected:
    juce::File expectedFile() const
    {
        return juce::File(linqora::testsupport::familyFolder().string()).getChildFile("LinqoraTestProgram.settings");
    }

    MessageThread messageThread;
};
} // namespace

TEST_F(ApplicationPreferencesTest, TwoChangesWithinThreeSecondsAreWrittenOnceAfterTheLast)
{
    ApplicationPreferences preferences("LinqoraTestProgram");
    auto* settings = preferences.getUserSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getFile(), expectedFile());

    const auto start = std::chrono::steady_clock::now();
    settings->setValue("First", 1);
    messageThread.runFor(300ms);
    settings->setValue("Second", "two");
    const auto lastChange = std::chrono::steady_clock::now();
    EXPECT_FALSE(expectedFile().exists()) << "nothing is written right after a change";

    ASSERT_TRUE(messageThread.runUntil([&] { return expectedFile().existsAsFile(); }, 10s));
    const auto writtenAfter = std::chrono::steady_clock::now() - lastChange;
    EXPECT_GE(writtenAfter, 2500ms) << "written about 3 s after the last change, not the first";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 8s);

    // One write holds both changes.
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    juce::PropertiesFile reread(expectedFile(), options);
    EXPECT_EQ(reread.getIntValue("First"), 1);
    EXPECT_EQ(reread.getValue("Second"), "two");
}

TEST_F(ApplicationPreferencesTest, EachJuceChangeNotificationGivesOneApplicationPreferencesMessage)
{
    ApplicationPreferences preferences("LinqoraTestProgram");
    MessageCounter counter;
    preferences.addChangeListener(&counter);

    // Two changes before the message thread runs: JUCE merges them into one notification.
    preferences.getUserSettings()->setValue("KeyA", 1);
    preferences.getUserSettings()->setValue("KeyB", 2);
    ASSERT_TRUE(messageThread.runUntil([&] { return ! counter.messages.empty(); }));
    messageThread.runFor(200ms);
    ASSERT_EQ(counter.messages.size(), 1u);
    EXPECT_EQ(counter.messages[0], linqora::foundation::ids::ApplicationPreferences);

    preferences.getUserSettings()->setValue("KeyA", 3);
    ASSERT_TRUE(messageThread.runUntil([&] { return counter.messages.size() >= 2; }));
    messageThread.runFor(200ms);
    EXPECT_EQ(counter.messages.size(), 2u);
}

TEST_F(ApplicationPreferencesTest, PendingChangesAreSavedWhenThePreferencesGoAway)
{
    {
        ApplicationPreferences preferences("LinqoraTestProgram");
        preferences.getUserSettings()->setValue("Kept", "yes");
    }
    ASSERT_TRUE(expectedFile().existsAsFile());

    ApplicationPreferences reopened("LinqoraTestProgram");
    EXPECT_EQ(reopened.getUserSettings()->getValue("Kept"), "yes");
}
} // namespace linqora::foundation
