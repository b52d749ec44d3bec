/*
 * Exercises the audio processor from both ends on a simulated clock. Most tests build a
 * ProcessorRig, set constant levels on the unit's channels, open the device with openAndStart and
 * call run, which interleaves host blocks and engine cycles; the checks then read the rig's host
 * buffer, the processor's getters or the counters in the fake link and model. Options must be
 * filled in before the rig is built, because the processor is made in its constructor. Bus layout
 * tests call createBusesProperties directly and need no rig. The expected sample values follow
 * from the levels the test chose, so a wrong channel, gain or fade shows up as a wrong number.
 */
#include "editor/core/processor/testing/ProcessorTestSupport.h"
#include "editor/core/testing/FakeMessageConnection.h"
#include "editor/core/tests/AllocationCounter.h"
#include "foundation/SharedStateIdentifiers.h"
#include "foundation/VostrelLogger.h"
#include "linqora/testing/TestDirs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <vector>

namespace linqora::editor_core
{
namespace
{
using testing::ProcessorRig;
using HostType = juce::PluginHostType::HostType;
using Wrapper = juce::AudioProcessor::WrapperType;

// Largest absolute sample of one channel over the whole block, so a result of exactly 0 means that
// every sample in it is zero.
float peakOf(const juce::AudioBuffer<float>& buffer, int channel)
{
    return buffer.getMagnitude(channel, 0, buffer.getNumSamples());
}

// The output channel index of a bus's channel in the host's buffer.
int outputChannel(const juce::AudioProcessor& processor, int bus, int channel)
{
    // The first argument selects the output side. The index depends on the widths of the buses
    // before this one, so tests ask the processor for it instead of counting channels themselves.
    return processor.getChannelIndexInProcessBlockBuffer(false, bus, channel);
}

// One row of the layout table: the first three fields go into createBusesProperties, the last two
// are the number of input buses and of outputs with a mono default layout expected back.
struct BusCase
{
    Wrapper wrapper;
    HostType host;
    bool auValidation;
    int inputBuses;
    int monoOutputs;
};

// The final false says that the model has no sidechains. Inputs must then be empty even in
// wrappers that otherwise get four of them, while the number of outputs still equals the number of
// bus names.
TEST(CommonAudioProcessorBuses, AModelWithoutSidechainsOffersNoInputsInAnyWrapper)
{
    const auto names = testing::standInBusNames();
    for (const auto wrapper : {Wrapper::wrapperType_VST3, Wrapper::wrapperType_Standalone, Wrapper::wrapperType_AAX})
    {
        EXPECT_TRUE(createBusesProperties(names, testing::kStandInStereoBuses, wrapper, HostType::UnknownHost, false,
                                          false)
                        .inputs.empty())
            << wrapper;
        EXPECT_EQ(createBusesProperties(names, testing::kStandInStereoBuses, wrapper, HostType::UnknownHost, false,
                                        false)
                      .outputs.size(),
                  static_cast<size_t>(names.size()));
    }
}

// Walks a table of wrapper and host pairs, since neither alone decides the layout: Cubase gets
// four sidechains as VST3 but none as VST, and Reaper gets four as VST3 but none as an Audio Unit.
TEST(CommonAudioProcessorBuses, SidechainsAndOutputLayoutsFollowWrapperAndHost)
{
    // Columns are wrapper, host, AU validation, input buses and mono outputs. The two Studio One
    // Audio Unit rows differ in validation alone, which takes the inputs from 4 to 0. Reason is
    // the row with both sidechains and mono outputs.
    const BusCase cases[] = {
        {Wrapper::wrapperType_VST3, HostType::UnknownHost, false, 4, 0},
        {Wrapper::wrapperType_Standalone, HostType::UnknownHost, false, 4, 0},
        {Wrapper::wrapperType_VST, HostType::SteinbergCubase10, false, 0, 0},
        {Wrapper::wrapperType_VST3, HostType::SteinbergCubase10, false, 4, 0},
        {Wrapper::wrapperType_VST, HostType::SteinbergNuendo5, false, 0, 0},
        {Wrapper::wrapperType_VST3, HostType::SteinbergNuendo5, false, 4, 0},
        {Wrapper::wrapperType_VST, HostType::StudioOne, false, 0, 0},
        {Wrapper::wrapperType_AudioUnit, HostType::StudioOne, true, 0, 0},
        {Wrapper::wrapperType_AudioUnit, HostType::StudioOne, false, 4, 0},
        {Wrapper::wrapperType_AudioUnit, HostType::AppleLogic, false, 0, 0},
        {Wrapper::wrapperType_AudioUnit, HostType::UnknownHost, true, 0, 0},
        {Wrapper::wrapperType_AAX, HostType::AvidProTools, false, 0, 12},
        {Wrapper::wrapperType_VST3, HostType::Renoise, false, 0, 0},
        {Wrapper::wrapperType_AudioUnit, HostType::Reaper, false, 0, 0},
        {Wrapper::wrapperType_VST3, HostType::Reaper, false, 4, 0},
        {Wrapper::wrapperType_VST3, HostType::Reason, false, 4, 12},
    };
    const auto names = testing::standInBusNames();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "wrapper " << c.wrapper << " host " << c.host << " auValidation "
                                        << c.auValidation);
        const auto properties = createBusesProperties(names, testing::kStandInStereoBuses, c.wrapper, c.host,
                                                      c.auValidation);
        // Has to be fatal, because the loop below indexes the inputs up to the expected count and
        // would run past the end of a shorter vector.
        ASSERT_EQ(static_cast<int>(properties.inputs.size()), c.inputBuses);
        for (int i = 0; i < c.inputBuses; ++i)
        {
            EXPECT_EQ(properties.inputs[static_cast<size_t>(i)].defaultLayout, juce::AudioChannelSet::stereo());
            EXPECT_TRUE(properties.inputs[static_cast<size_t>(i)].enabledByDefault);
        }
        if (c.inputBuses == 4)
        {
            // Sidechain names count channels from 1 in pairs, so index 3 covers channels 2 * 3 + 1
            // = 7 and 8.
            EXPECT_EQ(properties.inputs[3].name, "Sidechain 7/8");
        }
        ASSERT_EQ(static_cast<int>(properties.outputs.size()), names.size());
        int mono = 0;
        for (int bus = 0; bus < names.size(); ++bus)
        {
            EXPECT_EQ(properties.outputs[static_cast<size_t>(bus)].name, names[bus]);
            const bool isMono = properties.outputs[static_cast<size_t>(bus)].defaultLayout == juce::AudioChannelSet::mono();
            mono += isMono ? 1 : 0;
            if (isMono)
            {
                // Checked in one direction: a bus that is mono must not be in the stereo set. The
                // reverse does not hold, because rows that expect 0 mono outputs give the mono
                // sources a stereo bus as well.
                EXPECT_EQ(testing::kStandInStereoBuses.count(bus), 0u);
            }
        }
        EXPECT_EQ(mono, c.monoOutputs);
    }
}

// Changes one bus at a time in a layout the processor has already accepted, so that a refusal can
// come only from that bus.
TEST(CommonAudioProcessorBuses, AMonoOutputIsRefusedInAVst3HostButAcceptedStandaloneAndInLogic)
{
    struct LayoutCase
    {
        Wrapper wrapper;
        HostType host;
        bool monoOutputAccepted;
    };
    for (const auto& c : {LayoutCase{Wrapper::wrapperType_VST3, HostType::UnknownHost, false},
                          LayoutCase{Wrapper::wrapperType_VST3, HostType::AppleLogic, true},
                          LayoutCase{Wrapper::wrapperType_Standalone, HostType::UnknownHost, true}})
    {
        SCOPED_TRACE(::testing::Message() << "wrapper " << c.wrapper << " host " << c.host);
        ProcessorRig::Options options;
        options.wrapper = c.wrapper;
        options.host = c.host;
        ProcessorRig rig(options);
        auto layout = rig.processor->getBusesLayout();
        // The starting layout has to pass first; otherwise the refusals below would prove nothing
        // about the mono bus.
        EXPECT_TRUE(rig.processor->checkBusesLayoutSupported(layout));
        layout.outputBuses.getReference(3) = juce::AudioChannelSet::mono();
        EXPECT_EQ(rig.processor->checkBusesLayoutSupported(layout), c.monoOutputAccepted);
        layout.outputBuses.getReference(3) = juce::AudioChannelSet::disabled();
        // Overwrites the mono setting on the same bus. A host may switch an output off in each of
        // these cases, even where it may not make it mono.
        EXPECT_EQ(rig.processor->checkBusesLayoutSupported(layout), true);
        // A mono sidechain passes only in the standalone program.
        auto inputs = rig.processor->getBusesLayout();
        // The layout is fetched again so that the disabled output above does not carry over. The
        // guard is needed because getReference(0) on an empty array is invalid, and not every
        // wrapper and host pair has inputs.
        if (! inputs.inputBuses.isEmpty())
        {
            inputs.inputBuses.getReference(0) = juce::AudioChannelSet::mono();
            EXPECT_EQ(rig.processor->checkBusesLayoutSupported(inputs), c.wrapper == Wrapper::wrapperType_Standalone);
        }
    }
}

TEST(CommonAudioProcessorLog, APluginInstanceLogsToTheModelAndHostTypeFile)
{
    // One log per process: an earlier instance of this binary may have made it.
    foundation::shutdownLogger();
    ProcessorRig::Options options;
    // The host type's number becomes part of the log file's name, so 48 here leads to
    // Pembrak_48_1.log.
    options.host = static_cast<HostType>(48);
    ProcessorRig rig(options);
    EXPECT_TRUE(std::filesystem::exists(testsupport::familyFolder() / "Pembrak_48_1.log"));
}

TEST(CommonAudioProcessorState, TheStandaloneProgramSavesNothingAndAPluginSavesItsState)
{
    ProcessorRig::Options options;
    options.wrapper = Wrapper::wrapperType_Standalone;
    ProcessorRig standalone(options);
    // Both instances write into this one block. The standalone one goes first, while the block is
    // still empty, so a size of 0 shows that it added nothing.
    juce::MemoryBlock block;
    standalone.processor->getStateInformation(block);
    EXPECT_EQ(block.getSize(), 0u);

    ProcessorRig plugin;
    plugin.processor->getStateInformation(block);
    EXPECT_GT(block.getSize(), 0u);
    // A size above zero could still be rubbish; reading the bytes back as a valid ValueTree shows
    // that the saved form can be loaded.
    EXPECT_TRUE(juce::ValueTree::readFromData(block.getData(), block.getSize()).isValid());
}

// With blocks of 128 at 48000 Hz one host block lasts about 2.67 ms, which is the finest step at
// which the tests below can time anything.
constexpr double kRate = 48000.0;
constexpr int kBlock = 128;

// Records two moments while the rig runs: the last silent block and the first one at full level.
// Start-up is one second of silence followed by a fade that takes another second.
TEST(CommonAudioProcessorAudio, SilentOneSecondAfterTheFirstEngineCycleThenFullLevelASecondLater)
{
    ProcessorRig rig;
    rig.levels[0] = 0.5f;
    rig.levels[1] = 0.5f;
    rig.openAndStart(kRate, kBlock);
    // Both moments are measured from the clock as openAndStart leaves it, not from the rig's own
    // starting time.
    const double firstCycle = rig.nowMs;
    double lastSilentMs = 0.0;
    double firstFullMs = 0.0;
    rig.run(2500.0, kRate, kBlock, [&] {
        const float peak = peakOf(rig.hostBuffer, 0);
        // Overwritten on each silent block, so a dropout later in the run would push the value
        // past 1010 ms and fail the test too.
        if (peak == 0.0f)
            lastSilentMs = rig.nowMs - firstCycle;
        // Set once, by the first block whose first sample is within 0.001 of the source's 0.5.
        // Zero stands for not seen yet, and would fail the lower bound below.
        if (firstFullMs == 0.0 && std::abs(rig.hostBuffer.getSample(0, 0) - 0.5f) < 1e-3f)
            firstFullMs = rig.nowMs - firstCycle;
    });
    // The limits leave 10 ms on either side, a little under four host blocks, since the moments
    // are seen only at block ends.
    EXPECT_GE(lastSilentMs, 990.0);
    EXPECT_LE(lastSilentMs, 1010.0);
    EXPECT_GE(firstFullMs, 1990.0);
    EXPECT_LE(firstFullMs, 2010.0);
    EXPECT_FLOAT_EQ(rig.processor->getFadeValue(), 1.0f);
}

TEST(CommonAudioProcessorAudio, ABadStatusMutesWithinABlockAndTheNextReadyBlocksFadeInOverFiveMs)
{
    ProcessorRig rig;
    rig.levels[0] = 0.5f;
    rig.openAndStart(kRate, kBlock);
    // Start-up takes about 2000 ms, so 2200 ms brings the fade to 1. Tests that compare levels run
    // this long first, or they would measure the fade.
    rig.run(2200.0, kRate, kBlock);
    ASSERT_FLOAT_EQ(rig.processor->getFadeValue(), 1.0f);

    // The engine stalls: the host runs dry and hears silence at once.
    bool mutedBlockSeen = false;
    // The last argument stops the engine while the host goes on for 50 ms, about 18 blocks. That
    // empties the input stream, and one fully silent block is enough to set the flag.
    rig.run(50.0, kRate, kBlock, [&] { mutedBlockSeen = mutedBlockSeen || peakOf(rig.hostBuffer, 0) == 0.0f; },
            false);
    EXPECT_TRUE(mutedBlockSeen);
    // The fade value itself must be back at 0, not just the output silent, or the recovery below
    // would start part of the way up.
    EXPECT_FLOAT_EQ(rig.processor->getFadeValue(), 0.0f);

    // It comes back: the first sounding block starts near 0 and the ramp
    // reaches full level 240 samples (5 ms) after it started.
    std::vector<float> afterRecovery;
    rig.run(200.0, kRate, kBlock, [&] {
        // Skips the silent blocks before the sound returns, so index 0 of the vector is the first
        // sample of the first sounding block. Once something has been collected, silent blocks are
        // kept as well.
        if (afterRecovery.empty() && peakOf(rig.hostBuffer, 0) == 0.0f)
            return;
        // Four blocks of 128 give the 512 samples needed, enough to see the 240-sample ramp and
        // the steady level after it.
        if (afterRecovery.size() < 512)
            afterRecovery.insert(afterRecovery.end(), rig.hostBuffer.getReadPointer(0),
                                 rig.hostBuffer.getReadPointer(0) + kBlock);
    });
    ASSERT_GE(afterRecovery.size(), 512u);
    EXPECT_LT(afterRecovery[0], 0.01f);
    // Halfway through a linear ramp the level is 120 / 240 * 0.5 = 0.25; the limit of 0.3 allows
    // some slack but catches a jump straight to full level.
    EXPECT_LT(afterRecovery[120], 0.5f * 0.6f);
    // The ramp must be finished here: one step short would be 239 / 240 * 0.5 = 0.4979, which is
    // outside the 0.001 tolerance.
    EXPECT_NEAR(afterRecovery[239], 0.5f, 1e-3f);
    EXPECT_NEAR(afterRecovery[400], 0.5f, 1e-3f);
}

// Unit channel c carries 0.01 * (c + 1), so an output level names its source: 0.03 can only be
// unit channel 2, and a sum of two sources is visible as well.
TEST(CommonAudioProcessorAudio, RoutingSendsEachSourceToItsBusAndAMonoSourceToBothChannels)
{
    ProcessorRig rig;
    for (int c = 0; c < testing::kPembrakUnitChannels; ++c)
        rig.levels[static_cast<size_t>(c)] = 0.01f * static_cast<float>(c + 1);
    // The arguments are source, then bus. Sources 1 and 2 trade places, so a processor that
    // ignored the routing would show 0.03 and 0.04 the wrong way round.
    rig.processor->setOutputBusRouting(1, 2);
    rig.processor->setOutputBusRouting(2, 1);
    rig.openAndStart(kRate, kBlock);
    rig.run(2200.0, kRate, kBlock);
    auto& p = *rig.processor;
    const auto& out = rig.hostBuffer;
    // Reads a sample from the middle of the latest block. The buffer is captured by reference, so
    // the same lambda sees the new block after the second run.
    auto level = [&](int bus, int channel) { return out.getSample(outputChannel(p, bus, channel), 64); };
    // Main: unit channels 0 and 1.
    EXPECT_NEAR(level(0, 0), 0.01f, 1e-4f);
    EXPECT_NEAR(level(0, 1), 0.02f, 1e-4f);
    // Source 1 (unit channel 2, mono) on bus 2, on both of its channels.
    EXPECT_NEAR(level(2, 0), 0.03f, 1e-4f);
    EXPECT_NEAR(level(2, 1), 0.03f, 1e-4f);
    // Source 2 (unit channel 3) on bus 1.
    EXPECT_NEAR(level(1, 0), 0.04f, 1e-4f);
    EXPECT_NEAR(level(1, 1), 0.04f, 1e-4f);
    // The FX track (stereo, unit channels 14 and 15) unmoved.
    EXPECT_NEAR(level(13, 0), 0.15f, 1e-4f);
    EXPECT_NEAR(level(13, 1), 0.16f, 1e-4f);

    // Two sources routed to one bus are summed.
    p.setOutputBusRouting(3, 1);
    rig.run(20.0, kRate, kBlock);
    // Source 2 still arrives here with 0.04 from unit channel 3, and source 3 adds 0.05 from unit
    // channel 4, which makes 0.09.
    EXPECT_NEAR(level(1, 0), 0.04f + 0.05f, 1e-4f);
}

// An effects unit: one named input pair in every host, its output buses on
// unit channels of their own, no MIDI.
void effectsUnitConfig(CommonAudioProcessor::Config& config)
{
    config.inputBusNames = juce::StringArray{"Sidechain 1/2"};
    config.outputBusNames = {"FX Return", "Input"};
    config.stereoOutputBuses = {0, 1};
    // The first bus starts at unit channel 2 and the second at 0, against the running order. A bus
    // that ignored this table would carry the other one's level.
    config.outputBusUnitChannels = {2, 0};
    config.hostMidi = false;
}

// Names given in the config take the place of the rules by host. VST in Cubase and AAX in Pro
// Tools get no inputs in the table test above, yet here each must offer the one named pair.
TEST(CommonAudioProcessorBuses, NamedInputBusesAreTheSameInEveryHost)
{
    const std::pair<Wrapper, HostType> hosts[] = {{Wrapper::wrapperType_VST3, HostType::UnknownHost},
                                                  {Wrapper::wrapperType_VST, HostType::SteinbergCubase10},
                                                  {Wrapper::wrapperType_AAX, HostType::AvidProTools},
                                                  {Wrapper::wrapperType_Standalone, HostType::UnknownHost}};
    for (const auto& [wrapper, host] : hosts)
    {
        const auto setup = createBusesProperties({"FX Return"}, {0}, wrapper, host, false, true,
                                                 juce::StringArray{"Sidechain 1/2"});
        ASSERT_EQ(setup.inputs.size(), 1u) << wrapperName(wrapper);
        EXPECT_EQ(setup.inputs[0].name, "Sidechain 1/2");
        EXPECT_EQ(setup.inputs[0].defaultLayout, juce::AudioChannelSet::stereo());
    }
}

TEST(CommonAudioProcessorAudio, EachOutputBusReadsTheUnitChannelsItNamesAndNoMidiIsTaken)
{
    ProcessorRig::Options options;
    // The rig applies this to the config before it makes the processor, because the buses and MIDI
    // flags under test come from that config.
    options.adjust = effectsUnitConfig;
    ProcessorRig rig(options);
    for (int c = 0; c < testing::kPembrakUnitChannels; ++c)
        rig.levels[static_cast<size_t>(c)] = 0.01f * static_cast<float>(c + 1);
    auto& p = *rig.processor;
    EXPECT_FALSE(p.acceptsMidi());
    EXPECT_FALSE(p.producesMidi());
    ASSERT_EQ(p.getBusCount(true), 1);
    EXPECT_EQ(p.getBus(true, 0)->getName(), "Sidechain 1/2");
    ASSERT_EQ(p.getBusEntries().size(), 2u);
    EXPECT_EQ(p.getBusEntries()[0].deviceChannelOffset, 2);
    EXPECT_EQ(p.getBusEntries()[1].deviceChannelOffset, 0);

    rig.openAndStart(kRate, kBlock);
    rig.run(2200.0, kRate, kBlock);
    auto level = [&](int bus, int channel) { return rig.hostBuffer.getSample(outputChannel(p, bus, channel), 64); };
    // Bus 0 starts at unit channel 2, which carries 0.01 * (2 + 1) = 0.03; its right side is the
    // next channel, with 0.04.
    EXPECT_NEAR(level(0, 0), 0.03f, 1e-4f) << "unit channel 3 leaves on the first bus's left";
    EXPECT_NEAR(level(0, 1), 0.04f, 1e-4f);
    EXPECT_NEAR(level(1, 0), 0.01f, 1e-4f);
    EXPECT_NEAR(level(1, 1), 0.02f, 1e-4f);
}

// Each pass has one reason for the bypass: first a realtime block one sample over the limit, then
// an offline block of the normal size.
TEST(CommonAudioProcessorAudio, ABlockAbove1024SamplesOrOfflineIsBypassedAndReadsNothing)
{
    ProcessorRig rig;
    rig.levels[0] = 0.5f;
    rig.openAndStart(kRate, kBlock);
    rig.run(2200.0, kRate, kBlock);
    for (const bool offline : {false, true})
    {
        SCOPED_TRACE(offline ? "offline" : "1025 samples");
        rig.processor->setNonRealtime(offline);
        const int frames = offline ? kBlock : 1025;
        // An unchanged frame count after the call proves that the bypass took nothing from the
        // stream, which silent output alone would not show.
        const auto readBefore = rig.processor->getInputStream().getFramesRead();
        // The test calls processBlock with a buffer of its own so that each channel starts at
        // 0.25; only then can a kept channel be told from a cleared one.
        juce::AudioBuffer<float> buffer(rig.processor->getTotalNumOutputChannels(), frames);
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            juce::FloatVectorOperations::fill(buffer.getWritePointer(c), 0.25f, frames);
        juce::MidiBuffer midi;
        rig.processor->processBlock(buffer, midi);
        EXPECT_EQ(rig.processor->getInputStream().getFramesRead(), readBefore);
        // The main input's channels stay, every channel after them is cleared.
        const int kept = rig.processor->getMainBusNumInputChannels();
        ASSERT_EQ(kept, 2);
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            EXPECT_EQ(peakOf(buffer, c), c < kept ? 0.25f : 0.0f) << "channel " << c;
    }
}

// The mismatch is judged against the size given to prepareToPlay: 256 after preparing 256 is fine,
// 128 raises the flag, and preparing again clears it.
TEST(CommonAudioProcessorHostChecks, CubaseWithABlockOtherThanPreparedIsAMismatchUntilTheNextPrepare)
{
    ProcessorRig::Options options;
    options.host = HostType::SteinbergCubase10;
    ProcessorRig rig(options);
    auto& p = *rig.processor;
    p.prepareToPlay(kRate, 256);
    rig.hostBlock(256);
    EXPECT_FALSE(p.getHostBufferMismatch());
    rig.hostBlock(128);
    EXPECT_TRUE(p.getHostBufferMismatch());
    EXPECT_TRUE(p.hostBufferProblem());
    EXPECT_EQ(p.describeHostBufferProblem(),
              "Cubase seems to run with ASIO guard enabled. Please disable ASIO Guard in Device Setup menu!");
    p.prepareToPlay(kRate, 256);
    EXPECT_FALSE(p.getHostBufferMismatch());
    EXPECT_FALSE(p.hostBufferProblem());
}

// The limit depends on the host: 300 samples is too many for an unknown host but accepted in
// Logic, which is refused at 600 with a text of its own.
TEST(CommonAudioProcessorHostChecks, BufferSizeLimitsAndTextsByHost)
{
    struct Case
    {
        HostType host;
        int block;
        bool problem;
        const char* text;
    };
    const Case cases[] = {
        {HostType::UnknownHost, 256, false, nullptr},
        {HostType::UnknownHost, 300, true,
         "Your host audio buffer size is 300 samples. It is recommended that you use 256 samples or lower. Please "
         "re-configure your host."},
        {HostType::AppleLogic, 300, false, nullptr},
        {HostType::AppleLogic, 600, true,
         "Please set the Process Buffer Range setting to Low in Logic. The medium and large settings are not "
         "supported."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "host " << c.host << " block " << c.block);
        ProcessorRig::Options options;
        options.host = c.host;
        ProcessorRig rig(options);
        rig.processor->prepareToPlay(kRate, c.block);
        EXPECT_EQ(rig.processor->hostBufferProblem(), c.problem);
        if (c.text != nullptr)
        {
            EXPECT_EQ(rig.processor->describeHostBufferProblem(), c.text);
        }
    }
}

TEST(CommonAudioProcessorHostChecks, BitwigConfiguresOnTheFirstBlockNotOnPrepare)
{
    ProcessorRig::Options options;
    options.host = HostType::BitwigStudio;
    ProcessorRig rig(options);
    rig.processor->prepareToPlay(kRate, 256);
    // A size of 0 means that the prepare was not acted on: in this host the announced 256 is not
    // trusted until a real block arrives.
    EXPECT_EQ(rig.processor->getHostBlockSize(), 0);
    rig.hostBlock(256);
    EXPECT_EQ(rig.processor->getHostBlockSize(), 256);
}

// Latency is the output stream's delay plus the unit's own 300 samples plus the input stream's
// delay, in host samples. At 48000 Hz with blocks of 128 on both sides, each stream contributes
// (128 + 128) * 2 = 512 samples times the margin.
TEST(CommonAudioProcessorLatency, OutputDelayPlusUnitLatencyAndInputDelayInHostSamples)
{
    struct Case
    {
        double rate;
        int block;
    };
    for (const auto& c : {Case{44100.0, 512}, Case{48000.0, 128}, Case{96000.0, 256}, Case{96000.0, 512}})
    {
        SCOPED_TRACE(::testing::Message() << c.rate << "/" << c.block);
        ProcessorRig::Options options;
        options.unitLatency = 300;
        ProcessorRig rig(options);
        rig.openAndStart(c.rate, c.block);
        rig.engineCycle();
        const int unitBlock = rig.link->bufferSize;
        // The margin is a percentage, so 100 leaves the delays as they are.
        const double margin = rig.processor->getSafetyMargin() / 100.0;
        // Each stream's delay: two block durations times the margin, in its push frames.
        const double outDelay = (c.block / c.rate + unitBlock / 48000.0) * 2.0 * c.rate * margin;
        const double inDelay = (unitBlock / 48000.0 + c.block / c.rate) * 2.0 * 48000.0 * margin;
        // The unit's latency and the input delay are counted at 48000 Hz and must be scaled to the
        // host's rate before the sum: at 96000 Hz the unit's 300 samples become 600.
        const int expected = static_cast<int>(std::lround(outDelay + (300 + inDelay) * c.rate / 48000.0));
        EXPECT_NEAR(rig.processor->getLatencySamples(), expected, 1);
    }
}

// Follows one session through open, close and two changes of characteristics. The fake model
// counts the calls, so a second start or stop would show as well as a missing one.
TEST(CommonAudioProcessorDevice, OpenCloseAndCharacteristicsDriveTheModelAndTheStreams)
{
    ProcessorRig rig;
    rig.openAndStart(kRate, kBlock);
    EXPECT_EQ(rig.model->starts, 1);
    EXPECT_EQ(rig.model->opens, 1);
    EXPECT_FALSE(rig.processor->isSuspended());
    rig.processor->deviceClosed();
    EXPECT_TRUE(rig.processor->isSuspended());
    EXPECT_TRUE(rig.processor->areStreamsStopped());
    EXPECT_EQ(rig.model->stops, 1);
    // A change while nothing is open keeps processing suspended.
    rig.link->open = false;
    rig.processor->deviceCharacteristicsChanged();
    EXPECT_TRUE(rig.processor->isSuspended());
    rig.link->open = true;
    rig.processor->deviceCharacteristicsChanged();
    EXPECT_FALSE(rig.processor->isSuspended());
    // The fake link starts with a gain of 0, so a 1 here can only have been sent by the processor.
    EXPECT_FLOAT_EQ(rig.link->inputGain, 1.0f);
}

// The unit's characteristics change on their own thread while the host
// prepares at another rate. The change's last set-up has read the host's old
// settings when the host prepares: the host's set-up must not be undone by it,
// so both streams end at the rate and block the host prepared.
TEST(CommonAudioProcessorDevice, AHostsPrepareDuringACharacteristicsChangeIsNotUndoneByIt)
{
    using namespace std::chrono_literals;
    ProcessorRig rig;
    // Opens at a rate and block size different from those prepared later, so settings left over
    // from the old set-up can be told from the new ones.
    rig.openAndStart(44100.0, 512);
    auto& p = *rig.processor;
    const auto hostThread = std::this_thread::get_id();
    std::atomic<int> changeReads{0};
    std::atomic<bool> changeHeld{false};
    std::atomic<bool> hostPrepared{false};
    // The change sets the streams up twice (a reset, then the new set-up);
    // the second waits here, its settings read, until the host has prepared
    // or a fifth of a second has passed (the host may have to wait for it).
    rig.link->onBufferSizeRead = [&] {
        // The thread check comes first so that the host's own reads are neither counted nor held;
        // the counter moves only for reads on other threads.
        if (std::this_thread::get_id() == hostThread || ++changeReads != 2)
            return;
        changeHeld = true;
        const auto until = std::chrono::steady_clock::now() + 200ms;
        while (! hostPrepared.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
    };
    std::thread unit([&] { p.deviceCharacteristicsChanged(); });
    // A limit on the wait, so that a change which never reaches its second set-up fails the test
    // instead of hanging it.
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (! changeHeld.load() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    ASSERT_TRUE(changeHeld.load());
    p.prepareToPlay(96000.0, 256);
    hostPrepared = true;
    // The join comes before the callback is cleared, since the other thread may still be inside
    // it, and before the checks, so that both set-ups have ended.
    unit.join();
    // The callback refers to locals that are destroyed before the rig is, so it must not stay
    // behind in the link.
    rig.link->onBufferSizeRead = nullptr;

    const double unitRate = RemoteDeviceClient::kUnitSampleRate;
    EXPECT_DOUBLE_EQ(p.getInputStream().getPullRate(), 96000.0);
    EXPECT_DOUBLE_EQ(p.getOutputStream().getPushRate(), 96000.0);
    // A step is the rate on the pushing side divided by the rate on the pulling side. For a 48000
    // Hz unit that gives 0.5 in and 2 out; a leftover 44100 Hz would give about 1.09 in.
    EXPECT_DOUBLE_EQ(p.getInputStream().getStep(), unitRate / 96000.0);
    EXPECT_DOUBLE_EQ(p.getOutputStream().getStep(), 96000.0 / unitRate);
}

TEST(CommonAudioProcessorDevice, SidechainTargetsMarkTheUnitChannelsInUse)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    for (int j = 0; j < 12; ++j)
        EXPECT_TRUE(p.isUnitChannelInUse(j));
    // Moves sidechain channel 0 to unit channel 5. Nothing else feeds unit channel 0, so it
    // becomes free, while channel 5 was in use before and stays so.
    p.setSidechainTarget(0, 5);
    EXPECT_FALSE(p.isUnitChannelInUse(0));
    EXPECT_TRUE(p.isUnitChannelInUse(5));
}

// Warms up past the start-up fade, then counts allocations over 50 further rounds in which the
// host callback, with MIDI, and the engine callback both run.
TEST(CommonAudioProcessorRealtime, NeitherCallbackAllocatesAfterPrepare)
{
    ProcessorRig rig;
    rig.levels[0] = 0.5f;
    rig.openAndStart(kRate, kBlock);
    rig.run(2200.0, kRate, kBlock);
    // Reserved before counting starts, because addEvent would otherwise grow the buffer and the
    // test's own allocation would be counted.
    rig.hostMidi.ensureSize(256);
    const testing::AllocationCounter counter;
    for (int i = 0; i < 50; ++i)
    {
        rig.hostMidi.addEvent(juce::MidiMessage::noteOn(1, 60, 0.5f), 10);
        // Runs for the length of one block, 128 * 1000 / 48000 = 2.67 ms, so the notes are spread
        // over the blocks and do not pile up in one.
        rig.run(kBlock * 1000.0 / kRate, kRate, kBlock);
    }
    EXPECT_EQ(counter.count(), 0u);
}

TEST(CommonAudioProcessorRealtime, ThePrivateBytesAreQueuedInOrderAndABlockThatDoesNotFitIsDroppedWhole)
{
    using Bytes = std::vector<uint8_t>;
    ProcessorRig rig;
    auto& p = *rig.processor;
    auto& queue = p.getPrivateDataQueue();
    // The queue's type is needed without its reference, since decltype of a reference variable is
    // a reference type and has no static members to name.
    const size_t usable = std::remove_reference_t<decltype(queue)>::kUsable;

    const Bytes first{0x01, 0x02, 0x03};
    p.privateDataReceived(first.data(), static_cast<int>(first.size()));
    // A null pointer with a length and a valid pointer with length 0 must both add nothing, so the
    // size stays at the first three bytes.
    p.privateDataReceived(nullptr, 10);
    p.privateDataReceived(first.data(), 0);
    ASSERT_EQ(queue.size(), 3u);
    for (uint8_t expected : first)
    {
        ASSERT_NE(queue.peek(), nullptr);
        EXPECT_EQ(*queue.peek(), expected);
        // Popping the three bytes also empties the queue, which the fill below relies on when it
        // counts from 0.
        queue.pop();
    }

    const Bytes block(2000, 0x11);
    size_t filled = 0;
    // Fills in blocks of 2000 as long as 50 bytes stay free; the remainder after the loop, shorter
    // than 2000, brings the free space to exactly 50.
    while (filled + block.size() <= usable - 50)
    {
        p.privateDataReceived(block.data(), static_cast<int>(block.size()));
        filled += block.size();
    }
    const Bytes rest(usable - 50 - filled, 0x22);
    p.privateDataReceived(rest.data(), static_cast<int>(rest.size()));
    ASSERT_EQ(queue.size(), usable - 50);

    const Bytes hundred(100, 0x33);
    const Bytes fifty(50, 0x44);
    {
        // Starts counting after both vectors are built, so only the two calls in this scope are
        // measured, the refused block as well as the accepted one.
        const testing::AllocationCounter allocations;
        p.privateDataReceived(hundred.data(), 100);
        EXPECT_EQ(queue.size(), usable - 50) << "nothing of it";
        // Fits exactly into the 50 bytes left. It also shows that the refused block of 100 used up
        // none of them.
        p.privateDataReceived(fifty.data(), 50);
        EXPECT_EQ(allocations.count(), 0u);
    }
    EXPECT_EQ(queue.size(), usable);
}
} // namespace
} // namespace linqora::editor_core

namespace linqora::editor_core
{
namespace
{
// Builds units one protocol version below, at and above the 129 that the list is made for, and
// checks which unit the text names and which side it says to update.
TEST(CommonAudioProcessorTexts, ProtocolAndIncompatibleDeviceTextsNameTheVersionsAndTheUnit)
{
    testing::ProcessorRig rig;
    auto& p = *rig.processor;
    rig.link->engineProtocolVersion = 4;
    EXPECT_EQ(p.describeProtocolMismatch(), "The plugin's protocol version (5) is incompatible with the Linqora "
                                            "Engine's protocol version (4). Please reinstall the Linqora suite.");
    EXPECT_EQ(p.describeIncompatibleDevice(), "Incompatible device no longer attached!");

    editor_link::VostrelIpcMessages::DeviceDescription older;
    older.uid = 0x11;
    older.productType = 33;
    older.name = "Studio";
    older.linqoraProtocolVersion = 128;
    auto newer = older;
    newer.uid = 0x22;
    newer.name = "Stage";
    newer.linqoraProtocolVersion = 130;
    auto current = older;
    current.uid = 0x33;
    current.linqoraProtocolVersion = 129;
    // Makes a device list that gets its units from a fake connection. The refresh has to succeed,
    // or the list would not hold the units the text is built from.
    auto listing = [](std::vector<editor_link::VostrelIpcMessages::DeviceDescription> units) {
        auto list = std::make_shared<LinqoraDeviceList>(testing::kPembrakTypes, 129);
        list->setMessageConnection(std::make_shared<testing::FakeMessageConnection>(std::move(units)));
        EXPECT_TRUE(list->refresh());
        return list;
    };
    // The only incompatible unit, though another is selected.
    p.getPluginState()->setInt64Property(foundation::ids::SelectedDeviceUID, 0x33);
    rig.link->deviceList = listing({current, older});
    // Version 128 is below the list's 129, so the unit is the side to update.
    EXPECT_EQ(p.describeIncompatibleDevice(), "The connected device (Studio) has an incompatible OS version! Please "
                                              "update the device's OS to a later version.");
    // The selected one among two.
    rig.link->deviceList = listing({current, older, newer});
    p.getPluginState()->setInt64Property(foundation::ids::SelectedDeviceUID, 0x22);
    // With two incompatible units the selection decides. Version 130 is above 129, so this time
    // the advice is to update the suite and not the unit.
    EXPECT_EQ(p.describeIncompatibleDevice(), "The connected device (Stage) has an incompatible OS version! Please "
                                              "update the Linqora suite to a later version.");
}
} // namespace
} // namespace linqora::editor_core
