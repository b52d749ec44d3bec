// The Pembrak's standalone processor feeding the capture panel's recorders:
// an engine thread plays the unit's twenty channels, each sample naming its
// channel and frame, and the panel starts and stops a capture of Main, Track 3
// and the FX track.
#include "editor/components/capturepanel/AudioCaptureControlPanel.h"
#include "editor/components/testsupport/CaptureTesting.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ProcessorTestSupport.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/GlobalPreferences.h"
#include "linqora/testing/WaitFor.h"
#include "foundation/ReportPrint.h"
#include "models/pembrak/editor/common/CaptureChannels.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <gtest/gtest.h>

#include <thread>

namespace linqora::pembrak
{
namespace
{
using testsupport::waitFor;
using editor_components::testing::expectCountersFromOneFrame;
using editor_components::testing::readCaptureFile;
using editor_components::testing::unitCounterValue;
// These are the unit's twenty channels, as many as buildChannelInfo counts, so each bus of the set
// finds its input buffers.
constexpr int kChannels = 20;
constexpr int kCycle = 128;

TEST(CaptureThroughProcessorTest, MainTrackThreeAndFxStartOnOneUnitFrameAndCarryTheirChannels)
{
    // JUCE keeps no ownership of the default look and feel, so this object is declared first and
    // is taken out as default again at the end of the test.
    widgets::LookAndFeelVostrel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    const juce::File music("~/Music");
    // createDirectory also succeeds when the folder is already there, so a second run passes.
    ASSERT_TRUE(music.createDirectory());
    foundation::ScopedReportCapture quiet;
    auto preferences = std::make_shared<foundation::GlobalPreferences>(true, false);
    editor_core::CommonAudioProcessor::Config config;
    config.wrapperType = juce::AudioProcessor::wrapperType_Standalone;
    // The AudioProcessor constructor picks up the wrapper type set here, so the call has to come
    // before the construction. It goes back to undefined afterwards, so that processors made later
    // do not inherit standalone.
    juce::AudioProcessor::setTypeOfNextNewPlugin(config.wrapperType);
    auto processor = std::make_unique<WembelAudioProcessor>(
        std::move(config), std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), preferences,
        std::make_unique<editor_core::testing::FakeDeviceLink>(), WembelAudioProcessor::Options{false});
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    processor->prepareToPlay(48000.0, kCycle);
    // A cast to a reference throws on another type, so the test ends here instead of running on
    // with a wrong collection.
    auto& recorders = dynamic_cast<editor_capture::AudioRecorderCollection&>(processor->getAudioRecorders());

    std::vector<juce::File> files;
    {
        editor_components::AudioCaptureControlPanel panel(*processor, recorders, "Pembrak", *preferences,
                                                          toCaptureChannelSet(buildChannelInfo().channelSet));
        // Rows are indexed by bus number: 3 is Track 3 and 13 the FX track. Main is not switched
        // on here, yet a file is expected from bus 0 below. The synchronous notification has both
        // rows armed before the start button is clicked.
        for (int row : {3, 13})
            panel.rows[static_cast<size_t>(row)].captureToggle->setToggleState(true, juce::sendNotificationSync);

        std::atomic<bool> running{true};
        std::atomic<int64_t> cycles{0};
        std::thread engine([&] {
            std::vector<std::vector<float>> inputs(kChannels, std::vector<float>(kCycle));
            std::vector<std::vector<float>> outputs(kChannels, std::vector<float>(kCycle));
            std::vector<float*> in, out;
            for (int c = 0; c < kChannels; ++c)
            {
                // The pointers stay valid for the whole thread because the inner vectors already
                // have their full length and are not resized.
                in.push_back(inputs[static_cast<size_t>(c)].data());
                out.push_back(outputs[static_cast<size_t>(c)].data());
            }
            int64_t frame = 0;
            while (running)
            {
                // The divisor is 2 to the power of 23. Dividing by a power of two changes just the
                // exponent, so a counter that fits a float's 24-bit significand keeps its exact
                // value.
                for (int c = 0; c < kChannels; ++c)
                    for (int i = 0; i < kCycle; ++i)
                        inputs[static_cast<size_t>(c)][static_cast<size_t>(i)] =
                            static_cast<float>(unitCounterValue(c, frame + i) / 8388608.0);
                processor->processDeviceAudio(in.data(), kChannels, out.data(), kChannels, kCycle,
                                              static_cast<double>(frame) / 48000.0);
                frame += kCycle;
                ++cycles;
                // The writer thread keeps up with the unit's pace, not with a spinning loop.
                if (cycles % 8 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });
        // The capture starts in the middle of the stream, after more than 20 cycles, so a recorder
        // that counted from frame 0 would be noticed.
        ASSERT_TRUE(waitFor([&] { return cycles.load() > 20; }));
        panel.buttonClicked(&panel.startButton);
        ASSERT_TRUE(recorders.isRecording());
        const int64_t started = cycles.load();
        // At least 201 more cycles are counted while recording. That is 201 * 128 = 25728 frames,
        // above the 25601 handed to the comparison at the end.
        ASSERT_TRUE(waitFor([&] { return cycles.load() > started + 200; }));
        panel.buttonClicked(&panel.startButton);
        const int64_t stopped = cycles.load();
        // The engine keeps calling the processor for a few cycles after the stop. Then it is
        // joined, because it works on locals of this block.
        ASSERT_TRUE(waitFor([&] { return cycles.load() > stopped + 2; }));
        running = false;
        engine.join();
        EXPECT_FALSE(recorders.hasOverrun());
        for (int bus : {0, 3, 13})
        {
            auto& recorder = recorders.getRecorder(bus);
            // A file is read back once its recorder has let go of the writer; before that its end
            // could still be missing.
            ASSERT_TRUE(waitFor([&] { return ! recorder.hasRecordingWriter(); })) << bus;
            files.push_back(recorder.getCurrentFile());
        }
        // Bus 1 was not armed, so the capture must leave no file for it.
        EXPECT_FALSE(recorders.getRecorder(1).getCurrentFile().exists());
    }

    const auto main = readCaptureFile(files[0]);
    ASSERT_EQ(main.size(), 2u);
    EXPECT_EQ(main[0].size() % kCycle, 0u) << "whole cycles";
    // The channel lists follow the order of files. Main takes channels 0 and 1, so the mono track
    // n sits on channel n + 1, which is 4 for Track 3, and bus 13 takes 14 and 15.
    expectCountersFromOneFrame(files, {{0, 1}, {4}, {14, 15}}, 200u * kCycle + 1);
    processor.reset();
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::pembrak
