/*
 * Ties a shared socket to a reader thread and fixes the order of opening and stopping. Both stop
 * paths run releaseReader() first, so the thread is waited for only after its blocking receive has
 * been broken off.
 */
#include "editor/core/link/IpcSocketConnection.h"

#include "editor/core/link/ThreadStop.h"

namespace linqora::editor_link
{
IpcSocketConnection::IpcSocketConnection(const juce::String& threadName, std::shared_ptr<IpcSocketIfc> socketToRead)
    : juce::Thread(threadName), socket(std::move(socketToRead))
{
}

bool IpcSocketConnection::bindSocket(std::shared_ptr<IpcSocketIfc> acceptedSocket)
{
    // The reader uses the socket pointer without a lock, so it is replaced only while no reader
    // runs.
    if (acceptedSocket == nullptr || ! acceptedSocket->isConnected() || isThreadRunning())
        return false;
    socket = std::move(acceptedSocket);
    return true;
}

std::shared_ptr<IpcSocketIfc> IpcSocketConnection::getSocket() const
{
    return socket;
}

bool IpcSocketConnection::connectSocket(const juce::String& host, int port)
{
    if (socket == nullptr || ! socket->connect(host, port))
        return false;
    callIpcConnected();
    return true;
}

bool IpcSocketConnection::isConnected() const
{
    return socket != nullptr && socket->isConnected();
}

void IpcSocketConnection::releaseReader()
{
    // Set before the disconnect, so that a reader woken by it already finds the exit request.
    signalThreadShouldExit();
    if (socket != nullptr)
    {
        // Asked before disconnect(), after which the socket would no longer count as connected and
        // the loss would go unreported.
        if (socket->isConnected())
            callIpcDisconnected();
        socket->disconnect();
    }
}

void IpcSocketConnection::stop()
{
    releaseReader();
    // The disconnect released a receive; the reader is never killed.
    askToStop(*this);
    waitUntilStopped(*this, sharedOr(kStopTimeoutMs));
}

void IpcSocketConnection::stopBeforeFreeing()
{
    releaseReader();
    editor_link::stopBeforeFreeing(*this, sharedOr(kStopTimeoutMs));
}
} // namespace linqora::editor_link
