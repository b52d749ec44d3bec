#pragma once

#include "engine/app/SharedMemoryOwner.h"
#include "engine/device/SharedAudioBlockIfc.h"

#include <string>

namespace linqora::engine_program
{
// The slave's shared audio block as the device client uses it: the engine's
// owner of the block (file and both semaphores, created on construction and
// removed on destruction).
class SlaveSharedAudioBlock : public engine_device::SharedAudioBlockIfc
{
public:
    // Throws boost::interprocess::interprocess_exception when the block or a
    // semaphore cannot be created (a bad id included).
    explicit SlaveSharedAudioBlock(const std::string& sharedMemoryId) { owner.open(sharedMemoryId); }

    editor_link::SharedMemoryAudioData* getData() override { return owner.getData(); }
    void signalInputAvailable() override { owner.signalInputAvailable(); }
    bool waitForOutputAvailable() override { return owner.waitForOutputAvailable(); }
    void abortOutputWait() override { owner.abortOutputWait(); }
    bool resetAbortFlags() override { return owner.resetAbortFlags(); }
    void drainSemaphores() override { owner.drainSemaphores(); }

private:
    engine_app::SharedMemoryOwner<editor_link::SharedMemoryAudioData> owner{"_IA", "_OA"};
};
} // namespace linqora::engine_program
