/*
 * Wraps Unix seqpacket sockets: setting up either end, then moving whole messages with an optional
 * descriptor. Both ends get their socket and address from one helper, and a UniqueFd closes the
 * socket on the early error returns. Receiving sorts what happened into an outcome and leaves
 * truncation, surplus descriptors and foreign control data as flags and a count for the caller to
 * judge. Calls interrupted by a signal are repeated.
 */
#include "platform/driverhost/SeqPacketSocket.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace linqora::driverhost
{
namespace
{
// Room for a few descriptors, so that a message with more than one is seen
// (and its extra descriptors closed) instead of silently cut.
constexpr size_t kMaxDescriptorsSeen = 8;

// The path must leave room for its terminating zero: with the 108-byte sun_path of Linux, 107
// characters fit and 108 are refused. An empty path is refused as well.
bool fillAddress(const std::filesystem::path& path, sockaddr_un& address, std::string& error)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.empty() || text.size() >= sizeof(address.sun_path))
    {
        error = "the socket path " + text + " is too long for a Unix socket";
        return false;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}
} // namespace

void UniqueFd::reset(int fd)
{
    // The old descriptor is closed before the new one is stored, so passing the number already
    // held would leave a closed descriptor here. Move assignment avoids this with its self test.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

ReceivedMessage receiveMessage(int fd, std::span<uint8_t> buffer, std::optional<std::chrono::milliseconds> timeout)
{
    ReceivedMessage result;
    if (timeout)
    {
        pollfd entry{fd, POLLIN, 0};
        int ready = 0;
        do
            ready = ::poll(&entry, 1, static_cast<int>(timeout->count()));
        while (ready < 0 && errno == EINTR);
        // A hang-up also makes poll return a positive count, so a closed connection is reported by
        // recvmsg below, not as a time-out.
        if (ready == 0)
        {
            result.outcome = ReceivedMessage::Outcome::TimedOut;
            return result;
        }
        // The outcome stays at its default, Failed.
        if (ready < 0)
        {
            result.error = errno;
            return result;
        }
    }

    // The CMSG macros read cmsghdr structures straight from this array, hence the alignment.
    alignas(cmsghdr) uint8_t control[CMSG_SPACE(sizeof(int) * kMaxDescriptorsSeen)];
    iovec vector{buffer.data(), buffer.size()};
    msghdr header{};
    header.msg_iov = &vector;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof(control);
    ssize_t received = 0;
    // The flag sets close-on-exec as the descriptors arrive; setting it afterwards would leave a
    // gap in which another thread's fork and exec could inherit them.
    do
        received = ::recvmsg(fd, &header, MSG_CMSG_CLOEXEC);
    while (received < 0 && errno == EINTR);
    if (received < 0)
    {
        result.error = errno;
        // A reset means the peer has gone, so callers see it as an end and not as a failure.
        result.outcome = errno == ECONNRESET ? ReceivedMessage::Outcome::Ended : ReceivedMessage::Outcome::Failed;
        return result;
    }

    for (cmsghdr* message = CMSG_FIRSTHDR(&header); message != nullptr; message = CMSG_NXTHDR(&header, message))
    {
        if (message->cmsg_level == SOL_SOCKET && message->cmsg_type == SCM_RIGHTS)
        {
            // CMSG_LEN(0) is the header's share of the length. With a 16-byte header and 4-byte
            // ints, a cmsg_len of 24 gives (24 - 16) / 4 = 2 descriptors.
            const size_t count = (message->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            for (size_t i = 0; i < count; ++i)
            {
                int received_fd = -1;
                std::memcpy(&received_fd, CMSG_DATA(message) + i * sizeof(int), sizeof(int));
                // The count goes on past the first descriptor, so the caller can tell that extras
                // came although they are closed here. The first one now belongs to the result.
                if (result.descriptorCount++ == 0)
                    result.descriptor.reset(received_fd);
                else
                    ::close(received_fd);
            }
        }
        else
        {
            result.unexpectedControl = true;
        }
    }
    result.controlTruncated = (header.msg_flags & MSG_CTRUNC) != 0;
    result.truncated = (header.msg_flags & MSG_TRUNC) != 0;
    // A zero-length read with no message flags is the end of a seqpacket stream.
    if (received == 0 && result.descriptorCount == 0 && !result.truncated && !result.controlTruncated)
    {
        result.outcome = ReceivedMessage::Outcome::Ended;
        return result;
    }
    result.outcome = ReceivedMessage::Outcome::Message;
    result.length = static_cast<size_t>(received);
    return result;
}

bool sendMessage(int fd, std::span<const uint8_t> message, int descriptor)
{
    iovec vector{const_cast<uint8_t*>(message.data()), message.size()};
    msghdr header{};
    header.msg_iov = &vector;
    header.msg_iovlen = 1;
    alignas(cmsghdr) uint8_t control[CMSG_SPACE(sizeof(int))];
    if (descriptor >= 0)
    {
        header.msg_control = control;
        header.msg_controllen = sizeof(control);
        cmsghdr* entry = CMSG_FIRSTHDR(&header);
        entry->cmsg_level = SOL_SOCKET;
        entry->cmsg_type = SCM_RIGHTS;
        entry->cmsg_len = CMSG_LEN(sizeof(int));
        // The kernel gives the peer its own duplicate, so the caller still owns descriptor and
        // must close it.
        std::memcpy(CMSG_DATA(entry), &descriptor, sizeof(int));
    }
    ssize_t sent = 0;
    do
        sent = ::sendmsg(fd, &header, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    // With a send time-out set, a queue that stays full ends here with EAGAIN.
    if (sent < 0)
        return false;
    // The call itself succeeded, so errno must be set by hand to keep the promise made to callers.
    if (static_cast<size_t>(sent) != message.size())
    {
        errno = EMSGSIZE;
        return false;
    }
    return true;
}

namespace
{
// A new seqpacket socket and the address of `path`; an invalid descriptor
// (with the reason in `error`) when either cannot be had.
UniqueFd openSocketFor(const std::filesystem::path& path, sockaddr_un& address, std::string& error)
{
    if (!fillAddress(path, address, error))
        return {};
    UniqueFd fd(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    if (!fd.valid())
        error = std::string("socket: ") + std::strerror(errno);
    return fd;
}
} // namespace

UniqueFd listenAt(const std::filesystem::path& path, std::string& error)
{
    sockaddr_un address{};
    UniqueFd fd = openSocketFor(path, address, error);
    if (!fd.valid())
        return {};
    ::unlink(path.c_str());
    // bind fails with EADDRINUSE if the name exists, which is why the path is unlinked first.
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    {
        error = "bind " + path.string() + ": " + std::strerror(errno);
        return {};
    }
    // bind has created the socket file by now, so a failure from here on must remove it too. The
    // error text is built before unlink can change errno.
    if (::listen(fd.get(), 64) != 0)
    {
        error = "listen " + path.string() + ": " + std::strerror(errno);
        ::unlink(path.c_str());
        return {};
    }
    return fd;
}

UniqueFd connectTo(const std::filesystem::path& path, std::string& error)
{
    sockaddr_un address{};
    UniqueFd fd = openSocketFor(path, address, error);
    if (!fd.valid())
        return {};
    int result = 0;
    do
        result = ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    while (result != 0 && errno == EINTR);
    if (result != 0)
    {
        error = "connect " + path.string() + ": " + std::strerror(errno);
        return {};
    }
    return fd;
}

// The kernel records these when the connection is set up; they do not come from anything the peer
// writes in a message.
std::optional<PeerCredentials> peerCredentials(int fd)
{
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof(credentials))
        return std::nullopt;
    return PeerCredentials{credentials.pid, credentials.uid, credentials.gid};
}

void setSendTimeout(int fd, std::chrono::milliseconds timeout)
{
    timeval value{};
    // Splits the time-out into seconds and microseconds: 1500 ms becomes 1 s and 500000 us. Zero
    // means no time-out to the kernel.
    value.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    value.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &value, sizeof(value));
}
} // namespace linqora::driverhost
