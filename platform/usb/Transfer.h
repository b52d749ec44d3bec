#pragma once

// Transfer: one asynchronous USB transfer on a pipe (a bulk or interrupt
// read or write of a buffer, or an isochronous transfer of packets), as the
// driver hands it to the bus and gets it back.
//
//  - The driver owns the buffer and the transfer, prepares them once (when a
//    stream starts) and reuses them: reset() clears the results, then
//    UsbPipe::submit() sends it. Submitting neither allocates nor waits on the
//    driver's side; the bus keeps a reference until it completes.
//  - Completion: the bus sets status, usbdStatus, bytesTransferred (and, for
//    isochronous IN, each packet's received length and status) and calls
//    onComplete on its own thread, as a completion routine at dispatch level:
//    the handler only moves the transfer on (rings, deferred work).
//  - Cancel: UsbPipe::cancel() / abort(); a cancelled transfer completes with
//    STATUS_CANCELLED.
//  - Isochronous: packets[i] starts at offset and carries length bytes (OUT:
//    bytes to send; IN: room, then bytes received); startFrame is the bus
//    frame of the first packet.

#include "platform/kmdf/Status.h"
#include "platform/usb/Descriptors.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace linqora::usb
{
struct IsoPacket
{
    uint32_t offset = 0;
    uint32_t length = 0;
    int32_t status = 0; // 0 success (the bus's per-packet status)
};

class Transfer
{
public:
    using CompletionHandler = std::function<void(Transfer&)>;

    // The endpoint and type are filled by the pipe on submit.
    uint8_t endpointAddress = 0;
    EndpointType type = EndpointType::Bulk;

    std::span<uint8_t> buffer;   // the driver's memory
    uint32_t length = 0;         // bytes to move (IN: at most)
    std::vector<IsoPacket> packets; // isochronous only
    uint32_t startFrame = 0;        // isochronous only

    CompletionHandler onComplete;
    void* context = nullptr; // free for the driver

    // Results, valid in onComplete.
    kmdf::NtStatus status = kmdf::STATUS_PENDING;
    int32_t usbdStatus = 0; // 0 success; negative: the bus's error code
    uint32_t bytesTransferred = 0;

    bool isIn() const { return (endpointAddress & 0x80) != 0; }

    void reset()
    {
        status = kmdf::STATUS_PENDING;
        usbdStatus = 0;
        bytesTransferred = 0;
        for (auto& packet : packets)
            packet.status = 0;
    }

    // Set by the bus while the transfer is out (between submit and completion).
    std::atomic<bool> inFlight{false};
};

// The bus's code for a cancelled transfer.
inline constexpr int32_t kUsbdStatusCanceled = static_cast<int32_t>(0xC0010000u);
// The bus's code for a transfer the device did not answer (stall, error).
inline constexpr int32_t kUsbdStatusStallPid = static_cast<int32_t>(0xC0000004u);
} // namespace linqora::usb
