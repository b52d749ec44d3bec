/*
 * Runs the whole application object in the test process, from initialise to shutdown, with a tone
 * processor and virtual devices in place of a real plug-in and sound hardware. What the program
 * leaves behind, its settings file and its log, is read from the family folder after shutdown. The
 * quit test instead pumps messages and watches JUCE's stop flag.
 */
#include "standalone/StandaloneFilterApp.h"

#include "ToneProcessor.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/TestDirs.h"
#include "platform/audiodevice/VirtualAudioDevice.h"
#include "standalone/settings/StandaloneSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace linqora::vostrel
{
namespace
{
// The lambda holds its own shared pointer to the bench, so the bench lives as long as the model
// that may create a device type from it. System device types are off, which keeps the machine's
// real devices out of the run.
StandaloneFilterApp::Model toneModel(std::shared_ptr<audiodevice::VirtualAudioBench> bench)
{
    StandaloneFilterApp::Model model;
    model.name = "Pembrak";
    model.holder.createProcessor = [] { return std::make_unique<testing::ToneProcessor>(); };
    model.holder.systemDeviceTypes = false;
    model.holder.extraDeviceTypes = [bench](auto& types) { types.add(new audiodevice::VirtualAudioDeviceType(bench)); };
    return model;
}

// The flag belongs to the process-wide message manager, not to one application object, so a quit
// in one case would be visible to a later one in the same process.
bool quitRequested()
{
    return juce::MessageManager::getInstance()->hasStopMessageBeenSent();
}
} // namespace

// One application per process: every case below runs in its own.
class StandaloneFilterAppTest : public ::testing::Test
{
protected:
    std::shared_ptr<audiodevice::VirtualAudioBench> bench = std::make_shared<audiodevice::VirtualAudioBench>(
        audiodevice::standardVirtualDevices(), audiodevice::VirtualAudioBench::Pacing::stepped);
};

TEST_F(StandaloneFilterAppTest, NamesVersionAndTheLargestBufferSizeAreThoseOfTheProgram)
{
    StandaloneFilterApp app(toneModel(bench));
    EXPECT_EQ(app.getApplicationName(), "Pembrak");
    EXPECT_EQ(app.getApplicationVersion(), "2.25.3");
    EXPECT_TRUE(app.moreThanOneInstanceAllowed());
    // Checked before initialise, so the wrapper type is already right once the application object
    // has been constructed.
    EXPECT_EQ(juce::PluginHostType::jucePlugInClientCurrentWrapperType, juce::AudioProcessor::wrapperType_Standalone);

    app.initialise({});
    auto* window = app.getMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->getName(), "Pembrak");
    EXPECT_EQ(window->getPluginHolder()->getMaxBufferSize(), 256);
    // The holder gives its settings out as a more general type, and the cast is needed to reach
    // the file behind them.
    auto* file = dynamic_cast<juce::PropertiesFile*>(window->getPluginHolder()->getSettings());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getFile(), getStandaloneSettingsFile("Pembrak"));
    app.shutdown();
    EXPECT_EQ(app.getMainWindow(), nullptr);
    EXPECT_TRUE(getStandaloneSettingsFile("Pembrak").existsAsFile()) << "the exit saves the file";
}

TEST_F(StandaloneFilterAppTest, AQuitWithTheSettingsDialogOpenClosesItFirstAndQuitsALittleLater)
{
    StandaloneFilterApp app(toneModel(bench));
    app.initialise({});
    app.getMainWindow()->getPluginHolder()->showAudioSettingsDialog();
    auto* modal = juce::ModalComponentManager::getInstance();
    ASSERT_EQ(modal->getNumModalComponents(), 1);

    // The clock starts before the request, so the measured time includes the whole delay and can
    // only be longer than it.
    const auto asked = std::chrono::steady_clock::now();
    app.systemRequestedQuit();
    EXPECT_EQ(modal->getNumModalComponents(), 0) << "the dialog closes at once";
    EXPECT_FALSE(quitRequested()) << "the quit waits for the dialog to go";
    ASSERT_TRUE(testsupport::pumpMessagesUntil(quitRequested));
    // A lower bound alone: a slow machine may make the quit later, but it must not come in the
    // same moment as the dialog's closing.
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(90));
    app.shutdown();
}

TEST_F(StandaloneFilterAppTest, ACaptureKeyWrittenWhileItRunsSurvivesTheExitSave)
{
    StandaloneFilterApp app(toneModel(bench));
    app.initialise({});

    // A second properties object over the same file plays the panel. It writes after the
    // application has started, so the keys are not in what the application read at its start.
    juce::ApplicationProperties panel;
    makeStandaloneSettingsOptions(panel, "Pembrak");
    AudioCaptureSettings capture;
    // These values differ from the defaults of bus 0 on and a gain of 12, so keys lost in the exit
    // save would show up as a mismatch.
    capture.monitorBus = {false, true};
    capture.captureBus = {true, true};
    capture.mainBusGain = 3.0;
    ASSERT_TRUE(saveAudioCaptureSettings(panel, capture));

    app.shutdown();
    // A new object is used because the panel's one still holds the values it wrote and would not
    // prove that they are on disk.
    juce::ApplicationProperties after;
    makeStandaloneSettingsOptions(after, "Pembrak");
    const auto loaded = loadAudioCaptureSettings(after, 2);
    EXPECT_EQ(loaded.monitorBus, (std::vector<bool>{false, true}));
    EXPECT_DOUBLE_EQ(loaded.mainBusGain, 3.0);
    // The shell's keys show that the exit save did write the file. Without them, the panel's
    // values could have survived simply because nothing was saved.
    EXPECT_TRUE(after.getUserSettings()->containsKey(kAudioSetupKey)) << "and the shell's own keys are there";
    EXPECT_TRUE(after.getUserSettings()->containsKey(kWindowXKey));
}

TEST_F(StandaloneFilterAppTest, TheFirstLogLineIsTheVersion)
{
    StandaloneFilterApp app(toneModel(bench));
    app.initialise({});
    // The log is read only after shutdown, when the run is over.
    app.shutdown();
    const auto log = juce::File(juce::String(testsupport::familyFolder().string())).getChildFile("Pembrak_standalone_1.log");
    ASSERT_TRUE(log.existsAsFile());
    juce::StringArray lines;
    lines.addLines(log.loadFileAsString());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].endsWith("info Linqora version: 2.25.3")) << lines[0];
}
} // namespace linqora::vostrel
