#include "editor/core/link/IpcConnectionAsyncData.h"

IpcConnectionAsyncData::IpcConnectionAsyncData(std::shared_ptr<IpcSocketIfc> socketToRead)
    : juce::Thread("Async data IPC Client"), socket(std::move(socketToRead))
{
    receiveBuffer.reserve(kReceiveBufferBytes);
}

IpcConnectionAsyncData::IpcConnectionAsyncData(Client* initialClient)
    : juce::Thread("Async data IPC Client"), client(initialClient)
{
    receiveBuffer.reserve(kReceiveBufferBytes);
}

IpcConnectionAsyncData::~IpcConnectionAsyncData()
{
    stop();
}

void IpcConnectionAsyncData::setClient(Client* newClient)
{
    client = newClient;
}

bool IpcConnectionAsyncData::bindSocket(std::shared_ptr<IpcSocketIfc> acceptedSocket)
{
    if (acceptedSocket == nullptr || ! acceptedSocket->isConnected() || isThreadRunning())
        return false;
    socket = std::move(acceptedSocket);
    return true;
}

std::shared_ptr<IpcSocketIfc> IpcConnectionAsyncData::getSocket() const
{
    return socket;
}

bool IpcConnectionAsyncData::connect(const juce::String& host, int port)
{
    if (socket == nullptr || ! socket->connect(host, port))
        return false;
    callIpcConnected();
    startThread();
    return true;
}

bool IpcConnectionAsyncData::isConnected() const
{
    return socket != nullptr && socket->isConnected();
}

void IpcConnectionAsyncData::stop()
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

void IpcConnectionAsyncData::run()
{
    while (! threadShouldExit())
    {
        if (socket != nullptr)
        {
            if (! socket->isConnected())
                break;

            const int status = socket->receive(receiveBuffer);
            if (status == IpcSocketIfc::receivedFrame)
            {
                if (auto* receiver = client.load())
                    receiver->asyncDataReceived(this, receiveBuffer);
                continue;
            }
            if (status == IpcSocketIfc::readFailed)
                break;
            // A wrong magic or an empty frame: skip those 8 bytes and read on.
        }
        wait(pollIntervalMs);
    }

    if (threadShouldExit())
        return;
    callIpcDisconnected();
}
