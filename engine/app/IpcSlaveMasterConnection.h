#pragma once

#include "editor/core/link/InterprocessMessageConnection.h"
#include "engine/device/SlaveMasterCommunicationIfc.h"

#include <atomic>

namespace linqora::engine_app
{
// A slave's connection to the master's message port. The slave acts only on
// the master's buffer-size messages; the hello and the broadcasts are ignored.
class IpcSlaveMasterConnection : public engine_device::SlaveMasterCommunicationIfc
{
public:
    // The master listens on 46000; a masterPort above 0 replaces the port that
    // connect() is given, so a slave can be pointed at a master that listens
    // elsewhere (tests run one on a free port).
    explicit IpcSlaveMasterConnection(int masterPort = 0);
    ~IpcSlaveMasterConnection() override;

    void setClient(Client* client) override;
    bool connect(const juce::String& host, int port, int timeoutMs) override;
    bool sendDeviceAttached(uint64_t uid) override;
    bool sendLinqoraProtocolVersion(uint64_t uid, uint16_t version) override;
    bool sendNumberOfClients(uint64_t uid, uint16_t numberOfAsyncClients, uint16_t numberOfAudioClients) override;
    bool sendDeviceOsVersion(uint64_t uid, uint32_t osVersionNumber, const juce::String& osVersion) override;
    bool sendDeviceName(uint64_t uid, const juce::String& name) override;
    bool sendSlaveProcessStatus(uint64_t uid, int32_t status) override;
    bool sendIpcProtocolVersion() override;
    bool sendHeartbeat(uint64_t uid) override;

    bool isConnected() const;

private:
    class InterProcessWrapper : public linqora::editor_link::InterprocessMessageConnection
    {
    public:
        explicit InterProcessWrapper(IpcSlaveMasterConnection& owner);
        ~InterProcessWrapper() override;

        // Silences the callbacks, then disconnects.
        void close();

        void connectionMade() override;
        void connectionLost() override;
        void messageReceived(const juce::MemoryBlock& message) override;

    private:
        IpcSlaveMasterConnection& owner;
    };

    InterProcessWrapper wrapper;
    std::atomic<Client*> client{nullptr};
    const int masterPortOverride;
};
} // namespace linqora::engine_app
