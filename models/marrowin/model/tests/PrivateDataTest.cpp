// The unit's private data through the receiver: the bytes as the device
// listener queues them, cut by the editor core's decoder (its passes called
// here, its thread never started) and handled packet by packet; the timers'
// ticks are called by hand.

#include "models/marrowin/model/PrivateDataReceiver.h"

#include "editor/core/processor/testing/PrivateDataRig.h"
#include "editor/core/tests/AllocationCounter.h"
#include "foundation/BigEndian.h"
#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace linqora::marrowin
{
namespace
{
using Packet = usb_audio_packet_device2host_t;
using Bytes = std::vector<uint8_t>;
using Range = std::pair<float, float>;
// Counted in the captured log to tell how often a resynchronisation was reported.
constexpr const char* kResynchronised = "info Private data decoder resynchronized.";

// A packet as the unit sends it, laid out by hand from the byte offsets.
struct Wire
{
    // Fields that a test does not set stay 0. For an LFO that means no destination, but for the
    // pitch bend 0 is fully down and 64 is the centre, so tests that mean no bend have to pass 64.
    Wire(uint32_t sequence, uint8_t kind) : bytes(Packet::kBytes, 0)
    {
        bytes[0] = Packet::kStartMarker;
        foundation::writeBigEndian32(bytes.data() + 1, sequence);
        bytes[5] = kind;
        bytes[79] = Packet::kEndMarker;
    }
    // Kind 0: LFO `lfo` (0, 1) of voice `voice`.
    Wire& lfo(int voice, int lfo, int output, int destination, int value)
    {
        // Six bytes per voice, three per LFO. Voice 7's second LFO starts at 6 + 42 + 3 = 51 and
        // has its value in byte 53, the last before the filter envelopes. Negative values are
        // stored in two's complement: -64 becomes 0xC0.
        const size_t at = 6 + 6 * static_cast<size_t>(voice) + 3 * static_cast<size_t>(lfo);
        bytes[at] = static_cast<uint8_t>(output);
        bytes[at + 1] = static_cast<uint8_t>(destination);
        bytes[at + 2] = static_cast<uint8_t>(value);
        return *this;
    }
    // Kind 1: a track's controllers, a voice's velocity.
    Wire& inputs(int track, int pitchBend, int modWheel, int breath, int aftertouch)
    {
        // Four bytes per track from byte 6 on, the same bytes that LFO packets use. A packet can
        // therefore carry LFOs or inputs, and calling both setters on one Wire overwrites part of
        // the first.
        const size_t at = 6 + 4 * static_cast<size_t>(track);
        bytes[at] = static_cast<uint8_t>(pitchBend);
        bytes[at + 1] = static_cast<uint8_t>(modWheel);
        bytes[at + 2] = static_cast<uint8_t>(breath);
        bytes[at + 3] = static_cast<uint8_t>(aftertouch);
        return *this;
    }
    // The eight velocities follow the four tracks' inputs, at bytes 22 to 29.
    Wire& velocity(int voice, int value)
    {
        bytes[22 + static_cast<size_t>(voice)] = static_cast<uint8_t>(value);
        return *this;
    }
    // Lies outside the part that depends on the kind, so a packet of any kind can carry it.
    Wire& filterEnvelope(int voice, int value)
    {
        bytes[54 + static_cast<size_t>(voice)] = static_cast<uint8_t>(value);
        return *this;
    }
    // Bit v of the mask stands for voice v: 0x0C means that voices 2 and 3 play on the track.
    Wire& voiceMask(int track, uint8_t mask)
    {
        bytes[62 + static_cast<size_t>(track)] = mask;
        return *this;
    }
    Bytes bytes;
};

// Takes the first stream by value and appends to that copy, so both operands stay usable for
// further cases.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Joins the queue, decoder, receiver and realtime states for this model. next() raises the
// sequence number and builds a packet with it, feed() sends bytes through a decoder pass, and
// start() brings the receiver past its initial resynchronisation, in which only an LFO packet
// counts.
struct Rig : editor_core::testing::PrivateDataRig<PrivateDataReceiver, LqRealtimeStates, Packet, Wire>
{
    Rig() : PrivateDataRig(kModulationSlots, Packet::kLfoKind) {}
};

using editor_core::testing::expectRange;

// --- the packet and the decoder's frames -----------------------------------------------

TEST(MarrowinPrivateData, OnlyTheSequenceNumberChangesOnTheWayToHostOrder)
{
    // Each byte holds its offset plus one, so a field's value tells where it was read from: 54 for
    // the last LFO value means byte 53.
    uint8_t raw[Packet::kBytes];
    for (size_t i = 0; i < sizeof raw; ++i)
        raw[i] = static_cast<uint8_t>(i + 1);
    Packet packet;
    std::memcpy(&packet, raw, sizeof packet);
    Packet::toHostOrder(packet);

    // Bytes 1 to 4 hold 2, 3, 4, 5, with the most significant first on the wire.
    EXPECT_EQ(packet.sequenceNumber, 0x02030405u);
    uint8_t host[Packet::kBytes];
    std::memcpy(host, &packet, sizeof host);
    EXPECT_EQ(0, std::memcmp(host, raw, 1));
    // Everything after the sequence number is single bytes, which have no order to change.
    EXPECT_EQ(0, std::memcmp(host + 5, raw + 5, Packet::kBytes - 5));
    EXPECT_EQ(packet.kind, 6);
    EXPECT_EQ(packet.lfoModulation().voices[7].lfos[1].value, 54);
    EXPECT_EQ(packet.inputModulation().tracks[3].aftertouch, 22);
    EXPECT_EQ(packet.inputModulation().velocity[7], 30);
    EXPECT_EQ(packet.filterEnvelope.voices[0], 55);
    EXPECT_EQ(packet.voiceMask[3], 66);
}

TEST(MarrowinPrivateData, FramesStartAtTheStartMarkerAndCountOnlyWithTheEndMarker)
{
    // Each stream follows the start; its packet 2 shows voice mask 0x04 on
    // track 1 and a dropped frame would show 0x01 on track 4.
    auto unterminated = Wire(2, 0).voiceMask(3, 0x01).bytes;
    unterminated[20] = Packet::kStartMarker; // inside the dropped frame: not a start
    // Spoils only the end marker, so the frame looks valid until its last byte.
    unterminated.back() = 0xEE;
    const auto whole = Wire(2, 0).voiceMask(0, 0x04).bytes;
    const struct
    {
        const char* what;
        std::vector<Bytes> passes;
        bool handled;
    } cases[] = {
        {"junk before the start marker", {Bytes{0x00, 0x12, 0xEF, 0x7F} + whole}, true},
        {"a frame without its end marker", {unterminated + whole}, true},
        {"a frame over two passes",
         {Bytes(whole.begin(), whole.begin() + 30), Bytes(whole.begin() + 30, whole.end())}, true},
        {"half a frame", {Bytes(whole.begin(), whole.begin() + 79)}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.start();
        for (const auto& pass : c.passes)
            rig.feed(pass);
        EXPECT_EQ(rig.states.voiceMask[0].load(), c.handled ? 0x04 : 0);
        EXPECT_EQ(rig.states.voiceMask[3].load(), 0) << "the dropped frame set nothing";
        // The dropped frame carries the same number as the whole one after it. The sequence
        // therefore shows no gap, and rejecting a frame alone must not start a resynchronisation.
        EXPECT_FALSE(rig.receiver.isResynchronising());
    }
}

// --- the sequence ----------------------------------------------------------------------

TEST(MarrowinPrivateData, AGapDropsPacketsUntilTheNextLfoPacketWhichStartsAfreshAndSaysSoOnce)
{
    Rig rig;
    foundation::testing::LogCapture log;
    // start() is left out on purpose: the first packet, number 5, has to end the initial
    // resynchronisation itself.
    rig.sequence = 4;
    rig.feed(rig.next(0).voiceMask(0, 0x01).lfo(0, 0, 5, 10, 127)); // 5
    EXPECT_FALSE(rig.receiver.isResynchronising()) << "an LFO packet ends the start's resynchronisation";
    // The report is written on the timer's tick and not while the packet is handled.
    rig.states.timerCallback();
    EXPECT_EQ(log.count(kResynchronised), 1);

    rig.feed(rig.next(0).voiceMask(0, 0x01).lfo(0, 0, 6, 12, 127)); // 6: a sum left open
    // Slot 12 now has a sum that no input packet has closed yet; the gap must discard it.
    rig.sequence = 7;
    // Number 7 is skipped, so this packet arrives as 8. It is an input packet, which cannot end a
    // resynchronisation and is dropped, although the counter still follows it.
    rig.feed(rig.next(1).voiceMask(0, 0x01).inputs(0, 64, 127, 0, 0).filterEnvelope(0, 127)); // 8
    EXPECT_TRUE(rig.receiver.isResynchronising());
    EXPECT_EQ(rig.receiver.getSequenceCounter(), 8);
    EXPECT_EQ(rig.source(LqRealtimeStates::kModWheel, 0), 0.0f) << "the input packet was dropped";
    EXPECT_EQ(rig.range(0, 10), Range(0.0f, 0.0f)) << "and closed no frame";

    rig.feed(rig.next(0).voiceMask(0, 0x01).lfo(0, 0, 9, 13, 127)); // 9
    EXPECT_FALSE(rig.receiver.isResynchronising());
    EXPECT_EQ(rig.states.lfoOutput[0][0].load(), 9);
    rig.feed(rig.next(1).voiceMask(0, 0x01)); // 10 closes the frame
    EXPECT_EQ(rig.range(0, 10), Range(0.0f, 0.0f)) << "the sums before the gap were forgotten";
    EXPECT_EQ(rig.range(0, 12), Range(0.0f, 0.0f));
    // An LFO value of 127 is full scale, 127 / 127, and comes from packet 9 alone.
    EXPECT_EQ(rig.range(0, 13), Range(0.0f, 1.0f));

    EXPECT_EQ(log.count(kResynchronised), 1) << "the decoder's thread leaves the log to the timer";
    rig.states.timerCallback();
    // A second tick without a new gap must not report again.
    rig.states.timerCallback();
    EXPECT_EQ(log.count(kResynchronised), 2) << log.text();
}

// --- the handlers ----------------------------------------------------------------------

TEST(MarrowinPrivateData, EachTrackFollowsItsLowestPlayingVoice)
{
    // The followed voice is the lowest set bit: 0x06 has bits 1 and 2, so voice 1. An empty mask
    // follows none and leaves every value at 0.
    const struct
    {
        uint8_t mask;
        int voice; // -1: none
    } cases[] = {{0x06, 1}, {0x01, 0}, {0x80, 7}, {0xFF, 0}, {0x00, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.mask));
        Rig rig;
        rig.start();
        // Voice v: LFO 1 output 10 + v to slot 20 + v, LFO 2 output -10 - v
        // to slot 30 + v, each at 127 - v; filter envelope 8 v.
        auto lfoPacket = rig.next(0).voiceMask(1, c.mask);
        for (int v = 0; v < 8; ++v)
            lfoPacket.lfo(v, 0, 10 + v, 20 + v, 127 - v).lfo(v, 1, -10 - v, 30 + v, 127 - v).filterEnvelope(v, 8 * v);
        rig.feed(lfoPacket);
        // The input packet's masks count for nothing: the LFO packet's hold.
        auto inputPacket = rig.next(1).voiceMask(1, 0xFF).filterEnvelope(0, 127);
        // Starts at 1 because voice 0 was given 127 above. With a mask such as 0x06, following the
        // input packet's 0xFF would pick voice 0 and show a full envelope.
        for (int v = 1; v < 8; ++v)
            inputPacket.filterEnvelope(v, 8 * v);
        rig.feed(inputPacket);

        EXPECT_EQ(rig.states.voiceMask[1].load(), c.mask);
        EXPECT_EQ(rig.states.lfoOutput[1][0].load(), c.voice < 0 ? 0 : 10 + c.voice);
        EXPECT_EQ(rig.states.lfoOutput[1][1].load(), c.voice < 0 ? 0 : -10 - c.voice);
        EXPECT_EQ(rig.states.triggerLevel[1].load(), c.voice < 0 ? 0.0f : 1.0f);
        // Goes through all slots, so a value that reaches a wrong one is caught too.
        for (int slot = 0; slot < kModulationSlots; ++slot)
        {
            Range expected{};
            if (c.voice >= 0 && (slot == 20 + c.voice || slot == 30 + c.voice))
                expected = {0.0f, static_cast<float>(127 - c.voice) / 127.0f};
            // Twice: the LFO packet's envelope, then the input packet's.
            if (c.voice > 0 && slot == PrivateDataReceiver::kFilterFrequencySlot)
                expected = {0.0f, 2.0f * static_cast<float>(8 * c.voice) / 127.0f};
            // Voice 0 sends 0 in the LFO packet and 127 in the input packet, which adds up to 1.
            // For voice 7 the sum is twice 56 / 127, about 0.88.
            if (c.voice == 0 && slot == PrivateDataReceiver::kFilterFrequencySlot)
                expected = {0.0f, 1.0f};
            expectRange(rig.range(1, slot), expected);
        }
        // These tracks have an empty mask in both packets, so the voices' data must not reach
        // them.
        for (int track : {0, 2, 3})
        {
            EXPECT_EQ(rig.states.triggerLevel[static_cast<size_t>(track)].load(), 0.0f) << track;
            EXPECT_EQ(rig.states.lfoOutput[static_cast<size_t>(track)][0].load(), 0) << track;
        }
    }
}

TEST(MarrowinPrivateData, LfoDestinationsBelow80ReachTheirSlotAndCombinedOnesFanOut)
{
    const struct
    {
        const char* what;
        int destination;
        int value;
        std::vector<int> slots; // the slots that show value / 127
    } cases[] = {
        {"destination 0 is none", 0, 127, {}},
        {"the first slot", 1, 64, {1}},
        {"the last slot", 79, -64, {79}},
        {"past the last", 80, 127, {}},
        {"the last byte", 255, 127, {}},
        {"Ratio All moves ratios A, B, C", 44, -127, {19, 20, 18}},
        {"AB Level moves the A and B levels", 45, 100, {30, 34}},
        {"AB Delay moves the A and B delays", 49, 100, {35, 38}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.start();
        // Uses voice 0's second LFO on track 3, with output 0, as only the destination matters
        // here.
        rig.feed(rig.next(0).voiceMask(2, 0x01).lfo(0, 1, 0, c.destination, c.value));
        // Ranges appear only when an input packet closes the frame. This one adds nothing itself:
        // its envelope is 0 and no controller is routed.
        rig.feed(rig.next(1));
        const float amount = static_cast<float>(c.value) / 127.0f;
        for (int slot = 0; slot < kModulationSlots; ++slot)
        {
            const bool reached = std::find(c.slots.begin(), c.slots.end(), slot) != c.slots.end();
            // A range includes 0, so -127 gives -1 to 0 and 100 gives 0 to about 0.79. A combined
            // slot shows nothing of its own; only the slots it fans out to do.
            expectRange(rig.range(2, slot), reached ? Range(std::min(amount, 0.0f), std::max(amount, 0.0f)) : Range{});
        }
    }
}

TEST(MarrowinPrivateData, TheLinkedSlotMapComesFromTheTablesSlots)
{
    const auto map = LinkedSlotMap::fromParameterTable();
    const struct
    {
        int slot;
        std::vector<int> linked;
    } cases[] = {
        {44, {19, 20, 18}}, {45, {30, 34}}, {46, {27, 31}}, {47, {28, 32}}, {48, {29, 33}},
        {49, {35, 38}},     {43, {}},       {55, {}},       {-1, {}},       {80, {}},
    };
    for (const auto& c : cases)
    {
        const auto linked = map.linkedSlots(c.slot);
        // Compared in order, so 44 must give 19, 20, 18 in just that sequence. Slots outside 0 to
        // 79 give an empty list.
        EXPECT_EQ(std::vector<int>(linked.begin(), linked.end()), c.linked) << c.slot;
    }

    // Built by hand to check what the table does not show: repeating the link from 5 to 6 adds
    // nothing, and a link from slot 80, past the end, leaves slot 5's list alone.
    LinkedSlotMap built;
    built.link(5, 6);
    built.link(5, 7);
    built.link(5, 6);
    built.link(80, 1);
    const auto five = built.linkedSlots(5);
    EXPECT_EQ(std::vector<int>(five.begin(), five.end()), (std::vector<int>{6, 7})) << "a slot is linked once";
}

TEST(MarrowinPrivateData, InputValuesGoToTheStatesAndThroughTheirPairsAtTheirDepth)
{
    using S = LqRealtimeStates;
    // The pitch bend is taken from its centre and divided by 127: 127 gives 63 / 127 and 0 gives
    // -64 / 127, so the upper end stays just short of the lower. The aftertouch byte is signed,
    // and -127 gives -1.
    const struct
    {
        const char* what;
        int source;
        S::Source state;
        int pitchBend, modWheel, breath, aftertouch, velocityOfVoice2;
        float value;
    } cases[] = {
        {"velocity of the lowest voice", quillon2::kSourceVelocity, S::kVelocity, 64, 0, 0, 0, 127, 1.0f},
        {"pitch bend up", quillon2::kSourcePitchBend, S::kPitchBend, 127, 0, 0, 0, 0, 63.0f / 127.0f},
        {"pitch bend down", quillon2::kSourcePitchBend, S::kPitchBend, 0, 0, 0, 0, 0, -64.0f / 127.0f},
        {"pitch bend at its centre", quillon2::kSourcePitchBend, S::kPitchBend, 64, 0, 0, 0, 0, 0.0f},
        {"mod wheel", quillon2::kSourceModWheel, S::kModWheel, 64, 100, 0, 0, 0, 100.0f / 127.0f},
        {"breath", quillon2::kSourceBreath, S::kBreath, 64, 0, 90, 0, 0, 90.0f / 127.0f},
        {"aftertouch", quillon2::kSourceAftertouch, S::kAftertouch, 64, 0, 0, -127, 0, -1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.route(3, c.source, 60, 0.5f);
        // Another source's pair, fanned out: its source stays at 0 here.
        const int other = c.source == quillon2::kSourceModWheel ? quillon2::kSourceBreath : quillon2::kSourceModWheel;
        rig.route(3, other, 46, 1.0f);
        rig.start();
        // Track 4 plays voices 2 and 3, track 1 nothing.
        rig.feed(rig.next(0).voiceMask(3, 0x0C).voiceMask(0, 0x00));
        auto input = rig.next(1).inputs(3, c.pitchBend, c.modWheel, c.breath, c.aftertouch);
        // Decoys: voice 3's velocity must lose to voice 2, the lowest playing, and track 1's full
        // inputs must be ignored because its mask is empty.
        input.inputs(0, 127, 127, 127, 127).velocity(2, c.velocityOfVoice2).velocity(3, 50).velocity(0, 127);
        rig.feed(input);

        EXPECT_FLOAT_EQ(rig.source(c.state, 3), c.value);
        // The state keeps the plain value, while the slot shows it multiplied by the pair's depth
        // of 0.5.
        expectRange(rig.range(3, 60), {std::min(0.5f * c.value, 0.0f), std::max(0.5f * c.value, 0.0f)});
        for (int slot : {27, 31})
            expectRange(rig.range(3, slot), {});
        for (int s = 0; s < S::kInputSources; ++s)
            EXPECT_EQ(rig.source(static_cast<S::Source>(s), 0), 0.0f) << "track 1 plays nothing: " << s;
    }
}

TEST(MarrowinPrivateData, ControllerPairsFanOutAndTheirSlotsBeyondTheStatesAreIgnored)
{
    Rig rig;
    rig.route(0, quillon2::kSourceModWheel, 46, 0.25f);
    // This slot lies just past the last and the next one below the first. Both pairs have full
    // depth and their inputs are at 127, so any effect would show.
    rig.route(0, quillon2::kSourceBreath, 80, 1.0f);
    rig.route(0, quillon2::kSourceAftertouch, -1, 1.0f);
    rig.start();
    rig.feed(rig.next(0).voiceMask(0, 0x01));
    rig.feed(rig.next(1).inputs(0, 64, 127, 127, 127));
    for (int slot = 0; slot < kModulationSlots; ++slot)
        expectRange(rig.range(0, slot), slot == 27 || slot == 31 ? Range(0.0f, 0.25f) : Range{});
}

TEST(MarrowinPrivateData, RangesWidenFromFrameToFrameAndShowAtMostOne)
{
    Rig rig;
    rig.route(1, quillon2::kSourceModWheel, 60, 0.3f);
    rig.route(1, quillon2::kSourceBreath, 61, 1.0f);
    rig.start();
    rig.feed(rig.next(0).voiceMask(1, 0x01));
    rig.feed(rig.next(1).inputs(1, 64, 127, 0, 0));
    expectRange(rig.range(1, 60), {0.0f, 0.3f});
    // Changes the depth of a pair already in use; the next input packet has to work with the new
    // value.
    rig.pair(1, quillon2::kSourceModWheel).depth.store(0.5f);
    rig.feed(rig.next(1).inputs(1, 64, 127, 0, 0));
    // The range keeps its widest extent from frame to frame, so the 0.5 replaces the 0.3 of the
    // frame before.
    expectRange(rig.range(1, 60), {0.0f, 0.5f});

    // 1.0 from breath and 0.7 from the mod wheel on one slot.
    rig.route(1, quillon2::kSourceModWheel, 61, 0.7f);
    rig.feed(rig.next(1).inputs(1, 64, 127, 127, 0));
    // The sum is 1.7, and the shown range stops at 1.
    expectRange(rig.range(1, 61), {0.0f, 1.0f});
}

TEST(MarrowinPrivateData, TheTriggerLevelHalvesEachTickAndGoesOutAfter0_0078125)
{
    Rig rig;
    rig.start();
    rig.feed(rig.next(0).voiceMask(2, 0x10));
    auto& level = rig.states.triggerLevel[2];
    EXPECT_EQ(level.load(), 1.0f);
    // Seven halvings lead to 0.0078125, which is 1 / 128. The next tick gives 0 instead of 1 /
    // 256, and the level then stays there.
    for (float expected : {0.5f, 0.25f, 0.125f, 0.0625f, 0.03125f, 0.015625f, 0.0078125f, 0.0f, 0.0f})
    {
        rig.states.timerCallback();
        EXPECT_EQ(level.load(), expected);
    }
    // Only an LFO packet replaces the voice mask, so the 0x00 in this one is ignored and voice 4
    // triggers again.
    rig.feed(rig.next(2).voiceMask(2, 0x00)); // a kind of neither record: only the envelope
    EXPECT_EQ(level.load(), 1.0f) << "the stored mask still plays";
}

// --- the cost --------------------------------------------------------------------------

TEST(MarrowinPrivateData, NoPacketAllocatesNorDoesTheDecodersPass)
{
    Rig rig;
    rig.route(0, quillon2::kSourceVelocity, 46, 0.5f);
    rig.start();
    Bytes stream;
    // LFO, input and a kind of neither, then LFO and input again, so each kind is handled at least
    // once.
    for (uint8_t kind : {0, 1, 2, 0, 1})
    {
        auto wire = rig.next(kind).voiceMask(0, 0x03).voiceMask(3, 0x80).filterEnvelope(0, 90);
        // Destination 44 is a combined slot and 55 a plain one; voice 7 belongs to track 4 through
        // its mask 0x80. Both paths are thus part of the measured pass.
        if (kind == Packet::kLfoKind)
            wire.lfo(0, 0, 1, 44, 100).lfo(7, 1, 2, 55, 100);
        else
            wire.inputs(0, 0, 127, 127, 127).velocity(0, 127);
        stream = stream + wire.bytes;
    }
    // A gap and its resynchronisation.
    rig.sequence = 50;
    // Number 51 comes after a gap and is dropped; the LFO packet 52 after it ends the
    // resynchronisation.
    stream = stream + rig.next(1).bytes;
    stream = stream + rig.next(0).bytes;
    // Queues all 560 bytes before counting starts. feed() is not used, so that the decoder's pass
    // is the only work inside the counter's scope.
    for (uint8_t b : stream)
        ASSERT_TRUE(rig.queue->push(b));
    {
        editor_core::testing::AllocationCounter allocations;
        rig.decoder.decodePass();
        EXPECT_EQ(allocations.count(), 0u);
    }
    EXPECT_EQ(rig.receiver.getSequenceCounter(), 52);
    // Slot 19 is one of those that the combined slot 44 fans out to, so a value there shows that
    // the pass did not get by without allocating simply by doing nothing.
    EXPECT_NE(rig.range(0, 19), Range(0.0f, 0.0f)) << "the packets did their work";
}
} // namespace
} // namespace linqora::marrowin
