#include "engine/device/DeviceManagerIfc.h"

#include "foundation/ProductTypes.h"

namespace linqora::engine_device
{
bool isLegacyUsbProductId(uint16_t usbProductId)
{
    const int productType = foundation::productTypeFromUsbProductId(usbProductId);
    return productType != 0 && foundation::legacyUsbProductIdOf(productType) == usbProductId;
}
} // namespace linqora::engine_device
