#include "engine/device/DeviceManagerIfc.h"

#include "foundation/ProductTypes.h"

bool isLegacyUsbProductId(uint16_t usbProductId)
{
    const int productType = productTypeFromUsbProductId(usbProductId);
    return productType != 0 && legacyUsbProductIdOf(productType) == usbProductId;
}
