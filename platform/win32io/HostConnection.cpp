/*
 * Opens the connection to the driver host and reads replies from it. The checks run from folder to
 * socket to peer, and a failure at one step returns an invalid descriptor with an error code
 * before the next is tried. Only a descriptor that passed them all gets its send time-out and goes
 * to the caller.
 */
#include "platform/win32io/HostConnection.h"

#include "foundation/VostrelLogger.h"
#include "platform/driverhost/RuntimeFolder.h"
#include "platform/driverhost/WireProtocol.h"
#include "platform/win32io/Win32Types.h"

#include <filesystem>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace linqora::win32io
{
driverhost::UniqueFd connectToDriverHost(uint32_t& error)
{
    const auto folder = driverhost::defaultRuntimeFolder();
    std::string reason;
    std::error_code ignored;
    if (!std::filesystem::exists(folder, ignored))
    {
        error = kErrorFileNotFound;
        return {};
    }
    // The folder is checked before connecting, so no connection is made through a folder that
    // fails the check.
    if (!driverhost::checkPrivateFolder(folder, reason))
    {
        foundation::getGlobalLogger()->warn("win32io: the driver host's folder is not used: {}", reason);
        error = kErrorAccessDenied;
        return {};
    }
    auto fd = driverhost::connectTo(folder / driverhost::wire::kDriverSocketName, reason);
    if (!fd.valid())
    {
        error = kErrorFileNotFound;
        return {};
    }
    // The user id comes from the connected socket itself; if it cannot be read, the connection is
    // refused and logged as user -1.
    const auto peer = driverhost::peerCredentials(fd.get());
    if (!peer || (peer->uid != ::geteuid() && peer->uid != 0))
    {
        foundation::getGlobalLogger()->warn("win32io: the driver host's socket is served by user {}; not used",
                                peer ? static_cast<int64_t>(peer->uid) : -1);
        error = kErrorAccessDenied;
        return {};
    }
    // A host that takes no message for this long (paused, hung) fails the
    // send instead of holding the caller: the same bound as a request's
    // first answer.
    const timeval sendTimeout{30, 0};
    ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof(sendTimeout));
    return fd;
}

std::optional<size_t> receiveReply(int fd, std::vector<uint8_t>& buffer, std::chrono::milliseconds timeout)
{
    // The buffer grows to the largest message before each receive and is not shrunk afterwards, so
    // only the returned length tells which bytes belong to the reply.
    buffer.resize(driverhost::wire::kMaxMessageBytes);
    auto received = driverhost::receiveMessage(fd, buffer, timeout);
    if (received.outcome != driverhost::ReceivedMessage::Outcome::Message || received.truncated ||
        received.descriptorCount != 0 || received.unexpectedControl)
        return std::nullopt;
    return received.length;
}
} // namespace linqora::win32io
