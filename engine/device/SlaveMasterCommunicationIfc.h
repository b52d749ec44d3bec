#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace linqora::engine_device
{
// A slave process's end of its message connection to the master. Every send
// answers whether it went out; the caller logs failures.
class SlaveMasterCommunicationIfc
{
public:
    // What the slave's device client implements. Calls come on the message thread.
    class Client
    {
    public:
        virtual ~Client() = default;
        virtual void masterConnectionMade() = 0;
        virtual void masterConnectionLost() = 0;
        virtual void onBufferSizeChangedMessageReceived(int32_t frames) = 0;
    };

    virtual ~SlaveMasterCommunicationIfc() = default;

    virtual void setClient(Client* client) = 0;
    virtual bool connect(const juce::String& host, int port, int timeoutMs) = 0;
    virtual bool sendDeviceAttached(uint64_t uid) = 0;
    virtual bool sendLinqoraProtocolVersion(uint64_t uid, uint16_t version) = 0;
    virtual bool sendNumberOfClients(uint64_t uid, uint16_t numberOfAsyncClients, uint16_t numberOfAudioClients) = 0;
    virtual bool sendDeviceOsVersion(uint64_t uid, uint32_t osVersionNumber, const juce::String& osVersion) = 0;
    virtual bool sendDeviceName(uint64_t uid, const juce::String& name) = 0;
    virtual bool sendSlaveProcessStatus(uint64_t uid, int32_t status) = 0;
    virtual bool sendIpcProtocolVersion() = 0;
    virtual bool sendHeartbeat(uint64_t uid) = 0;
};
} // namespace linqora::engine_device
