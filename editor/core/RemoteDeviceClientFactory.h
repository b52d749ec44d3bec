#pragma once

#include "editor/core/PluginState.h"
#include "editor/core/RemoteDeviceClient.h"
#include "foundation/GlobalPreferences.h"

#include <memory>
#include <set>

namespace linqora::editor_core
{
// Builds one processor's engine link: the two framed sockets with their
// signalling and async-data connections, the shared-memory audio connection,
// the message connection to the engine master and the client that owns them.
// Nothing connects anywhere until the client's start(). The buffer size is
// read from the preferences once, here.
std::unique_ptr<RemoteDeviceClient> createRemoteDeviceClient(std::set<int> compatibleProductTypes,
                                                             std::shared_ptr<PluginState> pluginState,
                                                             std::shared_ptr<foundation::GlobalPreferences> preferences);

// The same with the master's message port in place of 46000 (a test engine
// on a port of its own).
std::unique_ptr<RemoteDeviceClient> createRemoteDeviceClient(std::set<int> compatibleProductTypes,
                                                             std::shared_ptr<PluginState> pluginState,
                                                             std::shared_ptr<foundation::GlobalPreferences> preferences,
                                                             int masterPort);

// The family protocol version that every build opens.
inline constexpr uint16_t kSupportedLinqoraProtocolVersion = 129;
} // namespace linqora::editor_core
