/*
 * Runs the Quillon processor without a unit and checks its host side and its private data side.
 * The host side covers the buses, the order of the host parameters and the conversion of MIDI
 * input. For private data, most tests hand a ready packet to handlePrivateDataPacket, and one
 * feeds raw bytes through the decoder, which leads to the same handling. The results are read from
 * the realtime states and the per-track modulation states. The last tests cover destruction during
 * a running job, the plugin factory and the model shared with the common components.
 */
#include "models/quillon/model/QuillonAudioProcessor.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorChecks.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "foundation/ReportPrint.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace linqora::quillon
{
namespace
{
using Packet = QuillonAudioProcessor::Packet;
using Bytes = std::vector<uint8_t>;

// Gives the processor a plugin state limited to the product types this editor accepts, so that
// each test starts from a fresh processor of its own.
struct QuillonRig : editor_core::testing::ModelProcessorRig<QuillonAudioProcessor>
{
    QuillonRig()
        : ModelProcessorRig(std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), {},
                            QuillonAudioProcessor::Options{false})
    {
    }
};

TEST(QuillonAudioProcessor, TenBusesCarryTheUnitsTwelveChannelsMainAndInputAsPairs)
{
    QuillonRig rig;
    auto& p = *rig.processor;
    const juce::StringArray names{"Main",    "Track 1", "Track 2", "Track 3", "Track 4",
                                  "Track 5", "Track 6", "Track 7", "Track 8", "Input"};
    ASSERT_EQ(p.getBusCount(false), names.size());
    EXPECT_EQ(p.getBusCount(true), 0);
    const auto& entries = p.getBusEntries();
    ASSERT_EQ(entries.size(), 10u);
    for (int bus = 0; bus < names.size(); ++bus)
    {
        const bool pair = bus == 0 || bus == 9;
        EXPECT_EQ(p.getBus(false, bus)->getName(), names[bus]) << bus;
        // The main pair takes channels 0 and 1, so each later bus starts one above its own index:
        // Track 1 (bus 1) at 2, Track 8 at 9, and the input pair at 10 and 11.
        EXPECT_EQ(entries[static_cast<size_t>(bus)].deviceChannelOffset, bus == 0 ? 0 : bus + 1) << bus;
        EXPECT_EQ(entries[static_cast<size_t>(bus)].stereo, pair) << bus;
        // The tracks get two host channels although their entries are marked mono: the entry
        // describes the unit's side, the layout the host's.
        EXPECT_EQ(p.getBus(false, bus)->getDefaultLayout().size(), 2) << "stereo in this host: " << bus;
    }
    EXPECT_EQ(entries.back().deviceChannelOffset + 2, 12);
    // The hosts that take no stereo track buses get the tracks mono.
    for (const auto host : {juce::PluginHostType::AvidProTools, juce::PluginHostType::Reason})
    {
        const auto mono = editor_core::createBusesProperties(getQuillonBusNames(), kQuillonStereoBuses,
                                                             juce::AudioProcessor::wrapperType_VST3, host, false);
        ASSERT_EQ(mono.outputs.size(), 10u);
        for (size_t bus = 0; bus < mono.outputs.size(); ++bus)
            EXPECT_EQ(mono.outputs[bus].defaultLayout.size(), bus == 0 || bus == 9 ? 2 : 1) << bus;
    }
    EXPECT_EQ(p.getName(), "Quillon");
    EXPECT_EQ(p.getTrackCount(), 8);
    EXPECT_EQ(p.getDeviceChannelNames(), (juce::StringArray{"Main L", "Main R"}));
}

TEST(QuillonAudioProcessor, HostParametersComeGroupByGroupTracksThenFxKitAndSettings)
{
    QuillonRig rig;
    auto& p = *rig.processor;
    auto& kit = p.getKit();
    // The order of this list is the expected order within each group, and the second member is the
    // prefix the names must carry. Kit and settings have none, because their own names already
    // hold the track where one applies.
    std::vector<editor_core::testing::HostParameterSourceView> sources;
    for (int track = 0; track < QuillonAudioProcessor::kTracks; ++track)
        sources.push_back({kit.getSound(track), "T" + juce::String(track + 1) + " "});
    sources.push_back({kit.getFx(), "FX "});
    sources.push_back({kit, ""});
    sources.push_back({p.getSettings(), ""});
    const auto runs = editor_core::testing::expectHostParameterPasses(p, sources);
    ASSERT_GE(runs.groupStarts.size(), 4u) << "the sounds declare tags 0, 2, 3 and 4";
    const auto& parameters = p.getParameters();
    EXPECT_EQ(parameters[0]->getName(100), "T1 Sample Tune");
    // Sources are numbered in the order pushed above, so the index after the last track is the FX
    // object.
    const auto firstFx = runs.sourceStarts[QuillonAudioProcessor::kTracks];
    ASSERT_TRUE(firstFx.has_value());
    EXPECT_EQ(parameters[*firstFx]->getName(100), "FX Delay Time");
}

TEST(QuillonAudioProcessor, HostMidiBecomesTheUnitsNotesAndTheControllersOfItsEightTracks)
{
    QuillonRig rig;
    // Expected values are seven-bit data times 256, so a pressure of 64 gives 16384 and a breath
    // value of 5 gives 1280. The bend is the 14-bit value doubled: 0x7F, 0x7F is 16383 and gives
    // 32766. The second number of a controller entry is the track from 0, so 0xB4, channel 5, is
    // track 4.
    editor_core::testing::expectHostMidiSends(rig,
                                              {
                                                  // Channel 16: its note-ons with a velocity are the unit's notes.
                                                  {{0x9F, 36, 100}, {{3, 36}}},
                                                  {{0x9F, 36, 0}, {}},
                                                  {{0xBF, 1, 10}, {}},
                                                  // Channels 9 to 15 carry nothing.
                                                  {{0xD8, 64}, {}},
                                                  {{0xB9, 1, 10}, {}},
                                                  {{0xEE, 0, 64}, {}},
                                                  // Channels 1 to 8: pressure 1, wheel 2, bend 4, breath 8.
                                                  {{0xD0, 64}, {{2, 0, 1, 16384}}},
                                                  {{0xB4, 1, 10}, {{2, 4, 2, 2560}}},
                                                  {{0xE7, 0x7F, 0x7F}, {{2, 7, 4, 32766}}},
                                                  {{0xB7, 2, 5}, {{2, 7, 8, 1280}}},
                                                  {{0xF8}, {}},
                                              },
                                              162);
}

// --- the private data ----------------------------------------------------------------

// A frame as the decoder hands it on: in host order.
Packet frame(uint8_t mode)
{
    // Zeroed first, so the groups a test does not fill have entry 0 and move nothing.
    Packet packet{};
    packet.startMarker = Packet::kStartMarker;
    packet.endMarker = Packet::kEndMarker;
    packet.groupMode = mode;
    return packet;
}

// Writes one track's six bytes: value, entry and amount for each of its two LFOs. Negative numbers
// are stored as their low byte, so -100 becomes 0x9C and has to be read back as signed.
void setGroup(Packet& packet, int track, int lfo1, int entry1, int amount1, int lfo2, int entry2, int amount2)
{
    uint8_t* group = packet.groups + Packet::kGroupBytes * static_cast<size_t>(track);
    const int values[] = {lfo1, entry1, amount1, lfo2, entry2, amount2};
    for (size_t i = 0; i < 6; ++i)
        group[i] = static_cast<uint8_t>(values[i]);
}

TEST(QuillonAudioProcessor, AFrameSetsPositionsCompressorTrigsAndLfoValues)
{
    QuillonRig rig;
    auto& p = *rig.processor;
    auto packet = frame(0);
    packet.samplePositions[0] = 32767;
    packet.samplePositions[7] = -5;
    packet.compressorValue = 29000;
    // Bit n stands for track n from 0, so 0x81 triggers the first and the last track.
    packet.trigMask = 0x81;
    // Both LFOs carry a full amount but no usable entry, so their values must be stored while no
    // modulation range may move.
    setGroup(packet, 2, -100, 48, 127, 40, 0, 127);
    p.handlePrivateDataPacket(packet);
    auto& states = p.getRealtimeStates();
    EXPECT_EQ(states.samplePositions[0].load(), 32767);
    EXPECT_EQ(states.samplePositions[7].load(), -5);
    EXPECT_EQ(states.compressorValue.load(), 29000);
    EXPECT_EQ(states.trigs[0].load(), 1.0f);
    EXPECT_EQ(states.trigs[7].load(), 1.0f);
    EXPECT_EQ(states.trigs[1].load(), 0.0f);
    EXPECT_EQ(states.lfoValues[2][0].load(), -100);
    EXPECT_EQ(states.lfoValues[2][1].load(), 40);
    // Entry 48 is past the frame's entries, entry 0 is none: no range anywhere.
    for (int entry = 0; entry < 72; ++entry)
        EXPECT_EQ(p.getModulationStates(2).getRange(entry), std::make_pair(0.0f, 0.0f)) << entry;
}

TEST(QuillonAudioProcessor, BothLfosOfATrackAddToOneEntryAndEachFrameStartsAgain)
{
    QuillonRig rig;
    auto& p = *rig.processor;
    auto first = frame(0);
    setGroup(first, 0, 0, 5, 100, 0, 5, 100); // 200 / 127, limited to 1
    p.handlePrivateDataPacket(first);
    // The range begins at 0 on both sides and only widens, so a positive sum moves just the upper
    // end.
    EXPECT_EQ(p.getModulationStates(0).getRange(5), std::make_pair(0.0f, 1.0f));

    auto second = frame(0);
    setGroup(second, 0, 0, 5, -64, 0, 0, 0);
    p.handlePrivateDataPacket(second);
    // The sum starts from zero in the new frame: added to the first frame's it would be positive
    // and the lower end would stay at 0. The range itself is kept across frames, so the upper end
    // is still 1.
    EXPECT_FLOAT_EQ(p.getModulationStates(0).getRange(5).first, -64.0f / 127.0f);
    EXPECT_EQ(p.getModulationStates(0).getRange(5).second, 1.0f);

    // The second mode moves entry 26 of each track by its byte.
    auto secondMode = frame(1);
    // In this mode a byte's index is the track itself, so byte 3 belongs to track 3.
    secondMode.groups[3] = 127;
    setGroup(secondMode, 5, 0, 5, 127, 0, 0, 0); // bytes 30.. are not read in this mode
    p.handlePrivateDataPacket(secondMode);
    EXPECT_EQ(p.getModulationStates(3).getRange(26), std::make_pair(0.0f, 1.0f));
    EXPECT_EQ(p.getModulationStates(5).getRange(5), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(p.getRealtimeStates().lfoValues[5][0].load(), 0) << "no LFO values in the second mode";
}

// Its frames carry no controller sources, so it keeps no modulator caches:
// a track's, asked for, is none (any track, inside or out).
TEST(QuillonAudioProcessor, ItKeepsNoModulatorCaches)
{
    QuillonRig rig;
    for (const int track : {0, 7, -1, 99})
        EXPECT_EQ(rig.processor->getModulatorCaches(track), nullptr) << track;
}

TEST(QuillonAudioProcessor, ATrigLightIsHalvedEachTickAndDarkAtTheEighth)
{
    QuillonRig rig;
    auto& states = rig.processor->getRealtimeStates();
    auto packet = frame(0);
    packet.trigMask = 0x04;
    rig.processor->handlePrivateDataPacket(packet);
    float expected = 1.0f;
    for (int tick = 1; tick <= 7; ++tick)
    {
        states.timerCallback();
        // Halving a power of two is exact in a float, so the comparison needs no tolerance.
        expected *= 0.5f;
        EXPECT_EQ(states.trigs[2].load(), expected) << tick;
    }
    EXPECT_EQ(expected, 0.0078125f);
    // An eighth halving would leave 1/256; the light is set to exactly 0 instead, so it does not
    // fade on without end.
    states.timerCallback();
    EXPECT_EQ(states.trigs[2].load(), 0.0f);
}

TEST(QuillonAudioProcessor, TheDecoderTakesTheUnitsBytesInTheirOrder)
{
    QuillonRig rig;
    auto& p = *rig.processor;
    Bytes wire(80, 0);
    wire[0] = 0xE0;
    wire[5] = 0x12; // track 1's position, big-endian
    wire[6] = 0x34;
    wire[21] = 0;
    wire[70] = 0x01; // the compressor
    wire[71] = 0x02;
    wire[72] = 0x02; // track 2 triggered
    wire[79] = 0xEF;
    Bytes broken = wire;
    // The bad end byte alone makes this frame invalid. Its position differs from the good one, so
    // it would show in the results if the frame were taken.
    broken[79] = 0x00;
    broken[5] = 0x7F;
    Bytes stream = broken;
    // The stream is 160 bytes long. Cutting it at 120 gives the first pass the whole broken frame
    // and half of the good one, so the decoder has to keep those 40 bytes until the second call.
    stream.insert(stream.end(), wire.begin(), wire.end());
    // Split across two passes: assembled and handled once.
    p.privateDataReceived(stream.data(), 120);
    p.getPrivateDataDecoder().decodePass();
    p.privateDataReceived(stream.data() + 120, static_cast<int>(stream.size()) - 120);
    p.getPrivateDataDecoder().decodePass();
    EXPECT_EQ(p.getRealtimeStates().samplePositions[0].load(), 0x1234);
    EXPECT_EQ(p.getRealtimeStates().compressorValue.load(), 0x0102);
    EXPECT_EQ(p.getRealtimeStates().trigs[1].load(), 1.0f);
    EXPECT_EQ(p.getRealtimeStates().frames.load(), 1u) << "the broken frame is dropped";
    EXPECT_EQ(p.getRealtimeStates().lastTrigMask.load(), 0x02);
}

// --- the end and the factory ---------------------------------------------------------

TEST(QuillonAudioProcessor, ItsEndAsksARunningJobToStopAndWaitsForItBeforeTheDataObjectsGo)
{
    auto rig = std::make_unique<QuillonRig>();
    // Taken before the rig is moved away. The job reads the kit through this reference while the
    // processor is being destroyed, so it stays valid only if the destructor waits for the job
    // before the data objects go.
    auto& kit = rig->processor->getKit();
    editor_core::testing::expectTheEndWaitsForARunningJob(std::move(rig), [&kit] {
        int value = 0;
        return kit.getValue(kitTrackLevelIdentifier(0), value);
    });
}

TEST(QuillonAudioProcessor, TheFactoryBuildsAQuillonProcessorForTheIdentitysProductTypes)
{
    foundation::ScopedReportCapture quiet;
    // The factory returns a raw pointer whose ownership passes to the caller.
    std::unique_ptr<juce::AudioProcessor> processor(createPluginFilter());
    auto* quillon = dynamic_cast<QuillonAudioProcessor*>(processor.get());
    ASSERT_NE(quillon, nullptr);
    EXPECT_EQ(quillon->getName(), "Quillon");
    EXPECT_EQ(quillon->getBusCount(false), 10);
    EXPECT_EQ(getCompatibleProductTypes(), (std::set<int>{14}));
    EXPECT_EQ(quillon->getPluginState()->getCompatibleProductTypes(), (std::set<int>{14}));
}

TEST(QuillonAudioProcessor, TheSharedComponentsSeeEightTracksOfAnyMachine)
{
    QuillonRig rig;
    auto* model = rig.processor->getComponentsModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getNumTracks(), 8);
    EXPECT_EQ(model->getTrackShortName(0), "TRK 1");
    EXPECT_EQ(model->getTrackShortName(7), "TRK 8");
    // Asking for a sound brings a track number outside the range to the nearest one, here 12 to 7.
    EXPECT_EQ(&model->getTrackSound(12), &rig.processor->getKit().getSound(7)) << "the nearest track";
    EXPECT_EQ(&model->getSettings(), &rig.processor->getSettings());
    EXPECT_EQ(model->getIdentifiers().activeEditTrack, Settings_ActiveEditTrack);
    for (int machine = 0; machine < 4; ++machine)
        EXPECT_TRUE(model->machineRunsOnTrack(machine, 7)) << machine;
    EXPECT_FALSE(model->machineRunsOnTrack(4, 0));
    EXPECT_FALSE(model->machineRunsOnTrack(255, 0)) << "an empty listing entry";
    // Unlike the sound lookup, this question does not bring the track into range: track 8 is
    // simply refused, even for a valid machine.
    EXPECT_FALSE(model->machineRunsOnTrack(0, 8));
    EXPECT_EQ(model->createPadButton(2)->getButtonText(), "TRK 3");
}
} // namespace
} // namespace linqora::quillon
