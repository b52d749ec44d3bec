// The unit's private data through the processor: the bytes as the device
// listener queues them, cut by the decoder (its passes called here, its
// thread never started) and handled packet by packet.

#include "models/quillon2/model/Quillon2AudioProcessor.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "editor/core/tests/AllocationCounter.h"
#include "foundation/BigEndian.h"
#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using Packet = usb_audio_packet_device2host_t;
using Bytes = std::vector<uint8_t>;
using Range = std::pair<float, float>;
constexpr const char* kResynchronised = "info Private data decoder resynchronized.";

struct Rig : editor_core::testing::ModelProcessorRig<Quillon2AudioProcessor>
{
    Rig()
        : ModelProcessorRig(std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), {},
                            Quillon2AudioProcessor::Options{false})
    {
    }

    Quillon2AudioProcessor& p() { return *processor; }
    LqRealtimeStates& states() { return processor->getRealtimeStates(); }
    Range range(int track, int entry) { return processor->getModulationStates(track).getRange(entry); }

    // Queues the bytes as the device listener does and runs one pass.
    void feed(const Bytes& bytes)
    {
        auto& queue = processor->getPrivateDataQueue();
        for (uint8_t b : bytes)
            ASSERT_TRUE(queue.push(b));
        processor->getPrivateDataDecoder().decodePass();
    }

    // The next packet of the counter's run.
    Packet next(uint8_t type, uint16_t trigMask = 0);
    // The five types 0..4 in order, each first given to `edit`.
    void cycle(const std::function<void(Packet&)>& edit = {})
    {
        for (uint8_t type = 0; type <= 4; ++type)
        {
            auto packet = next(type);
            if (edit)
                edit(packet);
            processor->processPacket(packet);
        }
    }

    uint32_t counter = 0;
};

// A packet as the decoder hands it on: in host order.
Packet packetOf(uint32_t counter, uint8_t type, uint16_t trigMask = 0)
{
    Packet packet{};
    packet.startMarker = Packet::kStartMarker;
    packet.packetCounter = counter;
    packet.messageType = type;
    packet.halfSelector = 2;
    packet.trigMask = trigMask;
    packet.endMarker = Packet::kEndMarker;
    return packet;
}

Packet Rig::next(uint8_t type, uint16_t trigMask) { return packetOf(++counter, type, trigMask); }

void setLfo(Packet& packet, int track, int output, int destination, int amount)
{
    uint8_t* at = packet.body + 3 * track;
    at[0] = static_cast<uint8_t>(output);
    at[1] = static_cast<uint8_t>(destination);
    at[2] = static_cast<uint8_t>(amount);
}

// The controller record of the packet's track `record` (0..7 of its half).
void setInputs(Packet& packet, int record, device2host_track_input_modulation_t inputs)
{
    std::memcpy(packet.body + 6 * record, &inputs, sizeof inputs);
}

// The packet as the unit sends it: big-endian.
Bytes wireBytes(const Packet& host)
{
    Bytes bytes(Packet::kBytes);
    std::memcpy(bytes.data(), &host, Packet::kBytes);
    foundation::writeBigEndian32(bytes.data() + 1, host.packetCounter);
    for (int i = 0; i < Packet::kTracksPerHalf; ++i)
        foundation::writeBigEndian16(bytes.data() + 55 + 2 * i, host.trackValues[i]);
    foundation::writeBigEndian16(bytes.data() + 71, host.value);
    foundation::writeBigEndian16(bytes.data() + 73, host.trigMask);
    return bytes;
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// --- the decoder's frames ------------------------------------------------------------

TEST(Quillon2PrivateData, FramesStartAtTheStartMarkerAndCountOnlyWithTheEndMarker)
{
    auto marked = [](uint32_t counter, uint16_t trigMask, uint16_t value) {
        auto packet = packetOf(counter, 0, trigMask);
        packet.value = value;
        return wireBytes(packet);
    };
    auto unterminated = marked(2, 0x0001, 11);
    unterminated[20] = Packet::kStartMarker; // inside the dropped frame: not a start
    unterminated.back() = 0xEE;
    const auto whole = marked(3, 0x0004, 0x1234);
    const struct
    {
        const char* what;
        std::vector<Bytes> passes;
        uint32_t handled;
        uint16_t value;
    } cases[] = {
        {"junk before the start marker", {Bytes{0x00, 0x12, 0xEF, 0x7F} + whole}, 1, 0x1234},
        {"a frame without its end marker", {unterminated + whole}, 1, 0x1234},
        {"a frame over two passes", {Bytes(whole.begin(), whole.begin() + 30), Bytes(whole.begin() + 30, whole.end())},
         1, 0x1234},
        {"half a frame", {Bytes(whole.begin(), whole.begin() + 79)}, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Rig rig;
        for (const auto& pass : c.passes)
            rig.feed(pass);
        EXPECT_EQ(rig.p().getPrivateDataReceiver().getPacketsHandled(), c.handled);
        EXPECT_EQ(rig.states().packetValue.load(), c.value);
        EXPECT_EQ(rig.states().trigActivity[0].load(), 0.0f) << "the dropped frame lit nothing";
        EXPECT_EQ(rig.states().trigActivity[2].load(), c.handled == 1 ? 1.0f : 0.0f);
    }
}

// --- the packets ---------------------------------------------------------------------

TEST(Quillon2PrivateData, AGapHoldsBackTheModulationUntilTheNextCycleStartsAfreshAndSaysSoOnce)
{
    Rig rig;
    rig.counter = 3;
    rig.p().processPacket(rig.next(0)); // the first packet ends the start's resynchronisation
    rig.states().timerCallback();
    ASSERT_FALSE(rig.p().getPrivateDataReceiver().isResynchronising());

    foundation::testing::LogCapture log;
    auto in = rig.next(1); // 5
    setLfo(in, 0, 10, 10, 127);
    rig.p().processPacket(in);

    auto gap = packetOf(7, 2, 0x0001);
    setLfo(gap, 0, 99, 11, 127);
    gap.halfSelector = 1;
    gap.trackValues[7] = 0xBEEF;
    rig.counter = 7;
    rig.p().processPacket(gap);
    EXPECT_TRUE(rig.p().getPrivateDataReceiver().isResynchronising());
    EXPECT_EQ(rig.states().trigActivity[0].load(), 1.0f);
    EXPECT_EQ(rig.states().trackValues[15].load(), 0xBEEF);
    EXPECT_EQ(rig.states().lfoOutputs[0][2].load(), 0) << "its LFO records wait for the next cycle";
    rig.p().processPacket(rig.next(3));
    rig.p().processPacket(rig.next(4));
    EXPECT_EQ(rig.range(0, 10), Range(0.0f, 0.0f)) << "no cycle of broken sums is published";

    rig.cycle([](Packet& packet) {
        if (packet.messageType == 0)
            setLfo(packet, 0, 50, 12, 64);
    });
    EXPECT_FALSE(rig.p().getPrivateDataReceiver().isResynchronising());
    EXPECT_EQ(rig.states().lfoOutputs[0][0].load(), 50);
    EXPECT_EQ(rig.range(0, 10), Range(0.0f, 0.0f)) << "the sum before the gap was forgotten";
    EXPECT_EQ(rig.range(0, 11), Range(0.0f, 0.0f));
    EXPECT_EQ(rig.range(0, 12), Range(0.0f, 64.0f / 127.0f));

    EXPECT_EQ(log.count(kResynchronised), 0) << "the decoder's thread leaves the log to the timer";
    rig.states().timerCallback();
    rig.states().timerCallback();
    EXPECT_EQ(log.count(kResynchronised), 1) << log.text();
}

TEST(Quillon2PrivateData, TheTrigMaskLightsItsTracksAndTheNextTickHalvesThem)
{
    Rig rig;
    rig.p().processPacket(rig.next(2, 0x8001));
    auto& lights = rig.states().trigActivity;
    for (int track = 0; track < 16; ++track)
        EXPECT_EQ(lights[static_cast<size_t>(track)].load(), track == 0 || track == 15 ? 1.0f : 0.0f) << track;
    rig.states().timerCallback();
    EXPECT_EQ(lights[0].load(), 0.5f);
    EXPECT_EQ(lights[15].load(), 0.5f);
    EXPECT_EQ(lights[1].load(), 0.0f);
}

TEST(Quillon2PrivateData, TheHalfSelectorPicksTheTracksOfTheEightValues)
{
    const struct
    {
        uint8_t selector;
        int firstTrack; // -1: none
    } cases[] = {{0, 0}, {1, 8}, {2, -1}, {0xFF, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.selector));
        Rig rig;
        auto packet = rig.next(3);
        packet.halfSelector = c.selector;
        for (int i = 0; i < 8; ++i)
            packet.trackValues[i] = static_cast<uint16_t>(1000 + i);
        rig.p().processPacket(packet);
        for (int track = 0; track < 16; ++track)
        {
            const bool selected = c.firstTrack >= 0 && track >= c.firstTrack && track < c.firstTrack + 8;
            EXPECT_EQ(rig.states().trackValues[static_cast<size_t>(track)].load(),
                      selected ? 1000 + track - c.firstTrack : 0)
                << track;
        }
    }
}

TEST(Quillon2PrivateData, LfoRecordsStoreTheOutputAndSumTheirAmountIntoDestinationsOneTo89)
{
    const struct
    {
        const char* what;
        int destination;
        int amount;
        int entry;      // the entry that shows it; -1: none
        Range expected;
    } cases[] = {
        {"destination 0 is none", 0, 127, -1, {}},
        {"the first", 1, 127, 1, {0.0f, 1.0f}},
        {"the last", 89, -64, 89, {-64.0f / 127.0f, 0.0f}},
        {"past the last", 90, 127, -1, {}},
        {"a negative byte", -3, 127, -1, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.cycle([&](Packet& packet) {
            if (packet.messageType == 1)
                setLfo(packet, 5, 200, c.destination, c.amount);
        });
        EXPECT_EQ(rig.states().lfoOutputs[5][1].load(), 200);
        for (int entry = 0; entry < Quillon2AudioProcessor::kModulationEntries; ++entry)
            EXPECT_EQ(rig.range(5, entry), entry == c.entry ? c.expected : Range{}) << entry;
    }
}

TEST(Quillon2PrivateData, ControllersSumThroughTheirCachesSlotsAtTheirDepth)
{
    Rig rig;
    auto& p = rig.p();
    // Track 10's sound: velocity A to entry 0 at depth 0.5, pitch bend B to
    // entry 20 at full depth, key tracking C to entry 89, breath D to 90 (no
    // entry). The caches read the sound once the update timer ticks with an
    // editor.
    auto& sound = p.getKit().getSound(10);
    const auto& sources = Ferrowane::Sound::modulationSources();
    auto route = [&](int source, size_t slot, int destination, int depth) {
        sound.setValueFromMachine(sources.at(source).destinations[slot], destination * 256, false);
        sound.setValueFromMachine(sources.at(source).depths[slot], depth, false);
    };
    route(kSourceVelocity, 0, 0, 16384);
    route(kSourcePitchBend, 1, 20, 32512);
    route(kSourceKeyTracking, 2, 89, 16384);
    route(kSourceBreath, 3, 90, 32512);
    std::unique_ptr<juce::AudioProcessorEditor> editor(p.createEditorIfNeeded());
    p.getMachineDataUpdateTimer().timerCallback();
    ASSERT_NE(p.getModulatorCaches(10), nullptr);
    ASSERT_EQ(p.getModulatorCaches(10)->getCache(kSourcePitchBend)->pair(1).destination.load(), 20);

    const float fullDepth = 32512.0f / 32768.0f;
    const struct
    {
        const char* what;
        device2host_track_input_modulation_t inputs; // bend, wheel, breath, aftertouch, velocity, key
        std::vector<std::pair<int, Range>> ranges;
    } cases[] = {
        {"pitch bend at its centre adds nothing", {64, 0, 0, 0, 0, 0}, {{20, {0.0f, 0.0f}}}},
        {"pitch bend up", {127, 0, 0, 0, 0, 0}, {{20, {0.0f, 63.0f / 127.0f * fullDepth}}}},
        {"pitch bend down", {0, 0, 0, 0, 0, 0}, {{20, {-64.0f / 127.0f * fullDepth, 0.0f}}}},
        {"velocity into entry 0", {64, 0, 0, 0, 127, 0}, {{0, {0.0f, 0.5f}}}},
        {"key tracking, clamped to 1", {64, 0, 0, 0, 0, 127}, {{89, {0.0f, 1.0f}}}},
        {"breath reaches no entry", {64, 0, 127, 0, 0, 0}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from the rest: a widget asks for a fresh range.
        for (int entry = 0; entry < Quillon2AudioProcessor::kModulationEntries; ++entry)
            p.getModulationStates(10).markShown(entry);
        rig.cycle([&](Packet& packet) {
            if (packet.messageType == 4)
                setInputs(packet, 2, c.inputs); // track 11
        });
        for (int entry = 0; entry < Quillon2AudioProcessor::kModulationEntries; ++entry)
        {
            Range expected{};
            for (const auto& [at, range] : c.ranges)
                if (at == entry)
                    expected = range;
            const auto [low, high] = rig.range(10, entry);
            EXPECT_FLOAT_EQ(low, expected.first) << entry;
            EXPECT_FLOAT_EQ(high, expected.second) << entry;
        }
    }
    const auto& values = rig.states().sourceValues;
    EXPECT_EQ(values[LqRealtimeStates::kBreath][10].load(), 1.0f);
    EXPECT_EQ(values[LqRealtimeStates::kPitchBend][10].load(), 0.0f);
    EXPECT_FLOAT_EQ(values[LqRealtimeStates::kKeyTracking][10].load(), 0.0f);
    EXPECT_FLOAT_EQ(values[LqRealtimeStates::kPitchBend][9].load(), -64.0f / 127.0f) << "track 10's record of zeros";
}

TEST(Quillon2PrivateData, TheLastPacketOfACyclePublishesTheRangesAndWidensThemUntilAReset)
{
    Rig rig;
    auto& p = rig.p();
    auto lfoAt = [](int amount) {
        return [amount](Packet& packet) {
            if (packet.messageType == 0)
                setLfo(packet, 3, 0, 40, amount);
        };
    };
    for (uint8_t type = 0; type < 4; ++type)
    {
        auto packet = rig.next(type);
        lfoAt(100)(packet);
        p.processPacket(packet);
    }
    EXPECT_EQ(rig.range(3, 40), Range(0.0f, 0.0f)) << "not before the cycle's end";
    p.processPacket(rig.next(4));
    EXPECT_EQ(rig.range(3, 40), Range(0.0f, 100.0f / 127.0f));

    rig.cycle(lfoAt(-50));
    EXPECT_EQ(rig.range(3, 40), Range(-50.0f / 127.0f, 100.0f / 127.0f)) << "a range widens";
    p.getModulationStates(3).markShown(40);
    rig.cycle(lfoAt(20));
    EXPECT_EQ(rig.range(3, 40), Range(0.0f, 20.0f / 127.0f)) << "after a reset it starts at 0";
    rig.cycle();
    EXPECT_EQ(rig.range(3, 40), Range(0.0f, 20.0f / 127.0f)) << "a cycle without sums changes nothing";
    p.getModulationStates(3).markShown(40);
    rig.cycle();
    EXPECT_EQ(rig.range(3, 40), Range(0.0f, 0.0f)) << "a reset without sums rests";
}

TEST(Quillon2PrivateData, NoPacketAllocatesNorDoesTheDecodersPass)
{
    Rig rig;
    auto& p = rig.p();
    auto& sound = p.getKit().getSound(0);
    const auto& velocity = Ferrowane::Sound::modulationSources().at(kSourceVelocity);
    sound.setValueFromMachine(velocity.destinations[0], 30 * 256, false);
    sound.setValueFromMachine(velocity.depths[0], 16384, false);
    std::unique_ptr<juce::AudioProcessorEditor> editor(p.createEditorIfNeeded());
    p.getMachineDataUpdateTimer().timerCallback();

    std::vector<Packet> packets;
    for (uint8_t type = 0; type <= 5; ++type)
    {
        auto packet = rig.next(type, 0xFFFF);
        packet.halfSelector = type % 2;
        setLfo(packet, 0, 1, 30, 100);
        setInputs(packet, 0, {127, 127, 127, 127, 127, 127});
        packets.push_back(packet);
    }
    packets.push_back(packetOf(99, 2)); // a gap
    packets.push_back(packetOf(100, 0)); // and its resynchronisation
    Bytes stream;
    for (const auto& packet : packets)
        stream = stream + wireBytes(packet);
    auto& queue = p.getPrivateDataQueue();
    for (uint8_t b : stream)
        ASSERT_TRUE(queue.push(b));

    {
        editor_core::testing::AllocationCounter allocations;
        for (const auto& packet : packets)
            p.processPacket(packet);
        p.getPrivateDataDecoder().decodePass();
        EXPECT_EQ(allocations.count(), 0u);
    }
    EXPECT_EQ(p.getPrivateDataReceiver().getPacketsHandled(), 2 * packets.size());
    EXPECT_NE(rig.range(0, 30), Range(0.0f, 0.0f)) << "the packets did their work";
}
} // namespace
} // namespace linqora::quillon2
