#pragma once

// The family's product types: one number per model variant, derived from the
// unit's USB product id, shared by the driver, the engine, the editors, the
// ASIO driver and the control panel. Product types come in triples per model;
// the middle one of a triple is the unit in the family's own mode, the one
// the driver streams audio for.
//
// Everything the system knows about a product type is one row of
// kProductTypes; the functions below only read it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace linqora::foundation
{
// The USB vendor id that every unit of the family reports.
inline constexpr uint16_t unitVendorId = 0x3B4C;

// Highest product type number; 0 means an unknown USB product id.
inline constexpr int kMaxProductType = 47;

struct ChannelCounts
{
    uint32_t inputs = 0;  // from the unit to the computer
    uint32_t outputs = 0; // from the computer to the unit

    friend bool operator==(const ChannelCounts&, const ChannelCounts&) = default;
};

// The name and code of any type without a model (22, and every number
// outside 1..47).
inline constexpr std::string_view kUndefinedModel = "Undefined";

// Generation 1: which channel identifiers a unit's channel maps name, and so
// which slot of a packet each channel takes (foundation/UnitPacketLayout.h).
enum class Gen1ChannelIds : uint8_t
{
    None,
    EightBySix,  // the 8-input, 6-output units
    TenByTwelve, // the 10-input, 12-output unit
};

struct ProductTypeInfo
{
    int productType = 0;
    // idProduct values of the device descriptor; 0 fills the second when the
    // type has one id. Most middle types have an id of older firmware (below
    // 0x100) and one of the family's own mode (0x0Bxx); the outer types of a
    // triple have a single id (the third one 0x10xx).
    std::array<uint16_t, 2> usbProductIds{};
    // The one of usbProductIds that older firmware presents, which the
    // master shows with advice instead of serving; 0 when there is none.
    uint16_t legacyUsbProductId = 0;
    std::string_view modelName;
    std::string_view modelCode; // in slave log file names
    // 1, 2 or 3 for the types the driver streams, 0 for every other type
    // (which then follows every rule of generation 3). Generations 1 and 2
    // form the streaming table: the driver's own packet formats, the types
    // a slave serves.
    int generation = 0;
    // The unit's audio channels; for generation 1 the maxima, the unit's
    // channel maps select fewer.
    ChannelCounts channels;
    // Generation 1: the lowest OS version number of the unit's firmware that
    // takes stream settings (and also takes them on its interface requests).
    uint32_t streamSettingsOsVersion = 0;
    Gen1ChannelIds gen1ChannelIds = Gen1ChannelIds::None;
    // The ASIO driver: the code in the installed module's file name, and the
    // class id hosts create the copy by. Both are fixed for good, since hosts
    // keep them in their settings; empty for every type without a copy.
    std::string_view asioProductCode;
    std::string_view asioClsid;
};

// One row per product type 1..47, in order.
// clang-format off
inline constexpr std::array<ProductTypeInfo, kMaxProductType> kProductTypes{{
    // {type, {USB ids}, legacy id, model name, model code, generation, {inputs, outputs},
    //  generation 1: firmware that takes stream settings, channel identifiers,
    //  ASIO driver: product code, class id}
    { 1, {0x0003, 0},      0,      "Brennic",         "BN",     0, {0, 0},   0},
    { 2, {0x0004, 0x0B4B}, 0x0004, "Brennic",         "BN",     1, {8, 6},   164, Gen1ChannelIds::EightBySix, "bn", "{8BF9354F-BA7B-4E89-8045-221E07A566FC}"},
    { 3, {0x104B, 0},      0,      "Brennic",         "BN",     0, {0, 0},   0},
    { 4, {0x0005, 0},      0x0005, "Halvern",         "HVrn",   0, {0, 0},   0},
    { 5, {0x0006, 0x0B4C}, 0x0006, "Halvern",         "HVrn",   1, {8, 6},   164, Gen1ChannelIds::EightBySix, "hv", "{0B0CE4D0-48A7-4BEE-B2F4-98610D825BA6}"},
    { 6, {0x104C, 0},      0,      "Halvern",         "HVrn",   0, {0, 0},   0},
    { 7, {0x0007, 0},      0,      "Torvasse",        "TQ",     0, {0, 0},   0},
    { 8, {0x0008, 0x0B4D}, 0x0008, "Torvasse",        "TQ",     1, {10, 12}, 116, Gen1ChannelIds::TenByTwelve, "tq", "{EF01D4CB-2AB6-4BBD-81BC-2B261A11B6F6}"},
    { 9, {0x104D, 0},      0,      "Torvasse",        "TQ",     0, {0, 0},   0},
    {10, {0x0009, 0},      0,      "Solvenar",        "SV",     0, {0, 0},   0},
    {11, {0x000A, 0x0B50}, 0x000A, "Solvenar",        "SV",     2, {4, 4},   0, Gen1ChannelIds::None, "sv", "{8ABD90E3-E416-4D0C-A8E1-C9A03B3D593A}"},
    {12, {0x1050, 0},      0,      "Solvenar",        "SV",     0, {0, 0},   0},
    {13, {0x000D, 0},      0,      "Quillon",         "QL",     0, {0, 0},   0},
    {14, {0x000C, 0x0B2C}, 0x000C, "Quillon",         "QL",     2, {12, 2},  0, Gen1ChannelIds::None, "ql", "{0AD4161B-CF20-4EAF-B441-5A1C7E4DB054}"},
    {15, {0x102C, 0},      0,      "Quillon",         "QL",     0, {0, 0},   0},
    {16, {0x000F, 0},      0,      "Brennic Varn",    "BNvarn", 0, {0, 0},   0},
    {17, {0x000E, 0x0B47}, 0x000E, "Brennic Varn",    "BNvarn", 2, {8, 6},   0, Gen1ChannelIds::None, "bn2", "{8F1A86E3-EE23-4C57-9EC9-61F9300F92C8}"},
    {18, {0x1047, 0},      0,      "Brennic Varn",    "BNvarn", 0, {0, 0},   0},
    {19, {0x0011, 0},      0,      "Torvasse Varn",   "TQvarn", 0, {0, 0},   0},
    {20, {0x0010, 0x0B48}, 0x0010, "Torvasse Varn",   "TQvarn", 2, {12, 12}, 0, Gen1ChannelIds::None, "tq2", "{F08F639A-B5DC-460F-AEEC-4CB911129A1F}"},
    {21, {0x1048, 0},      0,      "Torvasse Varn",   "TQvarn", 0, {0, 0},   0},
    {22, {0x0012, 0},      0,      kUndefinedModel,   kUndefinedModel, 0, {0, 0}, 0},
    {23, {0x0015, 0},      0,      "Marrowin",        "MR",     0, {0, 0},   0},
    {24, {0x0014, 0x0B36}, 0x0014, "Marrowin",        "MR",     2, {12, 2},  0, Gen1ChannelIds::None, "mr", "{24ED708F-D366-4A41-BA91-9C9D51F973AB}"},
    {25, {0x1036, 0},      0,      "Marrowin",        "MR",     0, {0, 0},   0},
    {26, {0x0017, 0},      0,      "Solvenar Varn",   "SVvarn", 0, {0, 0},   0},
    {27, {0x0016, 0x0B52}, 0x0016, "Solvenar Varn",   "SVvarn", 2, {4, 4},   0, Gen1ChannelIds::None, "sv2", "{9B2E51A5-DE0D-4793-8A4C-D5F80DB18C16}"},
    {28, {0x1052, 0},      0,      "Solvenar Varn",   "SVvarn", 0, {0, 0},   0},
    {29, {0x001D, 0},      0,      "Marrowin Keys",   "MRKeys", 0, {0, 0},   0},
    {30, {0x001C, 0x0B35}, 0x001C, "Marrowin Keys",   "MRKeys", 2, {12, 2},  0, Gen1ChannelIds::None, "mrk", "{17D16CC6-533B-41F2-B1EF-1C890F017A06}"},
    {31, {0x1035, 0},      0,      "Marrowin Keys",   "MRKeys", 0, {0, 0},   0},
    {32, {0x001F, 0},      0,      "Pembrak",         "PB",     0, {0, 0},   0},
    {33, {0x001E, 0x0B4A}, 0x001E, "Pembrak",         "PB",     2, {20, 8},  0, Gen1ChannelIds::None, "pbk", "{11CB8B9C-571B-4BAB-B4FE-CB43A1BB32BD}"},
    {34, {0x104A, 0},      0,      "Pembrak",         "PB",     0, {0, 0},   0},
    {35, {0x0153, 0},      0,      "Solvenar +FX",    "SVFX",   0, {0, 0},   0},
    // This model's older id is not one the master treats as legacy firmware.
    {36, {0x0020, 0x0B53}, 0,      "Solvenar +FX",    "SVFX",   2, {4, 4},   0, Gen1ChannelIds::None, "svfx", "{247E2505-5023-48B3-86B8-DC553D400132}"},
    {37, {0x1053, 0},      0,      "Solvenar +FX",    "SVFX",   0, {0, 0},   0},
    {38, {0x012B, 0},      0,      "Quillon II",      "QLII",   0, {0, 0},   0},
    {39, {0x0B2B, 0},      0,      "Quillon II",      "QLII",   2, {42, 8},  0, Gen1ChannelIds::None, "qlii", "{984B53F2-BB5D-4CE1-9C9D-D390AFBE5439}"},
    {40, {0x102B, 0},      0,      "Quillon II",      "QLII",   0, {0, 0},   0},
    {41, {0x0134, 0},      0,      "Marrowin II",     "MRII",   0, {0, 0},   0},
    {42, {0x0B34, 0},      0,      "Marrowin II",     "MRII",   2, {42, 8},  0, Gen1ChannelIds::None, "mrii", "{4422798B-5B88-4B49-AED7-5D2FBA26686E}"},
    {43, {0x1034, 0},      0,      "Marrowin II",     "MRII",   0, {0, 0},   0},
    {44, {0x0B2A, 0},      0,      "Kestrune",        "KS",     3, {36, 2},  0},
    {45, {0x102A, 0},      0,      "Kestrune",        "KS",     0, {0, 0},   0},
    {46, {0x0019, 0},      0,      "Pivotra",         "PV",     0, {0, 0},   0},
    {47, {0x001B, 0},      0,      "Corandel",        "CD",     0, {0, 0},   0},
}};
// clang-format on

// The row of a product type; null outside 1..47.
constexpr const ProductTypeInfo* findProductType(int productType)
{
    if (productType < 1 || productType > kMaxProductType)
        return nullptr;
    return &kProductTypes[static_cast<size_t>(productType - 1)];
}

// USB product id (idProduct of the device descriptor) -> product type 1..47,
// 0 for any id not in the table.
constexpr int productTypeFromUsbProductId(uint16_t usbProductId)
{
    if (usbProductId == 0)
        return 0; // the filler of the id column
    for (const auto& row : kProductTypes)
        for (const uint16_t id : row.usbProductIds)
            if (id == usbProductId)
                return row.productType;
    return 0;
}

// The type's USB product ids (one or two; none outside 1..47).
constexpr std::span<const uint16_t> usbProductIdsOf(int productType)
{
    const ProductTypeInfo* row = findProductType(productType);
    if (row == nullptr)
        return {};
    return std::span<const uint16_t>(row->usbProductIds.data(), row->usbProductIds[1] == 0 ? 1 : 2);
}

// The type's id in the family's own mode (0x0Bxx), 0 when it has none.
constexpr uint16_t familyModeUsbProductIdOf(int productType)
{
    for (const uint16_t id : usbProductIdsOf(productType))
        if ((id & 0xFF00) == 0x0B00)
            return id;
    return 0;
}

// The type's id of older firmware, 0 when it has none.
constexpr uint16_t legacyUsbProductIdOf(int productType)
{
    const ProductTypeInfo* row = findProductType(productType);
    return row == nullptr ? uint16_t{0} : row->legacyUsbProductId;
}

// The product types whose audio the driver streams with the family's own
// packet formats (generations 1 and 2), in the order in which the generation
// tests scan them.
inline constexpr size_t kStreamingProductTypeCount = [] {
    size_t count = 0;
    for (const auto& row : kProductTypes)
        count += row.generation == 1 || row.generation == 2 ? 1 : 0;
    return count;
}();
inline constexpr std::array<int, kStreamingProductTypeCount> kStreamingProductTypes = [] {
    std::array<int, kStreamingProductTypeCount> types{};
    size_t next = 0;
    for (const auto& row : kProductTypes)
        if (row.generation == 1 || row.generation == 2)
            types[next++] = row.productType;
    return types;
}();

// The one product type of the third stream generation.
inline constexpr int kGeneration3ProductType = [] {
    for (const auto& row : kProductTypes)
        if (row.generation == 3)
            return row.productType;
    return 0;
}();

constexpr bool isStreamingProductType(int productType)
{
    const ProductTypeInfo* row = findProductType(productType);
    return row != nullptr && (row->generation == 1 || row->generation == 2);
}

// Generation 1: types 2, 5 and 8. Generation 2: the other streaming types.
// Both are false for 44 and for every type outside the streaming table.
constexpr bool isGeneration1(int productType)
{
    const ProductTypeInfo* row = findProductType(productType);
    return row != nullptr && row->generation == 1;
}
constexpr bool isGeneration2(int productType)
{
    const ProductTypeInfo* row = findProductType(productType);
    return row != nullptr && row->generation == 2;
}

// 1, 2 or 3. Every rule of generation 3 also holds for any product type
// outside the streaming table, 0 included.
constexpr int streamGeneration(int productType)
{
    const ProductTypeInfo* row = findProductType(productType);
    return row == nullptr || row->generation == 0 ? 3 : row->generation;
}

// The frames of one audio packet and the packets of one transfer of
// msPerTransfer milliseconds in generations 1 and 2. Generation 3's follow
// the unit's endpoints, which only the driver knows.
constexpr uint32_t framesPerPacketOfGeneration(int generation)
{
    return generation == 1 ? 48 : 7;
}
constexpr uint32_t packetsPerTransferOfGeneration(int generation, uint32_t msPerTransfer)
{
    return generation == 1 ? msPerTransfer : msPerTransfer * 48 / 7 + 1;
}

// The unit's audio channel counts; 0 and 0 for a type that streams no audio.
// For generation 1 these are the maxima: the unit's channel maps select fewer.
constexpr ChannelCounts channelCountsOf(int productType)
{
    const ProductTypeInfo* row = findProductType(productType);
    return row == nullptr ? ChannelCounts{} : row->channels;
}

// The largest counts over all product types: they size every client audio
// buffer and the level reports.
inline constexpr uint32_t kMaxInputChannels = [] {
    uint32_t most = 0;
    for (const auto& row : kProductTypes)
        most = row.channels.inputs > most ? row.channels.inputs : most;
    return most;
}();
inline constexpr uint32_t kMaxOutputChannels = [] {
    uint32_t most = 0;
    for (const auto& row : kProductTypes)
        most = row.channels.outputs > most ? row.channels.outputs : most;
    return most;
}();

// The model's display name, never empty ("Undefined" for an unknown type).
constexpr std::string_view getModelName(int productType)
{
    const ProductTypeInfo* row = findProductType(productType);
    return row == nullptr ? kUndefinedModel : row->modelName;
}

// The model's short code, used in slave log file names ("Undefined" for an
// unknown type).
constexpr std::string_view getModelCode(int productType)
{
    const ProductTypeInfo* row = findProductType(productType);
    return row == nullptr ? kUndefinedModel : row->modelCode;
}

// Generation 1: the lowest OS version number of the unit's firmware that
// takes stream settings; 0 for every other type.
constexpr uint32_t streamSettingsOsVersionOf(int productType)
{
    const ProductTypeInfo* row = findProductType(productType);
    return row == nullptr ? 0u : row->streamSettingsOsVersion;
}

// The ASIO driver copy's product code ("pbk"), empty for a type without one.
constexpr std::string_view asioProductCodeOf(int productType)
{
    const ProductTypeInfo* row = findProductType(productType);
    return row == nullptr ? std::string_view() : row->asioProductCode;
}

// The copy's class id in braces, empty for a type without one.
constexpr std::string_view asioClsidOf(int productType)
{
    const ProductTypeInfo* row = findProductType(productType);
    return row == nullptr ? std::string_view() : row->asioClsid;
}

constexpr Gen1ChannelIds gen1ChannelIdsOf(int productType)
{
    const ProductTypeInfo* row = findProductType(productType);
    return row == nullptr ? Gen1ChannelIds::None : row->gen1ChannelIds;
}
} // namespace linqora::foundation
