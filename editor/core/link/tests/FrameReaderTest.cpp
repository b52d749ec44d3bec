/*
 * Checks how frame headers are judged and how a frame is read, without a real socket. The first
 * test encodes a header, decodes it under the rules of one of two connection kinds and compares
 * the verdict. The second drives readFrame with a reader over a byte vector and a reserve callback
 * that records the size it was asked for.
 */
#include "editor/core/link/FrameReader.h"
#include "editor/core/link/IpcSocket.h"
#include "editor/core/link/VostrelIpcMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace linqora::editor_link::testing
{
namespace
{
constexpr auto kUnitRules = IpcSocket::kFrameRules;
constexpr auto kMessageRules = messageConnectionFrameRules(VostrelIpcMessages::kMessageMagic, kMaxFramePayloadBytes);

struct HeaderCase
{
    const char* what;
    FrameRules rules;
    uint32_t magic;
    uint32_t length;
    FrameVerdict expected;
};

TEST(FrameReader, EachHeaderGetsItsConnectionsVerdict)
{
    // Read as a signed number, 0xFFFFFFFF is -1. The unit rules class it with the empty frames,
    // the message rules put it over the limit, so both kinds need their own row.
    const HeaderCase cases[] = {
        {"unit frame", kUnitRules, IpcSocket::kMagic, 28, FrameVerdict::frame},
        {"unit frame at the limit", kUnitRules, IpcSocket::kMagic, kMaxFramePayloadBytes, FrameVerdict::frame},
        {"unit frame over the limit", kUnitRules, IpcSocket::kMagic, kMaxFramePayloadBytes + 1u, FrameVerdict::tooLarge},
        {"unit empty frame", kUnitRules, IpcSocket::kMagic, 0, FrameVerdict::emptyFrame},
        {"unit negative length is skipped", kUnitRules, IpcSocket::kMagic, 0xFFFFFFFFu, FrameVerdict::emptyFrame},
        {"unit socket, message magic", kUnitRules, VostrelIpcMessages::kMessageMagic, 4, FrameVerdict::wrongMagic},
        {"message", kMessageRules, VostrelIpcMessages::kMessageMagic, 8, FrameVerdict::frame},
        {"message empty", kMessageRules, VostrelIpcMessages::kMessageMagic, 0, FrameVerdict::emptyFrame},
        {"message negative length is over the limit", kMessageRules, VostrelIpcMessages::kMessageMagic, 0xFFFFFFFFu,
         FrameVerdict::tooLarge},
        {"message, unit magic", kMessageRules, IpcSocket::kMagic, 8, FrameVerdict::wrongMagic},
    };
    for (const auto& c : cases)
    {
        uint8_t header[kFrameHeaderBytes];
        encodeFrameHeader(c.magic, c.length, header);
        const auto decoded = decodeFrameHeader(header, c.rules);
        EXPECT_EQ(decoded.verdict, c.expected) << c.what;
        // The announced length comes back unchanged even when the verdict rejects the header.
        EXPECT_EQ(decoded.length, c.length) << c.what;
    }
}

TEST(FrameReader, ReservesOnlyForALengthWithinTheRulesAndFailsOnAShortPayload)
{
    std::vector<uint8_t> stream(kFrameHeaderBytes);
    encodeFrameHeader(IpcSocket::kMagic, 2000000000u, stream.data());
    size_t position = 0;
    // Stands in for a socket: it hands out the next count bytes or fails without moving the
    // position.
    const auto read = [&](void* buffer, int count) {
        if (static_cast<size_t>(count) > stream.size() - position)
            return false;
        std::memcpy(buffer, stream.data() + position, static_cast<size_t>(count));
        position += static_cast<size_t>(count);
        return true;
    };
    std::vector<uint8_t> payload;
    size_t reserved = 0;
    const auto reserve = [&](size_t length) -> void* {
        reserved = length;
        payload.resize(length);
        return payload.data();
    };

    EXPECT_EQ(readFrame(read, kUnitRules, reserve).verdict, FrameVerdict::tooLarge);
    // Still 0, so the announced two billion bytes were refused before reserve was called.
    EXPECT_EQ(reserved, 0u);

    // A frame that announces 6 bytes and brings 3.
    stream.resize(kFrameHeaderBytes);
    encodeFrameHeader(IpcSocket::kMagic, 6, stream.data());
    stream.insert(stream.end(), {1, 2, 3});
    position = 0;
    // The header takes 8 of the 11 bytes. The payload read then asks for 6 with 3 left and fails,
    // after reserve has already been given 6.
    EXPECT_EQ(readFrame(read, kUnitRules, reserve).verdict, FrameVerdict::readFailed);
    EXPECT_EQ(reserved, 6u);
}
} // namespace
} // namespace linqora::editor_link::testing
