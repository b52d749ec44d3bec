#include "editor/core/link/IpcSocket.h"

#include "editor/core/link/SocketIo.h"
#include "foundation/VostrelLogger.h"

namespace linqora::editor_link
{
IpcSocket::IpcSocket() : socket(std::make_unique<juce::StreamingSocket>())
{
}

IpcSocket::IpcSocket(std::unique_ptr<juce::StreamingSocket> acceptedSocket) : socket(std::move(acceptedSocket))
{
    connectedFlag = socket != nullptr && socket->isConnected();
}

IpcSocket::~IpcSocket()
{
    const std::lock_guard<std::mutex> closing(closeMutex);
    if (socket != nullptr && socket->isConnected())
        socket->close();
    connectedFlag = false;
    socket.reset();
}

bool IpcSocket::connect(const juce::String& host, int port)
{
    if (socket == nullptr || ! socket->connect(host, port, kConnectTimeoutMs))
        return false;
    if (closeIfConnectedToItself(*socket))
        return false;
    connectedFlag = socket->isConnected();
    return true;
}

bool IpcSocket::disconnect()
{
    const std::lock_guard<std::mutex> closing(closeMutex);
    bool wasConnected = false;
    if (socket != nullptr && socket->isConnected())
    {
        wasConnected = true;
        // The shutdown releases a reader blocked in receive() and a writer
        // blocked in send() on other threads; the descriptor is closed only
        // once no send uses it.
        shutdownBothWays(*socket);
        const std::lock_guard<std::mutex> writeLock(writeMutex);
        socket->close();
    }
    connectedFlag = false;
    return wasConnected;
}

bool IpcSocket::isConnected() const
{
    return socket != nullptr && socket->isConnected();
}

bool IpcSocket::isMarkedConnected() const
{
    return socket != nullptr && connectedFlag;
}

bool IpcSocket::send(const void* data, int length)
{
    if (socket == nullptr)
        return false;

    const std::lock_guard<std::mutex> lock(writeMutex);

    uint8_t header[kHeaderBytes];
    encodeFrameHeader(kMagic, static_cast<uint32_t>(length), header);
    if (length < 0 || (length > 0 && data == nullptr) || ! socket->isConnected()
        || writeOnce(*socket, header, kHeaderBytes) != kHeaderBytes)
    {
        foundation::getGlobalLogger()->error("Error writing IPC header to socket");
        return false;
    }

    // A short write is a failure, not something to continue: the frame on the
    // wire is broken either way and the caller decides whether to disconnect.
    if (! socket->isConnected() || writeOnce(*socket, data, length) != length)
    {
        foundation::getGlobalLogger()->error("Error writing IPC payload to socket");
        return false;
    }
    return true;
}

bool IpcSocket::send(const std::vector<uint8_t>& payload)
{
    return send(payload.data(), static_cast<int>(payload.size()));
}

int IpcSocket::receive(std::vector<uint8_t>& payload)
{
    const auto read = [this](void* buffer, int count) { return readFully(buffer, count); };
    const auto reserve = [&payload](size_t length) -> void* {
        payload.resize(length);
        return payload.data();
    };
    const auto header = readFrame(read, kFrameRules, reserve);
    switch (header.verdict)
    {
    case FrameVerdict::frame:
        return receivedFrame;
    case FrameVerdict::emptyFrame:
        return emptyFrame;
    case FrameVerdict::wrongMagic:
        foundation::getGlobalLogger()->error("Invalid magic header in IPC message");
        return wrongMagic;
    case FrameVerdict::tooLarge:
        // The stream cannot be resynchronised without reading the announced
        // bytes, and a peer announcing this much is not one of ours: end it.
        foundation::getGlobalLogger()->error("IPC frame of {} bytes exceeds the limit of {} bytes; closing the connection",
                                 header.length, kMaxFramePayloadBytes);
        disconnect();
        return readFailed;
    case FrameVerdict::readFailed:
        break;
    }
    return readFailed;
}

bool IpcSocket::readFully(void* buffer, int count)
{
    return socket != nullptr && readExactly(*socket, buffer, count);
}
} // namespace linqora::editor_link
