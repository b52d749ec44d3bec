/*
 * Feeds raw bytes into the decoder's queue and checks which packets reach its callback. Most tests
 * call decodePass() themselves, so decoding happens on the test's thread at a known moment; the
 * last one starts the decoder's own thread and waits for the result. The packet type is a template
 * argument that supplies the markers, the size and the conversion to host order, so a small packet
 * defined here is enough to exercise the framing.
 */
#include "editor/core/processor/PrivateDataDecoder.h"

#include "foundation/BigEndian.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace linqora::editor_core
{
namespace
{
using Bytes = std::vector<uint8_t>;

// A packet of the tests' own: eight bytes, a big-endian number and four
// content bytes between the markers.
#pragma pack(push, 1)
struct TestPacket
{
    static constexpr uint8_t kStartMarker = 0xA0;
    static constexpr uint8_t kEndMarker = 0xAF;
    static constexpr size_t kBytes = 8;

    uint8_t startMarker;
    uint16_t number;
    uint8_t content[4];
    uint8_t endMarker;

    // The number is assembled from the raw bytes, not from the field, so the result is the same on
    // any host. It starts at offset 1 only because the struct is packed; with normal alignment it
    // would sit at offset 2.
    static void toHostOrder(TestPacket& packet)
    {
        const auto* raw = reinterpret_cast<const uint8_t*>(&packet);
        packet.number = foundation::readBigEndian16(raw + 1);
    }
};
#pragma pack(pop)

constexpr size_t kCapacity = 257;
using Decoder = PrivateDataDecoder<TestPacket, kCapacity>;

Bytes packetBytes(uint16_t number, uint8_t content = 0, uint8_t end = TestPacket::kEndMarker)
{
    // The content value goes into the first and last content bytes, so a test can place a marker
    // at both edges of the content.
    Bytes p{TestPacket::kStartMarker, 0, 0, content, 0, 0, content, end};
    foundation::writeBigEndian16(p.data() + 1, number);
    return p;
}

struct DecoderRig
{
    void feed(const Bytes& bytes)
    {
        // A fatal assertion leaves only this function, so the calling test goes on after a failed
        // push.
        for (uint8_t b : bytes)
            ASSERT_TRUE(queue.push(b));
    }
    std::vector<uint16_t> numbers() const
    {
        std::vector<uint16_t> n;
        for (const auto& p : delivered)
            n.push_back(uint16_t{p.number}); // a copy: the packed field is unaligned
        return n;
    }

    // The queue and the list come before the decoder because it refers to both and must be
    // destroyed first.
    Decoder::Queue queue;
    std::vector<TestPacket> delivered;
    Decoder decoder{queue, [this](const TestPacket& p) { delivered.push_back(p); }};
};

TEST(PrivateDataDecoder, BytesBeforeAStartMarkerAreSkippedAndThePacketTypeBringsItsFieldsToHostOrder)
{
    DecoderRig rig;
    rig.feed({0x00, 0x11, TestPacket::kEndMarker});
    // A start marker inside a packet is content, not a new packet.
    rig.feed(packetBytes(0x0102, TestPacket::kStartMarker));
    rig.decoder.decodePass();
    ASSERT_EQ(rig.delivered.size(), 1u);
    // The two bytes differ, so a swapped read would show up as 0x0201.
    EXPECT_EQ(rig.numbers(), (std::vector<uint16_t>{0x0102}));
    EXPECT_EQ(rig.delivered[0].content[0], TestPacket::kStartMarker);
    EXPECT_EQ(rig.delivered[0].content[3], TestPacket::kStartMarker);
    EXPECT_EQ(rig.queue.size(), 0u) << "a pass takes everything queued";
}

TEST(PrivateDataDecoder, APacketWithAWrongEndIsDroppedAndTheNextStartBeginsAnother)
{
    DecoderRig rig;
    // All eight bytes of packet 1 are used up before its end is found wrong; the stray 0x55 is
    // then skipped like any byte outside a packet.
    rig.feed(packetBytes(1, 0, 0xEE));
    rig.feed({0x55});
    rig.feed(packetBytes(2));
    rig.decoder.decodePass();
    EXPECT_EQ(rig.numbers(), (std::vector<uint16_t>{2}));
}

TEST(PrivateDataDecoder, APartPacketWaitsForTheNextPass)
{
    DecoderRig rig;
    const auto whole = packetBytes(9);
    // The cut falls after the start marker and the number, so the decoder has to keep three bytes
    // between passes and join the other five to them.
    rig.feed(Bytes(whole.begin(), whole.begin() + 3));
    rig.decoder.decodePass();
    EXPECT_TRUE(rig.delivered.empty());
    rig.feed(Bytes(whole.begin() + 3, whole.end()));
    rig.feed(packetBytes(10));
    rig.decoder.decodePass();
    EXPECT_EQ(rig.numbers(), (std::vector<uint16_t>{9, 10}));
}

TEST(PrivateDataDecoder, ItsThreadDecodesWhatIsQueued)
{
    // Atomic because the callback counts on the decoder's thread while the test reads here.
    std::atomic<int> count{0};
    Decoder::Queue queue;
    Decoder decoder{queue, [&](const TestPacket&) { ++count; }};
    decoder.start();
    for (uint8_t b : packetBytes(1))
        queue.push(b);
    EXPECT_TRUE(testsupport::waitFor([&] { return count.load() == 1; }));
    decoder.stop();
}
} // namespace
} // namespace linqora::editor_core
