#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace linqora::editor_link
{
// The largest frame payload any IPC reader of the system accepts. The largest
// thing a frame legitimately carries is one packet of the unit (28 header bytes
// and up to 65,535 payload bytes); a peer that announces more is broken or
// hostile, and reading it would let it make the process allocate up to 2 GiB.
inline constexpr int kMaxFramePayloadBytes = 1 << 20;

// Blocks until exactly count bytes have arrived. False when the socket is not
// connected, or when the connection ends or fails first.
bool readExactly(juce::StreamingSocket& socket, void* buffer, int count);

// One send() of the bytes, never raising SIGPIPE on a peer that has gone away.
// Answers what the system call answered (-1 when the socket is not connected).
int writeOnce(juce::StreamingSocket& socket, const void* data, int count);

// Sends all count bytes, continuing after partial sends; false on any failure.
bool writeAll(juce::StreamingSocket& socket, const void* data, int count);

// Shuts both directions down without closing: a send or receive blocked in
// another thread returns, and the descriptor cannot be reused under it. Call
// it before close() when other threads may still write.
void shutdownBothWays(juce::StreamingSocket& socket);

// A client whose local end the kernel chose equal to the port it connects to
// (the engine's ports lie in the ephemeral range) is connected to itself while
// no server listens there, and holds the server's port. Such a socket is
// closed at once, with a warning; true when it was. The caller treats it as a
// connect that failed.
bool closeIfConnectedToItself(juce::StreamingSocket& socket);

// Little-endian helpers for the frame headers.
inline void putLittleEndian32(uint8_t* destination, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        destination[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline uint32_t getLittleEndian32(const uint8_t* source)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(source[i]) << (8 * i);
    return value;
}
} // namespace linqora::editor_link
