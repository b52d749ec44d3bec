/*
 * Carries framed messages over one TCP socket, with a reader thread that turns incoming frames
 * into callbacks. Attaching a socket announces the connection and then starts the reader; a failed
 * read or a disconnect closes the socket and announces the loss. Callbacks run on the message
 * thread or directly on the thread that raises them, in both cases through a gate that the
 * destructor closes. Sends come from the callers' threads and share the socket with the reader.
 */
#include "editor/core/link/InterprocessMessageConnection.h"
#include "editor/core/link/ThreadStop.h"

#include "editor/core/link/FrameReader.h"

#include "foundation/VostrelLogger.h"
#include "platform/os/ThreadScheduling.h"

#include <juce_events/juce_events.h>

namespace linqora::editor_link
{
class InterprocessMessageConnection::ReaderThread : public juce::Thread
{
public:
    explicit ReaderThread(InterprocessMessageConnection& connection)
        : juce::Thread("IPC message connection"), owner(connection)
    {
    }

    void run() override
    {
        os::setCurrentThreadName(getThreadName().toStdString());
        owner.runReader();
    }

private:
    InterprocessMessageConnection& owner;
};

// Callbacks go through this gate: it outlives the connection (queued messages
// keep it alive) and is closed by the connection's destructor.
struct InterprocessMessageConnection::CallbackGate
{
    // Held for the whole callback, so a close() on another thread returns only after a running
    // callback has. Recursive, so a callback may itself close the gate.
    std::recursive_mutex mutex;
    InterprocessMessageConnection* connection = nullptr;

    template <typename Function>
    void ifOpen(Function&& function)
    {
        const std::lock_guard<std::recursive_mutex> lock(mutex);
        if (connection != nullptr)
            function(*connection);
    }

    void close()
    {
        const std::lock_guard<std::recursive_mutex> lock(mutex);
        connection = nullptr;
    }
};

InterprocessMessageConnection::InterprocessMessageConnection(bool callbacksOnMessageThread,
                                                             uint32_t magicMessageHeader, int maxBytes)
    : useMessageThread(callbacksOnMessageThread),
      magic(magicMessageHeader),
      maxMessageBytes(maxBytes),
      gate(std::make_shared<CallbackGate>()),
      thread(std::make_unique<ReaderThread>(*this))
{
    gate->connection = this;
}

InterprocessMessageConnection::~InterprocessMessageConnection()
{
    // Closed first, because the callbacks are pure virtual here and the derived part is already
    // gone. The unlimited disconnect then sees the reader out before its thread object and the
    // socket are freed.
    stopCallbacks();
    disconnect(-1, Notify::no);
    thread.reset();
}

void InterprocessMessageConnection::stopCallbacks()
{
    gate->close();
}

bool InterprocessMessageConnection::connectToSocket(const juce::String& hostName, int port, int timeoutMs)
{
    // Notifies by default, so the loss of an earlier connection is announced before the new one is
    // made.
    disconnect();

    auto newSocket = std::make_unique<juce::StreamingSocket>();
    if (! newSocket->connect(hostName, port, timeoutMs))
        return false;
    // TCP can join a socket to itself when the system picks the local target port as its source
    // port; that counts as a failed connect.
    if (closeIfConnectedToItself(*newSocket))
        return false;

    initialiseWithSocket(std::move(newSocket));
    return true;
}

void InterprocessMessageConnection::initialiseWithSocket(std::unique_ptr<juce::StreamingSocket> newSocket)
{
    {
        // Released before socketAttached, which may call sendMessage: that takes the same lock
        // shared, and the lock is not recursive.
        const std::unique_lock<std::shared_mutex> lock(socketLock);
        socket = std::move(newSocket);
    }
    socketAttached();
    // Set before the announcement, so that isConnected can already be true inside connectionMade.
    // The reader starts last, so no message is delivered ahead of connectionMade.
    readerRunning = true;
    announceMade();
    thread->startThread();
}

void InterprocessMessageConnection::disconnect(int timeoutMs, Notify notify)
{
    // From a callback on the reader's own thread the reader cannot be waited
    // for: closing the socket ends it, and it reports the loss itself.
    if (juce::Thread::getCurrentThread() == thread.get())
    {
        closeSocket();
        return;
    }

    // The flag goes up before the socket closes: a reader whose receive then fails sees it and
    // leaves the announcement to this call.
    thread->signalThreadShouldExit();
    closeSocket();
    // Closing the socket released the reader's receive, so the wait is on
    // this process alone; the reader is never killed (the socket it reads
    // goes only once it has left its read). A negative time-out waits until
    // it has ended.
    thread->notify();
    if (timeoutMs < 0)
        thread->waitForThreadToExit(-1);
    else
        waitUntilStopped(*thread, sharedOr(timeoutMs));

    {
        // The reader holds this lock shared through each read, so even after a timed-out wait the
        // socket is not freed under it.
        const std::unique_lock<std::shared_mutex> lock(socketLock);
        socket.reset();
    }
    readerRunning = false;

    // Without a notification the flag is still cleared, or the next connection's announceMade
    // would return early.
    if (notify == Notify::yes)
        announceLost();
    else
        announcedConnected = false;
}

bool InterprocessMessageConnection::isConnected() const
{
    const std::shared_lock<std::shared_mutex> lock(socketLock);
    return socket != nullptr && socket->isConnected() && readerRunning;
}

bool InterprocessMessageConnection::sendMessage(const juce::MemoryBlock& message)
{
    // Header and payload together must fit an int: the largest payload is 2147483639 bytes, which
    // makes a frame of 2147483647.
    if (message.getSize() > static_cast<size_t>(std::numeric_limits<int>::max() - 8))
        return false;

    const int payloadBytes = static_cast<int>(message.getSize());
    juce::MemoryBlock frame(static_cast<size_t>(payloadBytes) + 8);
    auto* bytes = static_cast<uint8_t*>(frame.getData());
    encodeFrameHeader(magic, static_cast<uint32_t>(payloadBytes), bytes);
    if (payloadBytes > 0)
        std::memcpy(bytes + 8, message.getData(), static_cast<size_t>(payloadBytes));

    // Shared, so a send can run while the reader waits in its receive; writeMutex keeps the frames
    // of two senders from mixing.
    const std::shared_lock<std::shared_mutex> lock(socketLock);
    const std::lock_guard<std::mutex> writeLock(writeMutex);
    return socket != nullptr && writeAll(*socket, bytes, static_cast<int>(frame.getSize()));
}

void InterprocessMessageConnection::closeSocket()
{
    // Must be shared: the reader holds the lock shared while it blocks in a receive, and only the
    // shutdown below releases it. An exclusive lock would wait for that reader forever.
    const std::shared_lock<std::shared_mutex> lock(socketLock);
    const std::lock_guard<std::mutex> closing(closeMutex);
    if (socket == nullptr)
        return;
    // A send blocked on a peer that does not read returns after the shutdown;
    // only then is the descriptor closed, never under a send.
    shutdownBothWays(*socket);
    const std::lock_guard<std::mutex> writeLock(writeMutex);
    socket->close();
}

void InterprocessMessageConnection::runReader()
{
    while (! thread->threadShouldExit())
    {
        juce::MemoryBlock message;
        if (! readNextMessage(message))
            break;
        // An empty frame comes back as success with size 0; it is skipped and the loop goes on.
        if (message.getSize() > 0)
            deliver(message);
    }

    // Cleared before the loss is announced, so isConnected is false inside connectionLost.
    readerRunning = false;

    // A disconnect() in progress does its own announcing.
    if (! thread->threadShouldExit())
    {
        closeSocket();
        announceLost();
    }
}

bool InterprocessMessageConnection::readNextMessage(juce::MemoryBlock& message)
{
    const std::shared_lock<std::shared_mutex> lock(socketLock);
    if (socket == nullptr)
        return false;

    const auto read = [this](void* buffer, int count) { return readExactly(*socket, buffer, count); };
    const auto reserve = [&message](size_t length) {
        // Runs only after readFrame has checked the length against maxMessageBytes, so a peer's
        // announced length alone cannot cause a larger allocation.
        message.setSize(length, true);
        return message.getData();
    };
    const auto header = readFrame(read, messageConnectionFrameRules(magic, maxMessageBytes), reserve);
    switch (header.verdict)
    {
    case FrameVerdict::frame:
        return true;
    case FrameVerdict::emptyFrame:
        message.setSize(0);
        return true;
    case FrameVerdict::wrongMagic:
        foundation::getGlobalLogger()->error("Invalid message header received; closing the connection");
        return false;
    case FrameVerdict::tooLarge:
        foundation::getGlobalLogger()->error("Message of {} bytes exceeds the limit of {} bytes; closing the connection",
                                 header.length, maxMessageBytes);
        return false;
    case FrameVerdict::readFailed:
        break;
    }
    return false;
}

void InterprocessMessageConnection::announceMade()
{
    // The exchange lets one caller through per change of state. In announceLost it does the same
    // when the reader and a disconnect both report one loss.
    if (announcedConnected.exchange(true))
        return;

    // The queued call captures the gate and not the connection, as it may run after the connection
    // is destroyed; the gate is then closed and nothing is called.
    if (useMessageThread)
        juce::MessageManager::callAsync([gate = gate] { gate->ifOpen([](auto& c) { c.connectionMade(); }); });
    else
        gate->ifOpen([](auto& c) { c.connectionMade(); });
}

void InterprocessMessageConnection::announceLost()
{
    if (! announcedConnected.exchange(false))
        return;

    if (useMessageThread)
        juce::MessageManager::callAsync([gate = gate] { gate->ifOpen([](auto& c) { c.connectionLost(); }); });
    else
        gate->ifOpen([](auto& c) { c.connectionLost(); });
}

void InterprocessMessageConnection::deliver(const juce::MemoryBlock& message)
{
    // The queued call takes a copy, since the reader's buffer ends with its loop pass; the direct
    // call finishes before that and needs none.
    if (useMessageThread)
        juce::MessageManager::callAsync(
            [gate = gate, message] { gate->ifOpen([&message](auto& c) { c.messageReceived(message); }); });
    else
        gate->ifOpen([&message](auto& c) { c.messageReceived(message); });
}
} // namespace linqora::editor_link
