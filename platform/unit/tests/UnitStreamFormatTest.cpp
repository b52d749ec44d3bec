#include "platform/unit/UnitStreamFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace linqora::unit
{
namespace
{
TEST(UnitStreamFormat, FirstGenerationPutsTheMappedChannelsOnTheWireAtTheirBitDepth)
{
    // Input map: main left (position 0), input 0x81 (position 3), a filler;
    // output map: 0x47 (position 3), 0x21 (position 1).
    Gen1StreamSettings settings;
    settings.channelMap[0] = {0xA0, 0x81, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    settings.channelMap[1] = {0x47, 0x21, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    struct Case
    {
        uint8_t bitDepth;
        std::vector<uint8_t> frame; // the wire bytes of the one frame
    };
    const std::vector<Case> cases{
        {24, {0x56, 0x34, 0x12, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00}},
        {16, {0x34, 0x12, 0x00, 0x80, 0x00, 0x00}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.bitDepth));
        settings.bitDepth = {c.bitDepth, c.bitDepth};
        const auto format = UnitStreamFormat::create(8, settings, 0);
        ASSERT_TRUE(format.has_value());
        EXPECT_EQ(format->pulseChannel(), 0);
        std::vector<int32_t> samples(10, 0);
        samples[0] = 0x12345678;
        samples[3] = static_cast<int32_t>(0x80000000u);
        samples[1] = 0x7FFFFFFF; // not mapped: not on the wire
        std::vector<uint8_t> packet(64, 0xEE);
        ASSERT_EQ(format->encodeInput(samples.data(), 1, packet), 6 + c.frame.size());
        EXPECT_EQ(packet[0], 1);
        EXPECT_EQ(std::vector<uint8_t>(packet.begin() + 1, packet.begin() + 6), std::vector<uint8_t>(5, 0));
        EXPECT_EQ(std::vector<uint8_t>(packet.begin() + 6, packet.begin() + 6 + static_cast<long>(c.frame.size())),
                  c.frame);

        // Output: two frames; slot 0 goes to position 3, slot 1 to position 1.
        const uint32_t sampleBytes = c.bitDepth / 8u;
        std::vector<uint8_t> out(104 + 2 * 2 * sampleBytes, 0);
        out[0] = 2;
        out[6] = 0xEC;
        out[7] = 0x40;
        for (uint32_t i = 0; i < 4; ++i)
            out[104 + i * sampleBytes + sampleBytes - 1] = static_cast<uint8_t>(0x10 * (i + 1));
        std::vector<int32_t> decoded(2 * 12, -1);
        std::vector<uint8_t> privateBytes(4, 0);
        const auto result = format->decodeOutput(out, decoded.data(), privateBytes.data());
        ASSERT_TRUE(result.valid);
        EXPECT_EQ(result.frames, 2u);
        EXPECT_EQ(decoded[3], 0x10000000);
        EXPECT_EQ(decoded[1], 0x20000000);
        EXPECT_EQ(decoded[12 + 3], 0x30000000);
        EXPECT_EQ(decoded[12 + 1], 0x40000000);
        EXPECT_EQ(decoded[0], 0);
        EXPECT_EQ(privateBytes, (std::vector<uint8_t>{0xEC, 0x40, 0, 0}));
    }
}

TEST(UnitStreamFormat, PacketsWhoseFrameCountDoesNotFitAreNotValid)
{
    const auto gen2 = UnitStreamFormat::create(33, {}, 0);
    const auto gen3 = UnitStreamFormat::create(44, {}, 1024);
    ASSERT_TRUE(gen2 && gen3);
    EXPECT_EQ(gen2->inputPacketBytes(), 20u * 28 + 32);
    EXPECT_EQ(gen2->outputPacketBytes(), 8u * 28 + 32);
    EXPECT_EQ(gen3->inputFramesPerPacket(), 6u);
    std::vector<int32_t> samples(64 * 12);
    std::vector<uint8_t> privateBytes(64 * 4);
    struct Case
    {
        const UnitStreamFormat* format;
        uint8_t frames;
        size_t length;
        bool valid;
    };
    const std::vector<Case> cases{
        {&*gen2, 7, 256, true},  {&*gen2, 6, 256, false}, {&*gen2, 7, 255, false},
        {&*gen3, 6, 150, true},  {&*gen3, 7, 150, false}, {&*gen3, 0, 102, true},
    };
    for (const auto& c : cases)
    {
        std::vector<uint8_t> packet(c.length, 0);
        packet[0] = c.frames;
        EXPECT_EQ(c.format->decodeOutput(packet, samples.data(), privateBytes.data()).valid, c.valid)
            << "generation " << c.format->generation() << ", " << int{c.frames} << " frames in " << c.length;
    }
    // An input packet needs its whole room.
    std::vector<uint8_t> small(100);
    EXPECT_EQ(gen2->encodeInput(samples.data(), 7, small), 0u);
}
} // namespace
} // namespace linqora::unit
