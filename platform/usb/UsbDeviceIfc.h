#pragma once

// UsbDeviceIfc: a USB device on the bus, below the driver's device object
// (the fake target of the unit tests, the driver host's virtual bus with its
// simulated units). The driver does not call it directly: it works through
// UsbTargetDevice, UsbInterface and UsbPipe (UsbTarget.h), which call this.
//
// Control transfers are synchronous with a time-out; transfers on pipes are
// asynchronous (submitTransfer returns at once, the transfer's onComplete
// runs later on the bus's thread). An implementation must answer every
// submitted transfer exactly once (completed, failed or cancelled), clearing
// transfer.inFlight before it calls onComplete; a submit that fails returns
// the failure and calls nothing.

#include "platform/kmdf/Device.h"
#include "platform/kmdf/Status.h"
#include "platform/usb/Descriptors.h"
#include "platform/usb/Transfer.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace linqora::usb
{
struct ControlResult
{
    kmdf::NtStatus status = kmdf::STATUS_UNSUCCESSFUL;
    uint32_t bytesTransferred = 0;
};

struct InterfaceSelection
{
    uint8_t interfaceNumber = 0;
    uint8_t alternateSetting = 0;
};

class UsbDeviceIfc : public kmdf::LowerDevice
{
public:
    virtual DeviceDescriptor deviceDescriptor() const = 0;
    virtual std::vector<uint8_t> configurationDescriptor() const = 0;

    // Sets the configuration: every interface at setting 0, then the given
    // settings. A selection of an interface or setting that the
    // configuration lacks fails and changes nothing.
    virtual kmdf::NtStatus setConfiguration(std::span<const InterfaceSelection> selections) = 0;
    virtual kmdf::NtStatus setInterface(uint8_t interfaceNumber, uint8_t alternateSetting) = 0;

    // data is the data stage (wLength bytes, in either direction).
    virtual ControlResult controlTransfer(const SetupPacket& setup, std::span<uint8_t> data,
                                          std::chrono::milliseconds timeout) = 0;

    virtual uint32_t currentFrameNumber() const = 0;
    // The unit leaves the bus and arrives again (a new device object).
    virtual kmdf::NtStatus cyclePort() = 0;

    virtual kmdf::NtStatus submitTransfer(const std::shared_ptr<Transfer>& transfer) = 0;
    // Cancels one transfer if it is still out; it completes with STATUS_CANCELLED.
    virtual void cancelTransfer(const Transfer& transfer) = 0;
    // Cancels every transfer out on the endpoint.
    virtual void abortEndpoint(uint8_t endpointAddress) = 0;
};
} // namespace linqora::usb
