#include "engine/device/DeviceDriverIfc.h"

namespace linqora::engine_device
{
std::string_view DeviceDriverIfc::getIoResultName(uint32_t result)
{
    switch (result)
    {
    case Success: return "Success";
    case Pending: return "Pending";
    case InvalidDeviceState: return "InvalidDeviceState";
    case InvalidParameter: return "InvalidParameter";
    case Busy: return "Busy";
    case Aborted: return "Aborted";
    case TransactionTimeout: return "TransactionTimeout";
    case UsbError: return "UsbError";
    default: return "Unknown error";
    }
}
} // namespace linqora::engine_device
