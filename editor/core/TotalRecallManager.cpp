#include "editor/core/TotalRecallManager.h"

#include "foundation/SharedStateIdentifiers.h"
#include "foundation/VostrelLogger.h"

namespace linqora::editor_core
{
namespace ids = foundation::ids;

TotalRecallManager::TotalRecallManager(std::shared_ptr<SynthPluginState> state, TotalRecallDevice& d)
    : pluginState(std::move(state)), device(d)
{
    device.getTotalRecallState().addListener(this);
}

TotalRecallManager::~TotalRecallManager() { device.getTotalRecallState().removeListener(this); }

void TotalRecallManager::totalRecallStateChanged() { setDeviceState(device.getTotalRecallState().getState()); }

void TotalRecallManager::totalRecallSessionIdChanged()
{
    const uint32_t id = device.getTotalRecallState().getSessionId();
    if (id == 0)
        pendingState = kTotalRecallUnknownState;
    sendChangeMessage({});
    foundation::getGlobalLogger()->debug("Updating total recall session ID in PluginSettings");
    if (pluginState)
        pluginState->setIntProperty(ids::TotalRecallSessionId, static_cast<int>(id));
}

void TotalRecallManager::totalRecallDataChanged()
{
    const auto data = device.getTotalRecallState().getProjectData();
    if (data.isEmpty() || ! pluginState)
        return;
    foundation::getGlobalLogger()->debug("Updating total recall data in PluginSettings");
    pluginState->setTotalRecallData(data);
}

void TotalRecallManager::totalRecallReset()
{
    pendingState = kTotalRecallUnknownState;
    sendChangeMessage({});
}

void TotalRecallManager::setDeviceState(uint8_t state)
{
    auto logger = foundation::getGlobalLogger();
    logger->trace("New state from device: {} -> {}", totalRecallStateName(deviceState.load()),
                  totalRecallStateName(state));
    deviceState = state;
    sendChangeMessage({});

    switch (state)
    {
        case kTotalRecallSessionActive:
            if (const auto id = device.getTotalRecallState().getSessionId(); id != 0)
                logger->trace("Total recall session is now active! Session ID = {}", id);
            break;
        case kTotalRecallCreateNewSessionAccepted:
        {
            logger->debug("New Total Recall session accepted.");
            // The direction is used once: a later session that reaches this
            // state without a choice must not replay it.
            const uint8_t next = pendingState.exchange(kTotalRecallNoSession);
            setDeviceState(next);
            break;
        }
        case kTotalRecallHostIsMaster:
        {
            logger->debug("Total Recall accepted. Sending project to machine");
            juce::MemoryBlock project;
            if (pluginState && pluginState->getTotalRecallData(project))
            {
                logger->debug("Got project data from settings! Size={}", project.getSize());
                if (project.getSize() != 0)
                {
                    device.sendTotalRecallCommand(kTotalRecallSyncHostToDevice,
                                                  device.getTotalRecallState().getSessionId());
                    device.sendTotalRecallProject(project);
                    break;
                }
            }
            device.sendTotalRecallCommand(kTotalRecallSessionAbort, 0);
            break;
        }
        case kTotalRecallDeviceIsMaster:
            logger->debug("Total Recall accepted, but machine is master. Getting project from machine");
            device.sendTotalRecallCommand(kTotalRecallSyncDeviceToHost, device.getTotalRecallState().getSessionId());
            device.requestProjectUpdate();
            break;
        default:
            break;
    }
}
} // namespace linqora::editor_core
