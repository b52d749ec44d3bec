#include "foundation/ProductTypes.h"

#include <algorithm>

namespace linqora::foundation
{
namespace
{
struct ProductIdEntry
{
    uint16_t usbProductId;
    int productType;
};

// Most models have a legacy id (below 0x100) and an id in the family's own
// mode (0x0Bxx) for the middle type of their triple, and a third id (0x10xx).
constexpr std::array<ProductIdEntry, 59> kProductIds{{
    {0x0003, 1},  {0x0004, 2},  {0x0B4B, 2},  {0x104B, 3},  {0x0005, 4},  {0x0006, 5},  {0x0B4C, 5},
    {0x104C, 6},  {0x0007, 7},  {0x0008, 8},  {0x0B4D, 8},  {0x104D, 9},  {0x0009, 10}, {0x000A, 11},
    {0x0B50, 11}, {0x1050, 12}, {0x000D, 13}, {0x000C, 14}, {0x0B2C, 14}, {0x102C, 15}, {0x000F, 16},
    {0x000E, 17}, {0x0B47, 17}, {0x1047, 18}, {0x0011, 19}, {0x0010, 20}, {0x0B48, 20}, {0x1048, 21},
    {0x0012, 22}, {0x0015, 23}, {0x0014, 24}, {0x0B36, 24}, {0x1036, 25}, {0x0017, 26}, {0x0016, 27},
    {0x0B52, 27}, {0x1052, 28}, {0x001D, 29}, {0x001C, 30}, {0x0B35, 30}, {0x1035, 31}, {0x001F, 32},
    {0x001E, 33}, {0x0B4A, 33}, {0x104A, 34}, {0x0153, 35}, {0x0020, 36}, {0x0B53, 36}, {0x1053, 37},
    {0x012B, 38}, {0x0B2B, 39}, {0x102B, 40}, {0x0134, 41}, {0x0B34, 42}, {0x1034, 43}, {0x0B2A, 44},
    {0x102A, 45}, {0x0019, 46}, {0x001B, 47},
}};

struct ChannelEntry
{
    int productType;
    ChannelCounts counts;
};

constexpr std::array<ChannelEntry, 15> kChannels{{
    {2, {8, 6}},    {5, {8, 6}},    {8, {10, 12}},  {11, {4, 4}},  {14, {12, 2}},
    {17, {8, 6}},   {20, {12, 12}}, {24, {12, 2}},  {27, {4, 4}},  {30, {12, 2}},
    {33, {20, 8}},  {36, {4, 4}},   {39, {42, 8}},  {42, {42, 8}}, {44, {36, 2}},
}};

constexpr uint32_t maxOf(uint32_t ChannelCounts::*field)
{
    uint32_t result = 0;
    for (const auto& entry : kChannels)
        result = std::max(result, entry.counts.*field);
    return result;
}
static_assert(maxOf(&ChannelCounts::inputs) == kMaxInputChannels);
static_assert(maxOf(&ChannelCounts::outputs) == kMaxOutputChannels);

// Bits 2, 5 and 8: the generation-1 types of the streaming table.
constexpr uint32_t kGeneration1Mask = 0x124;
} // namespace

int productTypeFromUsbProductId(uint16_t usbProductId)
{
    for (const auto& entry : kProductIds)
        if (entry.usbProductId == usbProductId)
            return entry.productType;
    return 0;
}

bool isStreamingProductType(int productType)
{
    return std::find(kStreamingProductTypes.begin(), kStreamingProductTypes.end(), productType)
           != kStreamingProductTypes.end();
}

bool isGeneration1(int productType)
{
    return isStreamingProductType(productType) && productType < 32 && ((kGeneration1Mask >> productType) & 1u) != 0;
}

bool isGeneration2(int productType) { return isStreamingProductType(productType) && !isGeneration1(productType); }

int streamGeneration(int productType)
{
    if (isGeneration1(productType))
        return 1;
    if (isGeneration2(productType))
        return 2;
    return 3;
}

ChannelCounts channelCountsOf(int productType)
{
    for (const auto& entry : kChannels)
        if (entry.productType == productType)
            return entry.counts;
    return {};
}

std::string_view getModelName(int productType)
{
    struct Range
    {
        int first;
        int last;
        std::string_view name;
    };
    static constexpr std::array<Range, 17> kNames{{
        {1, 3, "Brennic"},         {4, 6, "Halvern"},        {7, 9, "Torvasse"},     {10, 12, "Solvenar"},
        {13, 15, "Quillon"},       {16, 18, "Brennic Varn"}, {19, 21, "Torvasse Varn"}, {23, 25, "Marrowin"},
        {26, 28, "Solvenar Varn"}, {29, 31, "Marrowin Keys"}, {32, 34, "Pembrak"},    {35, 37, "Solvenar +FX"},
        {38, 40, "Quillon II"},    {41, 43, "Marrowin II"},  {44, 45, "Kestrune"},     {46, 46, "Pivotra"},
        {47, 47, "Corandel"},
    }};
    for (const auto& range : kNames)
        if (productType >= range.first && productType <= range.last)
            return range.name;
    return "Undefined";
}
} // namespace linqora::foundation
