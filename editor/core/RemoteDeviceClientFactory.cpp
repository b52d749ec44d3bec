/*
 * Assembles a RemoteDeviceClient from the bottom up: sockets and transport first, then the
 * connections that wrap them, then the client that takes them all. The shorter overload forwards
 * to the longer one, so the wiring exists once. Ownership moves only towards the client, and no
 * local keeps a share afterwards.
 */
#include "editor/core/RemoteDeviceClientFactory.h"

#include "editor/core/RemoteIpcMessageConnection.h"
#include "editor/core/link/VostrelIpcMessages.h"
#include "editor/core/SharedMemoryAudioConnection.h"
#include "editor/core/SharedMemoryUser.h"
#include "editor/core/VostrelInterProcessConnection.h"
#include "editor/core/link/IpcAudioConnectionSignalling.h"
#include "editor/core/link/IpcConnectionAsyncData.h"
#include "editor/core/link/IpcSocket.h"

namespace linqora::editor_core
{
std::unique_ptr<RemoteDeviceClient> createRemoteDeviceClient(std::set<int> compatibleProductTypes,
                                                             std::shared_ptr<PluginState> pluginState,
                                                             std::shared_ptr<foundation::GlobalPreferences> preferences)
{
    // The protocol version is left to the header's default argument, so this path passes 129.
    return createRemoteDeviceClient(std::move(compatibleProductTypes), std::move(pluginState), std::move(preferences),
                                    editor_link::VostrelIpcMessages::kEngineMasterPort);
}

// The preferences must not be null: they are dereferenced below without a check.
std::unique_ptr<RemoteDeviceClient> createRemoteDeviceClient(std::set<int> compatibleProductTypes,
                                                             std::shared_ptr<PluginState> pluginState,
                                                             std::shared_ptr<foundation::GlobalPreferences> preferences,
                                                             int masterPort, uint16_t protocolVersion)
{
    // Every object is held by a smart pointer from the moment it exists, so a
    // step that throws leaves nothing behind.
    auto signalling = std::make_unique<editor_link::IpcAudioConnectionSignalling>(std::make_shared<editor_link::IpcSocket>());
    // A socket of its own, not the signalling one, so the two streams of frames cannot mix.
    auto asyncData = std::make_unique<editor_link::IpcConnectionAsyncData>(std::make_shared<editor_link::IpcSocket>());

    auto user = std::make_unique<SharedMemoryUser<editor_link::SharedMemoryAudioData>>();
    auto sharedMemoryAudio = std::make_unique<SharedMemoryAudioConnection>(std::move(user));

    // Construction only registers the connection as its transport's client; masterPort is kept and
    // used at each connection attempt, the first of which start() makes.
    auto messageConnection =
        std::make_shared<RemoteIpcMessageConnection>(std::make_unique<VostrelInterProcessConnection>(), masterPort);

    // Only the client's starting value, which a characteristics change from the engine can replace
    // later.
    const int bufferSize = preferences->getLinqoraBufferSize();

    return std::make_unique<RemoteDeviceClient>(std::move(compatibleProductTypes), std::move(pluginState),
                                                std::move(signalling), std::move(asyncData),
                                                std::move(sharedMemoryAudio), std::move(messageConnection),
                                                bufferSize, protocolVersion);
}
} // namespace linqora::editor_core
