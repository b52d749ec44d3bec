/*
 * Carries a slave's reports to the master and passes the master's buffer-size changes to a client.
 * Each send method encodes one message for an inner wrapper, whose callbacks reach the client
 * through a shared atomic pointer. setClient() has to come before connect(), and after connecting
 * sendIpcProtocolVersion() has to go first, because the master drops other messages until the
 * version has arrived.
 */
#include "engine/app/IpcSlaveMasterConnection.h"

#include "editor/core/link/VostrelIpcMessages.h"
#include "foundation/VostrelLogger.h"

namespace linqora::engine_app
{
using namespace editor_link::VostrelIpcMessages;

IpcSlaveMasterConnection::InterProcessWrapper::InterProcessWrapper(IpcSlaveMasterConnection& connection)
    : InterprocessMessageConnection(true, kMessageMagic), owner(connection)
{
}

IpcSlaveMasterConnection::InterProcessWrapper::~InterProcessWrapper()
{
    close();
}

void IpcSlaveMasterConnection::InterProcessWrapper::close()
{
    // Callbacks end first, so the disconnect below does not reach the client as a lost connection.
    stopCallbacks();
    disconnect(-1, Notify::yes);
}

void IpcSlaveMasterConnection::InterProcessWrapper::connectionMade()
{
    if (auto* client = owner.client.load())
        client->masterConnectionMade();
}

void IpcSlaveMasterConnection::InterProcessWrapper::connectionLost()
{
    if (auto* client = owner.client.load())
        client->masterConnectionLost();
}

void IpcSlaveMasterConnection::InterProcessWrapper::messageReceived(const juce::MemoryBlock& message)
{
    // The type is checked before decoding, so that no other message is read as a buffer size.
    if (IpcMemoryBlock(message).peekType() != static_cast<uint32_t>(IpcMessageType::BufferSizeChanged))
        return;
    if (auto* client = owner.client.load())
        client->onBufferSizeChangedMessageReceived(BufferSizeChangedMessage::decode(message).bufferSize);
}

IpcSlaveMasterConnection::IpcSlaveMasterConnection(int masterPort) : wrapper(*this), masterPortOverride(masterPort)
{
}

IpcSlaveMasterConnection::~IpcSlaveMasterConnection()
{
    // The wrapper is declared before client and therefore destroyed after it. Closing here ends
    // the callbacks while the pointer they read still exists; the wrapper's own destructor then
    // closes a second time.
    wrapper.close();
}

void IpcSlaveMasterConnection::setClient(Client* newClient)
{
    client = newClient;
}

bool IpcSlaveMasterConnection::connect(const juce::String& host, int port, int timeoutMs)
{
    if (client == nullptr)
    {
        foundation::getGlobalLogger()->error("client needs to be set before calling connect");
        return false;
    }
    // With an override of 47000, a request for port 46000 goes to 47000; an override of 0 or below
    // leaves 46000 in force.
    return wrapper.connectToSocket(host, masterPortOverride > 0 ? masterPortOverride : port, timeoutMs);
}

bool IpcSlaveMasterConnection::isConnected() const
{
    return wrapper.isConnected();
}

bool IpcSlaveMasterConnection::sendDeviceAttached(uint64_t uid)
{
    // The result of the send goes straight back to the caller. Unlike the master's end, this class
    // does not disconnect after a failed send.
    return wrapper.sendMessage(editor_link::VostrelIpcMessages::DeviceAttachedMessage{uid}.encode());
}

bool IpcSlaveMasterConnection::sendLinqoraProtocolVersion(uint64_t uid, uint16_t version)
{
    return wrapper.sendMessage(editor_link::VostrelIpcMessages::LinqoraProtocolVersionMessage{uid, version}.encode());
}

bool IpcSlaveMasterConnection::sendNumberOfClients(uint64_t uid, uint16_t async, uint16_t audio)
{
    return wrapper.sendMessage(editor_link::VostrelIpcMessages::NumberOfClientsMessage{uid, async, audio}.encode());
}

bool IpcSlaveMasterConnection::sendDeviceOsVersion(uint64_t uid, uint32_t number, const juce::String& text)
{
    return wrapper.sendMessage(editor_link::VostrelIpcMessages::DeviceOsVersionMessage{uid, number, text}.encode());
}

bool IpcSlaveMasterConnection::sendDeviceName(uint64_t uid, const juce::String& name)
{
    return wrapper.sendMessage(editor_link::VostrelIpcMessages::DeviceNameMessage{uid, name}.encode());
}

bool IpcSlaveMasterConnection::sendSlaveProcessStatus(uint64_t uid, int32_t status)
{
    return wrapper.sendMessage(editor_link::VostrelIpcMessages::SlaveProcessStatusMessage{uid, status}.encode());
}

bool IpcSlaveMasterConnection::sendIpcProtocolVersion()
{
    return wrapper.sendMessage(editor_link::VostrelIpcMessages::IpcProtocolVersionMessage{kProtocolVersion}.encode());
}

bool IpcSlaveMasterConnection::sendHeartbeat(uint64_t uid)
{
    return wrapper.sendMessage(editor_link::VostrelIpcMessages::HeartbeatMessage{uid}.encode());
}
} // namespace linqora::engine_app
