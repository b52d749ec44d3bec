/*
 * Tests the audio processor against a simulated unit and host. The rig leaves the decoder thread
 * off, so raw bytes given to privateDataReceived wait until a test calls decodePass. Decoded
 * numbers then go two ways: to the realtime values and modulation ranges, read back directly, and
 * to the sample publisher, whose passes are also run by hand. Time comes from a clock the tests
 * set themselves, both to stream audio and to make a destructor's wait look long. Other tests
 * cover the host parameters, the factory, the channel mode and restoring on opening.
 */
#include "editor/core/SampleSubscriberIfc.h"
#include "editor/core/link/VostrelIpcMessages.h"
#include "editor/core/link/testsupport/LinkTestSupport.h"
#include "editor/core/processor/MachineParameter.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "editor/core/tests/AllocationCounter.h"
#include "foundation/testing/LogCapture.h"
#include "models/solvenar/model/Settings.h"
#include "models/solvenar/model/SolvenarAudioProcessor.h"
#include "models/solvenar/model/Sound.h"
#include "models/solvenar/model/data/Serializer.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

namespace linqora::solvenar
{
namespace
{
using Rig = editor_core::testing::ModelProcessorRig<SolvenarAudioProcessor, SolvenarPluginState>;
using Frame = usb_audio_packet_device2host_t;
using Bytes = std::vector<uint8_t>;

std::unique_ptr<Rig> makeRig(juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
{
    // With the decoder thread running, it could empty the queue between a queue() call and the
    // check that follows, so the tests decode by hand instead.
    SolvenarProcessorOptions options;
    options.startDecoderThread = false;
    return std::make_unique<Rig>(std::make_shared<SolvenarPluginState>(std::set<int>{11, 27}), Rig::Host{wrapper},
                                 std::move(options));
}

// Posts a marker to the message queue and runs the loop in 5 ms slices until the marker has been
// called. Messages are delivered in order, so whatever was posted before the call has been handled
// on return. Must run on the message thread.
void drainMessages()
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    juce::MessageManager::callAsync([done] { done->store(true); });
    while (! done->load())
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
}

// A frame as the unit sends it (big-endian fields).
struct FrameBuilder
{
    // Fields that a test does not set stay zero, and the second frames of the tests below count on
    // that.
    Bytes bytes = Bytes(Frame::kBytes, 0);
    FrameBuilder()
    {
        bytes[0] = Frame::kStartMarker;
        bytes[Frame::kBytes - 1] = Frame::kEndMarker;
    }
    // Writes the low 16 bits, high byte first, so a negative value goes out in two's complement:
    // -2000 becomes 0xF8 0x30. The offset is not checked; at + 1 must lie inside the frame.
    FrameBuilder& word(size_t at, int value)
    {
        bytes[at] = static_cast<uint8_t>((value >> 8) & 0xFF);
        bytes[at + 1] = static_cast<uint8_t>(value & 0xFF);
        return *this;
    }
    // The counter takes bytes 1 to 4, right after the start marker: 41 becomes 00 00 00 29 in hex.
    FrameBuilder& counter(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[1 + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
        return *this;
    }
    FrameBuilder& status(int value)
    {
        bytes[Frame::kStatusOffset] = static_cast<uint8_t>(value);
        return *this;
    }
    // One report is a device number byte followed by a 16-bit amount. The index only picks the
    // position in the frame, so two reports may name the same device.
    FrameBuilder& report(int index, int deviceNumber, int amount)
    {
        const size_t at = Frame::kReportsOffset + static_cast<size_t>(index) * Frame::kReportBytes;
        bytes[at] = static_cast<uint8_t>(deviceNumber);
        return word(at + 1, amount);
    }
    // Overwrites the marker that the constructor set, to make a frame the decoder has to reject.
    FrameBuilder& end(uint8_t marker)
    {
        bytes[Frame::kBytes - 1] = marker;
        return *this;
    }
};

// Only hands the bytes over; nothing is decoded here. Callers pass temporaries that are gone
// before decodePass runs, so the processor has to keep its own copy.
void queue(SolvenarAudioProcessor& processor, const Bytes& bytes)
{
    processor.privateDataReceived(bytes.data(), static_cast<int>(bytes.size()));
}

TEST(SolvenarProcessor, ItsThirtyFourHostParametersAreThePresetsAutomatableValues)
{
    auto rig = makeRig();
    auto& p = *rig->processor;
    EXPECT_EQ(p.getName(), "Solvenar");
    ASSERT_EQ(p.getBusCount(false), 1);
    EXPECT_EQ(p.getBus(false, 0)->getName(), "FX Return");
    EXPECT_TRUE(p.hasEditor());
    EXPECT_EQ(p.getDeviceInputGain(), 32.0);

    const auto& parameters = p.getParameters();
    // An assertion, not an expectation, because ids[9] is read below. That fixed entry also
    // catches a reordering that changes the parameters and the preset's list alike.
    ASSERT_EQ(parameters.size(), 34);
    std::vector<juce::Identifier> ids;
    for (auto* parameter : parameters)
        ids.push_back(dynamic_cast<editor_core::MachineParameter&>(*parameter).getIdentifier());
    EXPECT_EQ(ids, p.getSound().getParameterIds(0)) << "the preset's automatable values in registration order";
    EXPECT_EQ(ids[9], Preset_FilterFrequencyPan);
}

TEST(SolvenarProcessor, TheBuildsFactoryMakesItOverTheSolvenarsState)
{
    foundation::ScopedReportCapture quiet;
    editor_link::testing::LoopbackListener master;
    // The factory takes no arguments, so the listener's port is passed through the environment.
    // The variable is set only around the factory call and does not leak into later tests.
    const char* variable = editor_link::VostrelIpcMessages::kEngineMasterPortVariable;
    ::setenv(variable, std::to_string(master.port()).c_str(), 1);
    std::unique_ptr<juce::AudioProcessor> made(createPluginFilter());
    ::unsetenv(variable);
    auto* processor = dynamic_cast<SolvenarAudioProcessor*>(made.get());
    ASSERT_NE(processor, nullptr);
    // This shared pointer keeps the state alive after made.reset(), which the last capture needs.
    auto state = std::dynamic_pointer_cast<SolvenarPluginState>(processor->getPluginState());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getCompatibleProductTypes(), (std::set<int>{11, 27}));
    EXPECT_EQ(getCompatibleProductTypes(), (std::set<int>{11, 27}));
    // The interface is attached: a capture reads the settings.
    processor->getSettings().setValueFromMachine(Settings_Active, 1, false);
    state->captureTotalRecallState();
    // The fallback is the opposite of the expected result, here and after the reset, so a property
    // that was never written fails the check instead of passing by its default.
    EXPECT_TRUE(state->getBoolProperty(EffectActive, false));
    made.reset();
    // Detached with the processor: the image empties.
    state->captureTotalRecallState();
    EXPECT_FALSE(state->getBoolProperty(EffectActive, true));
}

// Mode 2 gives channels 1, mode 3 gives 2, and modes 1 and 0 both give 0. Mode 1 comes after mode
// 3, so its 0 has to replace a 2 and cannot be a leftover start value.
TEST(SolvenarProcessor, AChannelModeSetsTheUnitsEffectChannels)
{
    auto rig = makeRig();
    auto& p = *rig->processor;
    for (const auto& [mode, channels] : {std::pair{2, 1}, std::pair{3, 2}, std::pair{1, 0}, std::pair{0, 0}})
    {
        rig->state->setIntProperty(ChannelProcessingMode, mode);
        // The state's change reaches the settings through the message queue, so the setting must
        // not be read before the queue has run.
        drainMessages();
        int value = -1;
        p.getSettings().getValue(Setting_FxActiveOnChannels, value);
        EXPECT_EQ(value, channels) << mode;
    }
}

// The first frame carries two reports for device number 2: 16384 + 20000 = 36384 is past full
// scale 32767, so Drive's range stops at 1.0. Later steps depend on earlier ones, since the
// counter and the ranges carry over from frame to frame.
TEST(SolvenarProcessor, FramesFeedTheValuesAndTheModulationSlots)
{
    auto rig = makeRig();
    auto& p = *rig->processor;
    auto* decoder = p.getFrameDecoder();
    ASSERT_NE(decoder, nullptr);

    // A frame split across two passes, behind some noise.
    const auto first = FrameBuilder()
                           .counter(41)
                           .word(Frame::kFollowerOffset, 1000)
                           .word(Frame::kEnvelopeOffset, -2000)
                           .word(Frame::kLfoValueOffset, 300)
                           .word(Frame::kControlInputOffset + 6, 77)
                           .status(0x89)
                           .report(0, 2, 16384)
                           .report(1, 2, 20000)
                           .report(2, 0, 1000)
                           .report(3, 48, 1000)
                           .report(4, 36, -8192)
                           .bytes;
    // The two noise bytes make the decoder search for the start marker, and the cut after 30 bytes
    // makes it keep a partial frame until the next pass.
    Bytes noisy{0x12, 0x34};
    noisy.insert(noisy.end(), first.begin(), first.begin() + 30);
    queue(p, noisy);
    decoder->decodePass();
    EXPECT_EQ(p.getFrameCounter(), 0u) << "not yet whole";
    queue(p, Bytes(first.begin() + 30, first.end()));
    {
        // The counter's scope covers only the pass that completes a frame, as decoding must not
        // allocate; queueing the bytes is left out of the count.
        editor_core::testing::AllocationCounter allocations;
        decoder->decodePass();
        EXPECT_EQ(allocations.count(), 0u);
    }
    EXPECT_EQ(p.getFrameCounter(), 41u);
    EXPECT_EQ(p.getRealtimeValue(SolvenarAudioProcessor::kFollowerValue), 1000);
    EXPECT_EQ(p.getRealtimeValue(SolvenarAudioProcessor::kEnvelopeValue), -2000);
    EXPECT_EQ(p.getRealtimeValue(SolvenarAudioProcessor::kLfoValue), 300);
    // The status byte is read back as signed: 0x89 gives -119.
    EXPECT_EQ(p.getRealtimeValue(SolvenarAudioProcessor::kStatusValue), static_cast<int8_t>(0x89));
    // Control inputs are two bytes each, so offset 6 is the fourth one, index 3.
    EXPECT_EQ(p.getRealtimeValue(SolvenarAudioProcessor::kControlInputValue + 3), 77);
    EXPECT_EQ(p.getRealtimeValue(3), 0);

    // Drive (table 13, device number 2): two reports add up, then the clamp.
    EXPECT_EQ(p.getModulationRange(13), std::make_pair(0.0f, 1.0f));
    // Env Depth2 (table 34, device number 36).
    const auto depth = p.getModulationRange(34);
    // A negative amount moves only the lower bound, to about -0.25; the upper one stays at 0.
    EXPECT_NEAR(depth.first, -8192.0f / 32767.0f, 1e-6f);
    EXPECT_EQ(depth.second, 0.0f);
    EXPECT_EQ(p.getModulationRange(200), std::make_pair(0.0f, 0.0f)) << "entry 0 has no slot";
    // The frame did carry 1000 for device number 0, so this also shows that such a report is not
    // stored in slot 0.
    EXPECT_EQ(p.getModulationRange(58), std::make_pair(0.0f, 0.0f)) << "Active reads slot 0, which nothing fed";

    // A frame without its end marker is dropped; the next one counts.
    auto dropped = FrameBuilder().counter(42).report(0, 2, -16384).end(0xEE).bytes;
    const auto next = FrameBuilder().counter(50).report(0, 2, 3276).bytes;
    // Both frames sit in one buffer, so a single pass has to get past the rejected one and still
    // find the good one behind it.
    dropped.insert(dropped.end(), next.begin(), next.end());
    queue(p, dropped);
    decoder->decodePass();
    EXPECT_EQ(p.getFrameCounter(), 50u) << "a gap only resynchronises the count";
    // The range shown before starts afresh.
    const auto fresh = p.getModulationRange(13);
    // The rejected frame held -16384 for the same device, which would have pulled this bound to
    // about -0.5. The new amount gives 3276 / 32767, just under 0.1.
    EXPECT_EQ(fresh.first, 0.0f);
    EXPECT_NEAR(fresh.second, 0.1f, 1e-4f);
}

// What a display's trace takes of one channel: every sample handed to it.
struct TraceSubscriber : editor_core::SampleSubscriberIfc
{
    void receiveSamples(const float* samples, int count) override { received.insert(received.end(), samples, samples + count); }
    void delayChanged(int) override {}
    void reset() override {}
    std::vector<float> received;
};

// The unit streams and the host plays, each on its own period, until the
// processor's fade-in after the start has ended (the traces are scaled by it).
bool streamUntilHeard(Rig& rig)
{
    // The order matters: the link is open before deviceOpened, and the channel count is read after
    // the characteristics have been announced.
    auto& p = *rig.processor;
    p.prepareToPlay(48000.0, 512);
    rig.link->open = true;
    p.deviceOpened();
    p.deviceCharacteristicsChanged();
    const int unitChannels = p.getDeviceChannelNames().size();
    const int frames = rig.link->bufferSize;
    // The buffers hold 1024 samples, so the link's buffer size must not exceed that.
    std::vector<std::vector<float>> unitInputs(static_cast<size_t>(unitChannels), std::vector<float>(1024, 0.0f));
    std::vector<std::vector<float>> unitOutputs(12, std::vector<float>(1024, 0.0f));
    std::vector<float*> inputs, outputs;
    for (auto& channel : unitInputs)
        inputs.push_back(channel.data());
    for (auto& channel : unitOutputs)
        outputs.push_back(channel.data());
    std::vector<uint8_t> privateArea(4096);
    // processBlock works in place, so the buffer needs the larger of the input and output channel
    // counts.
    juce::AudioBuffer<float> host(std::max(p.getTotalNumInputChannels(), p.getTotalNumOutputChannels()), 512);
    juce::MidiBuffer midi;
    double engineMs = rig.nowMs->load(), hostMs = engineMs;
    // Five simulated seconds are the limit; a fade that never opens then ends the loop and returns
    // false.
    const double end = engineMs + 5000.0;
    // Whichever side is behind in time runs next, and the unit goes first on a tie. Since the
    // earlier of the two times is stored, nowMs never runs backwards. A host block of 512 samples
    // lasts about 10.67 ms at 48 kHz.
    while (p.getFadeValue() < 1.0f && std::min(engineMs, hostMs) < end)
    {
        if (engineMs <= hostMs)
        {
            rig.nowMs->store(engineMs);
            p.fillPrivateData(privateArea.data(), static_cast<int>(privateArea.size()), frames, 4);
            p.processDeviceAudio(inputs.data(), unitChannels, outputs.data(), 12, frames, engineMs);
            engineMs += frames * 1000.0 / 48000.0;
        }
        else
        {
            rig.nowMs->store(hostMs);
            host.clear();
            p.processBlock(host, midi);
            hostMs += 512 * 1000.0 / 48000.0;
        }
    }
    return p.getFadeValue() == 1.0f;
}

// The four traces of the envelope follower's display (envelope, follower,
// trigger, LFO) are channels 0..3 of bus 0 in the publisher's group 2: a
// display that subscribes there gets one sample a frame, each the frame's
// value at full scale 32767 (the trigger its status bit).
TEST(SolvenarProcessor, FramesReachTheTracesSubscribersInGroupTwo)
{
    auto rig = makeRig();
    auto& p = *rig->processor;
    ASSERT_TRUE(streamUntilHeard(*rig)) << "the fade never opened: fade " << p.getFadeValue();
    auto& publisher = p.getSamplePublisher();
    // With the publisher stopped, samples move only in the runOnePass calls here, so what each
    // trace received can be compared exactly.
    publisher.stop();
    std::vector<std::shared_ptr<TraceSubscriber>> traces;
    for (int channel = 0; channel < 4; ++channel)
    {
        traces.push_back(std::make_shared<TraceSubscriber>());
        ASSERT_TRUE(publisher.addListener(SolvenarAudioProcessor::kTraceGroup, SolvenarAudioProcessor::kTraceBus,
                                          channel, traces.back()));
    }
    // No test frame is queued yet. The subscribers keep whatever they are given, so this pass must
    // deliver nothing or the comparison at the end fails.
    publisher.runOnePass();

    auto* decoder = p.getFrameDecoder();
    ASSERT_NE(decoder, nullptr);
    queue(p, FrameBuilder()
                 .counter(1)
                 .word(Frame::kEnvelopeOffset, 16384)
                 .word(Frame::kFollowerOffset, -32767)
                 .word(Frame::kLfoOutputOffset, 8192)
                 .status(0x01)
                 .bytes);
    // Bit 0 of 0x88 is clear, so the trigger falls from 1 to 0. Follower and LFO are left at zero,
    // which gives their second samples. Both frames are decoded in one pass and must come out in
    // order.
    queue(p, FrameBuilder().counter(2).word(Frame::kEnvelopeOffset, -8192).status(0x88).bytes);
    decoder->decodePass();
    publisher.runOnePass();

    const std::vector<std::vector<float>> expected{
        {16384.0f / 32767.0f, -8192.0f / 32767.0f},
        {-1.0f, 0.0f},
        {1.0f, 0.0f},
        {8192.0f / 32767.0f, 0.0f},
    };
    for (size_t channel = 0; channel < expected.size(); ++channel)
        EXPECT_EQ(traces[channel]->received, expected[channel]) << "trace " << channel;
    publisher.start();
}

TEST(SolvenarProcessor, EachOpeningRestoresOrReadsForItself)
{
    auto rig = makeRig();
    auto& p = *rig->processor;
    // Word 2 of the preset is Drive; the record is stored as text, the form in which the state
    // holds a preset.
    preset_t preset{};
    preset.values[2] = 0x2000;
    const auto record = Serializer::writePreset(preset);
    rig->state->setPresetData(juce::MemoryBlock(&record, sizeof record).toBase64Encoding());

    p.deviceOpened();
    EXPECT_TRUE(p.isPresetRestored());
    int drive = 0;
    p.getSound().getValue(Preset_DistDrive, drive);
    EXPECT_EQ(drive, 0x2000);
    p.deviceClosed();

    // A later opening whose restore fails reads the unit's preset again.
    rig->state->setPresetData("142.broken");
    // In JUCE's text form the number before the dot is the byte count, so the string announces 142
    // bytes and then gives six characters. The success of the first opening must not carry over.
    p.deviceOpened();
    EXPECT_FALSE(p.isPresetRestored());
    p.deviceClosed();
    EXPECT_FALSE(rig->state->getPresetData().isEmpty()) << "the close captured the preset";

    // A write that fails is no restore.
    rig->state->setPresetData(juce::MemoryBlock(&record, sizeof record).toBase64Encoding());
    // The record is good this time; only the link refuses, so the failure has to come from the
    // write.
    rig->link->refusing = true;
    EXPECT_FALSE(rig->state->restoreTotalRecallState());
    rig->link->refusing = false;
}

TEST(SolvenarProcessor, DestructionWaitsForAReadingJobAndSaysSoOnce)
{
    foundation::testing::LogCapture log;
    auto rig = makeRig();
    auto clock = rig->nowMs;
    // Taken before the processor is destroyed. The job reads through this reference during the
    // destructor, which works only while the destructor waits before it frees its members.
    auto& sound = rig->processor->getSound();
    std::atomic<bool> running{false};
    std::atomic<bool> release{false};
    std::atomic<bool> soundAlive{false};
    ASSERT_TRUE(rig->processor->addJob("UpdatePreset", [&](juce::ThreadPoolJob*) {
        running = true;
        while (! release.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // What a reading job uses is still there.
        int value = 0;
        soundAlive = sound.getValue(Preset_DistDrive, value);
        return juce::ThreadPoolJob::jobHasFinished;
    }));
    // The job must have started before destruction begins; one still waiting in the pool might
    // never run.
    ASSERT_TRUE(testsupport::waitFor([&] { return running.load(); }));
    std::atomic<bool> ended{false};
    // The destructor blocks until the job ends, so it runs on its own thread while this one moves
    // the clock and releases the job.
    std::thread closing([&] {
        rig->processor.reset();
        ended = true;
    });
    // Each poll moves the clock on by a full waiting period and 1 ms, so no real seconds pass. The
    // period may run out several times, yet the count at the end must be one.
    EXPECT_TRUE(testsupport::waitFor([&] {
        clock->store(clock->load() + editor_core::CommonAudioProcessor::kJobWaitLogMs + 1);
        return log.has("Jobs still running after 5000 ms");
    }));
    EXPECT_FALSE(ended.load());
    // Released only after the check that the destructor has not returned; the join then makes sure
    // it has before the log is counted.
    release = true;
    closing.join();
    EXPECT_TRUE(soundAlive.load());
    EXPECT_EQ(log.count("Jobs still running after"), 1);
}
} // namespace
} // namespace linqora::solvenar
