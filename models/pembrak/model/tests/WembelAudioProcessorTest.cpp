#include "models/pembrak/model/WembelAudioProcessor.h"

#include "editor/components/capture/AudioRecorderCollection.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorChecks.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "foundation/SharedStateIdentifiers.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/WaitFor.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"
#include "foundation/ReportPrint.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace linqora::pembrak
{
namespace
{
using Packet = usb_audio_packet_device2host_t;

template <typename Processor = WembelAudioProcessor>
struct BasicRig : editor_core::testing::ModelProcessorRig<Processor>
{
    explicit BasicRig(std::shared_ptr<editor_core::SynthPluginState> state =
                          std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()))
        : editor_core::testing::ModelProcessorRig<Processor>(std::move(state), {}, WembelAudioProcessor::Options{false})
    {
    }
};
using ProcessorRig = BasicRig<>;

using JobNamingProcessor = editor_core::testing::JobNamingProcessor<WembelAudioProcessor>;

TEST(WembelAudioProcessor, SixteenBusesCarryTheUnitsTwentyChannels)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    ASSERT_EQ(p.getBusCount(false), 16);
    EXPECT_EQ(p.getBus(false, 13)->getName(), "FX track");
    const auto& entries = p.getBusEntries();
    ASSERT_EQ(entries.size(), 16u);
    EXPECT_EQ(entries[13].deviceChannelOffset, 14);
    EXPECT_TRUE(entries[13].stereo);
    EXPECT_EQ(entries[1].deviceChannelOffset, 2);
    EXPECT_FALSE(entries[1].stereo);
    EXPECT_EQ(entries[15].deviceChannelOffset + 2, 20);
    EXPECT_EQ(p.getDeviceChannelNames(), (juce::StringArray{"Main L", "Main R", "Pre FX L", "Pre FX R"}));
}

TEST(WembelAudioProcessor, HostParametersComeGroupByGroupInObjectOrder)
{
    ProcessorRig rig;
    const auto& parameters = rig.processor->getParameters();
    ASSERT_EQ(parameters.size(), 4362);
    auto nameOf = [&](int i) { return parameters[i]->getName(100); };
    EXPECT_TRUE(nameOf(0).startsWith("T1 ")) << nameOf(0);
    int firstFx = -1;
    for (int i = 0; i < parameters.size() && firstFx < 0; ++i)
        if (nameOf(i).startsWith("FX "))
            firstFx = i;
    EXPECT_EQ(firstFx, 3384);
    EXPECT_TRUE(nameOf(firstFx - 1).startsWith("T12 ")) << nameOf(firstFx - 1);
}

TEST(WembelAudioProcessor, TheHostsMidiChannelsOneToTwelveAreTheTracks)
{
    ProcessorRig rig;
    EXPECT_EQ(rig.processor->getTrackCount(), 12);
}

// --- the packet handler --------------------------------------------------------------

Packet packetOf(uint32_t number, uint8_t type, uint16_t trigMask = 0)
{
    Packet p{};
    p.startMarker = Packet::kStartMarker;
    p.packetNumber = number;
    p.packetType = type;
    p.trigMask = trigMask;
    p.endMarker = Packet::kEndMarker;
    return p;
}

// Content byte `offset` of the packet (6..52).
void setByte(Packet& p, size_t offset, int value)
{
    p.content[offset - usb_audio_packet_device2host_t::kContentOffset] = static_cast<uint8_t>(value);
}

TEST(WembelAudioProcessor, AGapInPacketNumbersResynchronisesAtTheNextLfoPacket)
{
    foundation::testing::LogCapture log;
    ProcessorRig rig;
    auto& p = *rig.processor;
    auto& states = p.getRealtimeStates();

    auto lfo = packetOf(7, 0);
    setByte(lfo, 6, 50); // LFO 1 of track 1
    p.handlePrivateDataPacket(lfo);
    EXPECT_EQ(log.count("info Private data decoder resynchronized."), 1);
    EXPECT_EQ(states.lfoOutputs[0][0].load(), 50);
    EXPECT_FALSE(p.isResynchronising());
    p.handlePrivateDataPacket(packetOf(8, 1));
    EXPECT_FALSE(p.isResynchronising());

    // Packet 9 is missing: packet 10 only lights its trigs.
    auto sources = packetOf(10, 2, 0x1001);
    setByte(sources, 6 + 3, 127); // aftertouch of track 1
    p.handlePrivateDataPacket(sources);
    EXPECT_TRUE(p.isResynchronising());
    EXPECT_EQ(states.trigActivity[0].load(), 1.0f);
    EXPECT_EQ(states.trigActivity[12].load(), 1.0f);
    EXPECT_EQ(states.trigActivity[1].load(), 0.0f);
    EXPECT_EQ(states.sourceValues[LqRealtimeStates::kAftertouch][0].load(), 0.0f);

    auto next = packetOf(11, 0);
    setByte(next, 6, -20);
    p.handlePrivateDataPacket(next);
    EXPECT_EQ(log.count("info Private data decoder resynchronized."), 2);
    EXPECT_EQ(states.lfoOutputs[0][0].load(), -20);
}

TEST(WembelAudioProcessor, LfoAmountsAndSourcesThroughTheCachesArePublishedAfterTheFrame)
{
    ProcessorRig rig;
    auto& p = *rig.processor;
    // The caches read the sound once the update timer ticks with an editor.
    auto& sound = p.getWembelInterface().getKit().getSound(1);
    const auto& velocity = Wembel::Sound::modulationSourceMap().at(Wembel::Sound::kVelocity);
    sound.setValueFromMachine(velocity.destinations[0], 40 * 256, false);
    sound.setValueFromMachine(velocity.depths[0], 16384, false);
    std::unique_ptr<juce::AudioProcessorEditor> editor(p.createEditorIfNeeded());
    p.getMachineDataUpdateTimer().timerCallback();
    ASSERT_NE(p.getModulatorCaches(1), nullptr);
    ASSERT_EQ(p.getModulatorCaches(1)->getCache(Wembel::Sound::kVelocity)->pair(0).destination.load(), 40);

    uint32_t number = 1;
    auto frame = [&](int lfoAmount1, int lfoAmount2, int velocityByte) {
        auto l1 = packetOf(number++, 0);
        setByte(l1, 7, 5); // track 1's LFO 1 to slot 5
        setByte(l1, 8, lfoAmount1);
        setByte(l1, 7 + 3, 0); // track 2's to no slot
        setByte(l1, 8 + 3, 127);
        auto l2 = packetOf(number++, 1);
        setByte(l2, 7, 5);
        setByte(l2, 8, lfoAmount2);
        auto s1 = packetOf(number++, 2);
        setByte(s1, 6 + 6 + 4, velocityByte); // track 2's velocity
        auto s2 = packetOf(number++, 3);
        for (const auto& packet : {l1, l2, s1, s2})
            p.handlePrivateDataPacket(packet);
    };

    frame(127, 0, 127);
    EXPECT_EQ(p.getModulationStates(0).getRange(5), std::make_pair(0.0f, 1.0f));
    EXPECT_EQ(p.getModulationStates(1).getRange(0), std::make_pair(0.0f, 0.0f)) << "slot 0 is no destination";
    EXPECT_EQ(p.getModulationStates(1).getRange(40), std::make_pair(0.0f, 0.5f));
    EXPECT_EQ(p.getRealtimeStates().sourceValues[LqRealtimeStates::kVelocity][1].load(), 1.0f);

    // Without a reset the range widens; once the editor has shown it, a new
    // frame starts from nothing: 1.7 is published as (0, 1).
    frame(-64, 0, 0);
    EXPECT_FLOAT_EQ(p.getModulationStates(0).getRange(5).first, -64.0f / 127.0f);
    EXPECT_EQ(p.getModulationStates(0).getRange(5).second, 1.0f);
    p.getModulationStates(0).timerCallback();
    frame(127, 89, 0);
    EXPECT_EQ(p.getModulationStates(0).getRange(5), std::make_pair(0.0f, 1.0f));
}

TEST(WembelAudioProcessor, ATrigLightIsHalvedEachTickAndDarkAtTheEighth)
{
    ProcessorRig rig;
    auto& states = rig.processor->getRealtimeStates();
    rig.processor->handlePrivateDataPacket(packetOf(1, 2, 0x0004));
    float expected = 1.0f;
    for (int tick = 1; tick <= 7; ++tick)
    {
        states.timerCallback();
        expected *= 0.5f;
        EXPECT_EQ(states.trigActivity[2].load(), expected) << tick;
    }
    states.timerCallback();
    EXPECT_EQ(states.trigActivity[2].load(), 0.0f);
}

TEST(WembelAudioProcessor, ItsEndAsksRunningJobsToStopAndWaitsForThemBeforeTheDataObjectsGo)
{
    auto rig = std::make_unique<ProcessorRig>();
    auto& kit = rig->processor->getWembelInterface().getKit();
    editor_core::testing::expectTheEndWaitsForARunningJob(std::move(rig), [&kit] {
        // What a job's read applies when its wait ends.
        int value = 0;
        return kit.getValue(getTrackLevelIdentifier(0), value);
    });
}

TEST(WembelAudioProcessor, AnOpenPostsTheThirtySevenReadsAndThenStartsTheSession)
{
    auto state = std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes());
    state->setIntProperty(foundation::ids::TotalRecallSessionId, 4242);
    const char image[] = "project";
    state->setTotalRecallData(juce::MemoryBlock(image, sizeof image));
    ASSERT_TRUE(state->hasTotalRecallSession());
    BasicRig<JobNamingProcessor> rig(state);
    rig.processor->deviceOpened();
    const auto names = rig.processor->posted();
    ASSERT_EQ(names.size(), 38u);
    EXPECT_EQ(names.front(), "UpdateKit");
    EXPECT_EQ(names[36], "UpdateGlobalSampleBank");
    EXPECT_EQ(names.back(), "TotalRecallRecallSession");
    EXPECT_TRUE(rig.processor->getWembelInterface().getKit().isThreadRunning());
    rig.processor->deviceClosed();
    EXPECT_FALSE(rig.processor->getWembelInterface().getKit().isThreadRunning());
}

TEST(WembelAudioProcessor, TheFactoryBuildsAPembrakProcessor)
{
    foundation::ScopedReportCapture quiet;
    std::unique_ptr<juce::AudioProcessor> processor(createPluginFilter());
    auto* wembel = dynamic_cast<WembelAudioProcessor*>(processor.get());
    ASSERT_NE(wembel, nullptr);
    EXPECT_EQ(wembel->getName(), "Pembrak");
    EXPECT_EQ(wembel->getBusCount(false), 16);
    EXPECT_EQ(getCompatibleProductTypes(), std::set<int>{33});
}

TEST(WembelAudioProcessor, EveryOutputBusHasARecorderOnItsUnitChannels)
{
    foundation::ScopedReportCapture quiet;
    std::unique_ptr<juce::AudioProcessor> processor(createPluginFilter());
    auto* recorders =
        dynamic_cast<editor_capture::AudioRecorderCollection*>(&dynamic_cast<WembelAudioProcessor&>(*processor).getAudioRecorders());
    ASSERT_NE(recorders, nullptr);
    ASSERT_EQ(recorders->getNumRecorders(), 16);
    const auto& outputs = recorders->getOutputs();
    const int firstChannels[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18};
    for (int bus = 0; bus < 16; ++bus)
    {
        EXPECT_EQ(outputs[static_cast<size_t>(bus)].deviceChannelOffset, firstChannels[bus]) << bus;
        EXPECT_EQ(recorders->getRecorder(bus).getNumChannels(), bus == 0 || bus >= 13 ? 2 : 1) << bus;
        EXPECT_EQ(recorders->getRecorder(bus).getFilenamePrefix(), "Pembrak");
    }
    EXPECT_EQ(recorders->getRecorder(14).getChannelName(), "Delay/Reverb");
}
} // namespace
} // namespace linqora::pembrak
