#pragma once

// The subscriber of one "usbmessages" handle: the client's armed requests
// wait in its own queue, and each message completes the oldest one with the
// 4-byte message code. A message that finds no armed request is lost for
// this subscriber; it is not kept for a later arm.

#include "drivers/UsbMessageSubscriber.h"
#include "platform/kmdf/ManualQueue.h"
#include "platform/kmdf/Request.h"

#include <memory>

namespace linqora::driver
{
class ClientUsbMessageSubscriber final : public UsbMessageSubscriber
{
public:
    // Null when its queue cannot be made.
    static std::unique_ptr<ClientUsbMessageSubscriber> create();

    // Deleting the queue cancels the requests still armed.
    ~ClientUsbMessageSubscriber() override = default;

    // Parks the request until the next message; false when the forward fails.
    bool arm(const linqora::kmdf::RequestPtr& request);
    size_t armedCount() const { return queue_->size(); }

    // Completes the oldest armed request with the code (STATUS_UNSUCCESSFUL for
    // one whose output is not exactly 4 bytes); nothing when none is armed.
    void send(driver_interface::UsbMessageCode code);

    void onChannelMapChanged() override { send(driver_interface::UsbMessageCode::ChannelMapChanged); }
    void onDeviceNameChanged() override { send(driver_interface::UsbMessageCode::DeviceNameChanged); }
    void onWakeupFromSleepMode() override { send(driver_interface::UsbMessageCode::WakeupFromSleepMode); }
    void onLatencyChanged() override { send(driver_interface::UsbMessageCode::LatencyChanged); }

private:
    explicit ClientUsbMessageSubscriber(std::unique_ptr<linqora::kmdf::ManualQueue> queue)
        : queue_(std::move(queue))
    {
    }
    std::unique_ptr<linqora::kmdf::ManualQueue> queue_;
};
} // namespace linqora::driver
