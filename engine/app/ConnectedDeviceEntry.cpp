/*
 * Builds the one-line text for a unit, turning its numeric product type and state into readable
 * names.
 */
#include "engine/app/ConnectedDeviceEntry.h"

#include "foundation/ProductTypes.h"

namespace linqora::engine_app
{
std::string ConnectedDeviceEntry::toString() const
{
    return name.toStdString() + "/" + std::string(foundation::getModelName(productType)) + "/" + osVersion.toStdString() + "/"
           + getEngineDeviceStateName(state);
}
} // namespace linqora::engine_app
