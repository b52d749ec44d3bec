#pragma once

// The unit's private data beside its audio: fixed-size packets that each
// model lays out its own way. The processor's audio side queues the bytes as
// they come; the decoder's thread wakes every 42 ms, cuts what is queued into
// packets (a packet starts at the type's start marker and counts only when
// its last byte is the end marker), lets the packet type bring its fields
// into host order and hands each packet to a callback. A partly collected
// packet waits for the next pass.
//
// A packet type gives kStartMarker, kEndMarker, kBytes (its size) and a
// static toHostOrder(Packet&) that turns the unit's byte order of its fields
// into the host's.
//
// Threads: the queue's one producer is "shared memory audio", its one
// consumer the decoder's thread ("PrivateDataDecoder"), or a test calling
// decodePass() instead of starting the thread.

#include "editor/core/link/InternalThread.h"
#include "editor/core/link/ThreadStop.h"
#include "editor/core/processor/SpscFifo.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

namespace linqora::editor_core
{
template <typename Packet, size_t QueueCapacity>
class PrivateDataDecoder
{
    static_assert(std::is_trivially_copyable_v<Packet>);
    static_assert(sizeof(Packet) == Packet::kBytes, "a packet type is its bytes as the unit sends them");

public:
    using Queue = SpscFifo<uint8_t, QueueCapacity>;
    using Callback = std::function<void(const Packet&)>;
    static constexpr int kWakeMs = 42;
    static constexpr int kStopTimeoutMs = 1000;

    PrivateDataDecoder(Queue& q, Callback c)
        : queue(q), callback(std::move(c)), scratch(QueueCapacity),
          thread("PrivateDataDecoder", [this] { loop(); })
    {
    }
    ~PrivateDataDecoder() { editor_link::stopBeforeFreeing(thread, editor_link::sharedOr(kStopTimeoutMs)); }

    void start() { thread.startThread(); }
    // Never killed: a pass still running after the bound is logged and ends on its own.
    void stop()
    {
        editor_link::askToStop(thread);
        editor_link::waitUntilStopped(thread, editor_link::sharedOr(kStopTimeoutMs));
    }

    // Takes every byte queued now and delivers each packet completed by them.
    void decodePass()
    {
        size_t taken = 0;
        while (taken < scratch.size())
        {
            const uint8_t* byte = queue.peek();
            if (byte == nullptr)
                break;
            scratch[taken++] = *byte;
            queue.pop();
        }
        for (size_t i = 0; i < taken; ++i)
        {
            const uint8_t byte = scratch[i];
            if (collected == 0)
            {
                if (byte != Packet::kStartMarker)
                    continue;
            }
            assembly[collected++] = byte;
            if (collected < Packet::kBytes)
                continue;
            collected = 0;
            if (assembly[Packet::kBytes - 1] != Packet::kEndMarker || ! callback)
                continue;
            Packet packet;
            std::memcpy(&packet, assembly, sizeof packet);
            Packet::toHostOrder(packet);
            callback(packet);
        }
    }

private:
    void loop()
    {
        while (! thread.threadShouldExit())
        {
            thread.wait(kWakeMs);
            if (thread.threadShouldExit())
                break;
            decodePass();
        }
    }

    Queue& queue;
    const Callback callback;
    std::vector<uint8_t> scratch;
    uint8_t assembly[Packet::kBytes] = {};
    size_t collected = 0;
    editor_link::InternalThread::EvenMoreInternalThread thread;
};
} // namespace linqora::editor_core
