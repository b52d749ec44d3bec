#pragma once

// The one reader of the system's framed streams: the per-unit sockets
// (IpcSocket) and the engine's message connection
// (InterprocessMessageConnection). A frame is a u32 magic, a u32 payload
// length (both little-endian), then the payload. The decoding step is kept
// apart from the sockets so that it can be driven from any byte source (the
// fuzz target reads from a buffer), and no caller keeps a copy of it.

#include "editor/core/link/SocketIo.h"

#include <cstddef>
#include <cstdint>

namespace linqora::editor_link
{
enum class FrameVerdict
{
    frame,      // the payload follows
    emptyFrame, // nothing follows; the 8 header bytes were consumed
    wrongMagic, // the 8 header bytes were consumed
    tooLarge,   // over the limit: the stream cannot be resynchronised
    readFailed  // the source ended or failed
};

struct FrameRules
{
    uint32_t magic = 0;
    uint32_t maxPayloadBytes = kMaxFramePayloadBytes;
    // The per-unit sockets read the length as signed and skip a frame of 0 or
    // less; the message connection reads it unsigned, so there a "negative"
    // length is over any limit and ends the connection.
    bool signedLength = false;
};

struct FrameHeader
{
    FrameVerdict verdict = FrameVerdict::readFailed;
    uint32_t length = 0; // the announced payload length
};

inline constexpr int kFrameHeaderBytes = 8;

// The message connection's rules for a magic and a payload limit.
constexpr FrameRules messageConnectionFrameRules(uint32_t magic, int maxPayloadBytes)
{
    return {magic, static_cast<uint32_t>(maxPayloadBytes), false};
}

// The header of a frame of `length` payload bytes.
constexpr void encodeFrameHeader(uint32_t magic, uint32_t length, uint8_t* header)
{
    for (int i = 0; i < 4; ++i)
    {
        header[i] = static_cast<uint8_t>(magic >> (8 * i));
        header[4 + i] = static_cast<uint8_t>(length >> (8 * i));
    }
}

constexpr FrameHeader decodeFrameHeader(const uint8_t* header, const FrameRules& rules)
{
    uint32_t magic = 0;
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
    {
        magic |= static_cast<uint32_t>(header[i]) << (8 * i);
        length |= static_cast<uint32_t>(header[4 + i]) << (8 * i);
    }
    if (magic != rules.magic)
        return {FrameVerdict::wrongMagic, length};
    if (length == 0 || (rules.signedLength && static_cast<int32_t>(length) < 0))
        return {FrameVerdict::emptyFrame, length};
    if (length > rules.maxPayloadBytes)
        return {FrameVerdict::tooLarge, length};
    return {FrameVerdict::frame, length};
}

// Reads one frame. `read(void* buffer, int count)` answers whether exactly
// count bytes arrived; `reserve(size_t length)` gives the payload's buffer,
// asked for only once the length is within the rules.
template <typename Read, typename Reserve>
FrameHeader readFrame(Read&& read, const FrameRules& rules, Reserve&& reserve)
{
    uint8_t header[kFrameHeaderBytes];
    if (! read(header, kFrameHeaderBytes))
        return {};
    const auto decoded = decodeFrameHeader(header, rules);
    if (decoded.verdict != FrameVerdict::frame)
        return decoded;
    void* payload = reserve(static_cast<size_t>(decoded.length));
    if (! read(payload, static_cast<int>(decoded.length)))
        return {FrameVerdict::readFailed, decoded.length};
    return decoded;
}
} // namespace linqora::editor_link
