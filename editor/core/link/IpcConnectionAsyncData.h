#pragma once

#include "editor/core/link/IpcConnection.h"
#include "editor/core/link/IpcSocketIfc.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// The asynchronous-data channel: a reader thread that hands every frame
// received on its socket to one client. The same socket carries the owner's
// outgoing frames (written with IpcSocketIfc::send from other threads).
class IpcConnectionAsyncData : public juce::Thread, public IpcConnection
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
    static constexpr int kStopTimeoutMs = 3000;

    // The editor's form: a socket it connects itself.
    explicit IpcConnectionAsyncData(std::shared_ptr<IpcSocketIfc> socket);
    // The engine's form: a client now, a socket accepted later (bindSocket).
    explicit IpcConnectionAsyncData(Client* client = nullptr);
    ~IpcConnectionAsyncData() override;

    void setClient(Client* newClient);
    // Takes an accepted socket; false (and nothing kept) when it is missing or
    // no longer connected.
    bool bindSocket(std::shared_ptr<IpcSocketIfc> acceptedSocket);
    std::shared_ptr<IpcSocketIfc> getSocket() const;

    // The editor's opening step: connects the socket; on success tells every
    // listener ipcConnected and starts the reader thread at normal priority.
    bool connect(const juce::String& host, int port);

    bool isConnected() const override;

    // Tells the thread to exit, reports the loss when the socket is still
    // connected, disconnects the socket (releasing a blocked receive) and waits
    // up to 3000 ms for the thread. Never call it from the reader thread.
    void stop();

private:
    void run() override;

    std::shared_ptr<IpcSocketIfc> socket;
    std::atomic<Client*> client{nullptr};
    const int pollIntervalMs = 1;
    std::vector<uint8_t> receiveBuffer;

    JUCE_DECLARE_NON_COPYABLE(IpcConnectionAsyncData)
};
