#pragma once

// The unit's device object: device add builds it (callbacks, file objects,
// child list, device interfaces, the two queues); hardware preparation turns
// it into a working unit; the destroy callback releases what preparation made.

#include "platform/kmdf/Device.h"
#include "platform/kmdf/Driver.h"
#include "platform/kmdf/Status.h"

#include <memory>

namespace linqora::driver
{
linqora::kmdf::NtStatus linqoraDeviceAdd(linqora::kmdf::Driver& driver,
                                         std::unique_ptr<linqora::kmdf::DeviceInit>& init);
void linqoraDeviceDestroy(linqora::kmdf::Device& device);

linqora::kmdf::NtStatus linqoraPrepareHardware(linqora::kmdf::Device& device);
linqora::kmdf::NtStatus linqoraSelfManagedIoSuspend(linqora::kmdf::Device& device);
linqora::kmdf::NtStatus linqoraSelfManagedIoRestart(linqora::kmdf::Device& device);
} // namespace linqora::driver
