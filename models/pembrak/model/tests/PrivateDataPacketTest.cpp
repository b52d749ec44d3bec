#include "models/pembrak/model/PrivateDataPacket.h"

#include "editor/core/processor/PrivateDataDecoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::pembrak
{
namespace
{
using Packet = usb_audio_packet_device2host_t;

TEST(PrivateDataPacket, TheUnitsBytesArriveAsTheFieldsWithNumberAndTrigMaskInHostOrder)
{
    std::vector<uint8_t> bytes(Packet::kBytes, 0);
    bytes[0] = Packet::kStartMarker;
    bytes[1] = 0x01;
    bytes[2] = 0x02;
    bytes[3] = 0x03;
    bytes[4] = 0x04;
    bytes[5] = 2;
    bytes[Packet::kContentOffset] = 0x7F;
    bytes[52] = 0x81;
    bytes[58] = 0x10;
    bytes[59] = 0x01;
    bytes[79] = Packet::kEndMarker;

    editor_core::SpscFifo<uint8_t, 161> queue;
    std::vector<Packet> delivered;
    editor_core::PrivateDataDecoder<Packet, 161> decoder{queue, [&](const Packet& p) { delivered.push_back(p); }};
    for (uint8_t b : bytes)
        ASSERT_TRUE(queue.push(b));
    decoder.decodePass();

    ASSERT_EQ(delivered.size(), 1u);
    const auto& p = delivered[0];
    EXPECT_EQ(p.packetNumber, 0x01020304u);
    EXPECT_EQ(p.packetType, 2);
    EXPECT_EQ(p.trigMask, 0x1001);
    EXPECT_EQ(p.byteAt(Packet::kContentOffset), 0x7F);
    EXPECT_EQ(p.content[0], 0x7F);
    EXPECT_EQ(p.byteAt(52), 0x81);
    EXPECT_EQ(p.endMarker, Packet::kEndMarker);
}
} // namespace
} // namespace linqora::pembrak
