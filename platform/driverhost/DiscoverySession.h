#pragma once

// DiscoverySession: a discovery connection of the driver host. It answers
// list requests (the present interface paths of a class, the bus's USB
// nodes) and keeps the client's notification registrations: for an
// interface class (arrival and remove-complete of its interfaces) or for an
// open handle of the same process (query-remove, query-remove-failed,
// remove-pending, remove-complete of its unit). Events are queued by the
// host's plug-and-play thread in the order they happen, so a client sees a
// handle's remove-complete before the interface's.

#include "platform/driverhost/ConnectionOutbox.h"
#include "platform/driverhost/SeqPacketSocket.h"
#include "platform/driverhost/WireProtocol.h"
#include "platform/kmdf/Guid.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace linqora::driverhost
{
class DriverHost;

class DiscoverySession : public std::enable_shared_from_this<DiscoverySession>
{
public:
    static constexpr size_t kMaxRegistrations = 1024;

    DiscoverySession(DriverHost& host, int fd, PeerCredentials peer);
    ~DiscoverySession();
    DiscoverySession(const DiscoverySession&) = delete;
    DiscoverySession& operator=(const DiscoverySession&) = delete;

    bool startWriter();
    // The reader loop, until the client goes or sends something bad.
    void run();

    // From the plug-and-play thread.
    void deliverInterfaceEvent(wire::DeviceEventType type, const kmdf::Guid& interfaceClass, const std::string& path);
    // To the registrations of the handles opened on that device instance.
    void deliverHandleEvent(wire::DeviceEventType type, uint64_t instance);

    const std::string& label() const { return label_; }

private:
    struct Registration
    {
        bool forHandle = false;
        kmdf::Guid interfaceClass;
        uint64_t handleId = 0;
        uint64_t instance = 0;
        std::string path;
    };

    bool handleMessage(const ReceivedMessage& received, std::span<const uint8_t> packet, std::string& error);
    void reply(uint32_t tag, int32_t status, std::vector<std::string> texts = {});

    DriverHost& host_;
    int fd_;
    PeerCredentials peer_;
    std::string label_;
    std::shared_ptr<ConnectionOutbox> outbox_;
    std::vector<uint8_t> buffer_;

    std::mutex mutex_;
    std::map<uint64_t, Registration> registrations_;
};
} // namespace linqora::driverhost
