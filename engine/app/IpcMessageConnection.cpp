#include "engine/app/IpcMessageConnection.h"

#include "foundation/VostrelLogger.h"

namespace linqora::engine_app
{
using namespace editor_link::VostrelIpcMessages;

IpcMessageConnection::IpcMessageConnection() : InterprocessMessageConnection(true, kMessageMagic)
{
}

IpcMessageConnection::~IpcMessageConnection()
{
    stopCallbacks();
    InterprocessMessageConnection::disconnect(-1, Notify::yes);
}

void IpcMessageConnection::setOwner(Owner* newOwner)
{
    owner = newOwner;
}

void IpcMessageConnection::disconnect()
{
    InterprocessMessageConnection::disconnect(-1, Notify::yes);
}

bool IpcMessageConnection::send(const juce::MemoryBlock& message)
{
    if (sendMessage(message))
        return true;
    foundation::getGlobalLogger()->error("Failed to send message");
    disconnect();
    return false;
}

bool IpcMessageConnection::sendDeviceAttached(uint64_t uid)
{
    return send(DeviceAttachedMessage{uid}.encode());
}

bool IpcMessageConnection::sendDeviceDetached(uint64_t uid)
{
    return send(DeviceDetachedMessage{uid}.encode());
}

bool IpcMessageConnection::sendDeviceDescriptionUpdated(uint64_t uid)
{
    return send(DeviceDescriptionUpdatedMessage{uid}.encode());
}

bool IpcMessageConnection::sendBufferSizeChanged(int32_t frames)
{
    return send(BufferSizeChangedMessage{frames}.encode());
}

bool IpcMessageConnection::sendDeviceList(const std::vector<editor_link::VostrelIpcMessages::DeviceDescription>& devices)
{
    return send(DeviceListMessage{devices}.encode());
}

bool IpcMessageConnection::sendDeviceConnectionResponse(const editor_link::VostrelIpcMessages::DeviceConnectionData& data)
{
    return send(DeviceConnectionResponseMessage{data}.encode());
}

// The hello goes out on the server's accepting thread: a master greets a new
// peer even while its message thread is busy, and a starting engine asks
// exactly that to tell a running master from another program on its port.
void IpcMessageConnection::socketAttached()
{
    // A failed hello is not disconnected here: the reader, about to start,
    // finds the peer gone and ends the connection the usual way.
    if (! sendMessage(IpcProtocolVersionMessage{kProtocolVersion}.encode()))
        foundation::getGlobalLogger()->error("Failed to send message");
}

void IpcMessageConnection::connectionMade()
{
}

void IpcMessageConnection::connectionLost()
{
    // The owner destroys this object here; nothing may touch it afterwards.
    if (auto* currentOwner = owner.load())
        currentOwner->disconnected(this);
}

void IpcMessageConnection::messageReceived(const juce::MemoryBlock& message)
{
    auto* currentOwner = owner.load();
    const auto type = static_cast<IpcMessageType>(IpcMemoryBlock(message).peekType());

    if (! accepted)
    {
        if (type != IpcMessageType::IpcProtocolVersion)
            return;
        if (IpcProtocolVersionMessage::decode(message).version != kProtocolVersion)
        {
            foundation::getGlobalLogger()->error("Unsupported IPC message protocol version");
            return;
        }
        accepted = true;
        if (currentOwner != nullptr)
            currentOwner->connectionAccepted(this);
        return;
    }

    if (currentOwner == nullptr)
        return;

    switch (type)
    {
        case IpcMessageType::DeviceAttached:
            currentOwner->slaveProcessReady(DeviceAttachedMessage::decode(message).uid);
            break;
        case IpcMessageType::DeviceListRequest:
            currentOwner->deviceListRequest(this);
            break;
        case IpcMessageType::DeviceConnectionRequest:
            currentOwner->deviceConnectionRequest(DeviceConnectionRequestMessage::decode(message).uid, this);
            break;
        case IpcMessageType::NumberOfClients:
        {
            const auto counts = NumberOfClientsMessage::decode(message);
            currentOwner->numberOfClients(counts.uid, counts.numberOfAsyncClients, counts.numberOfAudioClients);
            break;
        }
        case IpcMessageType::LinqoraProtocolVersion:
        {
            const auto version = LinqoraProtocolVersionMessage::decode(message);
            currentOwner->linqoraProtocolVersion(version.uid, version.version);
            break;
        }
        case IpcMessageType::DeviceOsVersion:
        {
            // The OS version number is not used by the master.
            const auto osVersion = DeviceOsVersionMessage::decode(message);
            currentOwner->osVersion(osVersion.uid, osVersion.osVersion);
            break;
        }
        case IpcMessageType::DeviceName:
        {
            const auto name = DeviceNameMessage::decode(message);
            currentOwner->deviceName(name.uid, name.name);
            break;
        }
        case IpcMessageType::Heartbeat:
            currentOwner->heartbeat(HeartbeatMessage::decode(message).uid);
            break;
        case IpcMessageType::SlaveProcessStatus:
        {
            const auto status = SlaveProcessStatusMessage::decode(message);
            currentOwner->slaveProcessStatus(status.uid, status.status);
            break;
        }
        default:
            // A repeated hello and every type a peer has no business sending.
            break;
    }
}
} // namespace linqora::engine_app
