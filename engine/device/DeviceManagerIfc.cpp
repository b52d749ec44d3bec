#include "engine/device/DeviceManagerIfc.h"

#include <algorithm>
#include <array>

namespace linqora::engine_device
{
bool isLegacyUsbProductId(uint16_t usbProductId)
{
    // The lower id of each of the types 2, 5, 8, 11, 14, 17, 20, 24, 27, 30
    // and 33, and the only id of type 4.
    constexpr std::array<uint16_t, 12> kLegacyIds{4, 5, 6, 8, 10, 12, 14, 16, 20, 22, 28, 30};
    return std::find(kLegacyIds.begin(), kLegacyIds.end(), usbProductId) != kLegacyIds.end();
}
} // namespace linqora::engine_device
