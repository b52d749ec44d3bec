#pragma once

#include "engine/app/IpcSlaveMasterConnection.h"
#include "engine/device/SlaveMasterLinkIfc.h"

#include <atomic>
#include <memory>

// Hands the slave's message connection to the master to the device client,
// which knows it through the engine device layer's own link interface.
//
// The master listens on 46000; `masterPort` other than 0 replaces the port the
// device client asks for, so that a slave can be pointed at a master that
// listens elsewhere (tests run one on a free port).
class SlaveMasterLinkAdapter : public SlaveMasterLinkIfc, private SlaveMasterCommunicationIfc::Client
{
public:
    explicit SlaveMasterLinkAdapter(int masterPort = 0);
    ~SlaveMasterLinkAdapter() override;

    void setClient(SlaveMasterLinkIfc::Client* client) override;
    bool connect(const juce::String& host, int port, int timeoutMs) override;
    bool sendDeviceAttached(uint64_t uid) override;
    bool sendLinqoraProtocolVersion(uint64_t uid, uint16_t version) override;
    bool sendNumberOfClients(uint64_t uid, uint16_t numberOfAsyncClients, uint16_t numberOfAudioClients) override;
    bool sendDeviceOsVersion(uint64_t uid, uint32_t osVersionNumber, const juce::String& osVersion) override;
    bool sendDeviceName(uint64_t uid, const juce::String& name) override;
    bool sendSlaveProcessStatus(uint64_t uid, int32_t status) override;
    bool sendIpcProtocolVersion() override;
    bool sendHeartbeat(uint64_t uid) override;

private:
    void masterConnectionMade() override;
    void masterConnectionLost() override;
    void onBufferSizeChangedMessageReceived(int32_t frames) override;

    const int masterPort;
    std::atomic<SlaveMasterLinkIfc::Client*> client{nullptr};
    IpcSlaveMasterConnection connection;
};
