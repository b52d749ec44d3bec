#pragma once

// The driver's side of one audio client: the client's DriverAudioBuffers, which
// of them the driver fills with the unit's input and which it plays out, and the
// mix of the client's output into the unit's accumulator. A buffer cycles:
// free ring -> filled with input -> handed to the client (its callback request
// completes) -> the client writes its output and sets `ready` -> played (mixed)
// -> free ring.
//
// Threads: mixChunk and resetForStart run on the unit's audio worker only;
// addBuffer runs on the dispatch path while the client is not started. The
// client writes its output, gains, private data and the ready flag from user
// mode at any time; the ready flag is the hand-over point. The miss counters are
// atomics, read by the statistics request without a lock.

#include "drivers/AudioMixBus.h"
#include "drivers/DriverAudioBuffer.h"
#include "platform/kmdf/ManualQueue.h"
#include "platform/kmdf/SpinLock.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace linqora::driver
{
class AudioClientState
{
public:
    static constexpr uint32_t kMaxBuffers = 60;
    static constexpr uint32_t kDefaultPeriodFrames = 128;
    static constexpr int kCallbackPriorityBoost = 16;

    // Null when memory runs out.
    static std::unique_ptr<AudioClientState> create();

    // Deletes every buffer's held creation request (releasing the client's
    // memory) and answers the callback requests still waiting {1, 0}.
    virtual ~AudioClientState();

    // One chunk of the unit's input (frames × inputChannels samples, interleaved)
    // into the buffer being filled, and the client's output of the same frames
    // added into bus.accumulator. privateOutBytesPerFrame is the unit's.
    virtual void mixChunk(const int32_t* input, uint32_t frames, uint32_t inputChannels, uint32_t outputChannels,
                          uint64_t timeStamp, const uint8_t* privateIn, uint32_t privateInCount,
                          uint32_t privateOutBytesPerFrame, AudioMixBus& bus);

    // At start: clears every buffer, queues silence for the frames the output side
    // needs before the client's first buffer (`outputTransferFrames`, one output
    // transfer of the unit) and picks the first buffer to fill.
    virtual void resetForStart(uint32_t outputTransferFrames);

    // Registers a buffer and the queue of its callback requests. The creation
    // request waits in heldRequestQueue for the buffer's life, which keeps the
    // client's memory mapped. Returns the new index, or none when the client has
    // kMaxBuffers already (the queues then stay with the caller).
    std::optional<uint32_t> addBuffer(std::unique_ptr<linqora::kmdf::ManualQueue>&& callbackQueue,
                                      std::unique_ptr<linqora::kmdf::ManualQueue>&& heldRequestQueue,
                                      driver_interface::DriverAudioBuffer* buffer);

    // An armed callback request for buffer `index` (its queue is `queue`):
    // waits in the queue for the buffer's next fill, or, when the buffer was
    // filled while no request waited, is answered at once. A request that
    // comes late (the client stalled, or its re-arm was still on its way)
    // so never loses its buffer: a buffer whose callback nobody heard of
    // would never be made ready, and the driver, which takes buffers in
    // order, would wait for it for the rest of the stream. False when the
    // queue refuses the request (the caller fails it).
    bool armCallback(uint32_t index, linqora::kmdf::ManualQueue& queue, const linqora::kmdf::RequestPtr& request);

    uint32_t bufferCount() const { return static_cast<uint32_t>(buffers_.size()); }
    linqora::kmdf::ManualQueue* callbackQueue(uint32_t index) const;
    driver_interface::DriverAudioBuffer* buffer(uint32_t index) const;

    // The client's period in frames; limited to 1..512 so that nothing is ever
    // written past a buffer (the start request accepts only 32..512).
    void setPeriodFrames(uint32_t frames);
    uint32_t periodFrames() const { return periodFrames_; }

    int32_t pendingMisses() const { return pendingMisses_.load(std::memory_order_relaxed); }
    int32_t totalMisses() const { return totalMisses_.load(std::memory_order_relaxed); }
    int32_t skippedBuffers() const { return skippedBuffers_.load(std::memory_order_relaxed); }

protected:
    AudioClientState();

private:
    static constexpr uint32_t kNone = 0xFFFFFFFF;
    static constexpr uint32_t kFreeRingSlots = kMaxBuffers + 1;

    struct BufferEntry
    {
        std::unique_ptr<linqora::kmdf::ManualQueue> callbackQueue;
        std::unique_ptr<linqora::kmdf::ManualQueue> heldRequestQueue;
        driver_interface::DriverAudioBuffer* buffer = nullptr;
    };

    bool pushFree(uint32_t index);
    uint32_t popFree();
    uint32_t takeReadyBuffer();
    void completeFill(uint64_t timeStamp, uint32_t inputChannels, uint32_t outputChannels,
                      uint32_t privateOutBytesPerFrame);
    void finishPlay();
    // A period of the unit's input has passed (filled or lost): with nothing
    // playing, the output side takes the next ready buffer.
    void endPeriod();

    std::vector<BufferEntry> buffers_;  // reserved for kMaxBuffers: entries never move
    std::array<uint32_t, kFreeRingSlots> freeRing_{};
    uint32_t freeRead_ = 0;
    uint32_t freeWrite_ = 0;
    uint32_t nextIndex_ = 0;

    uint32_t fillBuffer_ = kNone;
    uint32_t framesFilled_ = 0;
    uint32_t privateInFilled_ = 0;

    uint32_t playBuffer_ = kNone;
    uint32_t framesPlayed_ = 0;
    uint32_t privateOutSent_ = 0;

    uint32_t periodFrames_ = kDefaultPeriodFrames;
    // The silent buffers queued at start: the play side's lead over the client.
    uint32_t startDepth_ = 0;

    // Buffers filled while no callback request waited for them, and the lock
    // that makes "answer a waiting request, else remember the fill" one step
    // against "answer at once, else wait" on the dispatch path.
    linqora::kmdf::SpinLock announceLock_;
    std::array<bool, kMaxBuffers> unannouncedFill_{};

    std::atomic<int32_t> pendingMisses_{0};
    std::atomic<int32_t> totalMisses_{0};
    std::atomic<int32_t> skippedBuffers_{0};
};
} // namespace linqora::driver
