#pragma once

#include "editor/core/link/IpcConnection.h"
#include "editor/core/link/IpcSocketIfc.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace linqora::editor_link
{
// A channel on one framed socket with a reader thread of its own: the
// asynchronous-data and the audio-signalling channels. The socket is shared
// with whoever writes on it from other threads.
class IpcSocketConnection : public juce::Thread, public IpcConnection
{
public:
    static constexpr int kStopTimeoutMs = 3000;

    // Takes an accepted socket; false (and nothing kept) when it is missing,
    // no longer connected, or the reader already runs.
    bool bindSocket(std::shared_ptr<IpcSocketIfc> acceptedSocket);
    std::shared_ptr<IpcSocketIfc> getSocket() const;

    bool isConnected() const override;

    // Tells the thread to exit, reports the loss when the socket is still
    // connected, disconnects the socket (releasing a blocked receive) and waits
    // up to 3000 ms (or the deadline of a teardown in scope) for the thread,
    // which is never killed: one still running then is logged and ends on its
    // own. Never call it from the reader thread.
    void stop();

protected:
    IpcSocketConnection(const juce::String& threadName, std::shared_ptr<IpcSocketIfc> socket);

    // For the channels' destructors: stop()'s steps, but the reader, which
    // runs the channel's own run() on its buffers and client, is waited for
    // until it has ended, however long; the bound only decides when it is
    // named in the log. JUCE's own wait comes only after the channel's
    // members have gone.
    void stopBeforeFreeing();

    // Connects the socket and on success tells every listener ipcConnected.
    bool connectSocket(const juce::String& host, int port);

    std::shared_ptr<IpcSocketIfc> socket;

private:
    // Tells the reader to exit, reports the loss when the socket is still
    // connected and disconnects it, which releases a blocked receive.
    void releaseReader();
};
} // namespace linqora::editor_link
