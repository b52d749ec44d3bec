/*
 * Sends audio buffers over USB and tracks each from submit to completion. Both kinds of submit
 * prepare the bus transfer and go through send, which takes a reference before the bus can
 * complete it. completed then records time and result and passes that reference to the owner's
 * step, or drops it when no step is set. A stop may come from another thread, so the stop flag and
 * the request count are atomics that send and stop both use.
 */
#include "drivers/StreamTransfer.h"

#include "platform/kmdf/Clock.h"

#include <algorithm>
#include <new>

namespace linqora::driver
{
using namespace linqora;
using namespace linqora::kmdf;

// The bus transfer points into buffer_ and back at this object, so buffer_ must keep its size and
// the object must outlive a sent request.
StreamTransfer::StreamTransfer(usb::UsbPipe* pipe, uint32_t packetBytes, uint32_t packets)
    : pipe_(pipe), input_(pipe->isInEndpoint()), packetBytes_(packetBytes), packets_(packets)
{
    buffer_.assign(size_t{packetBytes} * packets, 0);
    usb_ = std::make_shared<usb::Transfer>();
    usb_->buffer = std::span<uint8_t>(buffer_.data(), buffer_.size());
    usb_->length = static_cast<uint32_t>(buffer_.size());
    usb_->context = this;
    // Set once: the handler is a plain function of the transfer, so sending
    // and completing never copy or allocate it.
    usb_->onComplete = [](usb::Transfer& t) { static_cast<StreamTransfer*>(t.context)->completed(); };
}

std::span<uint8_t> StreamTransfer::packetAt(uint32_t offset)
{
    if (offset >= buffer_.size())
        return {};
    const size_t length = std::min<size_t>(packetBytes_, buffer_.size() - offset);
    return std::span<uint8_t>(buffer_.data() + offset, length);
}

uint32_t StreamTransfer::receivedPacketCount() const
{
    // Without packet descriptors a partial tail is dropped: 1000 bytes in 512-byte packets count
    // as 1.
    if (usb_->packets.empty())
        return usb_->bytesTransferred / (packetBytes_ == 0 ? 1 : packetBytes_); // whole packets of a pipe read
    uint64_t sum = 0;
    for (const auto& packet : usb_->packets)
        sum += packet.length;
    // All or nothing: two packets of 100 and 90 bytes with 200 bytes moved give 0, not 1.
    return sum == usb_->bytesTransferred ? packets_ : 0;
}

std::span<const uint8_t> StreamTransfer::receivedPacket(uint32_t index) const
{
    if (index >= packets_)
        return {};
    size_t offset = size_t{index} * packetBytes_;
    size_t length = packetBytes_;
    if (!usb_->packets.empty())
    {
        offset = usb_->packets[index].offset;
        length = usb_->packets[index].length;
    }
    if (offset >= buffer_.size())
        return {};
    length = std::min(length, buffer_.size() - offset);
    return std::span<const uint8_t>(buffer_.data() + offset, length);
}

void StreamTransfer::stop()
{
    // The flag goes up before the look at the request count, so a send in progress can see it and
    // cancel for itself.
    stopping_.store(true, std::memory_order_seq_cst);
    if (isRequestOut())
        pipe_->cancel(*usb_);
}

NtStatus StreamTransfer::send()
{
    // Reference and count come before submit because the completion can run before submit returns.
    // The caller needs its own reference throughout, since the completion path may already have
    // dropped this one when the stop flag is read below.
    addRef(); // the completion path's
    requestsOut_.store(1, std::memory_order_seq_cst);
    const NtStatus status = pipe_->submit(usb_);
    if (!ntSuccess(status))
    {
        requestsOut_.store(0, std::memory_order_release);
        release();
        return status;
    }
    // A stop that ran between the caller's look at the stop flag and the send
    // found nothing to cancel; cancel here instead.
    if (stopping_.load(std::memory_order_seq_cst))
        pipe_->cancel(*usb_);
    return status;
}

void StreamTransfer::completed()
{
    timeStamp_.store(input_ ? systemClock().interruptTime() * 100 : 0, std::memory_order_relaxed);
    if (requestsOut_.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    // Stored before the step, which may read it. The step may also end with the transfer deleted,
    // so nothing is touched after it.
    succeeded_.store(ntSuccess(usb_->status) && usb_->usbdStatus >= 0, std::memory_order_release);
    if (step_ != nullptr)
        step_(*this); // takes over the completion path's reference
    else
        release();
}

IsochronousStreamTransfer::IsochronousStreamTransfer(usb::UsbPipe* pipe, uint32_t packetBytes, uint32_t packets,
                                                     uint32_t* frameCounter, usb::UsbTargetDevice* device)
    : StreamTransfer(pipe, packetBytes, packets), frameCounter_(frameCounter), device_(device)
{
    usb_->packets.resize(packets);
}

StreamTransferRef IsochronousStreamTransfer::create(usb::UsbPipe* pipe, uint32_t packetBytes, uint32_t packets,
                                                    uint32_t* frameCounter, usb::UsbTargetDevice* device)
{
    if (pipe == nullptr || frameCounter == nullptr || packetBytes == 0 || packets == 0)
        return {};
    try
    {
        return StreamTransferRef(new IsochronousStreamTransfer(pipe, packetBytes, packets, frameCounter, device));
    }
    catch (const std::bad_alloc&)
    {
        return {};
    }
}

NtStatus IsochronousStreamTransfer::submit()
{
    usb_->reset();
    usb_->length = packetBytes_ * packets_;
    // After a completion the descriptors hold received lengths, so each submit sets them back to
    // full slots.
    for (uint32_t i = 0; i < packets_; ++i)
        usb_->packets[i] = usb::IsoPacket{i * packetBytes_, packetBytes_, 0};

    // Input transfers are sent from the completion path and the worker at
    // once, so the counter moves atomically.
    std::atomic_ref<uint32_t> counter(*frameCounter_);
    if (counter.load(std::memory_order_acquire) == 0)
    {
        uint32_t frame = 0;
        if (device_ != nullptr)
            device_->retrieveCurrentFrameNumber(frame);
        uint32_t expected = 0;
        // The exchange succeeds for one sender; another that also read 0 keeps the stored value.
        // At bus frame 500 with 8 packets, the first transfer starts at 510 and the next at 518.
        counter.compare_exchange_strong(expected, frame + 10, std::memory_order_acq_rel);
    }
    usb_->startFrame = counter.fetch_add(packets_, std::memory_order_acq_rel);
    return send();
}

StreamTransferRef PipeStreamTransfer::create(usb::UsbPipe* pipe, uint32_t packetBytes, uint32_t packets)
{
    if (pipe == nullptr || packetBytes == 0 || packets == 0)
        return {};
    try
    {
        return StreamTransferRef(new PipeStreamTransfer(pipe, packetBytes, packets));
    }
    catch (const std::bad_alloc&)
    {
        return {};
    }
}

// No packet descriptors are set up here, and that is how the receive methods tell a pipe transfer
// from an isochronous one.
NtStatus PipeStreamTransfer::submit()
{
    usb_->reset();
    usb_->length = bufferLength();
    return send();
}
} // namespace linqora::driver
