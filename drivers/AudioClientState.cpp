#include "drivers/AudioClientState.h"

#include "foundation/ProductTypes.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace linqora::driver
{
using linqora::kmdf::ManualQueue;
using linqora::kmdf::RequestPtr;

namespace
{
// The client contract depends only on the standard library, so it states the
// family's channel maxima itself; they must stay those of the product table.
static_assert(driver_interface::kDriverAudioMaxInputs == foundation::kMaxInputChannels && driver_interface::kDriverAudioMaxOutputs == foundation::kMaxOutputChannels);

constexpr uint32_t kCompletionRecordBytes = sizeof(driver_interface::CompletionRecord);

// Every request that ends later is answered the same way: success with 16 bytes,
// the outcome in the record. A request with another output length cannot hold
// the record and fails instead.
void answerWithRecord(const RequestPtr& request, uint32_t status, int priorityBoost)
{
    auto output = request->outputBuffer();
    if (output.size() != kCompletionRecordBytes)
    {
        request->complete(linqora::kmdf::STATUS_UNSUCCESSFUL, 0, priorityBoost);
        return;
    }
    driver_interface::CompletionRecord record{};
    record.status = status;
    record.value = 0;
    // Bytes 4..7 are not part of the answer; the rest is written field by field.
    std::memcpy(output.data() + offsetof(driver_interface::CompletionRecord, status), &record.status, sizeof(record.status));
    std::memcpy(output.data() + offsetof(driver_interface::CompletionRecord, value), &record.value, sizeof(record.value));
    request->complete(linqora::kmdf::STATUS_SUCCESS, kCompletionRecordBytes, priorityBoost);
}

// The client sets the flag from another process; it publishes the output part.
uint8_t loadReady(driver_interface::DriverAudioBuffer& buffer)
{
    return std::atomic_ref<uint8_t>(buffer.ready).load(std::memory_order_acquire);
}

void storeReady(driver_interface::DriverAudioBuffer& buffer, uint8_t value)
{
    std::atomic_ref<uint8_t>(buffer.ready).store(value, std::memory_order_release);
}

uint32_t loadShared(uint32_t& field)
{
    return std::atomic_ref<uint32_t>(field).load(std::memory_order_relaxed);
}
} // namespace

AudioClientState::AudioClientState() { buffers_.reserve(kMaxBuffers); }

std::unique_ptr<AudioClientState> AudioClientState::create()
{
    try
    {
        return std::unique_ptr<AudioClientState>(new AudioClientState());
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

AudioClientState::~AudioClientState()
{
    for (auto& entry : buffers_)
    {
        entry.heldRequestQueue.reset();
        if (entry.callbackQueue)
        {
            while (auto request = entry.callbackQueue->retrieveNextRequest())
                answerWithRecord(request, driver_interface::CompletionRecord::Failed, 0);
            entry.callbackQueue.reset();
        }
    }
}

std::optional<uint32_t> AudioClientState::addBuffer(std::unique_ptr<ManualQueue>&& callbackQueue,
                                                    std::unique_ptr<ManualQueue>&& heldRequestQueue,
                                                    driver_interface::DriverAudioBuffer* buffer)
{
    if (buffers_.size() >= kMaxBuffers || buffer == nullptr)
        return std::nullopt;
    const auto index = static_cast<uint32_t>(buffers_.size());
    buffers_.push_back(BufferEntry{std::move(callbackQueue), std::move(heldRequestQueue), buffer});
    pushFree(index);
    return index;
}

bool AudioClientState::armCallback(uint32_t index, ManualQueue& queue, const RequestPtr& request)
{
    if (index >= kMaxBuffers)
        return false;
    bool answerNow = false;
    {
        const std::lock_guard lock(announceLock_);
        if (unannouncedFill_[index])
        {
            unannouncedFill_[index] = false;
            answerNow = true;
        }
        else if (! linqora::kmdf::ntSuccess(queue.forward(request)))
        {
            return false;
        }
    }
    if (answerNow)
        answerWithRecord(request, driver_interface::CompletionRecord::Success, kCallbackPriorityBoost);
    return true;
}

ManualQueue* AudioClientState::callbackQueue(uint32_t index) const
{
    return index < buffers_.size() ? buffers_[index].callbackQueue.get() : nullptr;
}

driver_interface::DriverAudioBuffer* AudioClientState::buffer(uint32_t index) const
{
    return index < buffers_.size() ? buffers_[index].buffer : nullptr;
}

void AudioClientState::setPeriodFrames(uint32_t frames)
{
    periodFrames_ = std::clamp<uint32_t>(frames, 1, driver_interface::kDriverAudioMaxFrames);
}

bool AudioClientState::pushFree(uint32_t index)
{
    const uint32_t next = (freeWrite_ + 1) % kFreeRingSlots;
    if (next == freeRead_)
        return false;
    freeRing_[freeWrite_] = index;
    freeWrite_ = next;
    return true;
}

uint32_t AudioClientState::popFree()
{
    if (freeRead_ == freeWrite_)
        return kNone;
    const uint32_t index = freeRing_[freeRead_];
    freeRead_ = (freeRead_ + 1) % kFreeRingSlots;
    return index;
}

void AudioClientState::resetForStart(uint32_t outputTransferFrames)
{
    {
        const std::lock_guard lock(announceLock_);
        unannouncedFill_.fill(false);
    }
    pendingMisses_.store(0, std::memory_order_relaxed);
    totalMisses_.store(0, std::memory_order_relaxed);
    skippedBuffers_.store(0, std::memory_order_relaxed);
    freeRead_ = freeWrite_ = 0;
    nextIndex_ = 0;
    startDepth_ = 0;

    for (uint32_t index = 0; index < buffers_.size(); ++index)
    {
        driver_interface::DriverAudioBuffer& buffer = *buffers_[index].buffer;
        std::memset(static_cast<void*>(&buffer), 0, sizeof(driver_interface::DriverAudioBuffer));
        std::fill(std::begin(buffer.outputGains), std::end(buffer.outputGains), driver_interface::kDriverAudioUnityGain);
        storeReady(buffer, 0);
        pushFree(index);
    }

    // Silence queued ahead of the client's first buffer covers one output
    // transfer. One buffer always stays to be filled: with every buffer marked
    // ready (a double-buffered client) nothing would ever be filled, so the
    // client would never get a callback.
    uint32_t silent = outputTransferFrames / periodFrames_ + 1;
    if (!buffers_.empty())
        silent = std::min<uint32_t>(silent, bufferCount() - 1);
    for (uint32_t i = 0; i < silent; ++i)
    {
        const uint32_t index = popFree();
        if (index == kNone)
            break;
        storeReady(*buffers_[index].buffer, 1);
        ++startDepth_;
    }

    fillBuffer_ = popFree();
    framesFilled_ = privateInFilled_ = 0;
    playBuffer_ = kNone;
    framesPlayed_ = privateOutSent_ = 0;
}

uint32_t AudioClientState::takeReadyBuffer()
{
    if (buffers_.empty())
        return kNone;
    driver_interface::DriverAudioBuffer& buffer = *buffers_[nextIndex_].buffer;
    if (loadReady(buffer) == 0)
    {
        pendingMisses_.fetch_add(1, std::memory_order_relaxed);
        totalMisses_.fetch_add(1, std::memory_order_relaxed);
        return kNone;
    }
    storeReady(buffer, 0);
    const uint32_t index = nextIndex_;
    nextIndex_ = (nextIndex_ + 1) % bufferCount();
    return index;
}

void AudioClientState::completeFill(uint64_t timeStamp, uint32_t inputChannels, uint32_t outputChannels,
                                    uint32_t privateOutBytesPerFrame)
{
    BufferEntry& entry = buffers_[fillBuffer_];
    driver_interface::DriverAudioBuffer& buffer = *entry.buffer;
    buffer.numFrames = static_cast<uint16_t>(periodFrames_);
    buffer.numInputs = static_cast<uint16_t>(inputChannels);
    buffer.numOutputs = static_cast<uint16_t>(outputChannels);
    buffer.timeStamp = timeStamp;
    buffer.fromDeviceSize = privateInFilled_;
    buffer.toDeviceSize = std::min(privateOutBytesPerFrame * periodFrames_, driver_interface::kDriverAudioPrivateBytes);
    std::atomic_thread_fence(std::memory_order_release);

    RequestPtr callback;
    {
        const std::lock_guard lock(announceLock_);
        if (entry.callbackQueue)
            callback = entry.callbackQueue->retrieveNextRequest();
        unannouncedFill_[fillBuffer_] = callback == nullptr;
    }
    if (callback)
        answerWithRecord(callback, driver_interface::CompletionRecord::Success, kCallbackPriorityBoost);

    fillBuffer_ = popFree();
    framesFilled_ = privateInFilled_ = 0;
    endPeriod();
}

void AudioClientState::endPeriod()
{
    if (playBuffer_ != kNone)
        return;
    playBuffer_ = takeReadyBuffer();
    framesPlayed_ = privateOutSent_ = 0;
}

void AudioClientState::finishPlay()
{
    pushFree(playBuffer_);
    playBuffer_ = kNone;
    framesPlayed_ = privateOutSent_ = 0;

    if (pendingMisses_.load(std::memory_order_relaxed) < 1)
        return;
    // The client is late no longer: while it is two or more buffers ahead, drop
    // one ready buffer per period to win back the latency the misses added.
    uint32_t readyAhead = 0;
    for (uint32_t i = 0; i < bufferCount(); ++i)
    {
        if (loadReady(*buffers_[(nextIndex_ + i) % bufferCount()].buffer) == 0)
            break;
        ++readyAhead;
    }
    // Never below the depth the stream started with: the client's turnaround
    // needs that slack. Below it every drop is followed by a miss, and the
    // stream would go on dropping and missing a period each time for good.
    if (readyAhead < std::max<uint32_t>(2, startDepth_ + 1))
        return;
    const uint32_t dropped = takeReadyBuffer();
    if (dropped == kNone)
        return;
    skippedBuffers_.fetch_add(1, std::memory_order_relaxed);
    pendingMisses_.fetch_sub(1, std::memory_order_relaxed);
    pushFree(dropped);
}

void AudioClientState::mixChunk(const int32_t* input, uint32_t frames, uint32_t inputChannels,
                                uint32_t outputChannels, uint64_t timeStamp, const uint8_t* privateIn,
                                uint32_t privateInCount, uint32_t privateOutBytesPerFrame, AudioMixBus& bus)
{
    if (buffers_.empty())
        return;
    frames = std::min(frames, AudioMixBus::kChunkFrames);
    inputChannels = std::min(inputChannels, driver_interface::kDriverAudioMaxInputs);
    outputChannels = std::min(outputChannels, driver_interface::kDriverAudioMaxOutputs);

    // Input side.
    if (fillBuffer_ == kNone)
    {
        fillBuffer_ = popFree();
        if (fillBuffer_ != kNone)
            framesFilled_ = privateInFilled_ = 0;
    }
    if (fillBuffer_ != kNone)
    {
        driver_interface::DriverAudioBuffer& buffer = *buffers_[fillBuffer_].buffer;
        // A period that is not a whole number of chunks ends inside this chunk:
        // what lies beyond the period is not this buffer's.
        const uint32_t taken = std::min(frames, framesFilled_ < periodFrames_ ? periodFrames_ - framesFilled_ : 0);
        std::memcpy(&buffer.input[framesFilled_ * inputChannels], input,
                    size_t{taken} * inputChannels * sizeof(int32_t));
        framesFilled_ += taken;

        const uint32_t privateTaken = std::min(privateInCount, driver_interface::kDriverAudioPrivateBytes - privateInFilled_);
        if (privateTaken > 0)
            std::memcpy(&buffer.fromDevice[privateInFilled_], privateIn, privateTaken);
        privateInFilled_ += privateTaken;

        if (framesFilled_ >= periodFrames_)
            completeFill(timeStamp, inputChannels, outputChannels, privateOutBytesPerFrame);
    }
    else
    {
        // Every buffer waits for the client: its input for this time is lost,
        // but the period still ends for the output side. Were the next ready
        // buffer taken only when a fill completes, a client that fell behind by
        // all its buffers would never be played again, so no buffer would ever
        // come free to fill: its stream would stop for good.
        framesFilled_ += std::min(frames, framesFilled_ < periodFrames_ ? periodFrames_ - framesFilled_ : 0);
        if (framesFilled_ >= periodFrames_)
        {
            framesFilled_ = privateInFilled_ = 0;
            endPeriod();
        }
    }

    // Output side.
    if (playBuffer_ == kNone)
        return;
    driver_interface::DriverAudioBuffer& buffer = *buffers_[playBuffer_].buffer;
    const uint32_t played = std::min(frames, framesPlayed_ < periodFrames_ ? periodFrames_ - framesPlayed_ : 0);

    int32_t gains[driver_interface::kDriverAudioMaxOutputs];
    for (uint32_t channel = 0; channel < outputChannels; ++channel)
        gains[channel] = std::atomic_ref<int32_t>(buffer.outputGains[channel]).load(std::memory_order_relaxed);

    const int32_t* samples = &buffer.output[framesPlayed_ * outputChannels];
    int64_t* sums = bus.accumulator.data();
    const uint32_t count = played * outputChannels;
    if (std::all_of(gains, gains + outputChannels, [](int32_t g) { return g == driver_interface::kDriverAudioUnityGain; }))
    {
        for (uint32_t i = 0; i < count; ++i)
            sums[i] += samples[i];
    }
    else
    {
        for (uint32_t frame = 0; frame < played; ++frame)
            for (uint32_t channel = 0; channel < outputChannels; ++channel)
            {
                const uint32_t i = frame * outputChannels + channel;
                sums[i] += int64_t{samples[i]} * gains[channel] / driver_interface::kDriverAudioUnityGain;
            }
    }

    // Private bytes to the unit, as many as the client placed (it may lower
    // toDeviceSize; never more than the field holds).
    const uint32_t placed = std::min(loadShared(buffer.toDeviceSize), driver_interface::kDriverAudioPrivateBytes);
    const uint32_t remaining = placed > privateOutSent_ ? placed - privateOutSent_ : 0;
    const uint32_t privateBytes = std::min({privateOutBytesPerFrame * played, remaining,
                                            static_cast<uint32_t>(bus.privateOut.size())});
    if (privateBytes > 0)
    {
        std::memcpy(bus.privateOut.data(), &buffer.toDevice[privateOutSent_], privateBytes);
        bus.privateOutLength = privateBytes;
    }

    framesPlayed_ += played;
    privateOutSent_ += privateBytes;
    if (framesPlayed_ >= periodFrames_)
        finishPlay();
}
} // namespace linqora::driver
