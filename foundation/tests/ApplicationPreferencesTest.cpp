/*
 * Drives ApplicationPreferences through its settings object and looks at two results: the settings
 * file on disk and the change messages that reach a listener. Changes travel over the JUCE message
 * thread, so the tests pump it until the listener has recorded what they wait for. Where the write
 * delay matters, a ManualTimer replaces the real timer and its tick runs inside advance(), on the
 * test's own thread. The remaining tests use the default timer and look at the file after
 * destruction or after setZoom().
 */
#include "foundation/ApplicationPreferences.h"
#include "foundation/SharedStateIdentifiers.h"
#include "MessageThread.h"
#include "foundation/testing/ManualClock.h"
#include "linqora/testing/ForkedChild.h"
#include "linqora/testing/TestDirs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace linqora::foundation
{
namespace
{
using testing::MessageThread;
using namespace std::chrono_literals;

// Each callback adds one entry, so the vector's size is the number of notifications and its
// entries are the messages they carried.
class MessageCounter : public SafeChangeListener
{
public:
    void changeListenerCallback(SafeChangeBroadcaster* source) override { messages.push_back(source->getCurrentMessage()); }
    std::vector<juce::Identifier> messages;
};

class ApplicationPreferencesTest : public ::testing::Test
{
protected:
    // The file name is the program name given to ApplicationPreferences plus ".settings", so each
    // test has to pass this same name.
    juce::File expectedFile() const
    {
        return juce::File(linqora::testsupport::familyFolder().string()).getChildFile("LinqoraTestProgram.settings");
    }

    MessageThread messageThread;
};
} // namespace

TEST_F(ApplicationPreferencesTest, TwoChangesWithinThreeSecondsAreWrittenOnceAfterTheLast)
{
    // Declared before the preferences because the hooks capture the timer's address; it has to
    // outlive the object that calls them.
    testing::ManualTimer timer;
    ApplicationPreferences preferences("LinqoraTestProgram", timer.hooks());
    MessageCounter counter;
    preferences.addChangeListener(&counter);
    auto* settings = preferences.getUserSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getFile(), expectedFile());

    settings->setValue("First", 1);
    // Fake time stands still until the notification has arrived, so the first change is fully
    // delivered at 0 ms and the second at 300 ms.
    ASSERT_TRUE(messageThread.runUntil([&] { return counter.messages.size() == 1; }));
    timer.advance(300);
    settings->setValue("Second", "two");
    ASSERT_TRUE(messageThread.runUntil([&] { return counter.messages.size() == 2; }));
    EXPECT_FALSE(expectedFile().exists()) << "nothing is written right after a change";

    // The second change came at 300 ms, so the write is due at 3300. This step ends at 3299,
    // already past the 3000 that counting from the first change would give; the next millisecond
    // reaches 3300.
    timer.advance(2999);
    EXPECT_FALSE(expectedFile().exists()) << "written 3 s after the first change, not the last";
    timer.advance(1);
    EXPECT_TRUE(expectedFile().existsAsFile()) << "not written 3 s after the last change";
    // ManualTimer sets the next due time before it calls the tick, so it reads as stopped only if
    // the tick itself called stop().
    EXPECT_FALSE(timer.isRunning()) << "one write, then nothing until the next change";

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
    // Gives a surplus notification time to arrive; without this wait the count of one could be
    // checked too early.
    messageThread.runFor(200ms);
    ASSERT_EQ(counter.messages.size(), 1u);
    EXPECT_EQ(counter.messages[0], ids::ApplicationPreferences);

    preferences.getUserSettings()->setValue("KeyA", 3);
    ASSERT_TRUE(messageThread.runUntil([&] { return counter.messages.size() >= 2; }));
    messageThread.runFor(200ms);
    EXPECT_EQ(counter.messages.size(), 2u);
}

TEST_F(ApplicationPreferencesTest, PendingChangesAreSavedWhenThePreferencesGoAway)
{
    {
        // Neither a wait nor a message loop comes between the change and the end of this scope, so
        // the file must be written by the time destruction is over.
        ApplicationPreferences preferences("LinqoraTestProgram");
        preferences.getUserSettings()->setValue("Kept", "yes");
    }
    ASSERT_TRUE(expectedFile().existsAsFile());

    ApplicationPreferences reopened("LinqoraTestProgram");
    EXPECT_EQ(reopened.getUserSettings()->getValue("Kept"), "yes");
}
TEST_F(ApplicationPreferencesTest, ZoomIsWrittenAtOnceAndReadByTheNextProcess)
{
    ApplicationPreferences preferences("LinqoraTestProgram");
    EXPECT_EQ(preferences.getZoom("zoom"), 100);

    preferences.setZoom("zoom", 120);
    // The preferences are still alive here, so the file cannot come from the save at destruction.
    ASSERT_TRUE(expectedFile().existsAsFile());
    EXPECT_TRUE(expectedFile().loadFileAsString().contains("\"zoom\" val=\"120\""))
        << expectedFile().loadFileAsString();

    // The child reports through its exit code: 0 when its own ApplicationPreferences reads 120,
    // otherwise 1.
    testsupport::ForkedChild child([] {
        ApplicationPreferences next("LinqoraTestProgram");
        return next.getZoom("zoom") == 120 ? 0 : 1;
    });
    EXPECT_EQ(child.wait(), 0);
}
} // namespace linqora::foundation
