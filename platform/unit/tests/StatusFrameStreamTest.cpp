#include "platform/unit/PresetSlotCommands.h"
#include "platform/unit/StatusFrameStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

namespace linqora::unit
{
namespace
{
constexpr uint64_t kPeriod = 32;

// A frame whose bytes name the unit frame it was due at and its counter.
StatusFrameStream::Frame frameOf(uint64_t unitFrame, uint32_t counter)
{
    StatusFrameStream::Frame frame{};
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<uint8_t>(i);
    frame[0] = static_cast<uint8_t>(counter);
    frame[1] = static_cast<uint8_t>(unitFrame / kPeriod);
    return frame;
}

// Packets of `room` bytes each after the given input frames: the bytes written, in order.
std::vector<uint8_t> packets(StatusFrameStream& stream, const std::vector<uint64_t>& inputFrames, size_t room)
{
    std::vector<uint8_t> out;
    for (const uint64_t inputFrame : inputFrames)
    {
        std::vector<uint8_t> bytes(room, 0xAA);
        const size_t written = stream.write(inputFrame, bytes, frameOf);
        EXPECT_LE(written, room);
        out.insert(out.end(), bytes.begin(), bytes.begin() + static_cast<long>(written));
    }
    return out;
}

TEST(StatusFrameStream, AFrameSpansPacketsWholeAndInOrder)
{
    // 32 bytes a packet, one packet every 32 frames: a frame takes two and a half packets.
    for (const size_t room : {size_t{32}, size_t{80}, size_t{7}})
    {
        SCOPED_TRACE(room);
        StatusFrameStream stream(kPeriod);
        std::vector<uint64_t> frames;
        for (uint64_t f = 32; f <= 32 * 40; f += 32)
            frames.push_back(f);
        const auto bytes = packets(stream, frames, room);
        ASSERT_GE(bytes.size(), 2 * StatusFrameStream::kFrameBytes);
        for (size_t n = 0; n + 1 < bytes.size() / StatusFrameStream::kFrameBytes; ++n)
        {
            const auto* frame = &bytes[n * StatusFrameStream::kFrameBytes];
            EXPECT_EQ(frame[0], n) << n;
            EXPECT_EQ(frame[StatusFrameStream::kFrameBytes - 1], StatusFrameStream::kFrameBytes - 1) << n;
        }
    }
}

TEST(StatusFrameStream, FramesThePacketsHadNoRoomForAreSkippedNotSentLate)
{
    StatusFrameStream stream(kPeriod);
    // The first frame, then nothing for ten periods: the next frame is the
    // one due at the packet's time, counted on.
    auto first = packets(stream, {0}, 80);
    ASSERT_EQ(first.size(), 80u);
    EXPECT_EQ(first[1], 0);
    const auto later = packets(stream, {32 * 11 + 5}, 80);
    ASSERT_EQ(later.size(), 80u);
    EXPECT_EQ(later[0], 1);  // the counter goes on
    EXPECT_EQ(later[1], 11); // due at 352, the period the packet falls in
    // Nothing more is due until the next period.
    EXPECT_TRUE(packets(stream, {32 * 11 + 6}, 80).empty());
    EXPECT_EQ(stream.framesStarted(), 2u);
}

TEST(StatusFrameStream, AClockThatStartsAgainStartsTheFramesAgain)
{
    StatusFrameStream stream(kPeriod);
    const auto part = packets(stream, {3200}, 30);
    ASSERT_EQ(part.size(), 30u);
    // The rest of that frame goes with the old stream: a whole frame, due at 0.
    const auto again = packets(stream, {16}, 80);
    ASSERT_EQ(again.size(), 80u);
    EXPECT_EQ(again[1], 0);
    EXPECT_EQ(again[79], 79);
}

TEST(PresetSlotCommands, EachCommandAsksWhatItsSlotAllows)
{
    struct Case
    {
        uint8_t command;
        uint16_t slot;
        PresetSlotAction action;
    };
    const Case cases[] = {
        {kStorePresetSlot, 0, PresetSlotAction::store},      {kStorePresetSlot, 511, PresetSlotAction::store},
        {kStorePresetSlot, 512, PresetSlotAction::refused},  {kLoadPresetSlot, 300, PresetSlotAction::load},
        {kLoadPresetSlot, 0xFFFF, PresetSlotAction::startNew}, {kStorePresetSlot, 0xFFFF, PresetSlotAction::refused},
        {kCountedSlotCommand, 1, PresetSlotAction::refused}, {65, 1, PresetSlotAction::notMine},
        {69, 1, PresetSlotAction::notMine},                  {0x50, 0, PresetSlotAction::notMine},
    };
    for (const auto& c : cases)
        EXPECT_EQ(presetSlotAction(c.command, c.slot, 512), c.action) << int{c.command} << " " << c.slot;
}
} // namespace
} // namespace linqora::unit
