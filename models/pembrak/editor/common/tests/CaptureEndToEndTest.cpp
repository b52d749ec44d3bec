// Audio capture end to end: linqora-driverd with a simulated Pembrak whose
// inputs name their channel and frame, linqora-engine (master and slave), and
// in this process the Pembrak's standalone processor on a real engine link
// with the capture panel. Main, Track 3 and the FX track are captured.
//
// Where the test may (as root), it runs in network and mount namespaces of its
// own, so that the master's port and the semaphore names are its alone.

#include "editor/components/capturepanel/AudioCaptureControlPanel.h"
#include "editor/components/testsupport/CaptureTesting.h"
#include "editor/core/RemoteDeviceClientFactory.h"
#include "editor/core/SynthPluginState.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/GlobalPreferences.h"
#include "models/pembrak/editor/common/CaptureChannels.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "foundation/ReportPrint.h"

#include "linqora/testing/MessagePump.h"
#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/SystemTestSupport.h"
#include "linqora/testing/TimedRun.h"

#include <gtest/gtest.h>

#include <csignal>

namespace linqora::pembrak
{
namespace
{
using namespace std::chrono_literals;
using testsupport::pumpMessagesUntil;
using editor_components::testing::expectCountersFromOneFrame;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

TEST(CaptureEndToEnd, ThreeBusesOfTheUnitStartOnOneFrameAndCarryItsChannels)
{
    testsupport::runTimed(3, [] {
        widgets::LookAndFeelVostrel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
        const juce::File music("~/Music");
        ASSERT_TRUE(music.createDirectory());
        music.deleteRecursively();
        ASSERT_TRUE(music.createDirectory());
        editor_components::testing::CountingUnitEngine engine;
        ASSERT_TRUE(engine.start(LINQORA_DRIVER_HOST, LINQORA_ENGINE, "pembrak:5eed43"));
        const int port = engine.port;
        auto& preferences = engine.preferences;

        std::vector<juce::File> files;
        {
            foundation::ScopedReportCapture quiet;
            auto state = std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes());
            editor_core::CommonAudioProcessor::Config config;
            config.wrapperType = juce::AudioProcessor::wrapperType_Standalone;
            juce::AudioProcessor::setTypeOfNextNewPlugin(config.wrapperType);
            auto processor = std::make_unique<WembelAudioProcessor>(
                std::move(config), state, preferences,
                editor_core::makeProcessorDeviceLink(
                    editor_core::createRemoteDeviceClient(getCompatibleProductTypes(), state, preferences, port)),
                WembelAudioProcessor::Options{false});
            juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
            processor->prepareToPlay(48000.0, 128);
            auto& recorders = dynamic_cast<editor_capture::AudioRecorderCollection&>(processor->getAudioRecorders());

            auto meter = std::make_shared<editor_components::testing::CountingMeter>();
            recorders.getRecorder(0).addSubscriber(0, meter);
            // A second of the unit's audio through the engine.
            ASSERT_TRUE(pumpMessagesUntil([&] { return meter->received.load() > 48000; }, 30000ms))
                << engine.host->output() << engine.master->output();
            {
                editor_components::AudioCaptureControlPanel panel(
                    *processor, recorders, "Pembrak", *preferences, toCaptureChannelSet(buildChannelInfo().channelSet));
                for (int row : {3, 13})
                    panel.rows[static_cast<size_t>(row)].captureToggle->setToggleState(true,
                                                                                      juce::sendNotificationSync);
                panel.buttonClicked(&panel.startButton);
                ASSERT_TRUE(recorders.isRecording());
                const auto started = meter->received.load();
                ASSERT_TRUE(pumpMessagesUntil([&] { return meter->received.load() > started + 24000; }, 10000ms));
                panel.buttonClicked(&panel.startButton);
                for (int bus : {0, 3, 13})
                {
                    auto& recorder = recorders.getRecorder(bus);
                    ASSERT_TRUE(pumpMessagesUntil([&] { return ! recorder.hasRecordingWriter(); }, 10000ms)) << bus;
                    files.push_back(recorder.getCurrentFile());
                }
                EXPECT_FALSE(recorders.hasOverrun());
                EXPECT_EQ(music.getNumberOfChildFiles(juce::File::findFiles), 3);
            }
            recorders.getRecorder(0).removeSubscriber(meter);
            processor->getDeviceLink().shutdown();
            processor.reset();
        }
        engine.stop();

        // Main, Track 3 and the FX track; half a second less what the meter
        // had not yet seen at the start.
        expectCountersFromOneFrame(files, {{0, 1}, {4}, {14, 15}}, 12000);
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    });
}
} // namespace
} // namespace linqora::pembrak
