#pragma once

// What the driver keeps per unit (DeviceContext, on the unit's device object)
// and per open handle (ClientContext, on every file object). All of a unit's
// resources are made by hardware preparation and released only by the device
// destroy callback.

#include "drivers/AsyncTransfers.h"
#include "drivers/DriverIdentifiers.h"
#include "drivers/DriverWorkerThread.h"
#include "drivers/UnitStreamEngine.h"
#include "drivers/UsbTransport.h"
#include "platform/kmdf/Device.h"
#include "platform/kmdf/IoQueue.h"
#include "platform/kmdf/SpinLock.h"
#include "platform/usb/UsbTarget.h"

#include <cstdint>
#include <memory>

namespace linqora::driver
{
struct DeviceContext
{
    // Present once hardware preparation has run.
    std::unique_ptr<linqora::usb::UsbTargetDevice> usbDevice;
    std::unique_ptr<UsbTransport> transport;
    std::unique_ptr<uint8_t> stateCell;
    std::unique_ptr<UsbDeviceHolder> usbDeviceHolder;
    std::unique_ptr<UsbDeviceHolderRef> usbDeviceHolderRef;
    std::unique_ptr<UnitStreamEngine> engine;
    uint16_t usbProductId = 0;
    uint32_t productType = 0; // 0 for an unknown USB product id
    linqora::kmdf::IoQueue* ioctlQueue = nullptr; // serialises the control requests
    std::unique_ptr<DriverWorkerThread> audioWorker;   // priority 31
    std::unique_ptr<AsyncState> asyncState;
    std::unique_ptr<DriverWorkerThread> controlWorker; // priority 25
    bool prepared = false;
    std::unique_ptr<linqora::kmdf::SpinLock> stateLock;
    // The unit's 64-bit identifier, read at the end of preparation.
    uint64_t uid = 0;
};

struct ClientContext
{
    driver_interface::ClientKind kind = driver_interface::ClientKind::None;
    // Referenced from a successful open until the handle's cleanup.
    linqora::kmdf::Device* device = nullptr;
    // Settings handles: the open handed a hold to the audio worker, so the
    // cleanup releases one (and only then).
    bool settingsHoldTaken = false;
};

inline constexpr int kAudioWorkerPriority = 31;
inline constexpr int kControlWorkerPriority = 25;
} // namespace linqora::driver
