#pragma once

#include "editor/core/IpcSocketConnectionIfc.h"
#include "editor/core/link/InterprocessMessageConnection.h"

#include <atomic>

namespace linqora::editor_core
{
// The editor's transport to the engine master: the message framing with the
// master's magic number, read with the project's own size-limited reader, and
// every event delivered on the connection's own thread.
class VostrelInterProcessConnection : public IpcSocketConnectionIfc,
                                      private linqora::editor_link::InterprocessMessageConnection
{
public:
    VostrelInterProcessConnection();
    // Disconnects (telling the client), then stops every callback.
    ~VostrelInterProcessConnection() override;

    void setClient(Client* client) override;
    bool sendMessage(const juce::MemoryBlock& message) override;
    bool connectToSocket(const std::string& host, int port, int timeOutMs) override;
    // Also safe from the client's own callbacks: the connection then ends on
    // its thread and reports the loss from there.
    void disconnect() override;

private:
    void connectionMade() override;
    void connectionLost() override;
    void messageReceived(const juce::MemoryBlock& message) override;

    std::atomic<Client*> client{nullptr};

    JUCE_DECLARE_NON_COPYABLE(VostrelInterProcessConnection)
};
} // namespace linqora::editor_core
