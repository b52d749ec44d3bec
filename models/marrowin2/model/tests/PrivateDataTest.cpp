// The Marrowin II's private data through the receiver: the bytes as the
// device listener queues them, cut by the editor core's decoder (its passes
// called here, its thread never started) and handled frame by frame; the
// timers' ticks are called by hand.

#include "models/marrowin2/model/PrivateDataReceiver.h"

#include "editor/core/processor/testing/PrivateDataRig.h"
#include "editor/core/tests/AllocationCounter.h"
#include "foundation/BigEndian.h"
#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace linqora::marrowin2
{
namespace
{
using Packet = usb_audio_packet_device2host_t;
using Bytes = std::vector<uint8_t>;
using Range = std::pair<float, float>;
constexpr const char* kResynchronised = "info Private data decoder resynchronized.";

// A frame as the unit sends it, laid out by hand from the byte offsets.
struct Wire
{
    // Bytes that no setter touches stay zero, so a frame without masks gives every track of half 0
    // an empty mask. The setters return the frame itself so that calls can be chained.
    Wire(uint32_t sequence, uint8_t type) : bytes(Packet::kBytes, 0)
    {
        bytes[0] = Packet::kStartMarker;
        foundation::writeBigEndian32(bytes.data() + 1, sequence);
        bytes[5] = type;
        bytes[79] = Packet::kEndMarker;
    }
    // Types 0..2: the LFO entry at source position `source`.
    Wire& lfo(int source, int output, int destination, int value)
    {
        // Three bytes a source from byte 6: sixteen sources take 48 bytes and end at byte 54,
        // where the global value begins.
        const size_t at = 6 + 3 * static_cast<size_t>(source);
        bytes[at] = static_cast<uint8_t>(output);
        bytes[at + 1] = static_cast<uint8_t>(destination);
        bytes[at + 2] = static_cast<uint8_t>(value);
        return *this;
    }
    // Types 3 and 4: record i (pitch bend, mod wheel, breath, aftertouch,
    // velocity, key tracking).
    Wire& input(int i, std::array<int, 6> values)
    {
        // Six bytes a record over the same 48-byte body that the LFO entries use, so there is room
        // for eight records and i must stay within 0 to 7.
        for (size_t n = 0; n < values.size(); ++n)
            bytes[6 + 6 * static_cast<size_t>(i) + n] = static_cast<uint8_t>(values[n]);
        return *this;
    }
    Wire& global(uint16_t value)
    {
        foundation::writeBigEndian16(bytes.data() + 54, value);
        return *this;
    }
    // Half 0 holds the masks of tracks 1 to 8 and half 1 those of tracks 9 to 16. Masks left out
    // of the initialiser are zero. The eight words fill bytes 57 to 72, right up to the trigs at
    // 73.
    Wire& masks(uint8_t half, std::array<uint16_t, 8> values)
    {
        bytes[56] = half;
        for (size_t i = 0; i < values.size(); ++i)
            foundation::writeBigEndian16(bytes.data() + 57 + 2 * i, values[i]);
        return *this;
    }
    Wire& trigs(uint16_t mask)
    {
        foundation::writeBigEndian16(bytes.data() + 73, mask);
        return *this;
    }
    Bytes bytes;
};

struct Rig : editor_core::testing::PrivateDataRig<PrivateDataReceiver, LqRealtimeStates, Packet, Wire>
{
    Rig() : PrivateDataRig(PrivateDataReceiver::kModulationEntries, 0) {}
};

using editor_core::testing::expectRange;

TEST(Marrowin2PrivateData, TheCounterAndTheSixteenBitWordsChangeOnTheWayToHostOrder)
{
    uint8_t raw[Packet::kBytes];
    // Each byte holds its offset plus one, so an expected value tells where its field lies: the
    // counter at bytes 1 to 4 reads 0x02030405.
    for (size_t i = 0; i < sizeof raw; ++i)
        raw[i] = static_cast<uint8_t>(i + 1);
    Packet packet;
    std::memcpy(&packet, raw, sizeof packet);
    Packet::toHostOrder(packet);
    EXPECT_EQ(packet.sequenceNumber, 0x02030405u);
    EXPECT_EQ(packet.messageType, 6);
    EXPECT_EQ(packet.globalValue, 0x3738);
    EXPECT_EQ(packet.halfSelector, 57);
    EXPECT_EQ(packet.sourceMasks[0], 0x3A3B);
    EXPECT_EQ(packet.sourceMasks[7], 0x4849);
    EXPECT_EQ(packet.trigMask, 0x4A4B);
    // This and the next check read the same byte, 53, through the two layouts of the body: the
    // last controller record and the last LFO entry end at the same place.
    EXPECT_EQ(packet.trackInput(7).keyTracking, 54);
    EXPECT_EQ(packet.lfoModulation().tracks[15].amount, 54);
    EXPECT_EQ(packet.endMarker, 80);
}

TEST(Marrowin2PrivateData, UntilTheFirstLfoFrameOnlyTrigsGlobalValueAndMasksAreTaken)
{
    Rig rig;
    foundation::testing::LogCapture log;
    // Routed beforehand, with the mod wheel at its full 127 in the frame, so the zero read below
    // can only mean that the body was not taken.
    rig.route(0, quillon2::kSourceModWheel, 30, 1.0f);
    rig.feed(rig.next(3).trigs(0x8001).global(0x1234).masks(0, {0x0001}).input(0, {64, 127, 0, 0, 0, 0}));
    EXPECT_TRUE(rig.receiver.isResynchronising());
    EXPECT_EQ(rig.states.trigActivity[0].load(), 1.0f);
    EXPECT_EQ(rig.states.trigActivity[15].load(), 1.0f);
    EXPECT_EQ(rig.states.trigActivity[1].load(), 0.0f);
    EXPECT_EQ(rig.states.packetValue.load(), 0x1234);
    EXPECT_EQ(rig.states.trackValues[0].load(), 0);
    EXPECT_EQ(rig.source(LqRealtimeStates::kModWheel, 0), 0.0f) << "the body waits";

    rig.feed(rig.next(0).masks(0, {0x0001}));
    EXPECT_FALSE(rig.receiver.isResynchronising());
    EXPECT_EQ(rig.states.trackValues[0].load(), 1);
    // Two ticks for one recovery: the message must be printed once and not again on the second.
    rig.states.timerCallback();
    rig.states.timerCallback();
    EXPECT_EQ(log.count(kResynchronised), 1);
}

TEST(Marrowin2PrivateData, AGapInTheSequenceStartsResynchronising)
{
    Rig rig;
    rig.start();
    // The rig's sequence is the last number used and next() counts on from it, so 9 here makes
    // frame 10.
    rig.sequence = 9;
    rig.feed(rig.next(0)); // 10 after 1: a gap, which its own type 0 ends
    EXPECT_FALSE(rig.receiver.isResynchronising());
    rig.sequence = 11;
    rig.feed(rig.next(3)); // 12 after 10
    EXPECT_TRUE(rig.receiver.isResynchronising());
    // The counter takes the number received even across a gap, which is why 13 then counts as in
    // order and only the wait for type 0 remains.
    EXPECT_EQ(rig.receiver.getSequenceCounter(), 12u);
    rig.feed(rig.next(4)); // 13: in order, still waiting for a type 0
    EXPECT_TRUE(rig.receiver.isResynchronising());
    rig.feed(rig.next(0));
    EXPECT_FALSE(rig.receiver.isResynchronising());
}

TEST(Marrowin2PrivateData, ATrackFollowsTheLowestSourceOfItsMaskOrOfTheOneItHad)
{
    Rig rig;
    rig.start();
    // Half 1: the first mask is track 9's.
    rig.feed(rig.next(0).masks(1, {0x0004, 0x0030}).lfo(2, 11, 0, 0).lfo(4, 22, 7, 127));
    // The lowest set bit decides: 0x0004 gives source 2, and 0x0030, with bits 4 and 5, gives
    // source 4.
    EXPECT_EQ(rig.receiver.sourceOf(8), 2);
    EXPECT_EQ(rig.receiver.sourceOf(9), 4);
    EXPECT_EQ(rig.states.lfoOutputs[8][0].load(), 11);
    EXPECT_EQ(rig.states.lfoOutputs[9][0].load(), 22);

    // Track 9 falls silent: it keeps source 2 while no other track holds
    // it, and loses it once one does.
    rig.feed(rig.next(1).masks(1, {0x0000, 0x0030}).lfo(2, 33, 0, 0));
    EXPECT_EQ(rig.receiver.sourceOf(8), 2);
    // The second index is the frame's type: a type 1 frame fills entry 1, and through the source
    // that was kept it still reaches the silent track.
    EXPECT_EQ(rig.states.lfoOutputs[8][1].load(), 33);
    rig.feed(rig.next(2).masks(1, {0x0000, 0x0034}));
    // 0x0034 adds bit 2 to track 10's mask, so source 2 is now held elsewhere and track 9 is left
    // with -1, meaning no source.
    EXPECT_EQ(rig.receiver.sourceOf(8), -1);
    rig.feed(rig.next(0).masks(1, {0x0000, 0x0030}));
    EXPECT_EQ(rig.receiver.sourceOf(8), -1) << "the remembered mask was cleared";
    // Another half value names nobody's masks.
    rig.feed(rig.next(0).masks(2, {0x0001}));
    EXPECT_EQ(rig.states.trackValues[0].load(), 0);
    EXPECT_EQ(rig.receiver.sourceOf(9), 4);
}

TEST(Marrowin2PrivateData, TheControllerRecordsGiveTheirValuesAndRouteThemByDepth)
{
    Rig rig;
    rig.start();
    // Four routes for four outcomes: a centred control, a product above 1, a velocity taken from
    // the track's source, and the same velocity on a track without one.
    rig.route(0, quillon2::kSourcePitchBend, 40, 1.0f);
    rig.route(0, quillon2::kSourceKeyTracking, 41, 0.25f);
    rig.route(0, quillon2::kSourceVelocity, 42, 1.0f);
    rig.route(9, quillon2::kSourceVelocity, 42, 1.0f);
    // Track 1 plays source 3, whose velocity byte is record 3's of type 3.
    rig.feed(rig.next(0).masks(0, {0x0008}));
    rig.feed(rig.next(3)
                 .masks(0, {0x0008})
                 .input(0, {64, 127, 0, 0, 10, 127})
                 .input(3, {0, 0, 0, 0, 127, 0}));
    // Velocity is looked up by the track's source, here 3, while the other controllers come from
    // the track's own record 0. Pitch bend rests at 64, which gives 0; a key tracking byte of 127
    // gives 16 and a mod wheel of 127 gives 1.
    EXPECT_EQ(rig.source(LqRealtimeStates::kPitchBend, 0), 0.0f);
    EXPECT_FLOAT_EQ(rig.source(LqRealtimeStates::kKeyTracking, 0), 16.0f);
    EXPECT_FLOAT_EQ(rig.source(LqRealtimeStates::kModWheel, 0), 1.0f);
    EXPECT_FLOAT_EQ(rig.source(LqRealtimeStates::kVelocity, 0), 1.0f);
    // These are the raw bytes by record, whichever track plays the source.
    EXPECT_EQ(rig.receiver.getInputVelocity(3), 127);
    EXPECT_EQ(rig.receiver.getInputVelocity(0), 10);
    // Track 10 has no source: its velocity is not given.
    EXPECT_EQ(rig.source(LqRealtimeStates::kVelocity, 9), 0.0f);

    rig.feed(rig.next(4).masks(0, {0x0008}));
    // The centred bend gives 0 x 1.0, so its range stays empty.
    expectRange(rig.range(0, 40), {0.0f, 0.0f});
    // The key tracking's 16 x 0.25 = 4, and the velocity's 1, each kept to 1.
    expectRange(rig.range(0, 41), {0.0f, 1.0f});
    expectRange(rig.range(0, 42), {0.0f, 1.0f});
    expectRange(rig.range(9, 42), {0.0f, 0.0f});
}

TEST(Marrowin2PrivateData, AnEntryOfOneAndAHalfIsRecordedAsOne)
{
    Rig rig;
    rig.start();
    rig.route(2, quillon2::kSourceModWheel, 50, 1.5f);
    rig.route(2, quillon2::kSourceBreath, 51, -1.5f);
    // Both controllers at 127 give 1, so the depths alone produce 1.5 and -1.5. Each is cut to the
    // limit on its own side, and the other end of the range stays at 0.
    rig.feed(rig.next(3).input(2, {64, 127, 127, 0, 0, 0}));
    rig.feed(rig.next(4));
    expectRange(rig.range(2, 50), {0.0f, 1.0f});
    expectRange(rig.range(2, 51), {-1.0f, 0.0f});
}

TEST(Marrowin2PrivateData, LfoDestinationsReachTheirEntriesWithinTheTrack)
{
    Rig rig;
    rig.start();
    rig.feed(rig.next(0).masks(0, {0, 0, 0x0100}).lfo(8, 1, 107, 64).lfo(0, 1, 60, 127));
    rig.feed(rig.next(1).masks(0, {0, 0, 0x0100}).lfo(8, 1, 0, 127));
    rig.feed(rig.next(4));
    // Bit 8 of the third mask gives track 3 source 8, whose value 64 out of 127 arrives at entry
    // 107, the last of the track's 108.
    expectRange(rig.range(2, 107), {0.0f, 64.0f / 127.0f});
    // Another source's entry, and a track without a source.
    expectRange(rig.range(2, 60), {0.0f, 0.0f});
    expectRange(rig.range(0, 60), {0.0f, 0.0f});
}

TEST(Marrowin2PrivateData, NoFrameAllocatesNorDoesTheDecodersPass)
{
    Rig rig;
    rig.route(0, quillon2::kSourceVelocity, 46, 0.5f);
    rig.start();
    Bytes stream;
    for (uint8_t type : {0, 1, 2, 3, 4})
    {
        // Plain auto copies the frame out of the reference that the chained setters return, so
        // wire does not depend on how long the frame from next() lives.
        auto wire = rig.next(type).masks(0, {0x0003, 0, 0x0080}).trigs(0x0101);
        if (type <= 2)
            wire.lfo(0, 1, 44, 100).lfo(7, 2, 55, 100);
        else
            wire.input(0, {0, 127, 127, 127, 127, 127});
        stream.insert(stream.end(), wire.bytes.begin(), wire.bytes.end());
    }
    // The jump to 51 is a gap: the type 3 frame starts resynchronising and the type 0 frame, 52,
    // ends it, so that path is measured for allocations too.
    rig.sequence = 50;
    for (uint8_t type : {3, 0})
    {
        const auto wire = rig.next(type);
        stream.insert(stream.end(), wire.bytes.begin(), wire.bytes.end());
    }
    // All bytes are queued before counting starts, so the growth of the stream is left out and
    // only the decoder's pass is measured.
    for (uint8_t b : stream)
        ASSERT_TRUE(rig.queue->push(b));
    {
        editor_core::testing::AllocationCounter allocations;
        rig.decoder.decodePass();
        EXPECT_EQ(allocations.count(), 0u);
    }
    EXPECT_EQ(rig.receiver.getSequenceCounter(), 52u);
    EXPECT_NE(rig.range(0, 44), Range(0.0f, 0.0f)) << "the frames did their work";
}
} // namespace
} // namespace linqora::marrowin2
