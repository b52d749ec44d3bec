#pragma once

// The socket calls that go around a socket library's own: a send that never
// raises a broken-pipe signal and a shutdown without close. Handles are the
// system's socket handles (what juce::StreamingSocket::getRawSocketHandle answers).

#include <cstddef>
#include <cstdint>

namespace linqora::os
{
// One send of the bytes; an interrupted send is made again. Answers the bytes
// sent, or -1 on failure. A peer that has gone away fails the send and raises
// no signal.
std::ptrdiff_t sendWithoutSignal(int socketHandle, const void* data, std::size_t count);

// Shuts both directions down without closing the handle: a send or receive
// blocked in another thread returns, and the handle cannot be reused under it.
void shutdownSocket(int socketHandle);
} // namespace linqora::os
