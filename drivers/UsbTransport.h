#pragma once

// UsbTransport: the unit's USB as the rest of the driver uses it: vendor
// control requests and the alternate settings of the audio interfaces. The
// transfer objects of the streaming and asynchronous paths are made through
// it too; they come with those paths.

#include "platform/usb/UsbTarget.h"

#include <cstdint>
#include <span>

class DriverWorkerThread;
struct DeviceContext;

// Where the transport and the stream engine find the unit's USB target.
struct UsbDeviceHolder
{
    linqora::usb::UsbTargetDevice* device = nullptr;
};

struct UsbDeviceHolderRef
{
    UsbDeviceHolder* holder = nullptr;
};

struct VendorRequestResult
{
    bool ok = false;
    uint16_t bytesTransferred = 0;
};

class UsbTransport
{
public:
    UsbTransport(linqora::usb::UsbInterface* audioInput, linqora::usb::UsbInterface* audioOutput,
                 linqora::usb::UsbInterface* bulk, UsbDeviceHolder* holder, DriverWorkerThread* audioWorker,
                 DriverWorkerThread* controlWorker, DeviceContext* device);
    virtual ~UsbTransport() = default;

    // A vendor control request sent synchronously. `kind` chooses the request
    // type: 0x00, 0x40, 0x80, 0xC0 address the device, 0x41 and 0xC1 the
    // interface, anything else "other"; 0x80, 0xC0 and 0xC1 read from the unit.
    virtual VendorRequestResult vendorControlTransfer(uint8_t kind, uint8_t request, uint16_t value, uint16_t index,
                                                      std::span<uint8_t> data, uint32_t timeoutMilliseconds);
    virtual bool selectAudioInputSetting(uint8_t settingIndex);
    virtual bool selectAudioOutputSetting(uint8_t settingIndex);

    // The bmRequestType of a request kind.
    static uint8_t requestTypeOf(uint8_t kind);

    linqora::usb::UsbInterface* audioInputInterface() const { return audioInput_; }
    linqora::usb::UsbInterface* audioOutputInterface() const { return audioOutput_; }
    linqora::usb::UsbInterface* bulkInterface() const { return bulk_; }
    UsbDeviceHolder* usbDeviceHolder() const { return holder_; }
    DriverWorkerThread* audioWorker() const { return audioWorker_; }
    DriverWorkerThread* controlWorker() const { return controlWorker_; }
    DeviceContext* deviceContext() const { return device_; }

    // Handed to every isochronous transfer of its direction.
    uint32_t inputTransferCounter = 0;
    uint32_t outputTransferCounter = 0;

private:
    linqora::usb::UsbInterface* audioInput_;
    linqora::usb::UsbInterface* audioOutput_;
    linqora::usb::UsbInterface* bulk_;
    UsbDeviceHolder* holder_;
    DriverWorkerThread* audioWorker_;
    DriverWorkerThread* controlWorker_;
    DeviceContext* device_;
};
