#pragma once

// CompletionPort: a queue of completion packets that worker threads wait on.
// Packets come from the files associated with the port (their requests that
// ended later, and those that succeeded at once) and from posts.
//
// One associated file may be a completion source (an audio handle whose
// completions arrive in a ring shared with the driver host): then the port's
// getters take the source's completions themselves and sleep on the ring's
// doorbell, which the host rings from its completing thread and posts ring
// locally, so that a completion reaches its getter without another thread.

#include "platform/driverhost/AudioRing.h"
#include "platform/win32io/HandleTable.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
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

class CompletionSource
{
public:
    virtual ~CompletionSource() = default;
    // Turns the completions that have arrived into packets (post()); true
    // when it took any.
    virtual bool takeCompletions() = 0;
    // Whether completions wait to be taken.
    virtual bool hasCompletions() = 0;
    // The doorbell the source's producer rings.
    virtual driverhost::AudioRingSide& doorbell() = 0;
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

    // False when the port has a source already.
    bool attachSource(std::weak_ptr<CompletionSource> source);

    void close() override;

private:
    bool takeLocked(CompletionPacket& packet, Outcome& outcome); // mutex_ held
    std::shared_ptr<CompletionSource> source();

    std::mutex mutex_;
    std::condition_variable available_;
    // A ring that grows only when full, so that steady traffic never allocates.
    std::vector<CompletionPacket> ring_;
    size_t head_ = 0;
    size_t count_ = 0;
    bool closed_ = false;
    std::atomic<bool> hasSource_{false};
    std::weak_ptr<CompletionSource> source_; // mutex_
    uint64_t generation_ = 0;                // mutex_; counts attachments
};
} // namespace linqora::win32io
