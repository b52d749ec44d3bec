#pragma once

// UsbTransport: the unit's USB as the rest of the driver uses it: vendor
// control requests, the alternate settings of the audio interfaces, and the
// transfer objects of the streaming path (audio input and output transfers)
// and of the asynchronous path (bulk read and write transfers).

#include "drivers/StreamTransfer.h"
#include "platform/kmdf/ManualQueue.h"
#include "platform/usb/UsbTarget.h"

#include <cstdint>
#include <memory>
#include <span>

namespace linqora::driver
{
class AsyncTransfer;
class DriverWorkerThread;
struct AsyncState;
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

// What sizes one audio transfer.
struct AudioTransferParameters
{
    uint32_t bytesPerPacket = 0;
    uint32_t packetsPerTransfer = 0;
    uint32_t msPerTransfer = 0;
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

    // Bulk transfers of the asynchronous path, bound to the control worker:
    // writes on pipe 1 and reads on pipe 0 of the bulk interface, each with a
    // zeroed 8192-byte buffer of its own. They take over the completion queue
    // of the client's transfer slot; when no transfer can be made (no bulk
    // interface, no memory) the requests waiting in it are answered {1, 0}
    // and the queue is deleted.
    virtual std::shared_ptr<AsyncTransfer> createBulkWriteTransfer(
        std::unique_ptr<linqora::kmdf::ManualQueue> completionQueue, std::span<uint8_t> clientBuffer,
        AsyncState* state);
    virtual std::shared_ptr<AsyncTransfer> createBulkReadTransfer(
        std::unique_ptr<linqora::kmdf::ManualQueue> completionQueue, std::span<uint8_t> clientBuffer,
        AsyncState* state);
    // Audio transfers on pipe 0 of the audio input / output interface (its
    // selected setting): isochronous for generations 1 and 3 (the pipe must be
    // isochronous with a nonzero packet size), a pipe transfer of the whole
    // buffer for generation 2. Empty when none can be made.
    virtual StreamTransferRef createAudioInputTransfer(const AudioTransferParameters& parameters,
                                                       uint32_t productType);
    virtual StreamTransferRef createAudioOutputTransfer(const AudioTransferParameters& parameters,
                                                        uint32_t productType);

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
} // namespace linqora::driver
