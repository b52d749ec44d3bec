#pragma once

#include "editor/core/link/InterprocessMessageConnection.h"
#include "engine/app/MasterCommunicationIfc.h"
#include "editor/core/link/VostrelIpcMessages.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace linqora::engine_app
{

// The master's message server: listens on 127.0.0.1 (port 46000 in the
// program) and gives every accepted peer, editor or slave, a connection of its
// own that it hands to its listener. Binding the port is also what makes the
// master the only one on the machine.
class MasterSlaveConnectionServer : private juce::Thread
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // Called on the server's thread, before the connection starts reading.
        virtual void connectionCreated(std::unique_ptr<MasterCommunicationIfc> connection) = 0;
    };

    class SocketAlreadyBoundException : public std::runtime_error
    {
    public:
        SocketAlreadyBoundException(const std::string& host, int port);
    };

    static constexpr const char* kAddress = "127.0.0.1";

    // The port is the program's 46000; tests pass another (0: any free port).
    explicit MasterSlaveConnectionServer(Listener* listener, int port = editor_link::VostrelIpcMessages::kEngineMasterPort);
    ~MasterSlaveConnectionServer() override;

    // Starts listening; throws SocketAlreadyBoundException when the port is taken.
    void start();
    // Stops accepting and ends the server's thread. Returns even when no peer
    // ever connected: a wake-up task keeps connecting to the port meanwhile so
    // that a blocked accept cannot hold the thread.
    void stop();

    // The port being listened on, -1 when not listening.
    int getBoundPort() const;

protected:
    // Makes the master's end of a new connection and hands it to the listener;
    // the server then attaches the accepted socket to it.
    virtual linqora::editor_link::InterprocessMessageConnection* createConnectionObject();

private:
    void run() override;
    void closeListener();

    Listener* const listener;
    const int port;
    std::unique_ptr<juce::StreamingSocket> socket;

    JUCE_DECLARE_NON_COPYABLE(MasterSlaveConnectionServer)
};

// Whether a master answers on address:port: a master greets every peer with
// its hello (the protocol version message) as soon as it accepts it, without
// waiting for the peer's. Anything else there (a plain listener, a peer that
// says something else or nothing, nobody) is not a master. Takes at most
// limitMs in all.
bool masterAnswersOn(const juce::String& address, int port, int limitMs);
} // namespace linqora::engine_app
