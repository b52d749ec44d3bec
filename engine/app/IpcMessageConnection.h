#pragma once

#include "editor/core/link/InterprocessMessageConnection.h"
#include "engine/app/MasterCommunicationIfc.h"

#include <atomic>

namespace linqora::engine_app
{
// The master's end of one accepted message connection. It greets the peer
// with the protocol version, accepts the peer once the peer's version 5 has
// arrived and from then on turns the peer's messages into calls on its owner.
// Callbacks run on the message thread.
class IpcMessageConnection : public MasterCommunicationIfc, public linqora::editor_link::InterprocessMessageConnection
{
public:
    IpcMessageConnection();
    ~IpcMessageConnection() override;

    void setOwner(Owner* owner) override;
    void disconnect() override;
    bool sendDeviceAttached(uint64_t uid) override;
    bool sendDeviceDetached(uint64_t uid) override;
    bool sendDeviceDescriptionUpdated(uint64_t uid) override;
    bool sendBufferSizeChanged(int32_t frames) override;
    bool sendDeviceList(const std::vector<editor_link::VostrelIpcMessages::DeviceDescription>& devices) override;
    bool sendDeviceConnectionResponse(const editor_link::VostrelIpcMessages::DeviceConnectionData& data) override;

    bool isAccepted() const { return accepted; }

    void socketAttached() override;
    void connectionMade() override;
    void connectionLost() override;
    void messageReceived(const juce::MemoryBlock& message) override;

private:
    bool send(const juce::MemoryBlock& message);

    std::atomic<Owner*> owner{nullptr};
    std::atomic<bool> accepted{false};
};
} // namespace linqora::engine_app
