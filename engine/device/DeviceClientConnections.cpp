/*
 * Manages the local clients of one device: sockets arriving at three servers are wrapped in
 * connections, and the packets of the async ones go to the packet link. It holds at most one
 * plug-in and one audio connection, next to a list of RPC connections. New sockets, lost
 * connections and the start of audio are passed to hooks.addJob, and the code there relies on jobs
 * running one after another. The link's routing lock guards the connection members; references are
 * taken out under it, and the slow or re-entrant work follows once it is released. Completed
 * set-ups and teardowns report the new client counts to the master.
 */
#include "engine/device/DeviceClientConnections.h"

#include "foundation/VostrelLogger.h"

#include <algorithm>

namespace linqora::engine_device
{
// The keys are read from the server members, because the parameters are already empty after the
// moves; the class must therefore declare the servers before their keys. A key is only compared,
// so it remains usable for that after release() has destroyed the server. The master must not be
// null, since reportNumberOfClients uses it unchecked.
DeviceClientConnections::DeviceClientConnections(DevicePacketLink& packetLink, SlaveMasterCommunicationIfc* master,
                                                 uint64_t unitUid, bool isTestMode,
                                                 std::unique_ptr<IpcConnectionServerIfc> audio,
                                                 std::unique_ptr<IpcConnectionServerIfc> pluginAsync,
                                                 std::unique_ptr<IpcConnectionServerIfc> rpc, Hooks clientHooks)
    : link(packetLink),
      masterLink(master),
      uid(unitUid),
      testMode(isTestMode),
      hooks(std::move(clientHooks)),
      audioServer(std::move(audio)),
      pluginAsyncServer(std::move(pluginAsync)),
      rpcServer(std::move(rpc)),
      audioServerKey(audioServer.get()),
      pluginAsyncServerKey(pluginAsyncServer.get()),
      rpcServerKey(rpcServer.get())
{
    link.setStalledConnectionHandler(
        [this](editor_link::IpcConnectionAsyncData* connection) { onEditorStoppedReading(connection); });
}

DeviceClientConnections::~DeviceClientConnections()
{
    // The handler captures this, so it goes before the state it reads is torn down.
    link.setStalledConnectionHandler(nullptr);
    release();
}

void DeviceClientConnections::onEditorStoppedReading(editor_link::IpcConnectionAsyncData* connection)
{
    // The editor on the plug-in port is also the one holding the audio port:
    // one that stopped reading (paused, hung) cannot close that one itself,
    // and while it is held the master grants the unit to no other editor.
    // Closing its socket runs the usual loss of the audio connection.
    std::shared_ptr<editor_link::IpcSocketIfc> audioSocket;
    {
        // Acts only when the stalled connection is the plug-in one held now. A stalled RPC
        // connection ends here, as does a plug-in connection without an audio connection beside
        // it.
        const std::lock_guard lock(link.getRoutingLock());
        if (pluginAsyncConnection == nullptr || pluginAsyncConnection.get() != connection || audioConnection == nullptr)
            return;
        audioSocket = audioConnection->getSocket();
    }
    if (audioSocket == nullptr)
        return;
    foundation::getGlobalLogger()->info("The editor on the plug-in port stopped reading: closing its audio connection");
    audioSocket->disconnect();
}

// Closes sockets only: the members stay set until the reported loss reaches tearDownConnection.
// RPC connections are left alone, and without an audio connection nothing happens, even if a
// plug-in connection is held.
void DeviceClientConnections::closeEditorThatStoppedAnswering()
{
    std::vector<std::shared_ptr<editor_link::IpcSocketIfc>> sockets;
    {
        const std::lock_guard lock(link.getRoutingLock());
        if (audioConnection == nullptr)
            return;
        sockets.push_back(audioConnection->getSocket());
        if (pluginAsyncConnection != nullptr)
            sockets.push_back(pluginAsyncConnection->getSocket());
    }
    foundation::getGlobalLogger()->warn("The editor on the audio port stopped answering: closing its connections");
    for (const auto& socket : sockets)
        if (socket != nullptr)
            socket->disconnect();
}

// Has to come before startServers, so that a client connecting right after the start already finds
// an owner to be reported to.
void DeviceClientConnections::hookServers()
{
    for (auto* server : {audioServer.get(), pluginAsyncServer.get(), rpcServer.get()})
        if (server != nullptr)
            server->setOwner(this);
}

// Tries every server that exists even after one has failed, and returns the first failed port in
// the order audio, plug-in, RPC. With base 50000 these are 50001, 50000 and 50002; if the plug-in
// and RPC servers both fail, value_or keeps 50000. An empty result means that no start failed.
std::optional<int32_t> DeviceClientConnections::startServers(int32_t baseServerPort)
{
    const juce::String address("127.0.0.1");
    std::optional<int32_t> failed;
    if (audioServer != nullptr && ! audioServer->start(baseServerPort + 1, address))
    {
        foundation::getGlobalLogger()->error("Failed to start audio IPC server @ port {}", baseServerPort + 1);
        failed = failed.value_or(baseServerPort + 1);
    }
    if (pluginAsyncServer != nullptr && ! pluginAsyncServer->start(baseServerPort, address))
    {
        foundation::getGlobalLogger()->error("Failed to start plugin async IPC server @ port {}", baseServerPort);
        failed = failed.value_or(baseServerPort);
    }
    if (rpcServer != nullptr && ! rpcServer->start(baseServerPort + 2, address))
    {
        foundation::getGlobalLogger()->error("Failed to start RPC async IPC server @ port {}", baseServerPort + 2);
        failed = failed.value_or(baseServerPort + 2);
    }
    return failed;
}

// Leaves the connections already held as they are; disconnectAll ends those.
void DeviceClientConnections::stopServers()
{
    for (auto* server : {audioServer.get(), pluginAsyncServer.get(), rpcServer.get()})
        if (server != nullptr)
            server->stop();
}

// The caller must hold the routing lock. The result shares ownership, so the caller can release
// the lock and still use the connections when a teardown job drops the members meanwhile.
std::vector<std::shared_ptr<editor_link::IpcSocketConnection>> DeviceClientConnections::connectionsLocked() const
{
    std::vector<std::shared_ptr<editor_link::IpcSocketConnection>> connections;
    if (audioConnection != nullptr)
        connections.push_back(audioConnection);
    if (pluginAsyncConnection != nullptr)
        connections.push_back(pluginAsyncConnection);
    connections.insert(connections.end(), rpcConnections.begin(), rpcConnections.end());
    return connections;
}

void DeviceClientConnections::disconnectAll()
{
    // Disconnecting tells this object (ipcDisconnected), whose jobs still run.
    std::vector<std::shared_ptr<editor_link::IpcSocketConnection>> connections;
    {
        const std::lock_guard lock(link.getRoutingLock());
        connections = connectionsLocked();
    }
    for (const auto& connection : connections)
        connection->stop();
}

// Can run more than once, as the destructor calls it again: by then the servers are null and the
// connection members empty. The owner is cleared before each server is destroyed, so that no
// attempt is reported to this object during the server's destruction.
void DeviceClientConnections::release()
{
    // No server calls in any more, and no connection outlives its listener.
    for (auto* server : {audioServer.get(), pluginAsyncServer.get(), rpcServer.get()})
        if (server != nullptr)
            server->setOwner(nullptr);
    audioServer.reset();
    pluginAsyncServer.reset();
    rpcServer.reset();
    // Lives outside the locked scope, so references dropped here at the end of the function go
    // after the listeners are removed and with the lock free.
    std::vector<std::shared_ptr<editor_link::IpcSocketConnection>> connections;
    {
        const std::lock_guard lock(link.getRoutingLock());
        connections = connectionsLocked();
        audioConnection.reset();
        pluginAsyncConnection.reset();
        rpcConnections.clear();
        link.setPluginConnection(nullptr);
    }
    for (const auto& connection : connections)
        connection->removeConnectionListener(this);
}

void DeviceClientConnections::ipcServerConnectionAttempt(IpcConnectionServerIfc* server,
                                                         std::shared_ptr<editor_link::IpcSocketIfc> socket)
{
    // A server that was not supplied has a null key, which a null argument would match.
    if (server == nullptr)
        return;
    // A socket nobody takes is closed when the last reference goes.
    if (server == pluginAsyncServerKey)
        hooks.addJob([this, socket] { setUpPluginAsyncConnection(socket); });
    else if (server == audioServerKey)
        hooks.addJob([this, socket] { setUpAudioConnection(socket); });
    else if (server == rpcServerKey)
        hooks.addJob([this, socket] { setUpRpcConnection(socket); });
}

// The test for an existing connection and the later store lock separately, so two of these jobs
// running at once could both pass the test; one job at a time keeps the single plug-in connection
// single.
void DeviceClientConnections::setUpPluginAsyncConnection(std::shared_ptr<editor_link::IpcSocketIfc> socket)
{
    // Once closed, the unit's handles are gone: nothing may start the link again.
    if (hooks.isClosed())
        return;
    {
        const std::lock_guard lock(link.getRoutingLock());
        if (pluginAsyncConnection != nullptr)
            return; // a second editor gets nothing
    }

    auto connection = makeAsyncConnection(std::move(socket));
    if (connection == nullptr)
        return;
    foundation::getGlobalLogger()->info("Plugin async IPC connected!");

    // The first async client starts the link, and later ones find it running. Starting comes
    // before the connection is stored, so a failed start leaves no route or member to undo.
    if (link.isStopped() && ! link.startAsync())
    {
        link.stopAsync();
        connection->removeConnectionListener(this);
        return;
    }
    {
        // Stored before its reader runs, so that its first packet already has
        // its route.
        const std::lock_guard lock(link.getRoutingLock());
        pluginAsyncConnection = connection;
        link.setPluginConnection(connection);
    }
    connection->startThread(juce::Thread::Priority::high);
    reportNumberOfClients();
}

// Sets up the connection only. Streaming waits until the client sends its name, which arrives in
// onStringReceived.
void DeviceClientConnections::setUpAudioConnection(std::shared_ptr<editor_link::IpcSocketIfc> socket)
{
    if (hooks.isClosed())
        return;
    {
        const std::lock_guard lock(link.getRoutingLock());
        if (audioConnection != nullptr)
            return;
    }

    auto connection = std::make_shared<editor_link::IpcAudioConnectionSignalling>();
    connection->addConnectionListener(this);
    connection->setMessageClient(this, true);
    if (! connection->bindSocket(std::move(socket)))
    {
        connection->removeConnectionListener(this);
        return;
    }
    foundation::getGlobalLogger()->info("Audio IPC connected!");
    {
        // Stored before its thread starts: a loss or a failed audio start can follow at once, and
        // both tearDownConnection and dropAudioConnection find the connection through this member.
        const std::lock_guard lock(link.getRoutingLock());
        audioConnection = connection;
    }
    connection->startThread(juce::Thread::Priority::high);
    reportNumberOfClients();
}

// Returns a bound connection whose thread is not yet running, or null if the socket could not be
// bound. The caller stores it first and then starts the thread, so that no packet or loss arrives
// for a connection that is not yet known.
std::shared_ptr<editor_link::IpcConnectionAsyncData> DeviceClientConnections::makeAsyncConnection(
    std::shared_ptr<editor_link::IpcSocketIfc> socket)
{
    auto connection = std::make_shared<editor_link::IpcConnectionAsyncData>(this);
    connection->addConnectionListener(this);
    if (! connection->bindSocket(std::move(socket)))
    {
        connection->removeConnectionListener(this);
        return nullptr;
    }
    return connection;
}

// Unlike the other two set-ups this one accepts further clients while one is connected; the limit
// is whether the link still has a channel to give.
void DeviceClientConnections::setUpRpcConnection(std::shared_ptr<editor_link::IpcSocketIfc> socket)
{
    if (hooks.isClosed())
        return;
    auto connection = makeAsyncConnection(std::move(socket));
    if (connection == nullptr)
        return;
    foundation::getGlobalLogger()->info("RPC async IPC connected!");

    // From here on the channel belongs to this connection, and each way out has to give it back:
    // the failed start below does so itself, and tearDownConnection does it for a stored
    // connection.
    if (! link.allocateChannel(connection))
    {
        foundation::getGlobalLogger()->error("Failed to allocate a channel for the new connection!");
        connection->removeConnectionListener(this);
        return;
    }
    if (link.isStopped() && ! link.startAsync())
    {
        link.stopAsync();
        // The refused connection's channel would otherwise stay taken for good.
        link.releaseChannel(DevicePacketLink::connectionKey(connection.get()));
        connection->removeConnectionListener(this);
        connection->stop();
        return;
    }
    {
        const std::lock_guard lock(link.getRoutingLock());
        rpcConnections.push_back(connection);
    }
    connection->startThread(juce::Thread::Priority::high);
    reportNumberOfClients();
}

void DeviceClientConnections::asyncDataReceived(editor_link::IpcConnection* connection, const std::vector<uint8_t>& bytes)
{
    link.forwardFromEditor(connection, bytes);
}

void DeviceClientConnections::onStringReceived(const std::string& text)
{
    // The editor's client name begins with the prefix; nothing else starts audio.
    if (! text.starts_with(kAudioClientPrefix))
        return;
    foundation::getGlobalLogger()->info("Starting audio");
    // Starting runs as a job, so the closed state is tested when the job runs and not when the
    // name arrives. If the start fails, streaming is stopped before the connection is dropped, and
    // the client sees its socket close.
    hooks.addJob([this] {
        if (hooks.isClosed())
            return;
        if (! hooks.startAudioStreaming())
        {
            hooks.stopAudioStreaming();
            dropAudioConnection();
        }
    });
}

// Ends the audio connection from this side without going through ipcDisconnected. The move empties
// the member under the lock, so the report already counts no audio client, and with the listener
// removed the closing is not reported back. A teardown job already queued for this connection
// finds no match and does nothing.
void DeviceClientConnections::dropAudioConnection()
{
    std::shared_ptr<editor_link::IpcAudioConnectionSignalling> dropped;
    {
        const std::lock_guard lock(link.getRoutingLock());
        dropped = std::move(audioConnection);
    }
    if (dropped == nullptr)
        return;
    dropped->removeConnectionListener(this);
    reportNumberOfClients();
    // Closes the editor's socket and ends the connection's thread.
    dropped.reset();
}

void DeviceClientConnections::ipcDisconnected(editor_link::IpcConnection* connection)
{
    hooks.addJob([this, connection] { tearDownConnection(connection); });
}

// Takes the connection out of its member under the lock, then stops what depended on it and lets
// it go. The pointer serves only for comparison until a match proves that the connection is still
// held, so a late or repeated report is harmless. Because the member is emptied first, the client
// counts used below no longer include this connection.
void DeviceClientConnections::tearDownConnection(editor_link::IpcConnection* connection)
{
    enum class Kind
    {
        none,
        audio,
        pluginAsync,
        rpc
    };
    Kind kind = Kind::none;
    std::shared_ptr<editor_link::IpcSocketConnection> released;
    {
        const std::lock_guard lock(link.getRoutingLock());
        if (audioConnection != nullptr && audioConnection.get() == connection)
        {
            kind = Kind::audio;
            released = std::move(audioConnection);
        }
        else if (pluginAsyncConnection != nullptr && pluginAsyncConnection.get() == connection)
        {
            kind = Kind::pluginAsync;
            released = std::move(pluginAsyncConnection);
            link.setPluginConnection(nullptr);
        }
        else
        {
            const auto it = std::find_if(rpcConnections.begin(), rpcConnections.end(),
                                         [connection](const auto& rpc) { return rpc.get() == connection; });
            if (it != rpcConnections.end())
            {
                kind = Kind::rpc;
                released = *it;
                // The channel is freed under the same lock that removes the connection from the
                // list, so nobody holding the lock sees one without the other.
                link.releaseChannel(DevicePacketLink::connectionKey(connection));
                rpcConnections.erase(it);
            }
        }
    }
    if (kind == Kind::none)
        return; // already gone (a loss may be reported twice)

    // The link's threads take the routing lock: stopping them happens outside it.
    switch (kind)
    {
    case Kind::audio:
        foundation::getGlobalLogger()->info("Audio IPC disconnected!");
        hooks.audioConnectionLost();
        break;
    case Kind::pluginAsync:
        foundation::getGlobalLogger()->info("Plugin async IPC disconnected!");
        stopAsyncWithoutClients();
        break;
    case Kind::rpc:
        foundation::getGlobalLogger()->info("RPC async IPC disconnected!");
        stopAsyncWithoutClients();
        break;
    case Kind::none:
        break;
    }
    // The local reference has kept the connection alive through the stopping above. The listener
    // goes first, so that destroying the connection cannot report another loss.
    released->removeConnectionListener(this);
    released.reset();
    reportNumberOfClients();
}

// Stops the link when the last async client has gone. With a plug-in and one RPC client, losing
// the RPC client leaves a count of 1 and the link runs on; losing the plug-in as well gives 0 and
// stops it. Audio clients do not count, and in test mode the link keeps running.
void DeviceClientConnections::stopAsyncWithoutClients()
{
    if (! testMode && ! hasAsyncClients())
        link.stopAsync();
}

// Locks for itself, and reportNumberOfClients calls it with the lock already held, so the routing
// lock has to be recursive.
int DeviceClientConnections::getNumAsyncClients()
{
    const std::lock_guard lock(link.getRoutingLock());
    return (pluginAsyncConnection != nullptr ? 1 : 0) + static_cast<int>(rpcConnections.size());
}

int DeviceClientConnections::getNumAudioClients()
{
    const std::lock_guard lock(link.getRoutingLock());
    return audioConnection != nullptr ? 1 : 0;
}

bool DeviceClientConnections::hasAsyncClients()
{
    return getNumAsyncClients() > 0;
}

bool DeviceClientConnections::hasAudioConnection()
{
    return getNumAudioClients() > 0;
}

void DeviceClientConnections::reportNumberOfClients()
{
    int asyncClients = 0;
    int audioClients = 0;
    {
        // One hold of the lock covers both counts, so the pair describes a single moment; sending
        // happens after it is released.
        const std::lock_guard lock(link.getRoutingLock());
        asyncClients = getNumAsyncClients();
        audioClients = getNumAudioClients();
    }
    foundation::getGlobalLogger()->info("device UID {:x}, async clients: {}, audio clients: {}", uid, asyncClients,
                            audioClients);
    // A failed send is not repeated; the master gets the current counts with the next change. Test
    // mode still sends but does not log the failure.
    if (! masterLink->sendNumberOfClients(uid, static_cast<uint16_t>(asyncClients), static_cast<uint16_t>(audioClients))
        && ! testMode)
        foundation::getGlobalLogger()->error("Failed to send NumberOfClientsMessage");
}
} // namespace linqora::engine_device
