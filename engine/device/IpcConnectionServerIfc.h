#pragma once

#include "editor/core/link/IpcSocketIfc.h"

#include <juce_core/juce_core.h>

#include <chrono>
#include <memory>

namespace linqora::engine_device
{
// Every send of the slave to an editor ends within this bound: its sockets
// carry it as their send time-out. An editor that takes nothing for this long
// while the socket buffers between them are full has stopped reading (paused,
// hung); the slave closes its connection rather than wait on it, and the
// editor reconnects.
inline constexpr std::chrono::milliseconds kEditorSendTimeout{5000};

// One listening port of an engine slave. The owner (the unit's device client)
// turns each accepted socket into a connection; the server only accepts.
class IpcConnectionServerIfc
{
public:
    class Owner
    {
    public:
        virtual ~Owner() = default;
        // Called on the server's own thread with every accepted, connected
        // socket, whose sends are bounded by kEditorSendTimeout; `server` tells the owner which of its servers accepted it.
        // Releasing the socket refuses the peer.
        virtual void ipcServerConnectionAttempt(IpcConnectionServerIfc* server,
                                                std::shared_ptr<editor_link::IpcSocketIfc> socket) = 0;
    };

    virtual ~IpcConnectionServerIfc() = default;
    // Set before start(); sockets accepted without an owner are closed.
    virtual void setOwner(Owner* owner) = 0;
    // Listens on address:port and starts the accepting thread; false when the
    // port cannot be bound (taken, or an address this machine lacks).
    virtual bool start(int port, const juce::String& address) = 0;
    // Asks the thread to exit and closes the listener, which frees the port;
    // does not wait for the thread.
    virtual void stop() = 0;
};
} // namespace linqora::engine_device
