#pragma once

// CompletionPort: a queue of completion packets that worker threads wait on.
// Packets come from the files associated with the port (their requests that
// ended later, and those that succeeded at once) and from posts.

#include "platform/win32io/HandleTable.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace linqora::win32io
{
struct CompletionPacket
{
    uint32_t bytes = 0;
    uintptr_t key = 0;
    Overlapped* overlapped = nullptr;
    int32_t status = 0; // the request's status (0 for posts)
};

class CompletionPort : public KernelObject
{
public:
    CompletionPort();

    // False once the port is closed.
    bool post(const CompletionPacket& packet);

    enum class Outcome
    {
        Packet,
        TimedOut,
        Closed
    };
    // milliseconds: kInfinite waits without a limit.
    Outcome get(CompletionPacket& packet, uint32_t milliseconds);

    void close() override;

private:
    std::mutex mutex_;
    std::condition_variable available_;
    // A ring that grows only when full, so that steady traffic never allocates.
    std::vector<CompletionPacket> ring_;
    size_t head_ = 0;
    size_t count_ = 0;
    bool closed_ = false;
};
} // namespace linqora::win32io
