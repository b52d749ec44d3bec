#pragma once

#include "editor/core/link/IpcSocketConnection.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <string>

namespace linqora::editor_link
{
// The audio-signalling channel. An editor connects it, sends its client name
// as one frame and then only holds it open (its reader thread is never started
// there); the engine slave runs the reader to receive that name and to learn
// when the editor goes away.
class IpcAudioConnectionSignalling : public IpcSocketConnection
{
public:
    class MessageClient
    {
    public:
        virtual ~MessageClient() = default;
        // Called on the "IPC Audio Connection Signalling" thread.
        virtual void onStringReceived(const std::string& text) = 0;
    };

    explicit IpcAudioConnectionSignalling(std::shared_ptr<IpcSocketIfc> socket = nullptr);
    ~IpcAudioConnectionSignalling() override;

    // Received payloads reach the client only while delivery is switched on.
    void setMessageClient(MessageClient* client, bool deliverPayloads);

    // The editor's opening step: connects the socket and on success tells every
    // listener ipcConnected. The reader thread is not started.
    bool connect(const juce::String& host, int port);

private:
    void run() override;

    std::atomic<MessageClient*> client{nullptr};
    std::atomic<bool> deliverPayloads{false};

    JUCE_DECLARE_NON_COPYABLE(IpcAudioConnectionSignalling)
};
} // namespace linqora::editor_link
