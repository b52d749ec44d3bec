#pragma once

// The editor's side of a total recall session: mirrors the unit's session
// state, keeps the session id and the project image in the plug-in state,
// and once the unit has accepted a session runs the transfer in the direction
// chosen before (pendingState).
//
// Threads: the holder's listener calls come on the thread that handled the
// unit's message (worker or job thread) with the holder's lock held;
// setDeviceState also from the processor's jobs; the processor reads on the
// message thread. Both states are atomics; change messages (the empty
// identifier) reach listeners on the message thread.

#include "editor/core/SynthPluginState.h"
#include "editor/core/TotalRecallDevice.h"
#include "editor/core/TotalRecallState.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace linqora::editor_core
{
class TotalRecallManager : public foundation::SafeChangeBroadcaster, public TotalRecallState::Listener
{
public:
    TotalRecallManager(std::shared_ptr<SynthPluginState> pluginState, TotalRecallDevice& device);
    ~TotalRecallManager() override;

    // TotalRecallState::Listener
    void totalRecallStateChanged() override;
    void totalRecallSessionIdChanged() override;
    void totalRecallDataChanged() override;
    void totalRecallReset() override;

    uint8_t getDeviceState() const noexcept { return deviceState.load(); }
    uint8_t getPendingState() const noexcept { return pendingState.load(); }
    // Takes the state over and acts on it (the transfers of 9 and 10).
    void setDeviceState(uint8_t state);
    void setPendingState(uint8_t state) { pendingState = state; }

    TotalRecallDevice& getDevice() noexcept { return device; }

private:
    const std::shared_ptr<SynthPluginState> pluginState;
    TotalRecallDevice& device;
    std::atomic<uint8_t> deviceState{kTotalRecallUnknownState};
    std::atomic<uint8_t> pendingState{kTotalRecallNoSession};

    JUCE_DECLARE_NON_COPYABLE(TotalRecallManager)
};
} // namespace linqora::editor_core
