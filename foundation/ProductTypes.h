#pragma once

// The family's product types: one number per model variant, derived from the
// unit's USB product id, shared by the driver, the engine, the editors, the
// ASIO driver and the control panel. Product types come in triples per model;
// the middle one of a triple is the unit in the family's own mode, the one
// the driver streams audio for.

#include <array>
#include <cstdint>
#include <string_view>

namespace linqora::foundation
{
// The USB vendor id that every unit of the family reports.
inline constexpr uint16_t unitVendorId = 0x3B4C;

// Highest product type number; 0 means an unknown USB product id.
inline constexpr int kMaxProductType = 47;

// USB product id (idProduct of the device descriptor) -> product type 1..47,
// 0 for any id not in the table.
int productTypeFromUsbProductId(uint16_t usbProductId);

// The product types whose audio the driver streams with the family's own
// packet formats, in the order in which the generation tests scan them.
inline constexpr std::array<int, 14> kStreamingProductTypes{2, 5, 8, 11, 14, 17, 20, 24, 27, 30, 33, 36, 39, 42};

// The one product type of the third stream generation.
inline constexpr int kGeneration3ProductType = 44;

bool isStreamingProductType(int productType);

// Generation 1: types 2, 5 and 8. Generation 2: the other streaming types.
// Both are false for 44 and for every type outside the streaming table.
bool isGeneration1(int productType);
bool isGeneration2(int productType);

// 1, 2 or 3. Every rule of generation 3 also holds for any product type
// outside the streaming table, 0 included.
int streamGeneration(int productType);

struct ChannelCounts
{
    uint32_t inputs = 0;  // from the unit to the computer
    uint32_t outputs = 0; // from the computer to the unit

    friend bool operator==(const ChannelCounts&, const ChannelCounts&) = default;
};

// The unit's audio channel counts; 0 and 0 for a type that streams no audio.
// For generation 1 these are the maxima: the unit's channel maps select fewer.
ChannelCounts channelCountsOf(int productType);

// The largest counts over all product types: they size every client audio
// buffer and the level reports.
inline constexpr uint32_t kMaxInputChannels = 42;
inline constexpr uint32_t kMaxOutputChannels = 12;

// The model's display name, never empty ("Undefined" for an unknown type).
std::string_view getModelName(int productType);
} // namespace linqora::foundation
