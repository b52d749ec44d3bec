/*
 * Runs one client connection from its first message to its end on a thread of its own. start()
 * launches run(), which reads one message, picks the session type from it and stays inside that
 * session until it is over. Another thread can only shut the socket down through interrupt();
 * closing it is left to run(), and fdMutex_ keeps the two apart.
 */
#include "platform/driverhost/ClientConnection.h"

#include "foundation/VostrelLogger.h"
#include "platform/driverhost/DiscoverySession.h"
#include "platform/driverhost/DriverHost.h"
#include "platform/driverhost/HandleSession.h"
#include "platform/driverhost/WireProtocol.h"

#include <fmt/format.h>

#include <pthread.h>
#include <sys/socket.h>
#include <vector>

namespace linqora::driverhost
{
ClientConnection::ClientConnection(DriverHost& host, UniqueFd fd, PeerCredentials peer)
    : host_(host), fd_(std::move(fd)), peer_(peer)
{
}

// Only waits and does not interrupt: with a live session, call interrupt() first or this blocks
// until the client leaves.
ClientConnection::~ClientConnection() { join(); }

bool ClientConnection::start()
{
    try
    {
        thread_ = std::thread([this] { run(); });
    }
    catch (const std::exception& e)
    {
        foundation::getGlobalLogger()->error("driverhost: no thread for a connection of process {}: {}", peer_.pid, e.what());
        // run() will not execute, so the flag is set here; otherwise the connection would look
        // alive for good.
        finished_.store(true, std::memory_order_release);
        return false;
    }
    return true;
}

void ClientConnection::interrupt()
{
    // A shutdown wakes a thread blocked on the socket but keeps the descriptor number taken until
    // run() closes it.
    std::lock_guard lock(fdMutex_);
    if (fd_.valid())
        ::shutdown(fd_.get(), SHUT_RDWR);
}

void ClientConnection::join()
{
    // A thread cannot join itself, so a call from the connection's own thread returns without
    // waiting.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

void ClientConnection::run()
{
    pthread_setname_np(pthread_self(), "driverd-client");
    auto logger = foundation::getGlobalLogger();
    std::vector<uint8_t> buffer(wire::kMaxMessageBytes);
    ReceivedMessage received = receiveMessage(fd_.get(), buffer, host_.options().firstMessageTimeout);
    const std::span<const uint8_t> packet(buffer.data(), received.length);
    std::string error;

    if (received.outcome == ReceivedMessage::Outcome::TimedOut)
    {
        logger->warn("driverhost: a connection of process {} said nothing for {} ms; closed", peer_.pid,
                     host_.options().firstMessageTimeout.count());
    }
    else if (received.outcome != ReceivedMessage::Outcome::Message)
    {
        logger->debug("driverhost: a connection of process {} ended before its first message", peer_.pid);
    }
    else if (received.truncated || received.descriptorCount != 0 || received.unexpectedControl ||
             received.controlTruncated)
    {
        // The first message has to be complete and plain; a descriptor sent along with it ends the
        // connection even if the message itself would decode.
        logger->warn("driverhost: the first message of a connection of process {} is {}; closed", peer_.pid,
                     received.truncated ? "too long" : "carrying a descriptor or other ancillary data");
    }
    else if (auto type = wire::messageTypeOf(packet); type == wire::MessageType::Open)
    {
        wire::OpenMessage open;
        if (wire::decode(packet, open, error))
        {
            // The session works on this thread with a borrowed descriptor, so it has to be over
            // before the descriptor is reset below.
            HandleSession session(host_, fd_.get(), peer_);
            session.run(open);
        }
        else
        {
            logger->warn("driverhost: a bad open from process {}: {}; closed", peer_.pid, error);
        }
    }
    else if (type == wire::MessageType::DiscoveryHello)
    {
        wire::DiscoveryHelloMessage hello;
        if (!wire::decode(packet, hello, error))
        {
            logger->warn("driverhost: a bad discovery hello from process {}: {}; closed", peer_.pid, error);
        }
        else if (hello.version != wire::kProtocolVersion)
        {
            logger->warn("driverhost: process {} speaks protocol {}, this host {}; closed", peer_.pid, hello.version,
                         wire::kProtocolVersion);
        }
        else
        {
            // Shared, because the host's list holds it as well. It is listed only once its writer
            // runs, and taken off the list before the socket is closed.
            auto session = std::make_shared<DiscoverySession>(host_, fd_.get(), peer_);
            if (session->startWriter())
            {
                host_.addDiscoverySession(session);
                session->run();
                host_.removeDiscoverySession(session.get());
            }
        }
    }
    else
    {
        logger->warn("driverhost: a connection of process {} began with {}; closed", peer_.pid,
                     type ? fmt::format("message type {}", static_cast<uint32_t>(*type))
                          : fmt::format("a message of {} bytes", received.length));
    }
    {
        // Under the lock, so that interrupt() never reaches a descriptor
        // number reused meanwhile.
        std::lock_guard lock(fdMutex_);
        fd_.reset();
    }
    // Stored last with release order: whoever reads true from finished() also sees the descriptor
    // closed.
    finished_.store(true, std::memory_order_release);
}
} // namespace linqora::driverhost
