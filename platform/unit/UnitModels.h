#pragma once

// The models the simulated unit can stand in for, and the USB product id each
// presents in each of its USB modes. Everything about a model (its USB ids,
// channel counts, generation, name) comes from the family's product-type
// table.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace linqora::unit
{
// The family's own mode (served by the driver), the id of older firmware, or
// a USB mode the driver does not claim (the unit then shows the id of the
// third product type of its triple).
enum class UsbMode
{
    Linqora,
    Legacy,
    Other
};

struct UnitModel
{
    std::string_view key; // as written after --unit
    int productType = 0;  // the middle type of the model's triple
    // The first of the two inputs the unit's tone plays on: the pair that
    // returns the model's own processing to the computer (an effects unit's
    // return), else the first two.
    uint32_t toneFirstInput = 0;
    // The family protocol version the unit reports (its firmware's); the
    // editors of most models speak 129.
    uint16_t protocolVersion = 129;
};

std::span<const UnitModel> unitModels();
// Case-insensitive; null for an unknown key.
const UnitModel* findUnitModel(std::string_view key);
const UnitModel* unitModelForProductType(int productType);
// The product id in that mode; nullopt when the model has no such mode. The
// family's own mode shows the type's 0x0Bxx id, older firmware its legacy id,
// another mode the id of the third type of the triple.
std::optional<uint16_t> usbProductIdFor(const UnitModel& model, UsbMode mode);

std::string_view usbModeName(UsbMode mode);
std::optional<UsbMode> usbModeFromName(std::string_view name);
// "pembrak, torvasse, torvasse-varn, kestrune"
std::string unitModelKeys();
} // namespace linqora::unit
