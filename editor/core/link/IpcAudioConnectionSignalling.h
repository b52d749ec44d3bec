#pragma once

#include "editor/core/link/IpcConnection.h"
#include "editor/core/link/IpcSocketIfc.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <string>

// The audio-signalling channel. An editor connects it, sends its client name
// as one frame and then only holds it open (its reader thread is never started
// there); the engine slave runs the reader to receive that name and to learn
// when the editor goes away.
class IpcAudioConnectionSignalling : public juce::Thread, public IpcConnection
{
public:
    class MessageClient
    {
    public:
        virtual ~MessageClient() = default;
        // Called on the "IPC Audio Connection Signalling" thread.
        virtual void onStringReceived(const std::string& text) = 0;
    };

    static constexpr int kStopTimeoutMs = 3000;

    explicit IpcAudioConnectionSignalling(std::shared_ptr<IpcSocketIfc> socket = nullptr);
    ~IpcAudioConnectionSignalling() override;

    // Received payloads reach the client only while delivery is switched on.
    void setMessageClient(MessageClient* client, bool deliverPayloads);
    // Takes an accepted socket; false (and nothing kept) when it is missing or
    // no longer connected.
    bool bindSocket(std::shared_ptr<IpcSocketIfc> acceptedSocket);
    std::shared_ptr<IpcSocketIfc> getSocket() const;

    // The editor's opening step: connects the socket and on success tells every
    // listener ipcConnected. The reader thread is not started.
    bool connect(const juce::String& host, int port);

    bool isConnected() const override;

    // As IpcConnectionAsyncData::stop. Never call it from the reader thread.
    void stop();

private:
    void run() override;

    std::shared_ptr<IpcSocketIfc> socket;
    std::atomic<MessageClient*> client{nullptr};
    std::atomic<bool> deliverPayloads{false};

    JUCE_DECLARE_NON_COPYABLE(IpcAudioConnectionSignalling)
};
