#pragma once

// ConnectionOutbox: the messages a connection of the driver host has to send,
// and the writer thread that sends them in the order they were queued.
//
// Any thread may queue, and the driver completes requests on its streaming
// path, so queueing neither allocates, locks nor waits: a node is linked into
// an intrusive multi-producer queue with one atomic exchange and the writer
// is woken through a lightweight semaphore. The nodes of a request's answers
// live inside the request's record; other messages are heap nodes that the
// writer frees once sent.
//
// The writer stops after a node marked `last` (after sending it) or when the
// outbox is abandoned. A failed or timed-out send shuts the socket down, so
// that the connection's reader ends too; later nodes are released unsent.

#include "platform/os/RealtimePriorities.h"

#include <cassert>
#include <concurrentqueue/concurrentqueue.h> // defines what the semaphore header needs
#include <concurrentqueue/lightweightsemaphore.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace linqora::driverhost
{
// The SCHED_FIFO priority of the connections' writer threads, and of the
// thread of a connection whose client has named its audio thread: that of
// the driver's audio worker and of the clients' audio threads (kernel
// priority 31). They carry what the kernel itself delivers on the system
// this stands for, so other processes' realtime threads must not come first.
inline constexpr int kRealtimeConnectionPriority = os::kDriverCompletionPriority;

class ConnectionOutbox;

class OutboxNode
{
public:
    virtual ~OutboxNode() = default;
    // Writes the message into out (leaving it empty sends nothing).
    virtual void encode(std::vector<uint8_t>& out) = 0;
    // Called once the node has been sent or discarded: heap nodes delete
    // themselves, embedded ones let go of what kept them alive.
    virtual void release() = 0;

    bool last = false; // the writer stops after this node

private:
    friend class ConnectionOutbox;
    std::atomic<OutboxNode*> next_{nullptr};
};

// A message already encoded.
class BytesNode final : public OutboxNode
{
public:
    explicit BytesNode(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    void encode(std::vector<uint8_t>& out) override { out.swap(bytes_); }
    void release() override { delete this; }

private:
    std::vector<uint8_t> bytes_;
};

class ConnectionOutbox
{
public:
    ConnectionOutbox();
    ~ConnectionOutbox(); // releases whatever is still queued
    ConnectionOutbox(const ConnectionOutbox&) = delete;
    ConnectionOutbox& operator=(const ConnectionOutbox&) = delete;

    // Starts the writer on the socket; `label` names the connection in log lines.
    bool start(int fd, std::string label);

    // Lock-free and allocation-free. Nodes queued after close() are released
    // when the outbox is destroyed.
    void push(OutboxNode* node);
    void pushBytes(std::vector<uint8_t> bytes, bool last = false);

    // The writer stops without sending what is still queued.
    void abandon();
    // Waits for the writer to end (after a last node or abandon()).
    void join();
    // After join(): producers that look first no longer queue.
    void close() { closed_.store(true, std::memory_order_release); }
    bool isClosed() const { return closed_.load(std::memory_order_acquire); }
    bool sendFailed() const { return sendFailed_.load(std::memory_order_acquire); }

private:
    OutboxNode* pop();
    void writerLoop();
    void releaseQueued();

    class StubNode final : public OutboxNode
    {
    public:
        void encode(std::vector<uint8_t>&) override {}
        void release() override {}
    };

    StubNode stub_;
    std::atomic<OutboxNode*> head_; // producers' end
    OutboxNode* tail_;              // the writer's end
    moodycamel::LightweightSemaphore queued_;

    int fd_ = -1;
    std::string label_;
    std::thread writer_;
    std::atomic<bool> abandoned_{false};
    std::atomic<bool> closed_{false};
    std::atomic<bool> sendFailed_{false};
};
} // namespace linqora::driverhost
