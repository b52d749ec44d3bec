#include "foundation/ProductTypes.h"

namespace linqora::foundation
{
namespace
{
// The readers index the table by type and look ids up by scanning it, so
// its shape is checked here once, at compile time.
constexpr bool rowsAreInTypeOrder()
{
    for (size_t i = 0; i < kProductTypes.size(); ++i)
        if (kProductTypes[i].productType != static_cast<int>(i) + 1)
            return false;
    return true;
}

constexpr bool everyIdNamesOneType()
{
    for (const auto& row : kProductTypes)
    {
        if (row.usbProductIds[0] == 0)
            return false;
        for (const uint16_t id : row.usbProductIds)
            if (id != 0 && productTypeFromUsbProductId(id) != row.productType)
                return false;
    }
    return true;
}

constexpr bool legacyIdsAreTheTypesOwn()
{
    for (const auto& row : kProductTypes)
        if (row.legacyUsbProductId != 0 && productTypeFromUsbProductId(row.legacyUsbProductId) != row.productType)
            return false;
    return true;
}

constexpr bool everyStreamedTypeHasChannelsAndNoOtherHas()
{
    for (const auto& row : kProductTypes)
        if ((row.generation != 0) != (row.channels.inputs != 0 && row.channels.outputs != 0)
            || (row.channels.inputs == 0) != (row.channels.outputs == 0))
            return false;
    return true;
}

constexpr bool onlyGeneration1HasGeneration1Settings()
{
    for (const auto& row : kProductTypes)
        if ((row.generation == 1) != (row.streamSettingsOsVersion != 0)
            || (row.generation == 1) != (row.gen1ChannelIds != Gen1ChannelIds::None))
            return false;
    return true;
}

constexpr bool namesAreNeverEmpty()
{
    for (const auto& row : kProductTypes)
        if (row.modelName.empty() || row.modelCode.empty())
            return false;
    return true;
}

// A driver copy is found by its code and created by its class id: each must
// name one type, and only types with a code have a class id.
constexpr bool asioColumnsNameOneTypeEach()
{
    for (const auto& row : kProductTypes)
    {
        if (row.asioProductCode.empty() != row.asioClsid.empty())
            return false;
        if (! row.asioClsid.empty() && row.asioClsid.size() != 38)
            return false;
        for (const auto& other : kProductTypes)
            if (&other != &row && ! row.asioProductCode.empty()
                && (other.asioProductCode == row.asioProductCode || other.asioClsid == row.asioClsid))
                return false;
    }
    return true;
}

static_assert(rowsAreInTypeOrder());
static_assert(asioColumnsNameOneTypeEach());
static_assert(everyIdNamesOneType());
static_assert(legacyIdsAreTheTypesOwn());
static_assert(everyStreamedTypeHasChannelsAndNoOtherHas());
static_assert(onlyGeneration1HasGeneration1Settings());
static_assert(namesAreNeverEmpty());
static_assert(kGeneration3ProductType != 0);
} // namespace
} // namespace linqora::foundation
