#pragma once

#include "editor/core/link/VostrelIpcMessages.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace linqora::engine_app
{
// The master's end of one message connection (an editor or a slave process).
// Every send answers whether it went out; a failed send closes the connection.
class MasterCommunicationIfc
{
public:
    // What the master process implements to hear from its connections. All
    // calls come on the message thread. The connection passed in stays owned
    // by the owner (it received it through MasterSlaveConnectionServer::Listener).
    class Owner
    {
    public:
        virtual ~Owner() = default;
        // The peer's protocol version was accepted.
        virtual void connectionAccepted(MasterCommunicationIfc* connection) = 0;
        // The connection is gone; the owner destroys it here.
        virtual void disconnected(MasterCommunicationIfc* connection) = 0;
        virtual void slaveProcessReady(uint64_t uid) = 0;
        virtual void deviceListRequest(MasterCommunicationIfc* connection) = 0;
        virtual void deviceConnectionRequest(uint64_t uid, MasterCommunicationIfc* connection) = 0;
        virtual void numberOfClients(uint64_t uid, uint16_t numberOfAsyncClients, uint16_t numberOfAudioClients) = 0;
        virtual void linqoraProtocolVersion(uint64_t uid, uint16_t version) = 0;
        virtual void osVersion(uint64_t uid, const juce::String& osVersion) = 0;
        virtual void deviceName(uint64_t uid, const juce::String& name) = 0;
        virtual void heartbeat(uint64_t uid) = 0;
        virtual void slaveProcessStatus(uint64_t uid, int32_t status) = 0;
    };

    virtual ~MasterCommunicationIfc() = default;

    virtual void setOwner(Owner* owner) = 0;
    // Closes the connection; the owner's disconnected() follows on the message thread.
    virtual void disconnect() = 0;
    virtual bool sendDeviceAttached(uint64_t uid) = 0;
    virtual bool sendDeviceDetached(uint64_t uid) = 0;
    virtual bool sendDeviceDescriptionUpdated(uint64_t uid) = 0;
    virtual bool sendBufferSizeChanged(int32_t frames) = 0;
    virtual bool sendDeviceList(const std::vector<editor_link::VostrelIpcMessages::DeviceDescription>& devices) = 0;
    virtual bool sendDeviceConnectionResponse(const editor_link::VostrelIpcMessages::DeviceConnectionData& data) = 0;
};
} // namespace linqora::engine_app
