#pragma once

#include "editor/core/link/IpcSocketConnection.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace linqora::editor_link
{
// The asynchronous-data channel: a reader thread that hands every frame
// received on its socket to one client. The same socket carries the owner's
// outgoing frames (written with IpcSocketIfc::send from other threads).
class IpcConnectionAsyncData : public IpcSocketConnection
{
public:
    class Client
    {
    public:
        virtual ~Client() = default;
        // Called on the "Async data IPC Client" thread; the vector is valid only
        // during the call. Must not block for long.
        virtual void asyncDataReceived(IpcConnection* connection, const std::vector<uint8_t>& bytes) = 0;
    };

    static constexpr int kReceiveBufferBytes = 16384;

    // The editor's form: a socket it connects itself.
    explicit IpcConnectionAsyncData(std::shared_ptr<IpcSocketIfc> socket);
    // The engine's form: a client now, a socket accepted later (bindSocket).
    explicit IpcConnectionAsyncData(Client* client = nullptr);
    ~IpcConnectionAsyncData() override;

    void setClient(Client* newClient);

    // The editor's opening step: connects the socket; on success tells every
    // listener ipcConnected and starts the reader thread at normal priority.
    bool connect(const juce::String& host, int port);

private:
    void run() override;

    std::atomic<Client*> client{nullptr};
    const int pollIntervalMs = 1;
    std::vector<uint8_t> receiveBuffer;

    JUCE_DECLARE_NON_COPYABLE(IpcConnectionAsyncData)
};
} // namespace linqora::editor_link
