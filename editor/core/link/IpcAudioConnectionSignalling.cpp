/*
 * Reads frames from a signalling socket on its own thread and hands each payload to the client as
 * a string. The loop idles until there is a socket, and ends for good at the first failed receive.
 * The client can be set or replaced while the loop runs.
 */
#include "editor/core/link/IpcAudioConnectionSignalling.h"
#include "platform/os/ThreadScheduling.h"

#include <vector>

namespace linqora::editor_link
{
IpcAudioConnectionSignalling::IpcAudioConnectionSignalling(std::shared_ptr<IpcSocketIfc> socketToRead)
    : IpcSocketConnection("IPC Audio Connection Signalling", std::move(socketToRead))
{
}

IpcAudioConnectionSignalling::~IpcAudioConnectionSignalling()
{
    // The reader calls the client this object holds: it ends first.
    stopBeforeFreeing();
}

void IpcAudioConnectionSignalling::setMessageClient(MessageClient* newClient, bool deliver)
{
    client = newClient;
    deliverPayloads = deliver;
}

bool IpcAudioConnectionSignalling::connect(const juce::String& host, int port)
{
    return connectSocket(host, port);
}

void IpcAudioConnectionSignalling::run()
{
    os::setCurrentThreadName(getThreadName().toStdString());
    while (! threadShouldExit())
    {
        if (socket == nullptr)
        {
            // Looks again about every millisecond until a socket is there.
            wait(1);
            continue;
        }

        // Unlike the async-data channel, any bad frame here ends the channel.
        std::vector<uint8_t> payload;
        if (! socket->isConnected() || socket->receive(payload) != IpcSocketIfc::receivedFrame)
        {
            // A stop that was asked for is not reported as a disconnection.
            if (! threadShouldExit())
                callIpcDisconnected();
            return;
        }

        // With delivery off or no client set, the frame has still been taken from the socket and
        // is dropped, so later frames are not held up.
        if (deliverPayloads)
            if (auto* receiver = client.load())
                receiver->onStringReceived(std::string(payload.begin(), payload.end()));
    }
}
} // namespace linqora::editor_link
