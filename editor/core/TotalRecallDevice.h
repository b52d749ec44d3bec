#pragma once

// What total recall needs of a model's device interface: the holder of the
// unit's session, the session command, the project image to the unit and a
// fresh read of the unit's project.

#include "editor/core/TotalRecallState.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

namespace linqora::editor_core
{
class TotalRecallDevice
{
public:
    // The session command: command 0x50, payload {state, id big-endian}.
    static constexpr uint8_t kSessionCommand = 0x50;
    // The project image to the unit: a write (0x10) of this object type.
    static constexpr uint8_t kProjectObjectType = 27;

    virtual ~TotalRecallDevice() = default;

    virtual TotalRecallState& getTotalRecallState() = 0;
    // Fire and forget: a failed send is not reported.
    virtual void sendTotalRecallCommand(uint8_t state, uint32_t sessionId) = 0;
    virtual void sendTotalRecallProject(const juce::MemoryBlock& project) = 0;
    // Posts the "UpdateProject" job; the event is signalled when it has
    // finished (read or failed), the image reaching the holder first.
    virtual std::shared_ptr<juce::WaitableEvent> requestProjectUpdate() = 0;
};
} // namespace linqora::editor_core
