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
using editor_components::testing::readCaptureFile;
using editor_components::testing::unitCounterFrame;
using editor_components::testing::unitCounterValue;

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
        const int port = testsupport::findFreeEngineMasterPort(1);
        ASSERT_GT(port, 0);
        const std::map<std::string, std::string> environment{{"LINQORA_ENGINE_MASTER_PORT", std::to_string(port)}};
        auto preferences = std::make_shared<foundation::GlobalPreferences>(true, true);
        preferences->setCheckForUpdates(false);
        preferences->setLinqoraBufferSize(128);

        testsupport::ProcessHarness harness;
        auto host = harness.start(LINQORA_DRIVER_HOST, {"--unit", "pembrak:5eed43", "--counter"});
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();
        auto master = harness.start(LINQORA_ENGINE, {}, environment);
        ASSERT_NE(master, nullptr);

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
                << host->output() << master->output();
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
        master->signal(SIGINT);
        EXPECT_EQ(master->waitForExit(), 0) << master->output();
        host->signal(SIGTERM);
        EXPECT_EQ(host->waitForExit(), 0) << host->output();

        const std::vector<std::vector<int>> unitChannels{{0, 1}, {4}, {14, 15}};
        const auto main = readCaptureFile(files[0]);
        ASSERT_EQ(main.size(), 2u);
        // Half a second less what the meter had not yet seen at the start.
        ASSERT_GE(main[0].size(), 12000u);
        const int64_t firstFrame = unitCounterFrame(main[0][0]);
        for (size_t f = 0; f < files.size(); ++f)
        {
            const auto wav = readCaptureFile(files[f]);
            ASSERT_EQ(wav.size(), unitChannels[f].size()) << files[f].getFileName();
            for (size_t c = 0; c < wav.size(); ++c)
            {
                ASSERT_EQ(wav[c].size(), main[0].size()) << files[f].getFileName();
                for (size_t i = 0; i < wav[c].size(); ++i)
                    ASSERT_EQ(wav[c][i], unitCounterValue(unitChannels[f][c], firstFrame + static_cast<int64_t>(i)))
                        << files[f].getFileName() << " channel " << c << " frame " << i;
            }
        }
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    });
}
} // namespace
} // namespace linqora::pembrak
