/*
 * Accepts peers on a loopback port on a thread of its own and probes whether a master answers on a
 * port. The accept loop takes a socket, has the listener receive the new connection object, then
 * attaches the socket to it. Start, stop and the destructor share one closing routine, which asks
 * the thread to exit, closes the socket, waits for the thread and only then frees the socket the
 * loop reads. The probe is independent of the server: it connects as a peer and checks the
 * greeting's first bytes.
 */
#include "engine/app/MasterSlaveConnectionServer.h"

#include "editor/core/link/ThreadStop.h"
#include "engine/app/IpcMessageConnection.h"
#include "engine/app/LocalListener.h"
#include "platform/os/ThreadScheduling.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace linqora::engine_app
{
namespace
{
// Longest time the accepting thread goes without looking at its exit request.
// Closing the listener ends the wait at once: the bound only covers a close
// that comes between that look and the wait. Every period is a wake-up of a
// thread with nothing to do while the units stream.
constexpr int kAcceptPollMs = 500;
} // namespace

MasterSlaveConnectionServer::SocketAlreadyBoundException::SocketAlreadyBoundException(const std::string& host,
                                                                                      int boundPort)
    : std::runtime_error("Socket is already bound (" + host + ":" + std::to_string(boundPort) + ")")
{
}

MasterSlaveConnectionServer::MasterSlaveConnectionServer(Listener* serverListener, int listeningPort)
    : juce::Thread("IPC message server"), listener(serverListener), port(listeningPort)
{
}

MasterSlaveConnectionServer::~MasterSlaveConnectionServer()
{
    closeListener();
}

void MasterSlaveConnectionServer::start()
{
    // A second start ends the earlier listening first. The new socket becomes the member only once
    // bound, so after a throw getBoundPort gives -1.
    closeListener();

    auto listening = std::make_unique<juce::StreamingSocket>();
    if (! listening->createListener(port, kAddress))
        throw SocketAlreadyBoundException(kAddress, port);

    socket = std::move(listening);
    startThread();
}

void MasterSlaveConnectionServer::stop()
{
    if (socket == nullptr)
        return;

    // Told first, so that the wake-up connections below are dropped, not served.
    signalThreadShouldExit();

    // Copied before closeListener frees the socket, so the wake-up thread never touches the
    // member.
    const int wakeUpPort = getBoundPort();
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread wakeUp([&] {
        std::unique_lock<std::mutex> lock(mutex);
        while (! done)
        {
            // Unlocked during the connect, which may take up to a second, so that done can be set
            // meanwhile.
            lock.unlock();
            juce::StreamingSocket knock;
            knock.connect(kAddress, wakeUpPort, 1000);
            lock.lock();
            finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return done; });
            knock.close();
        }
    });

    closeListener();

    {
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    finished.notify_all();
    // The lambda holds references to this function's locals, so the thread must end before they
    // go.
    wakeUp.join();
}

void MasterSlaveConnectionServer::closeListener()
{
    signalThreadShouldExit();
    // Closed but not yet freed: run() may still be using the object until its thread has stopped.
    if (socket != nullptr)
        socket->close();
    // The accept loop looks at its exit request every poll period.
    editor_link::stopBeforeFreeing(*this, editor_link::StopDeadline(4000));
    socket.reset();
}

int MasterSlaveConnectionServer::getBoundPort() const
{
    return socket == nullptr ? -1 : socket->getBoundPort();
}

linqora::editor_link::InterprocessMessageConnection* MasterSlaveConnectionServer::createConnectionObject()
{
    if (listener == nullptr)
        return nullptr;

    auto connection = std::make_unique<IpcMessageConnection>();
    // Taken before the move. The listener must keep the connection alive until run() has attached
    // the socket.
    auto* raw = connection.get();
    listener->connectionCreated(std::move(connection));
    return raw;
}

void MasterSlaveConnectionServer::run()
{
    os::setCurrentThreadName(getThreadName().toStdString());
    while (! threadShouldExit() && socket != nullptr)
    {
        auto client = acceptPendingConnection(*socket, kAcceptPollMs);
        // Checked again after the wait, so a peer accepted during shutdown, a wake-up connection
        // included, is closed unserved.
        if (threadShouldExit())
            break;
        if (client == nullptr)
            continue;
        if (auto* connection = createConnectionObject())
            connection->initialiseWithSocket(std::move(client));
    }
}

bool masterAnswersOn(const juce::String& address, int port, int limitMs)
{
    using Clock = std::chrono::steady_clock;
    // Fixed before connecting, so connect and reads share one limit: with limitMs 500, a connect
    // of 200 ms leaves 300 for the frame.
    const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    const auto left = [&] {
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    };

    juce::StreamingSocket peer;
    if (! peer.connect(address, port, std::max(1, limitMs)))
        return false;

    // The frame: magic and payload length (u32 each, little-endian), then
    // the hello's 8 bytes.
    constexpr int kHelloFrameBytes = 16;
    uint8_t frame[kHelloFrameBytes] = {};
    int received = 0;
    while (received < kHelloFrameBytes)
    {
        const int wait = left();
        if (wait <= 0 || peer.waitUntilReady(true, wait) != 1)
            return false;
        // TCP may deliver the frame in pieces: after 10 bytes the next read asks for at most 6, at
        // offset 10.
        const int count = peer.read(frame + received, kHelloFrameBytes - received, false);
        if (count <= 0)
            return false;
        received += count;
    }
    peer.close();

    // Least significant byte first: 08 00 00 00 gives 8. Widening before the shift keeps a high
    // top byte out of the sign bit.
    const auto u32At = [&](int at) {
        return static_cast<uint32_t>(frame[at]) | static_cast<uint32_t>(frame[at + 1]) << 8
               | static_cast<uint32_t>(frame[at + 2]) << 16 | static_cast<uint32_t>(frame[at + 3]) << 24;
    };
    namespace msg = editor_link::VostrelIpcMessages;
    // The last four bytes must arrive but are not compared.
    return u32At(0) == msg::kMessageMagic && u32At(4) == 8
           && u32At(8) == static_cast<uint32_t>(msg::IpcMessageType::IpcProtocolVersion);
}
} // namespace linqora::engine_app
