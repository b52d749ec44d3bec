#include "platform/unit/UnitModels.h"

#include "foundation/ProductTypes.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace linqora::unit
{
namespace
{
// A second-generation unit (the first model with an editor), a
// first-generation unit with the richest channel maps and its
// second-generation successor (the second model with an editor), the one
// third-generation unit, and the third model with an editor: a
// first-generation unit, its second-generation successor and its
// first-generation sibling; the fourth model with an editor, a
// first-generation sampler; the fifth, a second-generation sampler with
// the dense input frame of 42 channels; the sixth, a second-generation FM
// synthesizer and its keyboard edition; the seventh, its successor with the
// dense frame; the eighth, a second-generation effects unit and its
// successor, whose return comes back on inputs 3 and 4; the ninth, their
// sibling with digital effects, whose firmware speaks protocol 114.
constexpr uint32_t kEffectReturnInput = 2;
constexpr uint16_t kSolvenarFxProtocolVersion = 114;
constexpr std::array<UnitModel, 15> kModels{{
    {"pembrak", 33},
    {"torvasse", 8},
    {"torvasse-varn", 20},
    {"kestrune", 44},
    {"brennic", 2},
    {"brennic-varn", 17},
    {"halvern", 5},
    {"quillon", 14},
    {"quillon2", 39},
    {"marrowin", 24},
    {"marrowin-keys", 30},
    {"marrowin2", 42},
    {"solvenar", 11, kEffectReturnInput},
    {"solvenar-varn", 27, kEffectReturnInput},
    {"solvenarfx", 36, kEffectReturnInput, kSolvenarFxProtocolVersion},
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
    const auto otherMode = foundation::usbProductIdsOf(model.productType + 1);
    const uint16_t id = mode == UsbMode::Linqora  ? foundation::familyModeUsbProductIdOf(model.productType)
                        : mode == UsbMode::Legacy ? foundation::legacyUsbProductIdOf(model.productType)
                        : otherMode.empty()       ? uint16_t{0}
                                                  : otherMode.front();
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
