/*
 * Runs the receiving side of a framed socket: connect() opens it and starts the reader, which
 * hands received frames to the client until the connection is lost or the thread is told to exit.
 * One buffer, reserved up front, is reused from frame to frame.
 */
#include "editor/core/link/IpcConnectionAsyncData.h"
#include "platform/os/ThreadScheduling.h"

namespace linqora::editor_link
{
IpcConnectionAsyncData::IpcConnectionAsyncData(std::shared_ptr<IpcSocketIfc> socketToRead)
    : IpcSocketConnection("Async data IPC Client", std::move(socketToRead))
{
    receiveBuffer.reserve(kReceiveBufferBytes);
}

IpcConnectionAsyncData::IpcConnectionAsyncData(Client* initialClient)
    : IpcSocketConnection("Async data IPC Client", nullptr), client(initialClient)
{
    receiveBuffer.reserve(kReceiveBufferBytes);
}

IpcConnectionAsyncData::~IpcConnectionAsyncData()
{
    // The reader hands receiveBuffer to the client: it ends first.
    stopBeforeFreeing();
}

void IpcConnectionAsyncData::setClient(Client* newClient)
{
    client = newClient;
}

bool IpcConnectionAsyncData::connect(const juce::String& host, int port)
{
    if (! connectSocket(host, port))
        return false;
    // Started last, so the ipcConnected callbacks have returned before a first frame can reach the
    // client.
    startThread();
    return true;
}

void IpcConnectionAsyncData::run()
{
    os::setCurrentThreadName(getThreadName().toStdString());
    while (! threadShouldExit())
    {
        if (socket != nullptr)
        {
            if (! socket->isConnected())
                break;

            const int status = socket->receive(receiveBuffer);
            if (status == IpcSocketIfc::receivedFrame)
            {
                // Loaded once, so a concurrent setClient(nullptr) cannot slip in between the check
                // and the call.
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

    // On a requested stop, releaseReader() reports the loss if the socket is still connected;
    // below, the reader reports a loss it met itself.
    if (threadShouldExit())
        return;
    callIpcDisconnected();
}
} // namespace linqora::editor_link
