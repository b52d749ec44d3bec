#include "editor/core/VostrelInterProcessConnection.h"

#include "editor/core/link/VostrelIpcMessages.h"

namespace linqora::editor_core
{
VostrelInterProcessConnection::VostrelInterProcessConnection()
    : InterprocessMessageConnection(false, editor_link::VostrelIpcMessages::kMessageMagic)
{
}

VostrelInterProcessConnection::~VostrelInterProcessConnection()
{
    InterprocessMessageConnection::disconnect(-1, Notify::yes);
    stopCallbacks();
}

void VostrelInterProcessConnection::setClient(Client* newClient)
{
    client = newClient;
}

bool VostrelInterProcessConnection::sendMessage(const juce::MemoryBlock& message)
{
    return InterprocessMessageConnection::sendMessage(message);
}

bool VostrelInterProcessConnection::connectToSocket(const std::string& host, int port, int timeOutMs)
{
    return InterprocessMessageConnection::connectToSocket(juce::String(host), port, timeOutMs);
}

void VostrelInterProcessConnection::disconnect()
{
    InterprocessMessageConnection::disconnect(-1, Notify::yes);
}

void VostrelInterProcessConnection::connectionMade()
{
    if (auto* current = client.load())
        current->connectionMade();
}

void VostrelInterProcessConnection::connectionLost()
{
    if (auto* current = client.load())
        current->connectionLost();
}

void VostrelInterProcessConnection::messageReceived(const juce::MemoryBlock& message)
{
    if (auto* current = client.load())
        current->messageReceived(message);
}
} // namespace linqora::editor_core
