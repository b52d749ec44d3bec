#include "editor/core/link/IpcAudioConnectionSignalling.h"

#include <vector>

IpcAudioConnectionSignalling::IpcAudioConnectionSignalling(std::shared_ptr<IpcSocketIfc> socketToRead)
    : juce::Thread("IPC Audio Connection Signalling"), socket(std::move(socketToRead))
{
}

IpcAudioConnectionSignalling::~IpcAudioConnectionSignalling()
{
    stop();
}

void IpcAudioConnectionSignalling::setMessageClient(MessageClient* newClient, bool deliver)
{
    client = newClient;
    deliverPayloads = deliver;
}

bool IpcAudioConnectionSignalling::bindSocket(std::shared_ptr<IpcSocketIfc> acceptedSocket)
{
    if (acceptedSocket == nullptr || ! acceptedSocket->isConnected() || isThreadRunning())
        return false;
    socket = std::move(acceptedSocket);
    return true;
}

std::shared_ptr<IpcSocketIfc> IpcAudioConnectionSignalling::getSocket() const
{
    return socket;
}

bool IpcAudioConnectionSignalling::connect(const juce::String& host, int port)
{
    if (socket == nullptr || ! socket->connect(host, port))
        return false;
    callIpcConnected();
    return true;
}

bool IpcAudioConnectionSignalling::isConnected() const
{
    return socket != nullptr && socket->isConnected();
}

void IpcAudioConnectionSignalling::stop()
{
    signalThreadShouldExit();
    if (socket != nullptr)
    {
        if (socket->isConnected())
            callIpcDisconnected();
        socket->disconnect();
    }
    stopThread(kStopTimeoutMs);
}

void IpcAudioConnectionSignalling::run()
{
    while (! threadShouldExit())
    {
        if (socket == nullptr)
        {
            wait(1);
            continue;
        }

        // Unlike the async-data channel, any bad frame here ends the channel.
        std::vector<uint8_t> payload;
        if (! socket->isConnected() || socket->receive(payload) != IpcSocketIfc::receivedFrame)
        {
            if (! threadShouldExit())
                callIpcDisconnected();
            return;
        }

        if (deliverPayloads)
            if (auto* receiver = client.load())
                receiver->onStringReceived(std::string(payload.begin(), payload.end()));
    }
}
