/*
 * Checks GlobalPreferences, a settings store kept in one XML file, both through its getters,
 * setters and listeners and through the file itself. A table of keys drives the tests of defaults,
 * storing and notifying, so a key added to it is covered by those tests. The file is changed
 * behind an open store by writeSettingsElsewhere or by a helper process, and storedValue reads it
 * back without going through a store. The polling tests move a clock by hand, so they do not wait
 * out the real interval between two looks at the file.
 */
#include "foundation/GlobalPreferences.h"
#include "foundation/testing/DestroyedAside.h"
#include "foundation/testing/LogCapture.h"
#include "foundation/testing/ManualClock.h"
#include "foundation/tests/ProcessHelpers.h"
#include "linqora/testing/TestDirs.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <thread>

namespace linqora::foundation
{
using testing::kDeadline;
using testing::ManualClock;
using testing::runProcess;
using testing::waitUntil;

namespace
{
// These overloads let one macro turn getters of different types into the text the file holds. Pass
// a juce::String, not a const char*: a pointer converts to bool before it converts to
// juce::String, and would come out as "1".
juce::String text(bool value) { return value ? "1" : "0"; }
juce::String text(int value) { return juce::String(value); }
juce::String text(const juce::String& value) { return value; }

// One key of the store: how to read it, its default as text, a change to a
// value other than the default, and whether that change notifies listeners.
struct KeyCase
{
    const char* key;
    std::function<juce::String(GlobalPreferences&)> get;
    juce::String defaultText;
    std::function<void(GlobalPreferences&)> change; // empty: no setter
    juce::String changedText;
    bool notifies;
};

// The default of AudioCaptureFolder depends on the test's home folder, so the table holds an empty
// text for it and the tests of defaults put this path in its place.
juce::String musicFolder()
{
    return juce::String((linqora::testsupport::TestDirs::current().home / "Music").string());
}

const std::vector<KeyCase>& keyCases()
{
#define LQ_GET(name) [](GlobalPreferences& p) { return text(p.get##name()); }
#define LQ_SET(name, value) [](GlobalPreferences& p) { p.set##name(value); }
    // Built once, on the first call. The lambdas capture nothing and take the store as an
    // argument, so the same case works on any store a test creates. ServerIpAddress has an empty
    // change function; calling that would throw, so loops over the table test it first.
    static const std::vector<KeyCase> cases{
        {"LinqoraBufferSize", LQ_GET(LinqoraBufferSize), "128", LQ_SET(LinqoraBufferSize, 256), "256", true},
        {"AsioBufferSize", LQ_GET(AsioBufferSize), "128", LQ_SET(AsioBufferSize, 64), "64", true},
        {"LinqoraBufferSafetyMargin", LQ_GET(LinqoraBufferSafetyMargin), "100", LQ_SET(LinqoraBufferSafetyMargin, 150),
         "150", true},
        {"UiScaleFactor", LQ_GET(UiScaleFactor), "100", LQ_SET(UiScaleFactor, 125), "125", true},
        {"TooltipsEnabled", LQ_GET(TooltipsEnabled), "0", LQ_SET(TooltipsEnabled, true), "1", true},
        {"SliderMouseWheel", LQ_GET(SliderMouseWheel), "0", LQ_SET(SliderMouseWheel, true), "1", true},
        {"ShowWelcomeScreen", LQ_GET(ShowWelcomeScreen), "1", LQ_SET(ShowWelcomeScreen, false), "0", true},
        {"IsShowingWelcomeScreen", LQ_GET(IsShowingWelcomeScreen), "0", LQ_SET(IsShowingWelcomeScreen, true), "1",
         true},
        {"BufferSizeNotificationDismissed", LQ_GET(BufferSizeNotificationDismissed), "0",
         LQ_SET(BufferSizeNotificationDismissed, true), "1", true},
        {"WindowsPowerPlanNotificationDismissed", LQ_GET(WindowsPowerPlanNotificationDismissed), "0",
         LQ_SET(WindowsPowerPlanNotificationDismissed, true), "1", true},
        {"ServerIpAddress", LQ_GET(ServerIpAddress), "127.0.0.1", {}, "", false},
        {"AudioCaptureFolder", LQ_GET(AudioCaptureFolder), "", LQ_SET(AudioCaptureFolder, "/srv/captures"),
         "/srv/captures", true},
        {"CheckForUpdates", LQ_GET(CheckForUpdates), "1", LQ_SET(CheckForUpdates, false), "0", true},
        {"AutoStartEngine", LQ_GET(AutoStartEngine), "1", LQ_SET(AutoStartEngine, false), "0", false},
        {"LogLevel", LQ_GET(LogLevel), "debug", LQ_SET(LogLevel, "warn"), "warn", false},
        {"LogNumFiles", LQ_GET(LogNumFiles), "10", LQ_SET(LogNumFiles, 3), "3", false},
        {"LogFileSize", LQ_GET(LogFileSize), "10485760", LQ_SET(LogFileSize, 4096), "4096", false},
        {"LogFlushLevel", LQ_GET(LogFlushLevel), "debug", LQ_SET(LogFlushLevel, "err"), "err", false},
        {"OSUpgradeNeedsConfirm", LQ_GET(OSUpgradeNeedsConfirm), "1", LQ_SET(OSUpgradeNeedsConfirm, false), "0",
         false},
        {"DisableOpenGL", LQ_GET(DisableOpenGL), "0", LQ_SET(DisableOpenGL, true), "1", true},
    };
#undef LQ_GET
#undef LQ_SET
    return cases;
}

// Records how often it was called and on which thread. The call may come from the reload thread
// while the test thread watches, so only the atomic count may be polled; the other two fields are
// to be read once the count has been seen to rise.
class CountingListener : public GlobalPreferencesIfc::Listener
{
public:
    void globalPreferencesChanged() override
    {
        if (auto* thread = juce::Thread::getCurrentThread())
            lastThreadName = thread->getThreadName().toStdString();
        else
            lastThreadName = "(not a JUCE thread)";
        lastThreadId = std::this_thread::get_id();
        // Must stay last: the atomic increment publishes the thread name and id written above it,
        // so a test that sees the new count also sees them.
        ++count;
    }

    std::atomic<int> count{0};
    std::string lastThreadName;
    std::thread::id lastThreadId;
};

// Gives each test an empty family folder and leaves none behind. A store made in a test body is
// destroyed before TearDown runs, so it cannot write the file again after the folder is gone.
class GlobalPreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override { std::filesystem::remove_all(linqora::testsupport::familyFolder()); }
    void TearDown() override { std::filesystem::remove_all(linqora::testsupport::familyFolder()); }

    static std::filesystem::path settingsPath() { return linqora::testsupport::familyFolder() / "Global.settings"; }

    // Writes the file as another program would, then moves its time stamp a
    // second on, so that the change is seen whatever the clock's resolution.
    static void writeSettingsElsewhere(const std::map<std::string, std::string>& values)
    {
        // Replaces the whole file with the layout that juce::PropertiesFile reads, a PROPERTIES
        // root with one VALUE per key. Keys that are not passed are gone afterwards, so a test
        // that wants to keep one must pass it again.
        std::filesystem::create_directories(settingsPath().parent_path());
        juce::XmlElement root("PROPERTIES");
        for (const auto& [key, value] : values)
        {
            auto* e = root.createNewChildElement("VALUE");
            e->setAttribute("name", juce::String(key));
            e->setAttribute("val", juce::String(value));
        }
        std::filesystem::file_time_type previous{};
        if (std::filesystem::exists(settingsPath()))
            previous = std::filesystem::last_write_time(settingsPath());
        // A failure here returns from this helper only; the calling test carries on.
        ASSERT_TRUE(root.writeTo(juce::File(settingsPath().string())));
        const auto written = std::filesystem::last_write_time(settingsPath());
        // The old stamp counts too, because an earlier call may have pushed it ahead of the clock.
        // With an old stamp of 11 s and a write at 10 s, max(10, 11) + 1 gives 12; from the write
        // alone it would be 11 again, and the change could go unseen.
        std::filesystem::last_write_time(settingsPath(), std::max(written, previous) + std::chrono::seconds(1));
    }

    // The value stored for a key, as text; empty when the file or key is missing.
    static std::optional<std::string> storedValue(const std::string& key)
    {
        // Parses the file afresh on each call, so the answer is what lies on disk and not what
        // some store holds in memory.
        auto xml = juce::parseXML(juce::File(settingsPath().string()));
        if (xml == nullptr)
            return std::nullopt;
        for (auto* e : xml->getChildWithTagNameIterator("VALUE"))
            if (e->getStringAttribute("name") == juce::String(key))
                return e->getStringAttribute("val").toStdString();
        return std::nullopt;
    }
};
} // namespace

TEST_F(GlobalPreferencesTest, TheFileIsGlobalSettingsInTheFamilyFolder)
{
    EXPECT_EQ(GlobalPreferences::getDefaultFile().getFullPathName().toStdString(), settingsPath().string());
}

TEST_F(GlobalPreferencesTest, WithoutAFileEveryGetterGivesItsDefaultAndNothingIsWritten)
{
    GlobalPreferences preferences(true, false);
    for (const auto& c : keyCases())
    {
        const auto expected = juce::String(c.key) == "AudioCaptureFolder" ? musicFolder() : c.defaultText;
        EXPECT_EQ(c.get(preferences), expected) << c.key;
    }
    // A reload with no file present must not create one either.
    preferences.reloadIfFileChanged();
    EXPECT_FALSE(std::filesystem::exists(settingsPath()));
    EXPECT_FALSE(preferences.getSliderMouseWheelValue().getValue());
}

// JUCE's XML reader reads past its buffer on a file cut inside a multi-byte
// character, spends minutes on a second declaration inside the elements and
// follows a null pointer on a value that holds elements after a zero byte
// and on a value whose content holds an element after text (the fuzz target
// found all four): such a file never reaches it. It is kept
// beside as Global.settings.damaged, every getter gives its default, and the
// next setter writes a fresh file; so for a file changed into such bytes
// while a store is open.
TEST_F(GlobalPreferencesTest, AFileJucesReaderCannotTakeIsSetAsideAndTheDefaultsApply)
{
    const auto damaged = std::filesystem::path(settingsPath().string() + ".damaged");
    // Binary mode keeps the line ends and the zero byte as given. The stream is a temporary, so
    // the file is flushed and closed by the end of the statement, before a store opens it.
    const auto writeRaw = [&](const std::string& bytes) {
        std::filesystem::create_directories(settingsPath().parent_path());
        std::ofstream(settingsPath(), std::ios::binary | std::ios::trunc) << bytes;
    };
    const auto readRaw = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // The bytes are held as std::string because one case contains a zero byte, at which a plain
    // character pointer would end. That byte is appended separately for the same reason.
    const std::pair<const char*, std::string> cases[] = {
        {"cut inside a character", "<\xF0\xBF"},
        {"a value holding elements after a zero byte",
         std::string("<?xml version=\"1.0\"?>\r\n<PROPERTIES>\r\n  <VALUE name=\"DisableOpenGL\" >\r\n<PROPERTIES>\r\n</")
             + std::string(1, '\0') + "PERTIES"},
        {"a value holding an element after text that holds elements",
         "<?xml version=\"1.0\"?>\r\n<PROPERTIES>\r\n  <VALUE name=\"CheckForUpdates\"><a>text<b><c/></b></a></VALUE>\r\n"
         "</PROPERTIES>\r\n"},
        {"a value holding an element after text with long attributes",
         "<?xml version=\"1.0\"?>\r\n<PROPERTIES>\r\n  <VALUE name=\"CheckForUpdates\"><a>text<b one=\"0123456789012345678901234567890123456789\" "
         "two=\"0123456789012345678901234567890123456789\" three=\"x\"/></a></VALUE>\r\n</PROPERTIES>\r\n"},
        {"a declaration inside the elements alone", "\r\n<PROPERTIES>\r\n&#<?xml version=\"1.0\"?>\r\n6<PR"},
        {"a second declaration inside the elements", "<?xml v1.0\" eg=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n \r\n>\r\n\r\n<PROPERTIES>\r\nVALUE\nMusic/Captures<?xmlS\"UTF-8\"?>\r\n\r\n>\r\n"},
    };
    for (const auto& [what, bytes] : cases)
    {
        SCOPED_TRACE(what);
        // Also removes the .damaged file of the case before, which could otherwise be taken for
        // this one's.
        std::filesystem::remove_all(linqora::testsupport::familyFolder());
        writeRaw(bytes);
        GlobalPreferences preferences(true, false);
        for (const auto& c : keyCases())
        {
            const auto expected = juce::String(c.key) == "AudioCaptureFolder" ? musicFolder() : c.defaultText;
            EXPECT_EQ(c.get(preferences), expected) << c.key;
        }
        EXPECT_EQ(readRaw(damaged), bytes);
        // The setter has to work after the bad file was moved away: it creates a new file that can
        // be parsed again.
        preferences.setAsioBufferSize(256);
        EXPECT_EQ(storedValue("AsioBufferSize"), "256");

        // Changed elsewhere into such bytes: set aside at the next look.
        writeRaw(bytes + "x");
        // The store has just written this file itself, so the stamp is moved well past that write
        // for the reload to notice the change.
        std::filesystem::last_write_time(settingsPath(),
                                         std::filesystem::last_write_time(settingsPath()) + std::chrono::seconds(2));
        preferences.reloadIfFileChanged();
        // The added "x" tells the two damaged files apart: finding it here shows that the second
        // one replaced the first under the same name.
        EXPECT_EQ(readRaw(damaged), bytes + "x");
        EXPECT_FALSE(std::filesystem::exists(settingsPath()));
    }
}

// JUCE's writer stores a value that is itself XML as child elements of its
// VALUE: such a file is one it made, and stays where it is.
TEST_F(GlobalPreferencesTest, AFileWithAnXmlValueIsReadAndKept)
{
    std::filesystem::create_directories(settingsPath().parent_path());
    {
        // The file is made by JUCE's own writer, so the test follows the form JUCE really gives to
        // an XML value. The block ends before the store opens the file.
        juce::PropertiesFile::Options options;
        juce::PropertiesFile file(juce::File(settingsPath().string()), options);
        file.setValue("AsioBufferSize", 256);
        juce::XmlElement setup("DEVICESETUP");
        setup.setAttribute("deviceType", "ALSA");
        file.setValue("SomeSetup", &setup);
        ASSERT_TRUE(file.saveIfNeeded());
    }
    GlobalPreferences preferences(true, false);
    EXPECT_EQ(preferences.getAsioBufferSize(), 256);
    EXPECT_TRUE(std::filesystem::exists(settingsPath()));
    EXPECT_FALSE(std::filesystem::exists(settingsPath().string() + ".damaged"));
}

TEST_F(GlobalPreferencesTest, SettersStoreTheirKeyAsTextThatAnotherObjectReadsBack)
{
    {
        // One store makes all the changes, so this also shows that a later setter keeps the keys
        // stored by the earlier ones. It is destroyed before the reader is created, which leaves
        // the file as the only way for the values to travel.
        GlobalPreferences writer(true, false);
        for (const auto& c : keyCases())
            if (c.change)
                c.change(writer);
    }
    GlobalPreferences reader(true, false);
    for (const auto& c : keyCases())
    {
        if (! c.change)
            continue;
        EXPECT_EQ(storedValue(c.key), c.changedText.toStdString()) << c.key;
        EXPECT_EQ(c.get(reader), c.changedText) << c.key;
    }
}

TEST_F(GlobalPreferencesTest, KeyNamesAreCaseSensitive)
{
    // Both values differ from the defaults, so a lookup that ignored case would show up in the
    // getters below.
    writeSettingsElsewhere({{"tooltipsenabled", "1"}, {"LOGLEVEL", "off"}});
    GlobalPreferences preferences(true, false);
    EXPECT_FALSE(preferences.getTooltipsEnabled());
    EXPECT_EQ(preferences.getLogLevel(), "debug");
}

TEST_F(GlobalPreferencesTest, ChangesOfSnapshotKeysNotifyOnceAndTheOthersNotifyNobody)
{
    for (const auto& c : keyCases())
    {
        if (! c.change)
            continue;
        SCOPED_TRACE(c.key);
        // Each key gets a new store on the same file. Changes made for earlier keys stay in the
        // file, but are loaded by the constructor before the listener is added and so are not
        // counted.
        GlobalPreferences preferences(true, false);
        CountingListener listener;
        preferences.addListener(&listener);

        c.change(preferences);
        EXPECT_EQ(listener.count.load(), c.notifies ? 1 : 0);
        if (c.notifies)
        {
            EXPECT_EQ(listener.lastThreadId, std::this_thread::get_id()); // synchronous, on the caller
        }

        // The same value again: the file is not written and nobody is told.
        const auto stamp = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        // A write would bring the stamp back to the present, so finding it still an hour old
        // afterwards proves that the file was left alone.
        std::filesystem::last_write_time(settingsPath(), stamp);
        c.change(preferences);
        EXPECT_EQ(listener.count.load(), c.notifies ? 1 : 0);
        EXPECT_EQ(std::filesystem::last_write_time(settingsPath()), stamp);
        preferences.removeListener(&listener);
    }
}

TEST_F(GlobalPreferencesTest, AFileChangedElsewhereIsTakenInOnReloadAndNotifiesOnlyForSnapshotKeys)
{
    GlobalPreferences preferences(true, false);
    CountingListener listener;
    preferences.addListener(&listener);

    writeSettingsElsewhere({{"ServerIpAddress", "10.1.2.3"}, {"LogLevel", "info"}, {"AutoStartEngine", "0"}});
    // Getters answer from memory; a change on disk shows only after a reload, or after a setter
    // that takes the file in first.
    EXPECT_EQ(preferences.getServerIpAddress(), "127.0.0.1") << "read before the reload";
    preferences.reloadIfFileChanged();
    EXPECT_EQ(preferences.getServerIpAddress(), "10.1.2.3");
    EXPECT_EQ(preferences.getLogLevel(), "info");
    EXPECT_EQ(listener.count.load(), 0);

    // ServerIpAddress is passed again because the helper replaces the whole file. Only
    // SliderMouseWheel belongs to the keys that notify, so the single call counted below is due to
    // it.
    writeSettingsElsewhere({{"ServerIpAddress", "10.1.2.3"}, {"SliderMouseWheel", "1"}});
    preferences.reloadIfFileChanged();
    EXPECT_EQ(listener.count.load(), 1);
    EXPECT_TRUE(preferences.getSliderMouseWheelValue().getValue());

    preferences.reloadIfFileChanged(); // unchanged file
    EXPECT_EQ(listener.count.load(), 1);
    preferences.removeListener(&listener);
}

TEST_F(GlobalPreferencesTest, TheFirstReloadPrimesTheSnapshot)
{
    {
        // The first argument says whether the constructor loads the file, the second whether a
        // reload thread is started. Without the load there is no snapshot of real values to
        // compare with, so the first reload notifies even though no file exists. The loaded store
        // further down has its snapshot already and stays silent.
        GlobalPreferences notLoaded(false, false);
        CountingListener listener;
        notLoaded.addListener(&listener);
        notLoaded.reloadIfFileChanged();
        EXPECT_EQ(listener.count.load(), 1) << "the starting snapshot differs from the defaults";
        notLoaded.removeListener(&listener);
    }
    GlobalPreferences loaded(true, false);
    CountingListener listener;
    loaded.addListener(&listener);
    loaded.reloadIfFileChanged();
    EXPECT_EQ(listener.count.load(), 0);
    loaded.removeListener(&listener);
}

TEST_F(GlobalPreferencesTest, UiScaleFactorReadsAsAMultipleOfFiveWithinRange)
{
    // Values go to the nearest multiple of five between 50 and 150: 147 is 2 away from 145 and 3
    // from 150, so it reads as 145. Text without a number reads as 0 and ends at the lower bound.
    const std::pair<const char*, int> cases[] = {
        {"52", 50}, {"53", 55}, {"40", 50}, {"160", 150}, {"100", 100}, {"147", 145},
        {"-7", 50}, {"2147483647", 150}, {"-2147483648", 50}, {"abc", 50},
    };
    for (const auto& [stored, expected] : cases)
    {
        writeSettingsElsewhere({{"UiScaleFactor", stored}});
        GlobalPreferences preferences(true, false);
        EXPECT_EQ(preferences.getUiScaleFactor(), expected) << "stored " << stored;
    }
}

TEST_F(GlobalPreferencesTest, UiScaleFactorIsClampedThenRoundedWhenSet)
{
    // No two neighbouring cases give the same stored text, so each one needs a real write. Keep it
    // so when adding cases: after an equal neighbour, a setter that did nothing would pass. The
    // two extremes need the clamp before the rounding, since adding to INT_MAX to round it would
    // overflow.
    const std::pair<int, const char*> cases[] = {
        {147, "145"}, {148, "150"}, {20, "50"}, {200, "150"}, {102, "100"}, {103, "105"}, {INT_MIN, "50"}, {INT_MAX, "150"},
    };
    GlobalPreferences preferences(true, false);
    for (const auto& [value, expected] : cases)
    {
        preferences.setUiScaleFactor(value);
        EXPECT_EQ(storedValue("UiScaleFactor"), std::string(expected)) << "set " << value;
    }
}

TEST_F(GlobalPreferencesTest, ResetNotificationDismissalsClearsBothAsTwoSetters)
{
    GlobalPreferences preferences(true, false);
    // Both flags must be true before the reset, because a setter that changes nothing notifies
    // nobody. The listener is added only afterwards, so the two calls counted below come from the
    // reset alone, one for each flag.
    preferences.setBufferSizeNotificationDismissed(true);
    preferences.setWindowsPowerPlanNotificationDismissed(true);
    CountingListener listener;
    preferences.addListener(&listener);

    preferences.resetNotificationDismissals();
    EXPECT_FALSE(preferences.getBufferSizeNotificationDismissed());
    EXPECT_FALSE(preferences.getWindowsPowerPlanNotificationDismissed());
    EXPECT_EQ(storedValue("BufferSizeNotificationDismissed"), "0");
    EXPECT_EQ(storedValue("WindowsPowerPlanNotificationDismissed"), "0");
    EXPECT_EQ(listener.count.load(), 2);
    preferences.removeListener(&listener);
}

TEST_F(GlobalPreferencesTest, ListenersAreAddedOnceAndNullIsIgnored)
{
    GlobalPreferences preferences(true, false);
    CountingListener first, second;
    preferences.addListener(nullptr);
    preferences.addListener(&first);
    preferences.addListener(&first);
    preferences.addListener(&second);

    preferences.setTooltipsEnabled(true);
    EXPECT_EQ(first.count.load(), 1);
    EXPECT_EQ(second.count.load(), 1);

    // One removal is enough although the listener was added twice: the second add left no second
    // entry behind.
    preferences.removeListener(&first);
    preferences.setTooltipsEnabled(false);
    EXPECT_EQ(first.count.load(), 1);
    EXPECT_EQ(second.count.load(), 2);
    preferences.removeListener(&second);
}

TEST_F(GlobalPreferencesTest, AListenerRemovedDuringADeliveryIsRemovedWhenTheDeliveryEnds)
{
    // Holds a delivery open: it reports through entered that the call has begun, then waits for
    // release. The wait has a limit, so a failing test ends instead of hanging. The promise can be
    // set only once, so this listener must not be called a second time.
    struct BlockingListener : GlobalPreferencesIfc::Listener
    {
        void globalPreferencesChanged() override
        {
            ++count;
            entered.set_value();
            release.wait_for(kDeadline);
        }
        std::atomic<int> count{0};
        std::promise<void> entered;
        std::shared_future<void> release;
    };

    GlobalPreferences preferences(true, false);
    std::promise<void> release;
    BlockingListener listener;
    listener.release = release.get_future().share();
    preferences.addListener(&listener);

    // The futures are declared after the store and the listener on purpose. A future from
    // std::async waits for its task when destroyed, so even if an assertion returns early, both
    // tasks end before the objects they use go away.
    auto delivery = std::async(std::launch::async, [&] { preferences.setTooltipsEnabled(true); });
    ASSERT_EQ(listener.entered.get_future().wait_for(kDeadline), std::future_status::ready);

    auto removal = std::async(std::launch::async, [&] { preferences.removeListener(&listener); });
    // While the delivery runs, the removal waits for the listener mutex.
    EXPECT_EQ(removal.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);

    release.set_value();
    ASSERT_EQ(delivery.wait_for(kDeadline), std::future_status::ready);
    ASSERT_EQ(removal.wait_for(kDeadline), std::future_status::ready);

    // This change would notify the listener if it were still registered; the count staying at 1
    // shows that the removal took effect.
    preferences.setTooltipsEnabled(false);
    EXPECT_EQ(listener.count.load(), 1);
}

TEST_F(GlobalPreferencesTest, TheSliderValueTellsItsListenersOnTheMessageThread)
{
    juce::MessageManager::getInstance(); // this thread becomes the message thread

    struct ValueListener : juce::Value::Listener
    {
        void valueChanged(juce::Value& v) override
        {
            lastValue = bool(v.getValue());
            onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
            ++count;
        }
        int count = 0;
        bool lastValue = false;
        bool onMessageThread = false;
    };

    {
        // The inner block destroys the store and its juce::Value before the message manager is
        // deleted below.
        GlobalPreferences preferences(true, false);
        ValueListener listener;
        preferences.getSliderMouseWheelValue().addListener(&listener);

        preferences.setSliderMouseWheel(true);
        EXPECT_TRUE(bool(preferences.getSliderMouseWheelValue().getValue()));
        // The value itself changes at once, but juce::Value tells its listeners by a posted
        // message. This thread is the message thread, so it has to run the dispatch loop itself;
        // merely sleeping would never deliver the call.
        const bool told = waitUntil([&] {
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
            return listener.count > 0;
        });
        EXPECT_TRUE(told);
        EXPECT_TRUE(listener.lastValue);
        EXPECT_TRUE(listener.onMessageThread);
        preferences.getSliderMouseWheelValue().removeListener(&listener);
    }
    juce::MessageManager::deleteInstance();
}

// ---- two processes ---------------------------------------------------------

namespace
{
juce::StringArray peer(std::initializer_list<const char*> arguments)
{
    // The first entry is the helper program to start, the rest are its arguments.
    juce::StringArray args{LINQORA_PREFERENCES_PEER};
    for (const char* a : arguments)
        args.add(a);
    return args;
}

void runPeer(std::initializer_list<const char*> arguments)
{
    // Waits for the helper to end, so its change is on disk when this returns. As the checks sit
    // in a helper function, a failure leaves only this function and not the test.
    const auto result = runProcess(peer(arguments));
    ASSERT_TRUE(result.finished) << result.output;
    ASSERT_EQ(result.exitCode, 0) << result.output;
}
} // namespace

namespace
{
// Preferences whose reload thread polls on the test's clock, woken whenever
// the clock moves.
struct PollingOnAManualClock
{
    // The callback is set in the constructor's body, when preferences already exists. It captures
    // this, so the object must stay where it was built.
    PollingOnAManualClock() { clock.onAdvance([this] { preferences.notify(); }); }

    // Moves the clock and returns once the reload thread has looked at it
    // twice since: the first look saw the new time, and what it decided has
    // been done before the second. The thread is woken again while this waits,
    // in case a wait began after the first wake.
    bool moveTo(int64_t ms)
    {
        clock.set(ms);
        // Taken after the clock was set, so looks at the old time do not count. If it is 7 here,
        // the wait ends at 9.
        const auto reads = clock.readCount();
        return waitUntil([&] {
            clock.set(ms);
            return clock.readCount() >= reads + 2;
        });
    }

    // The clock must stay declared before the store: the store's hook reads it, and members are
    // destroyed in reverse order, so the clock outlives the reload thread that the store's
    // destructor waits for.
    ManualClock clock;
    GlobalPreferences preferences{true, true, {clock.hook()}};
};
} // namespace

TEST_F(GlobalPreferencesTest, AnotherProcessChangingTooltipsNotifiesFromTheReloadThreadAtTheNextPoll)
{
    PollingOnAManualClock polling;
    auto& preferences = polling.preferences;
    CountingListener listener;
    preferences.addListener(&listener);

    runPeer({"set", "TooltipsEnabled", "1"});

    // The poll comes every 5 s, counted from the end of the one before.
    ASSERT_TRUE(polling.moveTo(4999));
    EXPECT_EQ(listener.count.load(), 0) << "polled before its 5 s were over";
    ASSERT_TRUE(polling.moveTo(5000));
    ASSERT_TRUE(waitUntil([&] { return listener.count.load() > 0; })) << "no notification at the poll";
    EXPECT_TRUE(preferences.getTooltipsEnabled());
    EXPECT_EQ(listener.lastThreadName, "ReloadGlobalPreferences");

    writeSettingsElsewhere({{"TooltipsEnabled", "0"}});
    // The clock stood at 5000 during the whole first poll, so the next is due at 5000 + 5000 =
    // 10000, and 9999 is the last moment without one.
    ASSERT_TRUE(polling.moveTo(9999));
    EXPECT_EQ(listener.count.load(), 1) << "polled before its 5 s were over";
    ASSERT_TRUE(polling.moveTo(10000));
    ASSERT_TRUE(waitUntil([&] { return listener.count.load() == 2; })) << "no notification at the second poll";
    EXPECT_FALSE(preferences.getTooltipsEnabled());

    preferences.removeListener(&listener);
    EXPECT_EQ(listener.count.load(), 2);
}

// The reload thread is held inside a listener's call past the stop's bound
// while the store is destroyed: the destructor waits for it (naming it in the
// log at the bound) and returns only once it has been let go, so that
// nothing the thread uses is freed under it and it is never killed.
TEST_F(GlobalPreferencesTest, DestroyingTheStoreWaitsForAReloadThreadHeldInAListenerPastTheBound)
{
    testing::LogCapture log;
    // Keeps its caller inside the call until the test sets released. There is no time limit here,
    // unlike in the blocking listener above, so each way out of the test after held is true must
    // set released.
    struct HeldListener : GlobalPreferencesIfc::Listener
    {
        void globalPreferencesChanged() override
        {
            held = true;
            while (! released)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::atomic<bool> held{false};
        std::atomic<bool> released{false};
    } listener;
    ManualClock clock;
    auto preferences = std::make_unique<GlobalPreferences>(true, true, GlobalPreferences::Hooks{clock.hook()});
    // The callback goes through the unique_ptr on every advance, so the clock may be moved only
    // while that pointer still holds the store.
    clock.onAdvance([&] { preferences->notify(); });
    preferences->addListener(&listener);
    writeSettingsElsewhere({{"TooltipsEnabled", "1"}});
    ASSERT_TRUE(waitUntil([&] {
        // Each try moves the clock on by a full interval from where it stands, so a poll falls due
        // whenever the thread began its wait.
        clock.set(clock.peekMs() + GlobalPreferences::kReloadIntervalMs);
        return listener.held.load();
    })) << "the reload thread never called the listener";

    {
        // Runs the destructor while this thread goes on watching it; 20 is the bound in
        // milliseconds that the log line below names.
        testing::DestroyedAside closing(preferences, 20);
        const bool named = waitUntil([&] { return log.has("Thread ReloadGlobalPreferences still runs 20 ms"); });
        // EXPECT and not ASSERT: returning here would skip the line that sets released and leave
        // the reload thread in the listener's loop.
        EXPECT_TRUE(named) << "the held thread was not named at the bound";
        // Goes well past the 20 ms bound, to show that the destructor still waits after it has
        // logged the thread's name.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(closing.hasReturned()) << "the store was freed under its running thread";
        listener.released = true;
        EXPECT_TRUE(waitUntil([&] { return closing.hasReturned(); }))
            << "the destructor did not return once the thread ended";
    }
    EXPECT_TRUE(log.has("Thread ReloadGlobalPreferences has ended"));
}

TEST_F(GlobalPreferencesTest, AnotherProcessChangingLogLevelNotifiesNobody)
{
    PollingOnAManualClock polling;
    auto& preferences = polling.preferences;
    CountingListener listener;
    preferences.addListener(&listener);

    runPeer({"set", "LogLevel", "info"});

    // Once the new value reads back, the reload that found it has run.
    ASSERT_TRUE(polling.moveTo(5000));
    ASSERT_TRUE(waitUntil([&] { return preferences.getLogLevel() == "info"; })) << "the change was not taken in";
    EXPECT_EQ(listener.count.load(), 0);
    preferences.removeListener(&listener);
}

TEST_F(GlobalPreferencesTest, ASetterKeepsWhatAnotherProcessWroteSinceTheLastReload)
{
    GlobalPreferences preferences(true, false); // no polling: only the setter can take the change in
    CountingListener listener;
    preferences.addListener(&listener);
    preferences.setLinqoraBufferSize(256);

    runPeer({"set", "TooltipsEnabled", "1"});
    // The setter takes in the file before it writes, so the other process's TooltipsEnabled
    // survives. Both differences reach the listener in one call: one for the buffer size and one
    // here make the 2 expected below.
    preferences.setUiScaleFactor(120);

    EXPECT_EQ(storedValue("TooltipsEnabled"), "1");
    EXPECT_EQ(storedValue("LinqoraBufferSize"), "256");
    EXPECT_EQ(storedValue("UiScaleFactor"), "120");
    EXPECT_TRUE(preferences.getTooltipsEnabled());
    EXPECT_EQ(listener.count.load(), 2) << "one for each setter that changed something";
    preferences.removeListener(&listener);
}

TEST_F(GlobalPreferencesTest, LoadingAndSavingWaitForTheInterProcessLock)
{
    const auto dir = linqora::testsupport::TestDirs::current().temp;
    const auto marker = (dir / "locked").string();
    const auto releaseFile = (dir / "release").string();

    juce::ChildProcess holder;
    // The 0 asks for no output streams, so the helper cannot stall on a pipe that nobody reads
    // while it holds the lock.
    ASSERT_TRUE(holder.start(peer({"hold-lock", marker.c_str(), releaseFile.c_str()}), 0));
    struct Release
    {
        juce::ChildProcess& child;
        std::string file;
        // Lets the helper go on any way out of the test, and kills it if it does not end in time,
        // so that no process keeps the lock for later tests. Creating the release file again when
        // it already exists does no harm.
        ~Release()
        {
            juce::File(file).create();
            if (! child.waitForProcessToFinish(int(kDeadline.count())))
            {
                child.kill();
                child.waitForProcessToFinish(5000);
            }
        }
    } releaseAtEnd{holder, releaseFile};

    ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(marker); })) << "the peer did not take the lock";

    // Created without loading, since a load would wait for the held lock right here on the test
    // thread, which is the one that has to release it.
    GlobalPreferences preferences(false, false);
    auto setter = std::async(std::launch::async, [&] { preferences.setTooltipsEnabled(true); });
    // These two checks must not return early. The setter's future would be destroyed before
    // releaseAtEnd, and would wait for a task that itself waits for the lock releaseAtEnd has yet
    // to free.
    EXPECT_EQ(setter.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    EXPECT_FALSE(std::filesystem::exists(settingsPath()));

    juce::File(releaseFile).create();
    ASSERT_EQ(setter.wait_for(kDeadline), std::future_status::ready);
    EXPECT_EQ(storedValue("TooltipsEnabled"), "1");
}
} // namespace linqora::foundation
