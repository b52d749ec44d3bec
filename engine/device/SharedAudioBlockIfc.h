#pragma once

// SharedAudioBlockIfc: the slave's side of the shared audio block, as far as
// the device client uses it. The slave set-up gives the client the real owner
// of the block (created under the shared-memory id); tests give a fake.

#include "editor/core/link/SharedMemoryAudioData.h"

namespace linqora::engine_device
{
class SharedAudioBlockIfc
{
public:
    virtual ~SharedAudioBlockIfc() = default;

    // Null when the block is not open.
    virtual editor_link::SharedMemoryAudioData* getData() = 0;
    // Posts "input available" once.
    virtual void signalInputAvailable() = 0;
    // Waits (bounded) for the editor's answer; false when aborted or given up.
    virtual bool waitForOutputAvailable() = 0;
    // Releases a waiting waitForOutputAvailable with false.
    virtual void abortOutputWait() = 0;
    virtual bool resetAbortFlags() = 0;
    virtual void drainSemaphores() = 0;
};
} // namespace linqora::engine_device
