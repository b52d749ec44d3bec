#pragma once

#include <juce_core/juce_core.h>

namespace linqora::editor_link
{
// The small base of an editor's live channels to the engine slave of its unit
// (the asynchronous-data socket, the audio-signalling socket and the shared
// audio block). Its address is the key by which owners tell connections apart.
class IpcConnection
{
public:
    class ConnectionListener
    {
    public:
        virtual ~ConnectionListener() = default;
        virtual void ipcConnected(IpcConnection* connection) = 0;
        // May come twice for one loss (from the reader and from stop()).
        virtual void ipcDisconnected(IpcConnection* connection) = 0;
    };

    virtual ~IpcConnection() = default;
    virtual bool isConnected() const = 0;

    void addConnectionListener(ConnectionListener* listener);
    // Removing a listener that is not in the list does nothing; removing one
    // while the list is being called is allowed.
    void removeConnectionListener(ConnectionListener* listener);

protected:
    void callIpcConnected();
    void callIpcDisconnected();

private:
    // Locked so that listeners may come and go from other threads while a
    // reader thread calls them.
    juce::ListenerList<ConnectionListener, juce::Array<ConnectionListener*, juce::CriticalSection>> listeners;
};
} // namespace linqora::editor_link
