// Audio capture end to end: linqora-driverd with a simulated Quillon II whose
// inputs name their channel and frame, linqora-engine (master and slave), and
// in this process the Quillon II's standalone processor on a real engine
// link. Every one of its twenty-one buses is captured at once, so each file
// shows the unit channels its bus carries, the dense frame's included.
//
// Where the test may (as root), it runs in network and mount namespaces of its
// own, so that the master's port and the semaphore names are its alone.

#include "editor/components/capture/AudioRecorderCollection.h"
#include "editor/components/testsupport/CaptureTesting.h"
#include "editor/core/RemoteDeviceClientFactory.h"
#include "editor/core/SynthPluginState.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/ReportPrint.h"
#include "models/quillon2/model/Quillon2AudioProcessor.h"

#include "linqora/testing/MessagePump.h"
#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/SystemTestSupport.h"
#include "linqora/testing/TimedRun.h"

#include <gtest/gtest.h>

#include <csignal>

namespace linqora::quillon2
{
namespace
{
using namespace std::chrono_literals;
using testsupport::pumpMessagesUntil;
using editor_components::testing::readCaptureFile;
using editor_components::testing::unitCounterFrame;
using editor_components::testing::unitCounterValue;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

constexpr int kBuses = 21;

TEST(Quillon2CaptureEndToEnd, EveryBusOfTheUnitStartsOnOneFrameAndCarriesItsChannels)
{
    testsupport::runTimed(3, [] {
        const juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                      .getChildFile("linqora-quillon2-capture-" + juce::String(::getpid()));
        folder.deleteRecursively();
        ASSERT_TRUE(folder.createDirectory());
        const int port = testsupport::findFreeEngineMasterPort(1);
        ASSERT_GT(port, 0);
        const std::map<std::string, std::string> environment{{"LINQORA_ENGINE_MASTER_PORT", std::to_string(port)}};
        auto preferences = std::make_shared<foundation::GlobalPreferences>(true, true);
        preferences->setCheckForUpdates(false);
        preferences->setLinqoraBufferSize(128);

        testsupport::ProcessHarness harness;
        auto host = harness.start(LINQORA_DRIVER_HOST, {"--unit", "quillon2:5eed28", "--counter"});
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();
        auto master = harness.start(LINQORA_ENGINE, {}, environment);
        ASSERT_NE(master, nullptr);

        std::vector<juce::File> files;
        juce::StringArray busNames;
        {
            foundation::ScopedReportCapture quiet;
            auto state = std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes());
            editor_core::CommonAudioProcessor::Config config;
            config.wrapperType = juce::AudioProcessor::wrapperType_Standalone;
            juce::AudioProcessor::setTypeOfNextNewPlugin(config.wrapperType);
            auto processor = std::make_unique<Quillon2AudioProcessor>(
                std::move(config), state, preferences,
                editor_core::makeProcessorDeviceLink(
                    editor_core::createRemoteDeviceClient(getCompatibleProductTypes(), state, preferences, port)),
                Quillon2AudioProcessor::Options{false});
            juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
            processor->prepareToPlay(48000.0, 128);
            auto& recorders = dynamic_cast<editor_capture::AudioRecorderCollection&>(processor->getAudioRecorders());
            ASSERT_EQ(recorders.getNumRecorders(), kBuses);

            auto meter = std::make_shared<editor_components::testing::CountingMeter>();
            recorders.getRecorder(0).addSubscriber(0, meter);
            // A second of the unit's audio through the engine.
            ASSERT_TRUE(pumpMessagesUntil([&] { return meter->received.load() > 48000; }, 30000ms))
                << host->output() << master->output();

            const auto startTime = juce::Time::currentTimeMillis();
            for (int bus = 0; bus < kBuses; ++bus)
            {
                auto& recorder = recorders.getRecorder(bus);
                recorder.setFilenamePrefix("capture");
                ASSERT_TRUE(recorder.setFolder(folder));
                ASSERT_TRUE(recorder.prepare(startTime)) << bus;
            }
            recorders.startRecording();
            const auto started = meter->received.load();
            ASSERT_TRUE(pumpMessagesUntil([&] { return meter->received.load() > started + 24000; }, 10000ms));
            recorders.stopRecording();
            for (int bus = 0; bus < kBuses; ++bus)
            {
                auto& recorder = recorders.getRecorder(bus);
                ASSERT_TRUE(pumpMessagesUntil([&] { return ! recorder.hasRecordingWriter(); }, 10000ms)) << bus;
                files.push_back(recorder.getCurrentFile());
                busNames.add(processor->getBus(false, bus)->getName());
            }
            EXPECT_FALSE(recorders.hasOverrun());
            EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles), kBuses);
            recorders.getRecorder(0).removeSubscriber(meter);
            processor->getDeviceLink().shutdown();
            processor.reset();
        }
        master->signal(SIGINT);
        EXPECT_EQ(master->waitForExit(), 0) << master->output();
        host->signal(SIGTERM);
        EXPECT_EQ(host->waitForExit(), 0) << host->output();

        ASSERT_EQ(busNames[kBuses - 1], "External Input");
        const auto main = readCaptureFile(files[0]);
        ASSERT_EQ(main.size(), 2u);
        // Half a second less what the meter had not yet seen at the start.
        ASSERT_GE(main[0].size(), 12000u);
        const int64_t firstFrame = unitCounterFrame(main[0][0]);
        for (size_t bus = 0; bus < files.size(); ++bus)
        {
            SCOPED_TRACE(busNames[static_cast<int>(bus)].toStdString());
            const auto wav = readCaptureFile(files[bus]);
            ASSERT_EQ(wav.size(), 2u) << files[bus].getFileName();
            for (size_t c = 0; c < wav.size(); ++c)
            {
                // Bus b is the unit's channels 2b and 2b + 1: External Input 40 and 41.
                const int unitChannel = 2 * static_cast<int>(bus) + static_cast<int>(c);
                ASSERT_EQ(wav[c].size(), main[0].size()) << files[bus].getFileName();
                for (size_t i = 0; i < wav[c].size(); ++i)
                    ASSERT_EQ(wav[c][i], unitCounterValue(unitChannel, firstFrame + static_cast<int64_t>(i)))
                        << files[bus].getFileName() << " channel " << c << " frame " << i;
            }
        }
        folder.deleteRecursively();
    });
}
} // namespace
} // namespace linqora::quillon2
