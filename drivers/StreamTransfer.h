#pragma once

// StreamTransfer: one audio USB transfer of the running stream, made by the
// unit's UsbTransport when the stream starts and reused until it stops. Two
// kinds share the interface: the isochronous transfer (generations 1 and 3),
// one packet descriptor per packet with consecutive start frames, and the pipe
// transfer (generation 2), a read or write of its whole buffer.
//
// References are counted with atomic operations (StreamTransferRef): the
// engine's pools hold one, and a submitted transfer holds one for its
// completion path until the audio worker has processed it, so a transfer
// outlives the pool that released it while its completion is still on its
// way. The rings hold plain pointers into the pools.
//
// The completion routine runs on the bus's thread: it stamps an input
// transfer with the interrupt time, records the success and calls the owner's
// completion step (the pipeline step of StreamTransfers.cpp), which takes over
// the completion path's reference.

#include "platform/kmdf/Status.h"
#include "platform/usb/Transfer.h"
#include "platform/usb/UsbTarget.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace linqora::driver
{
class UnitStreamEngine;

class StreamTransfer
{
public:
    using CompletionStep = void (*)(StreamTransfer& transfer);

    virtual ~StreamTransfer() = default;
    StreamTransfer(const StreamTransfer&) = delete;
    StreamTransfer& operator=(const StreamTransfer&) = delete;

    void addRef() { references_.fetch_add(1, std::memory_order_relaxed); }
    void release()
    {
        if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

    void setOwner(UnitStreamEngine* owner, CompletionStep step)
    {
        owner_ = owner;
        step_ = step;
    }
    UnitStreamEngine* owner() const { return owner_; }

    bool isInput() const { return input_; }
    bool isOutput() const { return !input_; }
    uint32_t bufferLength() const { return static_cast<uint32_t>(buffer_.size()); }
    uint32_t packetCount() const { return packets_; }
    uint32_t packetBytes() const { return packetBytes_; }
    // The packet slot at a byte offset of the buffer (packet i at i × packetBytes).
    std::span<uint8_t> packetAt(uint32_t offset);

    // The packets as received: none when the transfer is not to be unpacked
    // (isochronous: the received lengths do not add up to what was moved).
    uint32_t receivedPacketCount() const;
    std::span<const uint8_t> receivedPacket(uint32_t index) const;

    void clearStop() { stopping_.store(false, std::memory_order_release); }
    // Marks it stopping without cancelling (under the engine's locks).
    void markStopping() { stopping_.store(true, std::memory_order_seq_cst); }
    // Sends the transfer; a failure status when it is not out.
    virtual linqora::kmdf::NtStatus submit() = 0;
    // Cancels the sent request and marks the transfer stopping.
    void stop();
    bool isRequestOut() const { return requestsOut_.load(std::memory_order_acquire) > 0; }
    bool isStopping() const { return stopping_.load(std::memory_order_acquire); }

    // Valid in the completion step and after it.
    bool succeeded() const { return succeeded_.load(std::memory_order_acquire); }
    uint64_t timeStamp() const { return timeStamp_.load(std::memory_order_acquire); } // ns; 0 for output

    // For tests and logs: the bus transfer.
    const linqora::usb::Transfer& usbTransfer() const { return *usb_; }

protected:
    StreamTransfer(linqora::usb::UsbPipe* pipe, uint32_t packetBytes, uint32_t packets);

    // Sends usb_ with the completion path's reference taken.
    linqora::kmdf::NtStatus send();

    linqora::usb::UsbPipe* pipe_;
    const bool input_;
    const uint32_t packetBytes_;
    const uint32_t packets_;
    std::vector<uint8_t> buffer_;
    std::shared_ptr<linqora::usb::Transfer> usb_;

private:
    void completed();

    std::atomic<int> references_{1};
    UnitStreamEngine* owner_ = nullptr;
    CompletionStep step_ = nullptr;
    std::atomic<int> requestsOut_{0};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> succeeded_{false};
    std::atomic<uint64_t> timeStamp_{0};
};

// An owning reference (the pools).
class StreamTransferRef
{
public:
    StreamTransferRef() = default;
    // Adopts the creation reference.
    explicit StreamTransferRef(StreamTransfer* adopted) : transfer_(adopted) {}
    StreamTransferRef(const StreamTransferRef& other) : transfer_(other.transfer_)
    {
        if (transfer_)
            transfer_->addRef();
    }
    StreamTransferRef(StreamTransferRef&& other) noexcept : transfer_(std::exchange(other.transfer_, nullptr)) {}
    StreamTransferRef& operator=(StreamTransferRef other) noexcept
    {
        std::swap(transfer_, other.transfer_);
        return *this;
    }
    ~StreamTransferRef()
    {
        if (transfer_)
            transfer_->release();
    }

    StreamTransfer* get() const { return transfer_; }
    StreamTransfer* operator->() const { return transfer_; }
    StreamTransfer& operator*() const { return *transfer_; }
    explicit operator bool() const { return transfer_ != nullptr; }

private:
    StreamTransfer* transfer_ = nullptr;
};

// Generations 1 and 3. `frameCounter` is the transport's counter of the
// direction: the first transfer after it was 0 starts 10 frames after the
// bus's current frame, each one after where the previous one ended.
class IsochronousStreamTransfer final : public StreamTransfer
{
public:
    // Null when memory runs out.
    static StreamTransferRef create(linqora::usb::UsbPipe* pipe, uint32_t packetBytes, uint32_t packets,
                                    uint32_t* frameCounter, linqora::usb::UsbTargetDevice* device);
    linqora::kmdf::NtStatus submit() override;

private:
    IsochronousStreamTransfer(linqora::usb::UsbPipe* pipe, uint32_t packetBytes, uint32_t packets,
                              uint32_t* frameCounter, linqora::usb::UsbTargetDevice* device);
    uint32_t* frameCounter_;
    linqora::usb::UsbTargetDevice* device_;
};

// Generation 2: the whole buffer in one read or write on the pipe.
class PipeStreamTransfer final : public StreamTransfer
{
public:
    static StreamTransferRef create(linqora::usb::UsbPipe* pipe, uint32_t packetBytes, uint32_t packets);
    linqora::kmdf::NtStatus submit() override;

private:
    using StreamTransfer::StreamTransfer;
};
} // namespace linqora::driver
