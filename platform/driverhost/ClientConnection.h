#pragma once

// ClientConnection: one accepted connection of the driver host, on its own
// thread. Its first message decides what it is: an Open makes it a handle
// (HandleSession), a DiscoveryHello a discovery connection
// (DiscoverySession); anything else, or nothing within the time-out, closes
// it with a log line.

#include "platform/driverhost/SeqPacketSocket.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace linqora::driverhost
{
class DriverHost;

class ClientConnection : public std::enable_shared_from_this<ClientConnection>
{
public:
    ClientConnection(DriverHost& host, UniqueFd fd, PeerCredentials peer);
    ~ClientConnection();
    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;

    bool start();
    // Shuts the socket down: the session sees its client gone and ends
    // (a handle runs the driver's cleanup and close).
    void interrupt();
    void join();
    bool finished() const { return finished_.load(std::memory_order_acquire); }

private:
    void run();

    DriverHost& host_;
    std::mutex fdMutex_;
    UniqueFd fd_;
    PeerCredentials peer_;
    std::thread thread_;
    std::atomic<bool> finished_{false};
};
} // namespace linqora::driverhost
