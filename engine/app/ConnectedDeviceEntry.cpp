#include "engine/app/ConnectedDeviceEntry.h"

#include "foundation/ProductTypes.h"

std::string ConnectedDeviceEntry::toString() const
{
    return name.toStdString() + "/" + std::string(getModelName(productType)) + "/" + osVersion.toStdString() + "/"
           + getEngineDeviceStateName(state);
}
