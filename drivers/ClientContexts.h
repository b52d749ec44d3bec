#pragma once

// The state a handle carries beyond its ClientContext, by client kind, made
// when the handle opens and freed when it closes. Properties and settings
// handles carry none.
//
// Threads: the per-buffer and per-slot lists only grow while the handle is
// open; they are appended on the dispatch queue and read without a lock by
// the default queue (arm requests) and the dispatch, so their entries are
// published with a release store of the count.

#include "drivers/AsyncTransfers.h"
#include "drivers/AudioClientState.h"
#include "drivers/ClientUsbMessageSubscriber.h"
#include "platform/kmdf/ManualQueue.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace linqora::driver
{
// An append-only list of non-owning queue pointers with a fixed room.
template <uint32_t Capacity>
class QueueSlotList
{
public:
    static constexpr uint32_t kCapacity = Capacity;

    uint32_t count() const { return count_.load(std::memory_order_acquire); }

    // Null for an index at or past the count.
    linqora::kmdf::ManualQueue* at(uint32_t index) const
    {
        return index < count() ? slots_[index].load(std::memory_order_relaxed) : nullptr;
    }

    // False when the list is full. One appender at a time (the dispatch queue).
    bool append(linqora::kmdf::ManualQueue* queue)
    {
        const uint32_t n = count_.load(std::memory_order_relaxed);
        if (n >= Capacity)
            return false;
        slots_[n].store(queue, std::memory_order_relaxed);
        count_.store(n + 1, std::memory_order_release);
        return true;
    }

    // Forgets every entry (the queues themselves belong to someone else).
    void clear() { count_.store(0, std::memory_order_release); }

private:
    std::array<std::atomic<linqora::kmdf::ManualQueue*>, Capacity> slots_{};
    std::atomic<uint32_t> count_{0};
};

struct AudioClientContext
{
    // Owner: the client's buffers, their queues and its mixing state.
    std::unique_ptr<AudioClientState> state;
    // 1 while the client is in the stream engine's list of running clients;
    // changed on the unit's audio worker only.
    std::atomic<uint8_t> started{0};
    // Start requests posted to the audio worker and not yet run there: while
    // one is on its way the client counts as running for the buffer checks.
    std::atomic<uint32_t> startsPending{0};
    // Index = buffer index: the queue that holds the client's armed callback
    // requests for that buffer (owned by the buffer's entry in `state`).
    QueueSlotList<AudioClientState::kMaxBuffers> callbackQueues;
    // The buffer-creation requests, index = buffer index. Holding them keeps
    // each buffer's mapping alive until the handle closes, even when the
    // client cancels a creation request while the driver still uses its buffer.
    std::array<linqora::kmdf::RequestPtr, AudioClientState::kMaxBuffers> bufferRequests{};

    bool isRunningOrStarting() const
    {
        return started.load(std::memory_order_acquire) != 0 || startsPending.load(std::memory_order_acquire) != 0;
    }
};

struct AsyncClientContext
{
    // Entry n: transfer n of that direction, as this handle registered it
    // (the unit's asynchronous state owns the transfers).
    AsyncTransferSlots writeSlots{AsyncDirection::Write};
    AsyncTransferSlots readSlots{AsyncDirection::Read};
};

struct UsbMessagesClientContext
{
    // Owner: the client's subscriber with its queue of armed requests.
    std::unique_ptr<ClientUsbMessageSubscriber> subscriber;
};
} // namespace linqora::driver
