#pragma once

// The socket calls that go around a socket library's own: a send that never
// raises a broken-pipe signal and a shutdown without close. Handles are the
// system's socket handles (what juce::StreamingSocket::getRawSocketHandle answers).

#include <chrono>
#include <cstddef>
#include <string>
#include <cstdint>

namespace linqora::os
{
// One send of the bytes; an interrupted send is made again. Answers the bytes
// sent, or -1 on failure. A peer that has gone away fails the send and raises
// no signal.
std::ptrdiff_t sendWithoutSignal(int socketHandle, const void* data, std::size_t count);

// Bounds every later send on the socket (SO_SNDTIMEO): a send that finds no
// room for this long returns with what it sent, or fails. False when the
// system refused the option.
bool setSendTimeout(int socketHandle, std::chrono::milliseconds timeout);

// Shuts both directions down without closing the handle: a send or receive
// blocked in another thread returns, and the handle cannot be reused under it.
void shutdownSocket(int socketHandle);

// Local stream sockets at a path of the file system (the per-user runtime
// folder keeps them private). Each answers a handle, or -1.
// Listening replaces a file left at the path by a process that has gone.
int listenOnLocalSocket(const std::string& path);
int connectToLocalSocket(const std::string& path);
// Blocks until a peer connects or the listening handle is shut down.
int acceptLocalConnection(int listeningHandle);
// Reads until the peer closes (at most maxBytes); interrupted reads go on.
std::string receiveUntilClosed(int socketHandle, std::size_t maxBytes);
void closeSocket(int socketHandle);

// Whether a connected TCP socket's local end is its own remote end: a client
// that the kernel gave the very port it connects to (the fixed server ports
// lie in the ephemeral range) is connected to itself while nobody listens,
// and holds the server's port. False for any other socket or on failure.
bool isConnectedToItself(int socketHandle);

// Drops a TCP connection at once with a reset instead of an orderly close,
// which would leave a client's port in TIME_WAIT, unusable for a server for a
// minute. The handle stays open and unconnected; its owner closes it.
void resetConnection(int socketHandle);

// Whether the IPv4 address:port can be listened on now, tried the way the
// servers listen (address reuse on, so a port in TIME_WAIT counts as free)
// and released at once. Answers an empty text when it can, else the reason
// ("Address already in use", ...).
std::string whyCannotListenOn(const std::string& address, int port);
} // namespace linqora::os
