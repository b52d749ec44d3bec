/*
 * Runs the compress and clear actions on real files, with the dialogs replaced by hooks that
 * answer at once. SetUp empties the family folder and removes the installer log and the target
 * archive, so each test starts from known files and writes its own. Compressing is judged by
 * reading the archive back, clearing by the files left over, the messages collected and the log
 * that is started afresh.
 */
#include "controlpanel/LogCollection.h"
#include "foundation/FamilyFolder.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/VostrelLogger.h"

#include <gtest/gtest.h>

#include <set>

namespace linqora::controlpanel
{
namespace
{
juce::File family()
{
    return foundation::getFamilyFolder();
}

// The installer log lies beside the family folder, not inside it, so deleting that folder leaves
// it behind and SetUp has to remove it separately.
juce::File installerLog()
{
    return family().getParentDirectory().getChildFile(kInstallerLogName);
}

// Creates missing parent folders too, so names such as "dumps/old.log" work. A failed assertion
// here returns from this helper only; the calling test goes on.
void write(const juce::File& file, const juce::String& text)
{
    ASSERT_TRUE(file.getParentDirectory().createDirectory());
    ASSERT_TRUE(file.replaceWithText(text));
}

// A set makes the comparison independent of the order of entries, but it would also hide a name
// packed twice.
std::set<std::string> entryNames(const juce::File& zip)
{
    juce::ZipFile archive(zip);
    std::set<std::string> names;
    for (int i = 0; i < archive.getNumEntries(); ++i)
        names.insert(archive.getEntry(i)->filename.toStdString());
    return names;
}

// Every local file header of the archive, its compression method (0 stored).
std::vector<int> compressionMethods(const juce::File& zip)
{
    juce::MemoryBlock data;
    zip.loadFileAsData(data);
    const auto* bytes = static_cast<const uint8_t*>(data.getData());
    std::vector<int> methods;
    // The fixed part of a local header is 30 bytes long, so the bound keeps bytes i to i + 9
    // inside the data, and adding on the left avoids unsigned underflow for short files. The
    // method is a little-endian 16 bit value at offset 8.
    for (size_t i = 0; i + 30 <= data.getSize(); ++i)
        if (bytes[i] == 'P' && bytes[i + 1] == 'K' && bytes[i + 2] == 3 && bytes[i + 3] == 4)
            methods.push_back(bytes[i + 8] | (bytes[i + 9] << 8));
    return methods;
}

class LogCollectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The logger goes first because its file may lie in the folder deleted next.
        foundation::shutdownLogger();
        family().deleteRecursively();
        installerLog().deleteFile();
        ASSERT_TRUE(family().createDirectory());
        target = family().getParentDirectory().getChildFile("support.zip");
        target.deleteFile();
        // Calling closed inside the hook lets the whole action finish before compressLogs or
        // clearLogs returns, so tests can check results straight away.
        hooks.showMessage = [this](const juce::String& title, const juce::String& text, std::function<void()> closed) {
            messages.add(title + ": " + text);
            closed();
        };
        // The answer is read when the hook is called, so a test can set it after SetUp. Left
        // alone, it is an empty file, which stands for a cancelled dialog.
        hooks.chooseSaveFile = [this](std::function<void(const juce::File&)> chosen) { chosen(answer); };
    }

    // Clearing starts the logger again, so it is closed here before the next test.
    void TearDown() override { foundation::shutdownLogger(); }

    LogActionHooks hooks;
    juce::StringArray messages;
    juce::File target;
    juce::File answer;
};

TEST_F(LogCollectionTest, CompressPacksTheFamilyLogsByNameAndTheInstallerLog)
{
    write(family().getChildFile("LinqoraEngine_1.log"), "engine");
    write(family().getChildFile("LinqoraControlPanel_1.log"), "panel");
    // Neither this file, which is no log, nor the log in the subfolder below may appear in the
    // archive.
    write(family().getChildFile("Global.settings"), "<PROPERTIES/>");
    write(family().getChildFile("dumps/old.log"), "not packed");
    write(installerLog(), "installed");
    // The target already exists with other content, so the action must replace it and not append
    // to it.
    write(target, "an older archive that must go entirely");
    answer = target;

    compressLogs(hooks);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Compress logs: Please exit all Vostrel Applications"));
    EXPECT_EQ(entryNames(target), (std::set<std::string>{"LinqoraEngine_1.log", "LinqoraControlPanel_1.log",
                                                         kInstallerLogName}));
    // One 0 per entry means stored without compression. Three headers also rule out a duplicate
    // that the set of names would hide.
    EXPECT_EQ(compressionMethods(target), (std::vector<int>{0, 0, 0}));
    juce::ZipFile archive(target);
    auto* entry = archive.getEntry("LinqoraEngine_1.log");
    ASSERT_NE(entry, nullptr);
    std::unique_ptr<juce::InputStream> in(archive.createStreamForEntry(*entry));
    EXPECT_EQ(in->readEntireStreamAsString(), "engine");
}

TEST_F(LogCollectionTest, CompressWithoutLogsWritesAnEmptyArchiveAndACancelWritesNothing)
{
    answer = juce::File();
    compressLogs(hooks);
    EXPECT_FALSE(target.exists());

    answer = target;
    compressLogs(hooks);
    ASSERT_TRUE(target.existsAsFile());
    EXPECT_TRUE(entryNames(target).empty());
}

// Deletion refused for some files, opening too for some of those.
struct StubbornFiles : LogFileOperations
{
    std::set<std::string> undeletable;
    std::set<std::string> unopenable;
    bool deleteFile(const juce::File& file) override
    {
        // A listed name fails without touching the disk, while others go through the real
        // operation.
        return undeletable.count(file.getFileName().toStdString()) == 0 && LogFileOperations::deleteFile(file);
    }
    bool truncateFile(const juce::File& file) override
    {
        return unopenable.count(file.getFileName().toStdString()) == 0 && LogFileOperations::truncateFile(file);
    }
};

TEST_F(LogCollectionTest, ClearDeletesTruncatesReportsAndRestartsTheLogger)
{
    write(family().getChildFile("gone.log"), "a");
    write(family().getChildFile("held.log"), "still written by a running program");
    write(family().getChildFile("locked.log"), "cannot be opened");
    write(family().getChildFile("sub/kept.log"), "in a subfolder");
    write(family().getChildFile("Global.settings"), "<PROPERTIES/>");
    auto files = std::make_shared<StubbornFiles>();
    // This gives three outcomes: gone.log is deleted, held.log is refused deletion but can be
    // emptied, and locked.log is refused both.
    files->undeletable = {"held.log", "locked.log"};
    files->unopenable = {"locked.log"};
    hooks.fileOperations = files;
    foundation::GlobalPreferences preferences(true, false);

    clearLogs(hooks, preferences);
    EXPECT_FALSE(family().getChildFile("gone.log").exists());
    EXPECT_TRUE(family().getChildFile("held.log").existsAsFile());
    EXPECT_EQ(family().getChildFile("held.log").getSize(), 0);
    EXPECT_EQ(family().getChildFile("locked.log").loadFileAsString(), "cannot be opened");
    EXPECT_TRUE(family().getChildFile("sub/kept.log").existsAsFile());
    EXPECT_TRUE(family().getChildFile("Global.settings").existsAsFile());
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith("Clear logs: "));
    EXPECT_TRUE(messages[1].startsWith("Clear logs error: Couldn't remove all the logs."));
    // The list ends with locked.log alone and begins right after the heading, so the emptied
    // held.log does not count as a failure.
    EXPECT_TRUE(messages[1].endsWith("The logs that couldn't be removed are: \nlocked.log"));

    // The logger is closed before its file is read. That file was created after the clearing, so
    // its first line is the restart message.
    foundation::shutdownLogger();
    const auto own = family().getChildFile("LinqoraControlPanel_1.log");
    ASSERT_TRUE(own.existsAsFile());
    juce::StringArray lines;
    own.readLines(lines);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].endsWith("Recreated logger after clearing logs. LQ version: 2.25.3")) << lines[0];
}

TEST_F(LogCollectionTest, ClearWithNothingStuckShowsOnlyTheWarning)
{
    write(family().getChildFile("a.log"), "a");
    foundation::GlobalPreferences preferences(true, false);
    clearLogs(hooks, preferences);
    // The single message is the warning; the error message appears only when some log could be
    // neither deleted nor emptied.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(family().getChildFile("a.log").exists());
}
} // namespace
} // namespace linqora::controlpanel
