#include "editor/core/RemoteIpcMessageConnection.h"

#include "foundation/VostrelLogger.h"

#include <algorithm>

namespace linqora::editor_core
{
using namespace editor_link::VostrelIpcMessages;

namespace
{
uint32_t typeOf(const juce::MemoryBlock& message)
{
    return editor_link::VostrelIpcMessages::IpcMemoryBlock(message).peekType();
}

constexpr uint32_t typeNumber(editor_link::VostrelIpcMessages::IpcMessageType type)
{
    return static_cast<uint32_t>(type);
}
} // namespace

RemoteIpcMessageConnection::RemoteIpcMessageConnection(std::unique_ptr<IpcSocketConnectionIfc> transport,
                                                       int masterPort, std::chrono::milliseconds limit,
                                                       Hooks hooks)
    : clock(std::move(hooks.nowMs)),
      connection(std::move(transport)),
      port(masterPort),
      responseLimit(limit),
      reconnectTimer(std::move(hooks.reconnectTimer), [this] { timerCallback(); })
{
    jassert(connection != nullptr);
    connection->setClient(this);
}

RemoteIpcMessageConnection::~RemoteIpcMessageConnection()
{
    {
        // Waits for an attempt that is under way; later ones return at once.
        const std::lock_guard<std::mutex> lock(timerMutex);
        shuttingDown = true;
    }
    stopTimer();
    // No transport callback comes after this.
    connection.reset();
    stopTimer();
    const std::lock_guard<std::mutex> lock(timerMutex);
}

int64_t RemoteIpcMessageConnection::nowMs() const
{
    if (clock)
        return clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void RemoteIpcMessageConnection::addListener(Listener* listener)
{
    listeners.add(listener);
}

void RemoteIpcMessageConnection::removeListener(Listener* listener)
{
    listeners.remove(listener);
}

void RemoteIpcMessageConnection::setHost(const std::string& newHost)
{
    const std::lock_guard<std::mutex> lock(hostMutex);
    if (&newHost != &host)
        host = newHost;
}

void RemoteIpcMessageConnection::start()
{
    stopped = false;
    startTimer(kReconnectPeriodMs);
    timerCallback();
}

void RemoteIpcMessageConnection::stop()
{
    {
        // Waits for an attempt under way, so that none connects after this.
        const std::lock_guard<std::mutex> lock(timerMutex);
        stopped = true;
        stopTimer();
    }
    // A request waiting for its answer ends now, not at its limit: whoever
    // stops the connection is not going to use the answer. Taken under the
    // response lock, so that a request about to wait sees the flag first.
    {
        const std::lock_guard<std::mutex> lock(responseMutex);
    }
    responseCondition.notify_all();
    connection->disconnect();
}

int RemoteIpcMessageConnection::getProtocolVersion()
{
    return peerProtocolVersion;
}

void RemoteIpcMessageConnection::timerCallback()
{
    const std::lock_guard<std::mutex> lock(timerMutex);
    if (shuttingDown || stopped)
        return;

    // A timer left running by a repeated start(): the connection stays.
    if (transportConnected)
    {
        stopTimer();
        return;
    }

    std::string target;
    {
        const std::lock_guard<std::mutex> hostLock(hostMutex);
        target = host;
    }

    // Without a master this fails within the time-out; nothing is logged.
    if (! connection->connectToSocket(target, port, kConnectTimeoutMs))
        return;

    stopTimer();
    // Lost again before the timer was stopped: its restart was undone above.
    if (! transportConnected)
        startTimer(kReconnectPeriodMs);
}

void RemoteIpcMessageConnection::connectionMade()
{
    // Nothing more until the master's hello.
    transportConnected = true;
}

void RemoteIpcMessageConnection::connectionLost()
{
    peerProtocolVersion = 0;
    transportConnected = false;
    if (shuttingDown)
        return;

    listeners.call([](Listener& listener) { listener.connectionLost(); });
    if (! stopped)
        startTimer(kReconnectPeriodMs);
}

void RemoteIpcMessageConnection::messageReceived(const juce::MemoryBlock& message)
{
    const uint32_t type = typeOf(message);

    if (peerProtocolVersion != static_cast<int>(editor_link::VostrelIpcMessages::kProtocolVersion))
    {
        // Until the master's hello carries our version, only hellos count.
        if (type == typeNumber(editor_link::VostrelIpcMessages::IpcMessageType::IpcProtocolVersion))
            handleHello(message);
        return;
    }

    switch (static_cast<editor_link::VostrelIpcMessages::IpcMessageType>(type))
    {
        case editor_link::VostrelIpcMessages::IpcMessageType::DeviceAttached:
        {
            const uint64_t uid = editor_link::VostrelIpcMessages::DeviceAttachedMessage::decode(message).uid;
            listeners.call([uid](Listener& listener) { listener.deviceAttached(uid); });
            break;
        }
        case editor_link::VostrelIpcMessages::IpcMessageType::DeviceDetached:
        {
            const uint64_t uid = editor_link::VostrelIpcMessages::DeviceDetachedMessage::decode(message).uid;
            listeners.call([uid](Listener& listener) { listener.deviceDetached(uid); });
            break;
        }
        case editor_link::VostrelIpcMessages::IpcMessageType::DeviceDescriptionUpdated:
        {
            const uint64_t uid = editor_link::VostrelIpcMessages::DeviceDescriptionUpdatedMessage::decode(message).uid;
            listeners.call([uid](Listener& listener) { listener.deviceDescriptionUpdated(uid); });
            break;
        }
        case editor_link::VostrelIpcMessages::IpcMessageType::DeviceList:
        case editor_link::VostrelIpcMessages::IpcMessageType::DeviceConnectionResponse:
            handleResponse(message);
            break;
        case editor_link::VostrelIpcMessages::IpcMessageType::BufferSizeChanged:
        {
            const int32_t value = editor_link::VostrelIpcMessages::BufferSizeChangedMessage::decode(message).bufferSize;
            listeners.call([value](Listener& listener) { listener.engineValueReceived(value); });
            break;
        }
        default:
            // A repeated hello and every type the master has no business sending.
            break;
    }
}

void RemoteIpcMessageConnection::handleHello(const juce::MemoryBlock& message)
{
    const int version = static_cast<int>(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage::decode(message).version);
    peerProtocolVersion = version;

    // Answered whatever the master's version, so that it learns ours.
    if (! connection->sendMessage(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage{kProtocolVersion}.encode()))
    {
        foundation::getGlobalLogger()->error("Failed to send message");
        connection->disconnect();
    }

    // The hello's own version: a failed answer may already have reset the stored one.
    const bool protocolOk = version == static_cast<int>(editor_link::VostrelIpcMessages::kProtocolVersion);
    listeners.call([protocolOk](Listener& listener) { listener.connected(protocolOk); });
}

void RemoteIpcMessageConnection::handleResponse(const juce::MemoryBlock& message)
{
    const std::lock_guard<std::mutex> lock(responseMutex);
    if (! responseHandler)
    {
        foundation::getGlobalLogger()->error("No response handler function is set! Response arriving after timeout?");
        return;
    }

    if (! responseHandler(message))
    {
        foundation::getGlobalLogger()->error("Invalid response was received!");
        return;
    }

    // A second answer to the same request finds no handler.
    responseHandler = nullptr;
    responseReceived = true;
    responseCondition.notify_all();
}

bool RemoteIpcMessageConnection::runRequest(const juce::MemoryBlock& request, ResponseHandler handler)
{
    const std::lock_guard<std::mutex> requestLock(requestMutex);
    std::unique_lock<std::mutex> lock(responseMutex);
    responseHandler = std::move(handler);
    responseReceived = false;
    // The limit runs from the request, not from whenever this thread gets to
    // wait after sending it: a peer that has the request already may see the
    // time move before then.
    const int64_t deadline = nowMs() + responseLimit.count();

    // Sent without the response lock: an answer that comes before the wait
    // below is kept in responseReceived.
    lock.unlock();
    const bool sent = connection->sendMessage(request);
    lock.lock();

    if (! sent)
    {
        responseHandler = nullptr;
        lock.unlock();
        foundation::getGlobalLogger()->error("Failed to send message");
        connection->disconnect();
        return false;
    }

    for (int64_t left = deadline - nowMs(); ! responseReceived && ! stopped && left > 0; left = deadline - nowMs())
        responseCondition.wait_for(lock, std::chrono::milliseconds(clock ? std::min<int64_t>(left, 1) : left));
    const bool received = responseReceived;
    responseHandler = nullptr;
    if (! received)
    {
        if (stopped)
            foundation::getGlobalLogger()->debug("Message request abandoned: the connection was stopped");
        else
            foundation::getGlobalLogger()->error("Timed out waiting for message response!");
        return false;
    }
    return true;
}

bool RemoteIpcMessageConnection::getDeviceList(std::vector<editor_link::VostrelIpcMessages::DeviceDescription>& devices)
{
    return runRequest(DeviceListRequestMessage{}.encode(), [&devices](const juce::MemoryBlock& message) {
        if (typeOf(message) != typeNumber(IpcMessageType::DeviceList))
            return false;
        devices = DeviceListMessage::decode(message).devices;
        return true;
    });
}

bool RemoteIpcMessageConnection::deviceConnectionRequest(uint64_t uid, editor_link::VostrelIpcMessages::DeviceConnectionData& data)
{
    return runRequest(DeviceConnectionRequestMessage{uid}.encode(), [&data](const juce::MemoryBlock& message) {
        if (typeOf(message) != typeNumber(IpcMessageType::DeviceConnectionResponse))
            return false;
        data = DeviceConnectionResponseMessage::decode(message).data;
        return true;
    });
}
} // namespace linqora::editor_core
