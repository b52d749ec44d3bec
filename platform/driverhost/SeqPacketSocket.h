#pragma once

// Unix-domain SOCK_SEQPACKET sockets of the driver host's protocol: one call
// sends or receives one whole message, optionally with one file descriptor
// (SCM_RIGHTS). Sends never raise SIGPIPE; every descriptor is close-on-exec.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace linqora::driverhost
{
// Owns a descriptor; closes it on destruction.
class UniqueFd
{
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset(int fd = -1);

private:
    int fd_ = -1;
};

struct ReceivedMessage
{
    enum class Outcome
    {
        Message,   // length bytes arrived (possibly none)
        Ended,     // the peer closed the connection
        Failed,    // the call failed (errno in error)
        TimedOut,  // nothing arrived within the time-out
    };
    Outcome outcome = Outcome::Failed;
    size_t length = 0;
    bool truncated = false;           // the message was longer than the buffer
    bool controlTruncated = false;    // more ancillary data than fits (descriptors were dropped)
    bool unexpectedControl = false;   // ancillary data other than descriptors
    int descriptorCount = 0;          // descriptors that came with the message
    UniqueFd descriptor;              // the first of them (the others are closed)
    int error = 0;
};

// Blocks until a message arrives, the connection ends or the time-out passes
// (none: no time-out).
ReceivedMessage receiveMessage(int fd, std::span<uint8_t> buffer,
                               std::optional<std::chrono::milliseconds> timeout = std::nullopt);

// One whole message, with the descriptor when it is not negative. False (and
// errno set) on failure. Blocks while the peer's queue is full.
bool sendMessage(int fd, std::span<const uint8_t> message, int descriptor = -1);

// A listening socket at the path (an old socket file there is replaced).
// Invalid on failure, with the reason in error.
UniqueFd listenAt(const std::filesystem::path& path, std::string& error);
UniqueFd connectTo(const std::filesystem::path& path, std::string& error);

struct PeerCredentials
{
    pid_t pid = 0;
    uid_t uid = 0;
    gid_t gid = 0;
};
std::optional<PeerCredentials> peerCredentials(int fd);

// A send time-out for the socket, so that a peer that stops reading cannot
// hold a sender forever.
void setSendTimeout(int fd, std::chrono::milliseconds timeout);
} // namespace linqora::driverhost
