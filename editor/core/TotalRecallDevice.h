#pragma once

// What total recall needs of a model's device interface: the holder of the
// unit's session, the session command, the project image to the unit and a
// fresh read of the unit's project. The two writers below are how a model's
// interface sends the first two; the project's object type is the model's.

#include "editor/core/AsyncIoProcessor.h"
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

    virtual ~TotalRecallDevice() = default;

    virtual TotalRecallState& getTotalRecallState() = 0;
    // Fire and forget: a failed send is not reported.
    virtual void sendTotalRecallCommand(uint8_t state, uint32_t sessionId) = 0;
    virtual void sendTotalRecallProject(const juce::MemoryBlock& project) = 0;
    // Posts the "UpdateProject" job; the event is signalled when it has
    // finished (read or failed), the image reaching the holder first.
    virtual std::shared_ptr<juce::WaitableEvent> requestProjectUpdate() = 0;
};

// The session command on channel 1 under a fresh sequence number: data type
// 0, argument 0, the 5-byte payload {state, session id big-endian}. True
// when the transaction was written whole. Any thread.
bool writeTotalRecallCommand(AsyncIoProcessor& io, uint8_t state, uint32_t sessionId);
// The project image to the unit on channel 1: a record write (0x10) of the
// model's project object type, argument 0. True when written whole.
bool writeTotalRecallProject(AsyncIoProcessor& io, uint8_t projectObjectType, const juce::MemoryBlock& project);
} // namespace linqora::editor_core
