#pragma once

// DeviceClientConnections: the connections of one slave's three per-unit
// servers, owned by the device client. Editors reach the unit through the
// plug-in async port P (one connection, the packet link's default route), the
// audio port P+1 (one signalling connection, whose client name starts
// streaming) and the RPC port P+2 (up to six connections, each with a channel
// byte of its own, 0xE2 to 0xE7). A socket accepted on a server's thread
// becomes a connection in a job on the client's pool; the link runs while an
// async connection exists (always in test mode), and every connection or
// disconnection is reported to the master with the new counts.
//
// Locks: the connection members are guarded by the packet link's (recursive)
// routing lock, which the link's reader also takes to route a packet.
// - A connection is stored under the lock before its thread starts, so that
//   its first packet already has its route.
// - Disconnections and the link's stop run outside the routing lock: the
//   connections' and the link's threads take it on their way out.
// - A released connection is unhooked (its listener removed) before it is let
//   go, so that no callback reaches a client that no longer keeps it.
// - When the link closes the plug-in connection because its editor stopped
//   reading, that editor's audio connection is closed as well, so that a
//   paused editor does not keep the unit from the next one.

#include "engine/device/DevicePacketLink.h"
#include "engine/device/IpcConnectionServerIfc.h"
#include "engine/device/SlaveMasterCommunicationIfc.h"

#include "editor/core/link/IpcAudioConnectionSignalling.h"
#include "editor/core/link/IpcConnectionAsyncData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace linqora::engine_device
{
class DeviceClientConnections : public IpcConnectionServerIfc::Owner,
                                public editor_link::IpcConnection::ConnectionListener,
                                public editor_link::IpcConnectionAsyncData::Client,
                                public editor_link::IpcAudioConnectionSignalling::MessageClient
{
public:
    // The editor's client name on the audio connection starts with this.
    static constexpr std::string_view kAudioClientPrefix = "LQAWG";

    // What the device client provides.
    struct Hooks
    {
        // Queues work on the client's one-thread job pool.
        std::function<void(std::function<void()>)> addJob;
        // True once the client has closed the unit: set-up jobs refuse their
        // peer and nothing starts the link or the stream again.
        std::function<bool()> isClosed;
        // Jobs: the editor's client name asks for audio; false when the unit
        // does not stream.
        std::function<bool()> startAudioStreaming;
        std::function<void()> stopAudioStreaming;
        // A job, outside the routing lock: the audio connection has gone.
        std::function<void()> audioConnectionLost;
    };

    // The link and the master link belong to the client and outlive this
    // object. A null server is simply not there.
    DeviceClientConnections(DevicePacketLink& link, SlaveMasterCommunicationIfc* masterLink, uint64_t uid,
                            bool testMode, std::unique_ptr<IpcConnectionServerIfc> audioServer,
                            std::unique_ptr<IpcConnectionServerIfc> pluginAsyncServer,
                            std::unique_ptr<IpcConnectionServerIfc> rpcServer, Hooks hooks);
    ~DeviceClientConnections() override;

    // The servers hand their sockets to this object from now on.
    void hookServers();
    // Listens on P+1 (audio), P (plug-in async) and P+2 (RPC), P being the
    // base port; a port that cannot be bound is logged and the others start.
    // Answers the first port that could not be bound, none when all listen.
    std::optional<int32_t> startServers(int32_t baseServerPort);
    void stopServers();
    // The first step of the client's destruction: every connection is
    // disconnected, which queues its tear-down (the pool still runs).
    void disconnectAll();
    // Once the pool has stopped: the servers are released and every
    // connection left is unhooked and let go. Safe to call twice.
    void release();

    // The editor holding the audio port stopped answering its buffers (paused,
    // hung): its audio and plug-in connections are closed, so that the unit's
    // audio no longer waits on it and the master can grant the unit to the
    // next editor. The usual losses follow.
    void closeEditorThatStoppedAnswering();

    // Sends the master the numbers of async and audio connections.
    void reportNumberOfClients();
    // The connections now (under the routing lock).
    int getNumAsyncClients();
    int getNumAudioClients();
    bool hasAsyncClients();
    bool hasAudioConnection();

    // IpcConnectionServerIfc::Owner: on the server's thread; the set-up runs
    // as a job.
    void ipcServerConnectionAttempt(IpcConnectionServerIfc* server, std::shared_ptr<editor_link::IpcSocketIfc> socket) override;

    // IpcConnection::ConnectionListener: the tear-down runs as a job.
    void ipcConnected(editor_link::IpcConnection*) override {}
    void ipcDisconnected(editor_link::IpcConnection* connection) override;

    // IpcConnectionAsyncData::Client: frames go to the link.
    void asyncDataReceived(editor_link::IpcConnection* connection, const std::vector<uint8_t>& bytes) override;

    // IpcAudioConnectionSignalling::MessageClient: the editor's client name.
    void onStringReceived(const std::string& text) override;

private:
    void setUpPluginAsyncConnection(std::shared_ptr<editor_link::IpcSocketIfc> socket);
    void setUpAudioConnection(std::shared_ptr<editor_link::IpcSocketIfc> socket);
    void setUpRpcConnection(std::shared_ptr<editor_link::IpcSocketIfc> socket);
    // An async-data connection on the socket with this object as its client
    // and listener; null (nothing left hooked) when the socket is gone.
    std::shared_ptr<editor_link::IpcConnectionAsyncData> makeAsyncConnection(std::shared_ptr<editor_link::IpcSocketIfc> socket);
    void tearDownConnection(editor_link::IpcConnection* connection);
    void dropAudioConnection();
    // The link closed a connection whose editor stopped reading: when it was
    // the plug-in connection, that editor's audio connection goes too.
    void onEditorStoppedReading(editor_link::IpcConnectionAsyncData* connection);
    // The link runs while an async connection exists (always in test mode).
    void stopAsyncWithoutClients();
    // Every connection of the three servers; the caller holds the routing lock.
    std::vector<std::shared_ptr<editor_link::IpcSocketConnection>> connectionsLocked() const;

    DevicePacketLink& link;
    SlaveMasterCommunicationIfc* const masterLink;
    const uint64_t uid;
    const bool testMode;
    Hooks hooks;
    // Guarded by the link's routing lock. The plug-in connection is also the
    // link's default route.
    std::shared_ptr<editor_link::IpcAudioConnectionSignalling> audioConnection;
    std::shared_ptr<editor_link::IpcConnectionAsyncData> pluginAsyncConnection;
    std::vector<std::shared_ptr<editor_link::IpcConnectionAsyncData>> rpcConnections;
    std::unique_ptr<IpcConnectionServerIfc> audioServer;
    std::unique_ptr<IpcConnectionServerIfc> pluginAsyncServer;
    std::unique_ptr<IpcConnectionServerIfc> rpcServer;
    // Which server accepted a socket, compared on the servers' threads while
    // release() may be releasing the servers: copies never written again.
    IpcConnectionServerIfc* const audioServerKey;
    IpcConnectionServerIfc* const pluginAsyncServerKey;
    IpcConnectionServerIfc* const rpcServerKey;
};
} // namespace linqora::engine_device
