#pragma once

// The USB target objects the driver is written on: the unit's USB device as a
// target of the driver's device object, its interfaces (with their alternate
// settings) and the pipes of the selected settings.
//
//   std::unique_ptr<UsbTargetDevice> usb;
//   UsbTargetDevice::create(device, 0x602, usb);      // the device's lower USB device
//   usb->retrieveDeviceDescriptor(bytes18);
//   usb->retrieveConfigDescriptor(nullptr, length);    // STATUS_BUFFER_TOO_SMALL + size
//   usb->retrieveConfigDescriptor(buffer, length);
//   UsbInterface* in = usb->getInterface(index);       // index 0 .. getNumInterfaces()-1
//   usb->selectConfigBySettingPairs({{in, 2}, ...});   // or ...ByInterfaceDescriptors
//   in->selectSetting(3);
//   UsbPipe* pipe = in->getConfiguredPipe(0);          // pipes of the selected setting
//   pipe->submit(transfer);                            // asynchronous (Transfer.h)
//   usb->sendControlTransferSynchronously(setup, data, timeout, transferred);
//
// A setting index is the n-th alternate setting of the interface in
// descriptor order (for the units the same as bAlternateSetting). Pipes stay
// valid for the life of the target; a pipe of a setting that is no longer
// selected is stale and its transfers fail.

#include "platform/kmdf/Device.h"
#include "platform/kmdf/Status.h"
#include "platform/usb/Descriptors.h"
#include "platform/usb/Transfer.h"
#include "platform/usb/UsbDeviceIfc.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace linqora::usb
{
class UsbTargetDevice;
class UsbInterface;

struct PipeInformation
{
    uint32_t maximumPacketSize = 0;
    uint8_t endpointAddress = 0;
    uint8_t interval = 0;
    EndpointType type = EndpointType::Bulk;
};

class UsbPipe
{
public:
    const PipeInformation& information() const { return information_; }
    bool isInEndpoint() const { return (information_.endpointAddress & 0x80) != 0; }
    bool isOutEndpoint() const { return !isInEndpoint(); }
    EndpointType type() const { return information_.type; }

    // Fills the transfer's endpoint and type and sends it. A stale pipe, or a
    // transfer that is already out, fails with STATUS_INVALID_DEVICE_STATE.
    kmdf::NtStatus submit(const std::shared_ptr<Transfer>& transfer);
    void cancel(const Transfer& transfer);
    void abort();

    bool isConfigured() const;

private:
    friend class UsbInterface;
    friend class UsbTargetDevice;
    UsbPipe(UsbInterface& owner, uint8_t settingIndex, const EndpointDescriptor& endpoint);

    UsbInterface* owner_;
    uint8_t settingIndex_;
    PipeInformation information_;
};

class UsbInterface
{
public:
    uint8_t interfaceNumber() const { return number_; }
    uint8_t numSettings() const { return static_cast<uint8_t>(settings_.size()); }
    const InterfaceDescriptor* interfaceDescriptor(uint8_t settingIndex) const;

    kmdf::NtStatus selectSetting(uint8_t settingIndex);
    // The selected setting, or -1 before the configuration is selected.
    int configuredSettingIndex() const;
    uint8_t numConfiguredPipes() const;
    UsbPipe* getConfiguredPipe(uint8_t pipeIndex) const;

private:
    friend class UsbTargetDevice;
    friend class UsbPipe;
    UsbInterface(UsbTargetDevice& owner, uint8_t number);

    UsbTargetDevice* owner_;
    uint8_t number_;
    std::vector<AlternateSetting> settings_;
    std::vector<std::vector<std::unique_ptr<UsbPipe>>> pipes_; // per setting
    std::atomic<int> selected_{-1};
};

struct SettingPair
{
    UsbInterface* usbInterface = nullptr;
    uint8_t settingIndex = 0;
};

class UsbTargetDevice
{
public:
    // STATUS_INVALID_DEVICE_STATE when the device has no USB device below it.
    static kmdf::NtStatus create(kmdf::Device& device, uint32_t clientContractVersion,
                                 std::unique_ptr<UsbTargetDevice>& target);

    ~UsbTargetDevice();

    uint32_t clientContractVersion() const { return contractVersion_; }
    UsbDeviceIfc& usbDevice() const { return *usb_; }

    // Into an 18-byte buffer.
    kmdf::NtStatus retrieveDeviceDescriptor(std::span<uint8_t> buffer) const;
    DeviceDescriptor deviceDescriptor() const;
    // buffer null or length below the descriptor's size: STATUS_BUFFER_TOO_SMALL
    // and length = the size; otherwise the descriptor and its length.
    kmdf::NtStatus retrieveConfigDescriptor(uint8_t* buffer, uint16_t& length) const;

    uint8_t getNumInterfaces() const { return static_cast<uint8_t>(interfaces_.size()); }
    UsbInterface* getInterface(uint8_t index) const;

    // Each interface descriptor selects its interface at its bAlternateSetting.
    kmdf::NtStatus selectConfigByInterfaceDescriptors(std::span<const InterfaceDescriptor> descriptors);
    kmdf::NtStatus selectConfigBySettingPairs(std::span<const SettingPair> pairs);
    bool isConfigured() const { return configured_; }

    kmdf::NtStatus sendControlTransferSynchronously(const SetupPacket& setup, std::span<uint8_t> data,
                                                    std::chrono::milliseconds timeout,
                                                    uint32_t& bytesTransferred);
    kmdf::NtStatus retrieveCurrentFrameNumber(uint32_t& frameNumber) const;
    kmdf::NtStatus cyclePortSynchronously();

private:
    friend class UsbInterface;
    friend class UsbPipe;
    UsbTargetDevice() = default;

    std::shared_ptr<UsbDeviceIfc> usb_;
    uint32_t contractVersion_ = 0;
    std::vector<uint8_t> configuration_;
    std::vector<std::unique_ptr<UsbInterface>> interfaces_;
    std::atomic<bool> configured_{false};
    mutable std::mutex mutex_; // guards the selected settings
};
} // namespace linqora::usb
