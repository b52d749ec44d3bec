#pragma once

#include "editor/core/PluginState.h"
#include "editor/core/RemoteDeviceClient.h"
#include "foundation/GlobalPreferences.h"

#include <memory>
#include <set>

namespace linqora::editor_core
{
// The family protocol version that a build opens unless its model names
// another.
inline constexpr uint16_t kSupportedLinqoraProtocolVersion = 129;

// Builds one processor's engine link: the two framed sockets with their
// signalling and async-data connections, the shared-memory audio connection,
// the message connection to the engine master and the client that owns them.
// Nothing connects anywhere until the client's start(). The buffer size is
// read from the preferences once, here.
std::unique_ptr<RemoteDeviceClient> createRemoteDeviceClient(std::set<int> compatibleProductTypes,
                                                             std::shared_ptr<PluginState> pluginState,
                                                             std::shared_ptr<foundation::GlobalPreferences> preferences);

// The same with the master's message port in place of 46000 (a test engine
// on a port of its own) and the family protocol version the model opens;
// units that report another are not compatible.
std::unique_ptr<RemoteDeviceClient> createRemoteDeviceClient(std::set<int> compatibleProductTypes,
                                                             std::shared_ptr<PluginState> pluginState,
                                                             std::shared_ptr<foundation::GlobalPreferences> preferences,
                                                             int masterPort,
                                                             uint16_t protocolVersion = kSupportedLinqoraProtocolVersion);
} // namespace linqora::editor_core
