#include "models/pembrak/model/PrivateDataDecoder.h"

#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>

#include <vector>

namespace linqora::pembrak
{
namespace
{
using Bytes = std::vector<uint8_t>;
using Packet = usb_audio_packet_device2host_t;
constexpr size_t kCapacity = 1025;

Bytes packetBytes(uint32_t number, uint8_t type, uint16_t trigMask, uint8_t end = Packet::kEndMarker)
{
    Bytes p(80, 0);
    p[0] = Packet::kStartMarker;
    p[1] = static_cast<uint8_t>(number >> 24);
    p[2] = static_cast<uint8_t>(number >> 16);
    p[3] = static_cast<uint8_t>(number >> 8);
    p[4] = static_cast<uint8_t>(number);
    p[5] = type;
    p[58] = static_cast<uint8_t>(trigMask >> 8);
    p[59] = static_cast<uint8_t>(trigMask);
    p[79] = end;
    return p;
}

struct DecoderRig
{
    void feed(const Bytes& bytes)
    {
        for (uint8_t b : bytes)
            ASSERT_TRUE(queue.push(b));
    }

    editor_core::SpscFifo<uint8_t, kCapacity> queue;
    std::vector<Packet> delivered;
    PrivateDataDecoder<Packet, kCapacity> decoder{queue, [this](const Packet& p) { delivered.push_back(p); }};
};

TEST(PrivateDataDecoder, BytesBeforeAStartMarkerAreSkippedAndTheFieldsArriveInHostOrder)
{
    DecoderRig rig;
    rig.feed({0x00, 0x11});
    rig.feed(packetBytes(0x01020304, 2, 0x1001));
    rig.decoder.decodePass();
    ASSERT_EQ(rig.delivered.size(), 1u);
    EXPECT_EQ(rig.delivered[0].packetNumber, 0x01020304u);
    EXPECT_EQ(rig.delivered[0].packetType, 2);
    EXPECT_EQ(rig.delivered[0].trigMask, 0x1001);
    EXPECT_EQ(rig.queue.size(), 0u) << "a pass takes everything queued";
}

TEST(PrivateDataDecoder, APacketWithAWrongEndIsDroppedAndTheNextStartBeginsAnother)
{
    DecoderRig rig;
    rig.feed(packetBytes(1, 0, 0, 0xEE));
    rig.feed({0x55});
    rig.feed(packetBytes(2, 1, 0));
    rig.decoder.decodePass();
    ASSERT_EQ(rig.delivered.size(), 1u);
    EXPECT_EQ(rig.delivered[0].packetNumber, 2u);
}

TEST(PrivateDataDecoder, APartPacketWaitsForTheNextPass)
{
    DecoderRig rig;
    const auto whole = packetBytes(9, 3, 0);
    rig.feed(Bytes(whole.begin(), whole.begin() + 30));
    rig.decoder.decodePass();
    EXPECT_TRUE(rig.delivered.empty());
    rig.feed(Bytes(whole.begin() + 30, whole.end()));
    rig.feed(packetBytes(10, 0, 0));
    rig.decoder.decodePass();
    ASSERT_EQ(rig.delivered.size(), 2u);
    EXPECT_EQ(rig.delivered[0].packetNumber, 9u);
    EXPECT_EQ(rig.delivered[1].packetNumber, 10u);
}

TEST(PrivateDataDecoder, ItsThreadDecodesWhatIsQueued)
{
    std::atomic<int> count{0};
    editor_core::SpscFifo<uint8_t, kCapacity> queue;
    PrivateDataDecoder<Packet, kCapacity> decoder{queue, [&](const Packet&) { ++count; }};
    decoder.start();
    for (uint8_t b : packetBytes(1, 0, 0))
        queue.push(b);
    EXPECT_TRUE(testsupport::waitFor([&] { return count.load() == 1; }));
    decoder.stop();
}
} // namespace
} // namespace linqora::pembrak
