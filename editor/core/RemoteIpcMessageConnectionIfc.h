#pragma once

#include "editor/core/link/VostrelIpcMessages.h"

#include <cstdint>
#include <string>
#include <vector>

namespace linqora::editor_core
{
// The editor's side of the message connection to the engine master.
class RemoteIpcMessageConnectionIfc
{
public:
    // Called on the connection's own thread (never the message thread).
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void deviceAttached(uint64_t uid) = 0;
        virtual void deviceDetached(uint64_t uid) = 0;
        virtual void deviceDescriptionUpdated(uint64_t uid) = 0;
        virtual void engineValueReceived(int32_t value) = 0;
        // After the hello exchange; true when the master speaks our protocol version.
        virtual void connected(bool protocolOk) = 0;
        virtual void connectionLost() = 0;
    };

    virtual ~RemoteIpcMessageConnectionIfc() = default;

    // Removal is safe while the listeners are being called.
    virtual void addListener(Listener* listener) = 0;
    virtual void removeListener(Listener* listener) = 0;
    virtual void setHost(const std::string& host) = 0;
    // Starts the reconnect cycle.
    virtual void start() = 0;
    // Ends the reconnect cycle and disconnects; start() begins it again. A
    // request still waiting for its answer ends at once with false.
    virtual void stop() = 0;
    // The master's protocol version from its hello; 0 before the hello and
    // after the connection is lost.
    virtual int getProtocolVersion() = 0;
    // One request each, answered within 5 s or false (at once after stop()).
    // Never call them from a listener callback: the answer arrives on that
    // very thread.
    virtual bool getDeviceList(std::vector<editor_link::VostrelIpcMessages::DeviceDescription>& devices) = 0;
    virtual bool deviceConnectionRequest(uint64_t uid, editor_link::VostrelIpcMessages::DeviceConnectionData& data) = 0;
};
} // namespace linqora::editor_core
