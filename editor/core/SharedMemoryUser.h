#pragma once

#include "editor/core/SharedMemoryUserIfc.h"
#include "editor/core/link/SharedMemoryAudioData.h"
#include "editor/core/link/SharedMemoryCommon.h"

#include <chrono>

namespace linqora::editor_core
{
// The editor's user of the block that an engine slave created: it opens the
// existing block file and the semaphores "<id>_IA" (the slave posts: input
// available) and "<id>_OA" (the editor posts: output available). It never
// creates the block, changes its size or removes anything.
//
// Aborting a wait posts nothing on the shared input semaphore: a post there
// would outlive an audio thread that was not waiting and would put editor and
// slave one buffer out of step. The audio thread instead waits in short
// bounded slices and looks at this process's abort flag between them; a
// buffer that the wait did take is always handed back.
template <typename Block>
class SharedMemoryUser : public SharedMemoryUserIfc<Block>, public editor_link::SharedMemoryCommon<Block>
{
public:
    // The longest an aborted wait goes on before it notices the abort. Longer
    // than the longest period the engine streams (512 frames at 48 kHz,
    // 10.7 ms) with room for a late one: a slice that ends before the period's
    // post comes is a wake-up of the audio thread for nothing.
    static constexpr std::chrono::milliseconds kAbortCheckInterval{20};

    SharedMemoryUser(std::string inputSuffixToUse = linqora::editor_link::kInputSemaphoreSuffix,
                     std::string outputSuffixToUse = linqora::editor_link::kOutputSemaphoreSuffix);
    ~SharedMemoryUser() override;

    // Throws boost::interprocess::interprocess_exception for an id that is not
    // a plain name, a block file that does not exist or is shorter than the
    // block, or a semaphore that cannot be opened; nothing stays mapped then.
    void open(const std::string& id) override;
    bool waitForInputAvailable() override;
    void abortInputWait() override;
    Block* getData() override;
    void signalOutputAvailable() override;
    bool resetAbortFlags() override;
    void finish() override;
    void close() override;
};

extern template class SharedMemoryUser<editor_link::SharedMemoryAudioData>;
} // namespace linqora::editor_core
