#include "platform/unit/UnitModels.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace linqora::unit
{
namespace
{
// A second-generation unit (the first model with an editor), a
// first-generation unit with the richest channel maps, and the one
// third-generation unit.
constexpr std::array<UnitModel, 3> kModels{{
    {"pembrak", 33, 0x0B4A, 0x001E, 0x104A},
    {"torvasse", 8, 0x0B4D, 0x0008, 0x104D},
    {"kestrune", 44, 0x0B2A, 0, 0x102A},
}};

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
} // namespace

std::span<const UnitModel> unitModels() { return kModels; }

const UnitModel* findUnitModel(std::string_view key)
{
    for (const auto& model : kModels)
        if (equalsIgnoringCase(model.key, key))
            return &model;
    return nullptr;
}

const UnitModel* unitModelForProductType(int productType)
{
    for (const auto& model : kModels)
        if (model.productType == productType)
            return &model;
    return nullptr;
}

std::optional<uint16_t> usbProductIdFor(const UnitModel& model, UsbMode mode)
{
    const uint16_t id = mode == UsbMode::Linqora  ? model.linqoraProductId
                        : mode == UsbMode::Legacy ? model.legacyProductId
                                                  : model.otherModeProductId;
    if (id == 0)
        return std::nullopt;
    return id;
}

std::string_view usbModeName(UsbMode mode)
{
    switch (mode)
    {
    case UsbMode::Linqora:
        return "linqora";
    case UsbMode::Legacy:
        return "legacy";
    case UsbMode::Other:
        return "other";
    }
    return "linqora";
}

std::optional<UsbMode> usbModeFromName(std::string_view name)
{
    for (UsbMode mode : {UsbMode::Linqora, UsbMode::Legacy, UsbMode::Other})
        if (equalsIgnoringCase(usbModeName(mode), name))
            return mode;
    return std::nullopt;
}

std::string unitModelKeys()
{
    std::string keys;
    for (const auto& model : kModels)
    {
        if (!keys.empty())
            keys += ", ";
        keys += model.key;
    }
    return keys;
}
} // namespace linqora::unit
