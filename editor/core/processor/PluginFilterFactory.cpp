#include "editor/core/processor/PluginFilterFactory.h"

#include "editor/core/RemoteDeviceClientFactory.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/link/VostrelIpcMessages.h"

namespace linqora::editor_core
{
PluginFilterParts makePluginFilterParts(const std::set<int>& productTypes, const PluginStateFactory& makeState,
                                        uint16_t protocolVersion)
{
    PluginFilterParts parts;
    parts.preferences = std::make_shared<foundation::GlobalPreferences>(true, true);
    parts.pluginState = makeState ? makeState(productTypes) : std::make_shared<SynthPluginState>(productTypes);
    // The master's port as the engine itself reads it, so that a host's
    // plug-in reaches a master started on another port.
    auto client = createRemoteDeviceClient(productTypes, parts.pluginState, parts.preferences,
                                           editor_link::VostrelIpcMessages::engineMasterPortFromEnvironment(), protocolVersion);
    parts.deviceLink = makeProcessorDeviceLink(std::move(client));
    return parts;
}
} // namespace linqora::editor_core
