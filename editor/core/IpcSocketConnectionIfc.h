#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace linqora::editor_core
{
// A framed message connection as the editor's engine message client sees it:
// connect, send one message, disconnect, and three events for its one client.
class IpcSocketConnectionIfc
{
public:
    // The receiver of the connection's events. The events come on the
    // connection's own thread, never on the message thread.
    class Client
    {
    public:
        virtual void connectionMade() = 0;
        virtual void connectionLost() = 0;
        // The block is valid only during the call.
        virtual void messageReceived(const juce::MemoryBlock& message) = 0;

    protected:
        // Never deleted through this face.
        ~Client() = default;
    };

    virtual ~IpcSocketConnectionIfc() = default;

    // Set before the connection is used.
    virtual void setClient(Client* client) = 0;
    // True when the whole frame was written.
    virtual bool sendMessage(const juce::MemoryBlock& message) = 0;
    virtual bool connectToSocket(const std::string& host, int port, int timeOutMs) = 0;
    // Closes the connection; the client hears connectionLost when it was connected.
    virtual void disconnect() = 0;
};
} // namespace linqora::editor_core
