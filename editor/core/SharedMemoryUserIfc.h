#pragma once

#include <string>

namespace linqora::editor_core
{
// The editor's side of a shared audio block that the engine slave owns: the
// per-buffer hand-over as the editor's audio thread sees it.
template <typename Block>
class SharedMemoryUserIfc
{
public:
    virtual ~SharedMemoryUserIfc() = default;
    // Opens and maps the existing block and its two semaphores; throws an
    // exception derived from std::exception when it cannot.
    virtual void open(const std::string& id) = 0;
    // True when the slave has posted a buffer; false once the wait is aborted
    // (or fails). Call it on the audio thread only.
    virtual bool waitForInputAvailable() = 0;
    // Ends a wait of the audio thread from a control thread.
    virtual void abortInputWait() = 0;
    // The mapped block, null before open().
    virtual Block* getData() = 0;
    // Hands the buffer back to the slave.
    virtual void signalOutputAvailable() = 0;
    // Clears the abort flags; answers whether the input wait had been aborted.
    virtual bool resetAbortFlags() = 0;
    // Called when the audio thread stops serving the block.
    virtual void finish() = 0;
    // Unmaps the block and closes the semaphores (removing nothing); the
    // next open() starts afresh. Never while the audio thread runs.
    virtual void close() = 0;
};
} // namespace linqora::editor_core
