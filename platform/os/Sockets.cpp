/*
 * Wraps stream socket calls so that failures come back as plain values and interrupted calls are
 * mostly made again. The local socket functions build on each other: listening uses connecting as
 * a probe to tell a live server from a leftover file. The TCP helpers at the end inspect, reset or
 * try out an address. No state is kept here; a handle that is returned belongs to the caller, and
 * one opened on a failing path is closed before returning.
 */
#include "platform/os/Sockets.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace linqora::os
{
// MSG_NOSIGNAL turns a broken pipe into an EPIPE failure. The result can be less than count, so a
// caller that needs everything sent must send the rest.
std::ptrdiff_t sendWithoutSignal(int socketHandle, const void* data, std::size_t count)
{
    ssize_t written = 0;
    do
        written = ::send(socketHandle, data, count, MSG_NOSIGNAL);
    while (written < 0 && errno == EINTR);
    return static_cast<std::ptrdiff_t>(written);
}

bool setSendTimeout(int socketHandle, std::chrono::milliseconds timeout)
{
    // A negative timeout becomes 0, which SO_SNDTIMEO takes as no limit. 1500 ms becomes 1 s and
    // 500000 us.
    const auto milliseconds = std::max<int64_t>(timeout.count(), 0);
    timeval value{};
    value.tv_sec = static_cast<time_t>(milliseconds / 1000);
    value.tv_usec = static_cast<suseconds_t>((milliseconds % 1000) * 1000);
    return ::setsockopt(socketHandle, SOL_SOCKET, SO_SNDTIMEO, &value, sizeof(value)) == 0;
}

void shutdownSocket(int socketHandle)
{
    ::shutdown(socketHandle, SHUT_RDWR);
}

namespace
{
bool makeAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The path must leave room for its closing null. Linux has 108 bytes here, so 107 characters
    // fit and 108 are refused rather than cut short.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}
} // namespace

int connectToLocalSocket(const std::string& path)
{
    sockaddr_un address;
    if (! makeAddress(path, address))
        return -1;
    const int handle = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (handle < 0)
        return -1;
    int result = 0;
    do
        result = ::connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (result != 0 && errno == EINTR);
    if (result != 0)
    {
        ::close(handle);
        return -1;
    }
    return handle;
}

int listenOnLocalSocket(const std::string& path)
{
    sockaddr_un address;
    if (! makeAddress(path, address))
        return -1;
    const int handle = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (handle < 0)
        return -1;
    // Binding fails on any existing file, even when its listener is gone, so a failure leads to
    // the probe below.
    if (::bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    {
        // A file nobody answers on is left over from a process that ended.
        const int probe = connectToLocalSocket(path);
        // An answer means that a live listener owns the path; its file is left alone and this call
        // gives up.
        if (probe >= 0)
        {
            ::close(probe);
            ::close(handle);
            return -1;
        }
        ::unlink(path.c_str());
        // The second try uses the same unbound socket; another failure is final.
        if (::bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        {
            ::close(handle);
            return -1;
        }
    }
    // The backlog of 4 limits the connections waiting to be accepted, not those already accepted.
    if (::listen(handle, 4) != 0)
    {
        ::close(handle);
        return -1;
    }
    return handle;
}

int acceptLocalConnection(int listeningHandle)
{
    int handle = -1;
    // Close-on-exec is asked for again because an accepted socket does not take it from the
    // listening one.
    do
        handle = ::accept4(listeningHandle, nullptr, nullptr, SOCK_CLOEXEC);
    while (handle < 0 && errno == EINTR);
    return handle;
}

std::string receiveUntilClosed(int socketHandle, std::size_t maxBytes)
{
    std::string text;
    char buffer[1024];
    // Each read may fill the whole buffer, so the text can pass the limit before the loop ends.
    // With maxBytes 1500, two full reads give 2048 bytes, which are then cut to 1500.
    while (text.size() < maxBytes)
    {
        const ssize_t count = ::recv(socketHandle, buffer, sizeof buffer, 0);
        if (count < 0 && errno == EINTR)
            continue;
        // An orderly close and a receive error both end the loop, and what arrived before is still
        // returned.
        if (count <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    if (text.size() > maxBytes)
        text.resize(maxBytes);
    return text;
}

void closeSocket(int socketHandle)
{
    if (socketHandle >= 0)
        ::close(socketHandle);
}

bool isConnectedToItself(int socketHandle)
{
    sockaddr_storage local{};
    sockaddr_storage remote{};
    socklen_t localSize = sizeof local;
    socklen_t remoteSize = sizeof remote;
    // getpeername fails on an unconnected socket, so such a socket answers false.
    if (socketHandle < 0 || ::getsockname(socketHandle, reinterpret_cast<sockaddr*>(&local), &localSize) != 0
        || ::getpeername(socketHandle, reinterpret_cast<sockaddr*>(&remote), &remoteSize) != 0)
        return false;
    if (local.ss_family != remote.ss_family)
        return false;
    if (local.ss_family == AF_INET)
    {
        const auto& a = reinterpret_cast<const sockaddr_in&>(local);
        const auto& b = reinterpret_cast<const sockaddr_in&>(remote);
        return a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
    }
    if (local.ss_family == AF_INET6)
    {
        const auto& a = reinterpret_cast<const sockaddr_in6&>(local);
        const auto& b = reinterpret_cast<const sockaddr_in6&>(remote);
        return a.sin6_port == b.sin6_port && std::memcmp(&a.sin6_addr, &b.sin6_addr, sizeof a.sin6_addr) == 0;
    }
    return false;
}

void resetConnection(int socketHandle)
{
    if (socketHandle < 0)
        return;
    // Connecting to no address disconnects a TCP socket with a reset.
    sockaddr none{};
    none.sa_family = AF_UNSPEC;
    ::connect(socketHandle, &none, sizeof none);
}

std::string whyCannotListenOn(const std::string& address, int port)
{
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    // The range is checked because the cast to 16 bits would wrap: 65616 would become port 80.
    // inet_pton answers 1 only for a numeric IPv4 address, so host names are refused too.
    if (port <= 0 || port > 65535 || ::inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1)
        return "not an IPv4 address and port";
    const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (handle < 0)
        return std::strerror(errno);
    const int on = 1;
    ::setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    std::string reason;
    // listen runs only after a successful bind and is part of the test, since with address reuse
    // Linux can let a bind succeed that listen then refuses. The reason is taken before close can
    // change errno.
    if (::bind(handle, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 || ::listen(handle, 1) != 0)
        reason = std::strerror(errno);
    ::close(handle);
    return reason;
}
} // namespace linqora::os
