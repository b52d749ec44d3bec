/*
 * Checks how the holder opens an audio device, restores and saves its settings, and recovers when
 * the output is lost. Holders are made from one fixture whose settings file, virtual bench and
 * hand-driven timer outlive them, so destroying a holder and making another plays through a
 * restart. Settings are written before makeHolder because they are read during construction, and
 * the device set-up is looked for in the file after the holder has gone. Audio moves only when the
 * bench is stepped and the restart timer only when it is advanced, which keeps the 4 s wait exact
 * and instant.
 */
#include "standalone/StandalonePluginHolder.h"
#include "standalone/StandaloneSettingsDialog.h"

#include "ToneProcessor.h"
#include "foundation/testing/LogCapture.h"
#include "foundation/testing/ManualClock.h"
#include "linqora/testing/MessagePump.h"
#include "platform/audiodevice/VirtualAudioDevice.h"
#include "standalone/settings/StandaloneSettings.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::vostrel
{
namespace
{
using audiodevice::VirtualAudioBench;

// Gives the XML in the form JUCE's device manager saves, so a test can pretend that an earlier run
// chose this device, rate and buffer size.
juce::String deviceSetupXml(const juce::String& device, int rate, int bufferSize)
{
    return "<DEVICESETUP deviceType=\"Virtual\" audioOutputDeviceName=\"" + device + "\" audioDeviceRate=\""
           + juce::String(rate) + "\" audioDeviceBufferSize=\"" + juce::String(bufferSize) + "\"/>";
}

class StandalonePluginHolderTest : public ::testing::Test
{
protected:
    StandalonePluginHolderTest() { makeStandaloneSettingsOptions(properties, "Pembrak"); }

    juce::PropertiesFile& settings() { return *properties.getUserSettings(); }

    // The holder keeps pointers to the settings and to maxBufferSize, and its callbacks capture
    // the fixture, so it must be destroyed before the fixture. A test that makes more than one
    // holder gets a new processor with each.
    std::unique_ptr<StandalonePluginHolder> makeHolder()
    {
        StandalonePluginHolder::Options options;
        options.createProcessor = [this] {
            auto processor = std::make_unique<testing::ToneProcessor>(1000.0, 0.5f);
            tone = processor.get();
            // Notes the wrapper type in force at the moment of creation, which cannot be seen
            // afterwards because it is set back to undefined.
            tone->createdAs = juce::PluginHostType::jucePlugInClientCurrentWrapperType;
            return processor;
        };
        options.systemDeviceTypes = false;
        options.extraDeviceTypes = [this](auto& types) { types.add(new audiodevice::VirtualAudioDeviceType(bench)); };
        // Replaces the real timer with the manual one, so no tick comes until a test calls
        // advance.
        options.restartTimer = timer.hooks();
        return std::make_unique<StandalonePluginHolder>(&settings(), "", nullptr, &maxBufferSize, options);
    }

    juce::String outputName(StandalonePluginHolder& holder)
    {
        return holder.getDeviceManager().getAudioDeviceSetup().outputDeviceName;
    }

    std::shared_ptr<VirtualAudioBench> bench =
        std::make_shared<VirtualAudioBench>(audiodevice::standardVirtualDevices(), VirtualAudioBench::Pacing::stepped);
    juce::ApplicationProperties properties;
    foundation::testing::ManualTimer timer;
    int maxBufferSize = 256;
    testing::ToneProcessor* tone = nullptr;
};
} // namespace

TEST_F(StandalonePluginHolderTest, WithoutASettingsFileTheDefaultDevicePlaysTheProcessorUnmuted)
{
    auto holder = makeHolder();
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->createdAs, juce::AudioProcessor::wrapperType_Standalone) << "made as a standalone processor";
    // The standalone type holds only while the processor is being made. Left in place, it would
    // mark processors made later as standalone too.
    EXPECT_EQ(juce::PluginHostType::jucePlugInClientCurrentWrapperType, juce::AudioProcessor::wrapperType_Undefined);
    // Bus 1 among the outputs is "Aux", which ToneProcessor asks to have enabled, so finding it
    // disabled shows that it was switched off after construction.
    EXPECT_FALSE(tone->getBus(false, 1)->isEnabled()) << "only the main buses play";
    EXPECT_EQ(tone->state, "defaults");
    // Zero restores tells an untouched processor from one that was handed the text "defaults".
    EXPECT_EQ(tone->stateRestores, 0);

    EXPECT_EQ(outputName(*holder), "Virtual Output");
    EXPECT_FALSE(static_cast<bool>(holder->getShouldMuteInput().getValue()));
    EXPECT_FALSE(static_cast<bool>(holder->getNoOutputDevice().getValue()));

    // Two seconds of audio are pushed through by hand before the meter is read, which gives it
    // about 2000 periods of the 1000 Hz tone to measure.
    ASSERT_TRUE(bench->stepSeconds(2.0));
    const auto reading = bench->meter(0);
    ASSERT_TRUE(reading.measured);
    EXPECT_NEAR(reading.frequency, 1000.0, 1.0);
    EXPECT_NEAR(reading.peak, 0.5f, 0.01f);
    EXPECT_TRUE(holder->isAudioRunning());
}

TEST_F(StandalonePluginHolderTest, ASavedBufferSizeAboveTheLargestIsLoweredAtStartUp)
{
    struct Case
    {
        int saved;
        int expected;
        int debugLines;
    };
    // The limit is maxBufferSize, 256: a saved 1024 or 512 comes down to 256 with one log line,
    // while 128 is below the limit and stays as it is, with no line.
    for (const auto& [saved, expected, debugLines] : std::vector<Case>{{1024, 256, 1}, {512, 256, 1}, {128, 128, 0}})
    {
        settings().setValue(kAudioSetupKey, deviceSetupXml("Virtual Output", 48000, saved));
        // The capture starts before the holder because the lowering happens during construction,
        // and it is new in each round so that the counts do not add up.
        foundation::testing::LogCapture log;
        auto holder = makeHolder();
        auto* device = holder->getDeviceManager().getCurrentAudioDevice();
        ASSERT_NE(device, nullptr) << saved;
        EXPECT_EQ(device->getCurrentBufferSizeSamples(), expected) << saved;
        EXPECT_EQ(device->getCurrentSampleRate(), 48000.0) << saved;
        EXPECT_EQ(log.count("debug Reset too large buffer size used from settings file."), debugLines) << saved;
    }
}

TEST_F(StandalonePluginHolderTest, ASavedDeviceThatCannotOpenFallsBackToTheDefault)
{
    // The fault must be in place before the holder is made, since the saved device is tried during
    // construction.
    bench->setOpenFault("Virtual 12 Outputs", "Device busy");
    settings().setValue(kAudioSetupKey, deviceSetupXml("Virtual 12 Outputs", 44100, 128));
    auto holder = makeHolder();
    EXPECT_EQ(outputName(*holder), "Virtual Output");
    EXPECT_TRUE(bench->step());
}

TEST_F(StandalonePluginHolderTest, TheSavedProcessorStateIsRestoredUnlessItIsEmptyOrNotBase64)
{
    struct Case
    {
        juce::String stored;
        juce::String expected;
        int restores;
    };
    // The 11 bytes are the text without its terminating zero. JUCE's own base 64 form puts the
    // byte count and a dot in front, so this has to be encoded by MemoryBlock and not by a general
    // encoder.
    juce::MemoryBlock state("project one", 11);
    for (const auto& [stored, expected, restores] : std::vector<Case>{{state.toBase64Encoding(), "project one", 1},
                                                                     {"", "defaults", 0},
                                                                     {"not base64 at all!", "defaults", 0}})
    {
        settings().setValue(kFilterStateKey, stored);
        auto holder = makeHolder();
        EXPECT_EQ(tone->state, expected) << stored;
        // The count matters for the two bad values: it shows that setStateInformation was not
        // called at all, rather than called with nothing useful.
        EXPECT_EQ(tone->stateRestores, restores) << stored;
    }
}

// The inner block ends the holder's life, and with it comes the saving; the file is read only
// after that.
TEST_F(StandalonePluginHolderTest, TheDeviceSetUpAndMuteAreSavedWhenTheHolderGoes)
{
    settings().setValue(kShouldMuteInputKey, true);
    {
        auto holder = makeHolder();
        EXPECT_TRUE(static_cast<bool>(holder->getShouldMuteInput().getValue()));
        // This is a copy, so the changes below have no effect until it is handed back through
        // setAudioDeviceSetup.
        auto setup = holder->getDeviceManager().getAudioDeviceSetup();
        setup.outputDeviceName = "Virtual 12 Outputs";
        setup.sampleRate = 48000.0;
        setup.bufferSize = 64;
        // The second argument marks the set-up as the user's choice. JUCE puts only such a choice
        // into the XML it saves, so with false the file would not get this device.
        ASSERT_EQ(holder->getDeviceManager().setAudioDeviceSetup(setup, true), "");
    }
    const auto saved = settings().getXmlValue(kAudioSetupKey);
    // getXmlValue gives null when the key is missing or its text is not XML, so this has to stop
    // the test before the pointer is used.
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->hasTagName("DEVICESETUP"));
    EXPECT_EQ(saved->getStringAttribute("audioOutputDeviceName"), "Virtual 12 Outputs");
    EXPECT_EQ(saved->getIntAttribute("audioDeviceBufferSize"), 64);
    EXPECT_TRUE(settings().getBoolValue(kShouldMuteInputKey));

    auto next = makeHolder();
    EXPECT_EQ(outputName(*next), "Virtual 12 Outputs") << "the next start opens the saved set-up";
    EXPECT_EQ(next->getDeviceManager().getCurrentAudioDevice()->getCurrentBufferSizeSamples(), 64);
}

// Choosing no device, a device that fails to open, or a device that stops by
// itself: each time the set-up in force before comes back 4 s later, and the
// timer ends once audio flows again.
TEST_F(StandalonePluginHolderTest, TheRestartTimerBringsBackTheSetUpInForceBefore)
{
    enum class Change
    {
        noDevice,
        failingDevice,
        stopsByItself
    };
    for (const auto change : {Change::noDevice, Change::failingDevice, Change::stopsByItself})
    {
        const auto which = static_cast<int>(change);
        // The restored set-up is not the user's choice: the file keeps the
        // choice made before it, so each case starts from no file.
        settings().removeValue(kAudioSetupKey);
        auto holder = makeHolder();
        // Audio must flow from the default device first, so that there is a working set-up to
        // return to.
        ASSERT_TRUE(bench->step()) << which;
        auto& manager = holder->getDeviceManager();
        auto setup = manager.getAudioDeviceSetup();
        if (change == Change::noDevice)
        {
            setup.outputDeviceName = "";
            // Choosing no device is a valid request and returns no error, whereas the failing
            // device below returns its error text. Both leave the holder without an output.
            EXPECT_EQ(manager.setAudioDeviceSetup(setup, true), "");
        }
        else if (change == Change::failingDevice)
        {
            bench->setOpenFault("Virtual 12 Outputs", "Device busy");
            setup.outputDeviceName = "Virtual 12 Outputs";
            EXPECT_NE(manager.setAudioDeviceSetup(setup, true), "");
        }
        else
        {
            ASSERT_TRUE(bench->stopPlayingDeviceByItself());
        }
        // The no-output flag changes through the message queue, so the first two cases wait for
        // it. A device that stops by itself stays selected, so that case does not wait for the
        // flag.
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] {
            return change == Change::stopsByItself || static_cast<bool>(holder->getNoOutputDevice().getValue());
        })) << which;
        EXPECT_FALSE(bench->step()) << which << ": nothing plays";
        ASSERT_TRUE(holder->isRestartTimerRunning()) << which;
        EXPECT_EQ(timer.periodMs(), 4000) << which;

        // The two advances meet exactly at the period: at 3999 ms nothing has happened yet, and
        // the one further millisecond makes 4000 and fires the tick.
        timer.advance(3999);
        EXPECT_FALSE(bench->step()) << which << ": not before 4 s";
        timer.advance(1);
        EXPECT_EQ(outputName(*holder), "Virtual Output") << which;
        ASSERT_TRUE(testsupport::pumpMessagesUntil(
            [&] { return !static_cast<bool>(holder->getNoOutputDevice().getValue()); }))
            << which;
        ASSERT_TRUE(bench->step()) << which << ": the earlier device plays again";
        EXPECT_TRUE(holder->isRestartTimerRunning()) << which << ": until the next tick sees audio";
        // The first tick restored the set-up but could not yet see audio. This second one comes
        // after a block has played, and ends the timer.
        timer.advance(4000);
        EXPECT_FALSE(holder->isRestartTimerRunning()) << which;
        // Asks the timer itself as well, so the holder's own answer is not the only evidence that
        // it stopped.
        EXPECT_FALSE(timer.isRunning()) << which;
        // The bench lives through all three rounds, so the fault is cleared here and does not leak
        // into the next one.
        bench->setOpenFault("Virtual 12 Outputs", {});
    }
}
} // namespace linqora::vostrel

namespace linqora::vostrel
{
namespace
{
// Needed because the dialog call hands nothing back: the window is picked out of JUCE's list by
// type and title, with null if it is not open.
juce::DialogWindow* findSettingsDialog()
{
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* dialog = dynamic_cast<juce::DialogWindow*>(juce::TopLevelWindow::getTopLevelWindow(i)))
            if (dialog->getName() == "Audio/MIDI Settings")
                return dialog;
    return nullptr;
}
} // namespace

TEST_F(StandalonePluginHolderTest, TheSettingsDialogOpensAtOnceWithItsContentInAWiderViewport)
{
    auto holder = makeHolder();
    holder->showAudioSettingsDialog();
    auto* dialog = findSettingsDialog();
    ASSERT_NE(dialog, nullptr) << "the call returns with the dialog open";
    // Declared after holder and therefore destroyed before it, so the dialog's content never
    // outlives the holder whose devices it shows.
    std::unique_ptr<juce::DialogWindow> owned(dialog);
    EXPECT_TRUE(dialog->isCurrentlyModal());
    EXPECT_TRUE(dialog->isUsingNativeTitleBar());
    EXPECT_TRUE(dialog->isResizable());

    auto* wrapper = dynamic_cast<StandalonePluginHolder::SettingsViewportWrapper*>(dialog->getContentComponent());
    ASSERT_NE(wrapper, nullptr);
    auto& content = wrapper->getContent();
    // The window's frame, drawn by no window manager here, may add a few pixels.
    EXPECT_NEAR(wrapper->getWidth(), 500, 8);
    // The content is 50 pixels narrower than the 500 aimed at for the viewport around it.
    EXPECT_EQ(content.getWidth(), 450);
    EXPECT_GT(content.getHeight(), 300) << "the recommended height holds every control";
    auto* panel = content.getSelector().getPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getOutputDeviceBox()->getText(), "Virtual Output");
    // The list is cut at maxBufferSize, so larger sizes offered by the device do not show up.
    // Raising the fixture's 256 could change this count.
    EXPECT_EQ(panel->getBufferSizeBox()->getNumItems(), 3) << "sizes up to the holder's largest, 256";
    // Ends the modal state before owned deletes the window at the end of the test.
    dialog->exitModalState(0);
}
} // namespace linqora::vostrel
