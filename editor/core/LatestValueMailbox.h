#pragma once

// A wait-free mailbox for the latest value of a record between one writer
// thread and one reader thread (a triple buffer). The writer fills its own
// buffer and swaps it into the middle; the reader swaps the middle out only
// when the writer has put a fresh one there. Neither side ever waits, and the
// reader always holds a whole record: the newest one published, or the one it
// had when nothing newer came.

#include <atomic>
#include <cstdint>

namespace linqora::editor_core
{
template <typename Record>
class LatestValueMailbox
{
public:
    // Writer side.
    void publish(const Record& record)
    {
        buffers[back] = record;
        back = middle.exchange(static_cast<std::uint8_t>(back | kFresh), std::memory_order_acq_rel) & kIndexMask;
    }

    // Reader side: takes the newest record when one was published since the
    // last call; answers whether it did.
    bool refresh()
    {
        if ((middle.load(std::memory_order_relaxed) & kFresh) == 0)
            return false;
        front = middle.exchange(front, std::memory_order_acq_rel) & kIndexMask;
        return true;
    }

    // Reader side: the record taken by the last refresh (a value-initialised
    // record before the first).
    const Record& current() const { return buffers[front]; }

private:
    static constexpr std::uint8_t kIndexMask = 0x03;
    static constexpr std::uint8_t kFresh = 0x04;

    Record buffers[3]{};
    std::uint8_t back = 0;  // the writer's
    std::uint8_t front = 1; // the reader's
    std::atomic<std::uint8_t> middle{2};
};
} // namespace linqora::editor_core
