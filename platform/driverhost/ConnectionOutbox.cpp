/*
 * Queues outgoing messages from many threads and sends them from a single writer thread. The queue
 * is a linked list with an embedded stub node: producers swing head_ and then link the node, while
 * tail_ belongs to the one consumer. The semaphore gets one signal for each message and one for
 * abandon(), so the writer sleeps when idle.
 */
#include "platform/driverhost/ConnectionOutbox.h"

#include "foundation/VostrelLogger.h"
#include "platform/driverhost/SeqPacketSocket.h"
#include "platform/os/ThreadScheduling.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <pthread.h>
#include <sys/socket.h>

namespace linqora::driverhost
{
ConnectionOutbox::ConnectionOutbox() : head_(&stub_), tail_(&stub_) {}

ConnectionOutbox::~ConnectionOutbox()
{
    // The order matters: pop() allows one consumer, so the writer must have ended before the rest
    // is released here.
    abandon();
    join();
    releaseQueued();
}

bool ConnectionOutbox::start(int fd, std::string label)
{
    fd_ = fd;
    label_ = std::move(label);
    try
    {
        writer_ = std::thread([this] { writerLoop(); });
    }
    catch (const std::exception& e)
    {
        foundation::getGlobalLogger()->error("driverhost: no writer thread for {}: {}", label_, e.what());
        return false;
    }
    return true;
}

void ConnectionOutbox::push(OutboxNode* node)
{
    node->next_.store(nullptr, std::memory_order_relaxed);
    // The exchange fixes the order among producers. Until the next line links the node, the list
    // has a gap that pop() has to tolerate.
    OutboxNode* previous = head_.exchange(node, std::memory_order_acq_rel);
    previous->next_.store(node, std::memory_order_release);
    // The stub carries no message, so counting it would wake the writer for nothing.
    if (node != &stub_)
        queued_.signal();
}

void ConnectionOutbox::pushBytes(std::vector<uint8_t> bytes, bool last)
{
    auto* node = new BytesNode(std::move(bytes));
    node->last = last;
    push(node);
}

OutboxNode* ConnectionOutbox::pop()
{
    OutboxNode* tail = tail_;
    OutboxNode* next = tail->next_.load(std::memory_order_acquire);
    if (tail == &stub_)
    {
        if (next == nullptr)
            return nullptr;
        tail_ = next;
        tail = next;
        next = next->next_.load(std::memory_order_acquire);
    }
    if (next != nullptr)
    {
        tail_ = next;
        return tail;
    }
    if (tail != head_.load(std::memory_order_acquire))
        return nullptr; // a producer has swung the head but not linked its node yet
    // The last node can be handed out only when something follows it, so the stub goes in behind
    // it. With stub and A queued, tail_ first moves to A; A has no successor, the stub is pushed,
    // tail_ moves on to the stub and A is returned.
    push(&stub_);
    next = tail->next_.load(std::memory_order_acquire);
    if (next != nullptr)
    {
        tail_ = next;
        return tail;
    }
    return nullptr;
}

void ConnectionOutbox::abandon()
{
    abandoned_.store(true, std::memory_order_release);
    // Comes after the flag, so a writer woken by it finds abandoned_ set.
    queued_.signal();
}

void ConnectionOutbox::join()
{
    if (writer_.joinable() && writer_.get_id() != std::this_thread::get_id())
        writer_.join();
}

void ConnectionOutbox::releaseQueued()
{
    while (OutboxNode* node = pop())
        node->release();
}

void ConnectionOutbox::writerLoop()
{
    pthread_setname_np(pthread_self(), "driverd-writer");
    // Answers include the audio callbacks: let them keep up with the client's
    // realtime audio thread where the system allows it.
    static_cast<void>(os::setCurrentThreadRealtimePriority(kRealtimeConnectionPriority));
    std::vector<uint8_t> buffer;
    buffer.reserve(1024);
    while (!abandoned_.load(std::memory_order_acquire))
    {
        // Every queued node and abandon() signal: an idle connection's writer
        // sleeps until there is something to do.
        if (!queued_.wait())
            continue;
        OutboxNode* node = pop();
        while (node == nullptr)
        {
            if (abandoned_.load(std::memory_order_acquire))
                return;
            std::this_thread::yield(); // the producer finishes linking its node
            node = pop();
        }
        buffer.clear();
        node->encode(buffer);
        // Read before release(), which may delete the node.
        const bool last = node->last;
        // After a failed send the loop goes on taking nodes, encoding and releasing them unsent,
        // so that embedded nodes still let go of their records.
        if (!buffer.empty() && !sendFailed_.load(std::memory_order_relaxed))
        {
            if (!sendMessage(fd_, buffer))
            {
                // Saved first, because the logging and shutdown calls may overwrite errno.
                const int error = errno;
                sendFailed_.store(true, std::memory_order_release);
                if (error == EAGAIN || error == EWOULDBLOCK)
                    foundation::getGlobalLogger()->warn("driverhost: {} stopped reading its answers; closing the connection",
                                            label_);
                else
                    foundation::getGlobalLogger()->info("driverhost: {} cannot be written to ({}); closing the connection",
                                            label_, std::strerror(error));
                ::shutdown(fd_, SHUT_RDWR);
            }
        }
        node->release();
        if (last)
            return;
    }
}
} // namespace linqora::driverhost
