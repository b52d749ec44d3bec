/*
 * Listens on a TCP port and hands each accepted connection to an owner from a thread of its own.
 * start() ends any earlier run, opens the listener and launches the thread; stop() only asks the
 * thread to end, and the destructor also waits for it.
 */
#include "engine/app/IpcConnectionServer.h"

#include "editor/core/link/ThreadStop.h"
#include "editor/core/link/IpcSocket.h"
#include "engine/app/LocalListener.h"
#include "platform/os/Sockets.h"
#include "platform/os/ThreadScheduling.h"

namespace linqora::engine_app
{
IpcConnectionServer::IpcConnectionServer(const juce::String& threadName) : juce::Thread(threadName)
{
}

IpcConnectionServer::~IpcConnectionServer()
{
    stop();
    editor_link::stopBeforeFreeing(*this, editor_link::StopDeadline(kDestructionWaitMs));
}

void IpcConnectionServer::setOwner(Owner* newOwner)
{
    owner = newOwner;
}

bool IpcConnectionServer::start(int port, const juce::String& address)
{
    // A thread left over from an earlier stop() ends within one poll period.
    stop();
    // The old thread may still be using the listener, so the start is given up rather than
    // replacing it underneath.
    if (! waitForThreadToExit(kDestructionWaitMs))
        return false;

    auto listening = std::make_unique<juce::StreamingSocket>();
    if (! listening->createListener(port, address))
        return false;

    // Must be in place before startThread(), because run() dereferences it without a check.
    listener = std::move(listening);
    // For port 0 the system picks a free port, and this reads the real number.
    boundPort = listener->getBoundPort();
    startThread();
    return true;
}

void IpcConnectionServer::stop()
{
    // The exit request precedes the close, so that a thread woken by the close finds its loop
    // ending.
    signalThreadShouldExit();
    boundPort = -1;
    if (listener != nullptr)
        listener->close();
}

int IpcConnectionServer::getBoundPort() const
{
    return boundPort;
}

bool IpcConnectionServer::isAccepting() const
{
    return isThreadRunning();
}

void IpcConnectionServer::run()
{
    os::setCurrentThreadName(getThreadName().toStdString());
    while (! threadShouldExit())
    {
        auto accepted = acceptPendingConnection(*listener, kAcceptPollMs);
        if (accepted == nullptr)
            continue;
        if (threadShouldExit())
            break; // a peer that came in during stop() is closed, not served

        // No send to an editor that stopped reading may hold a slave's thread.
        os::setSendTimeout(accepted->getRawSocketHandle(), engine_device::kEditorSendTimeout);
        auto socket = std::make_shared<editor_link::IpcSocket>(std::move(accepted));
        if (! socket->isConnected())
            continue;

        // Loaded once, so the test and the call use the same pointer even if setOwner() runs in
        // between. Without an owner the socket is simply released.
        if (auto* current = owner.load())
            current->ipcServerConnectionAttempt(this, std::move(socket));
    }
}
} // namespace linqora::engine_app
