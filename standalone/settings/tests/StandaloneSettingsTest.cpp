/*
 * Checks the settings functions against real files in the test's family folder. Expected paths and
 * stored strings are spelled out or read through a separate PropertiesFile, so a mistake in the
 * code under test does not cancel itself out. Where two writers matter, two ApplicationProperties
 * objects stand for the shell and the panel, and the order of their saves is what is being tested.
 * Tests that look at the disk save explicitly first, because the timed save needs a running
 * message loop.
 */
#include "standalone/settings/StandaloneSettings.h"

#include "linqora/testing/TestDirs.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::vostrel
{
namespace
{
constexpr const char* kProgram = "Pembrak";

// Gives a new object with nothing loaded: JUCE opens the file at the first getUserSettings call,
// so the time of that call decides what the object sees.
std::unique_ptr<juce::ApplicationProperties> openSettings()
{
    auto properties = std::make_unique<juce::ApplicationProperties>();
    makeStandaloneSettingsOptions(*properties, kProgram);
    return properties;
}

// The path is put together from the test support's folder and a literal file name, independently
// of getStandaloneSettingsFile, which is compared with it.
juce::File settingsFile()
{
    return juce::File(testsupport::familyFolder().string()).getChildFile("Standalone").getChildFile("Pembrak.settings");
}

// Null when the file is missing or is not well-formed XML.
std::unique_ptr<juce::XmlElement> readBack()
{
    return juce::parseXML(settingsFile());
}
} // namespace

TEST(StandaloneSettingsTest, TheFileIsTheProgramsXmlFileInTheFamilysStandaloneFolder)
{
    auto properties = openSettings();
    const auto& options = properties->getStorageParameters();
    EXPECT_EQ(options.millisecondsBeforeSaving, 3000);
    EXPECT_EQ(options.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_EQ(options.osxLibrarySubFolder, "Application Support");
    ASSERT_NE(properties->getUserSettings(), nullptr);
    EXPECT_EQ(properties->getUserSettings()->getFile(), settingsFile());
    EXPECT_EQ(getStandaloneSettingsFile(kProgram), settingsFile());

    // Some value has to change first, since saveIfNeeded writes nothing for an unchanged set.
    properties->getUserSettings()->setValue(kWindowXKey, 40);
    ASSERT_TRUE(properties->saveIfNeeded());
    const auto xml = readBack();
    ASSERT_NE(xml, nullptr) << "the file is XML";
    EXPECT_TRUE(xml->hasTagName("PROPERTIES"));
}

TEST(StandaloneSettingsTest, MissingKeysGiveBusZeroOnTheOthersOffAndTwelveDecibels)
{
    // Four buses are asked for so that the default is seen to be on for bus 0 alone and off for
    // several others.
    const auto settings = loadAudioCaptureSettings(*openSettings(), 4);
    EXPECT_TRUE(settings.valid) << "a file that does not exist yet is a valid, empty one";
    EXPECT_EQ(settings.monitorBus, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(settings.captureBus, (std::vector<bool>{true, false, false, false}));
    EXPECT_DOUBLE_EQ(settings.mainBusGain, 12.0);
}

TEST(StandaloneSettingsTest, SavedSettingsAreOnDiskAtOnceUnderTheirKeysAndReadBack)
{
    // The values differ from the defaults: bus 0 is off for monitoring and the gain is not 12, so
    // a load that fell back to defaults would fail.
    AudioCaptureSettings saved;
    saved.monitorBus = {false, true, true};
    saved.captureBus = {true, false, true};
    saved.mainBusGain = -3.5;
    {
        // The file is checked while the writer is still alive. Destroying a PropertiesFile also
        // saves pending changes, which would hide a save that had only been scheduled.
        auto writer = openSettings();
        ASSERT_TRUE(saveAudioCaptureSettings(*writer, saved));
        ASSERT_TRUE(settingsFile().existsAsFile()) << "saved at once, not 3 s later";
    }

    juce::PropertiesFile::Options plain;
    const juce::PropertiesFile disk(settingsFile(), plain);
    struct Key
    {
        juce::String name;
        juce::String value;
    };
    // The raw strings are the stored format: a bool is written as 1 or 0. Changing them would make
    // existing files read differently.
    for (const auto& [name, value] : std::vector<Key>{{"MonitorBus0", "0"}, {"MonitorBus1", "1"}, {"MonitorBus2", "1"},
                                                     {"CaptureBus0", "1"}, {"CaptureBus1", "0"}, {"CaptureBus2", "1"},
                                                     {"MainBusGain", "-3.5"}})
        EXPECT_EQ(disk.getValue(name), value) << name;

    // One bus more than was saved is loaded, so a stored set and a default meet in one result: bus
    // 3 has no key and comes back off.
    const auto loaded = loadAudioCaptureSettings(*openSettings(), 4);
    EXPECT_TRUE(loaded.valid);
    EXPECT_EQ(loaded.monitorBus, (std::vector<bool>{false, true, true, false})) << "bus 3 was never saved";
    EXPECT_EQ(loaded.captureBus, (std::vector<bool>{true, false, true, false}));
    EXPECT_DOUBLE_EQ(loaded.mainBusGain, -3.5);
}

TEST(StandaloneSettingsTest, AFileThatCannotBeReadIsNotValidAndGivesTheDefaults)
{
    ASSERT_TRUE(settingsFile().getParentDirectory().createDirectory());
    // The tag is never closed, so parsing fails. The 4 in the text must not show up as the gain,
    // which stays at 12.
    ASSERT_TRUE(settingsFile().replaceWithText("<PROPERTIES><VALUE name=\"MainBusGain\" val=\"4\""));

    const auto settings = loadAudioCaptureSettings(*openSettings(), 2);
    EXPECT_FALSE(settings.valid);
    EXPECT_EQ(settings.monitorBus, (std::vector<bool>{true, false}));
    EXPECT_DOUBLE_EQ(settings.mainBusGain, 12.0);
}

// The shell and the capture panel each hold their own object over the file
// and write it whole; neither may put back the other's old values.
TEST(StandaloneSettingsTest, NeitherWriterLosesTheOthersKeys)
{
    // The panel's object is made here but opens its file only at the load below, after the shell's
    // first save. From then on its copy can fall behind.
    auto shell = openSettings();
    auto panel = openSettings();
    auto* shellFile = shell->getUserSettings();
    shellFile->setValue(kFilterStateKey, "c3RhdGU=");
    ASSERT_TRUE(shell->saveIfNeeded());
    ASSERT_EQ(loadAudioCaptureSettings(*panel, 2).mainBusGain, 12.0) << "the panel opened after the shell's save";

    // The shell saves again after the panel opened: the panel's save keeps it.
    shellFile->setValue(kWindowXKey, 120);
    ASSERT_TRUE(shell->saveIfNeeded());
    // Without the reload inside the save, the panel would write the set it read earlier, and the
    // window position of 120 would be lost.
    AudioCaptureSettings capture;
    capture.monitorBus = {true, true};
    capture.captureBus = {false, true};
    capture.mainBusGain = 6.0;
    ASSERT_TRUE(saveAudioCaptureSettings(*panel, capture));

    // The shell's exit save, after taking in what the panel wrote mid-run.
    shellFile->setValue(kWindowYKey, 80);
    // This has to come between the shell's last change and its save. Until now the shell's object
    // has not seen the panel's keys, and its whole-file write would drop them.
    takeAudioCaptureKeysFromDisk(*shellFile);
    ASSERT_TRUE(shell->saveIfNeeded());
    // Both objects go before the file is read, so anything still pending in them would already
    // have been written and would show below.
    shell.reset();
    panel.reset();

    const juce::PropertiesFile disk(settingsFile(), juce::PropertiesFile::Options{});
    EXPECT_EQ(disk.getValue(kFilterStateKey), "c3RhdGU=");
    EXPECT_EQ(disk.getIntValue(kWindowXKey), 120);
    EXPECT_EQ(disk.getIntValue(kWindowYKey), 80);
    const auto loaded = loadAudioCaptureSettings(*openSettings(), 2);
    EXPECT_EQ(loaded.monitorBus, (std::vector<bool>{true, true}));
    EXPECT_EQ(loaded.captureBus, (std::vector<bool>{false, true}));
    EXPECT_DOUBLE_EQ(loaded.mainBusGain, 6.0);
}

TEST(StandaloneSettingsTest, OnlyTheCaptureKeysComeFromDiskAndVanishedOnesGo)
{
    // Nothing here is saved from the shell's object before the merge, so its two values exist only
    // in memory when the other file is written.
    auto shell = openSettings();
    auto* shellFile = shell->getUserSettings();
    shellFile->setValue("CaptureBus7", true); // no longer on disk
    shellFile->setValue(kWindowXKey, 5);      // the shell's own, newer than the disk's

    ASSERT_TRUE(settingsFile().getParentDirectory().createDirectory());
    {
        // A third party's file with the three kinds of key that matter: the shell's own, a
        // numbered bus key, and one with the prefix but no number.
        juce::PropertiesFile other(settingsFile(), juce::PropertiesFile::Options{});
        other.setValue(kWindowXKey, 999);
        other.setValue("MonitorBus1", true);
        other.setValue("MonitorBusX", true); // not a bus key
        ASSERT_TRUE(other.save());
    }
    takeAudioCaptureKeysFromDisk(*shellFile);

    // The shell's 5 wins over the 999 on disk, MonitorBus1 is taken in, MonitorBusX is ignored,
    // and CaptureBus7 is dropped because the disk lacks it.
    EXPECT_EQ(shellFile->getIntValue(kWindowXKey), 5);
    EXPECT_TRUE(shellFile->getBoolValue("MonitorBus1"));
    EXPECT_FALSE(shellFile->containsKey("MonitorBusX"));
    EXPECT_FALSE(shellFile->containsKey("CaptureBus7"));
}

TEST(StandaloneSettingsTest, CaptureKeysAreTheNumberedBusKeysAndTheGain)
{
    struct Case
    {
        const char* key;
        bool capture;
    };
    // The false cases sit close to the true ones: a prefix with no digits, digits followed by a
    // letter, and the gain key with a digit added, which shows that the gain key is matched whole.
    for (const auto& [key, capture] : std::vector<Case>{{"MonitorBus0", true}, {"CaptureBus12", true},
                                                       {"MainBusGain", true}, {"MonitorBus", false},
                                                       {"CaptureBus1a", false}, {"audioSetup", false},
                                                       {"MainBusGain2", false}})
        EXPECT_EQ(isAudioCaptureKey(key), capture) << key;
}
} // namespace linqora::vostrel
