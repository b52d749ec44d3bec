#pragma once

// The unit's private data beside its audio: 80-byte packets that say which
// tracks were triggered, where the LFOs are and what the modulation sources
// do. The processor's audio side queues the bytes as they come; the decoder's
// thread wakes every 42 ms, cuts what is queued into packets (a packet starts
// at 0xE0 and counts only when it ends in 0xEF) and hands each to a callback.
// A partly collected packet waits for the next pass.
//
// Threads: the queue's one producer is "shared memory audio", its one
// consumer the decoder's thread ("PrivateDataDecoder"), or a test calling
// decodePass() instead of starting the thread.

#include "editor/core/link/InternalThread.h"
#include "editor/core/processor/SpscFifo.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace linqora::pembrak
{
#pragma pack(push, 1)
// As the unit sends it, except that the decoder delivers the packet number
// and the trig mask in host order.
struct usb_audio_packet_device2host_t
{
    static constexpr uint8_t kStartMarker = 0xE0;
    static constexpr uint8_t kEndMarker = 0xEF;
    static constexpr size_t kBytes = 80;
    static constexpr size_t kContentOffset = 6;

    uint8_t startMarker;
    uint32_t packetNumber; // one more than the previous packet's
    uint8_t packetType;    // 0 LFO 1, 1 LFO 2, 2 sources of tracks 1-6, 3 of tracks 7-12
    uint8_t content[47];
    uint8_t unused53[4];
    uint8_t unused57;
    uint16_t trigMask; // bit i: track i + 1 triggered (12: the FX track)
    uint8_t unused60[19];
    uint8_t endMarker;

    // Byte `offset` of the whole packet (6..52 is the content).
    uint8_t byteAt(size_t offset) const noexcept
    {
        uint8_t b = 0;
        std::memcpy(&b, reinterpret_cast<const uint8_t*>(this) + offset, 1);
        return b;
    }
};
#pragma pack(pop)
static_assert(sizeof(usb_audio_packet_device2host_t) == 80);

template <typename Packet, size_t QueueCapacity>
class PrivateDataDecoder
{
public:
    using Queue = editor_core::SpscFifo<uint8_t, QueueCapacity>;
    using Callback = std::function<void(const Packet&)>;
    static constexpr int kWakeMs = 42;
    static constexpr int kStopTimeoutMs = 1000;

    PrivateDataDecoder(Queue& q, Callback c)
        : queue(q), callback(std::move(c)), scratch(QueueCapacity),
          thread("PrivateDataDecoder", [this] { loop(); })
    {
    }
    ~PrivateDataDecoder() { stop(); }

    void start() { thread.startThread(); }
    void stop() { thread.stopThread(kStopTimeoutMs); }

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
            Packet packet;
            std::memcpy(&packet, assembly, sizeof packet);
            packet.packetNumber = fromBigEndian(packet.packetNumber);
            packet.trigMask = fromBigEndian(packet.trigMask);
            if (packet.startMarker == Packet::kStartMarker && packet.endMarker == Packet::kEndMarker && callback)
                callback(packet);
        }
    }

private:
    static uint32_t fromBigEndian(uint32_t v)
    {
        uint8_t b[4];
        std::memcpy(b, &v, 4);
        return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
    }
    static uint16_t fromBigEndian(uint16_t v)
    {
        uint8_t b[2];
        std::memcpy(b, &v, 2);
        return static_cast<uint16_t>((b[0] << 8) | b[1]);
    }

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
} // namespace linqora::pembrak
