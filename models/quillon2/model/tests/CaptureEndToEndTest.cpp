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
using editor_components::testing::expectCountersFromOneFrame;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

constexpr int kBuses = 21;

TEST(Quillon2CaptureEndToEnd, EveryBusOfTheUnitStartsOnOneFrameAndCarriesItsChannels)
{
    testsupport::runTimed(3, [] {
        const juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                      .getChildFile("linqora-quillon2-capture-" + juce::String(::getpid()));
        folder.deleteRecursively();
        ASSERT_TRUE(folder.createDirectory());
        editor_components::testing::CountingUnitEngine engine;
        ASSERT_TRUE(engine.start(LINQORA_DRIVER_HOST, LINQORA_ENGINE, "quillon2:5eed28"));
        const int port = engine.port;
        auto& preferences = engine.preferences;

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
                << engine.host->output() << engine.master->output();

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
        engine.stop();

        ASSERT_EQ(busNames[kBuses - 1], "External Input");
        // Bus b is the unit's channels 2b and 2b + 1: External Input 40 and 41.
        std::vector<std::vector<int>> unitChannels;
        for (int bus = 0; bus < kBuses; ++bus)
            unitChannels.push_back({2 * bus, 2 * bus + 1});
        // Half a second less what the meter had not yet seen at the start.
        expectCountersFromOneFrame(files, unitChannels, 12000);
        folder.deleteRecursively();
    });
}
} // namespace
} // namespace linqora::quillon2
