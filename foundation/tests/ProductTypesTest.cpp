#include "foundation/ProductTypes.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <vector>

namespace linqora::foundation
{
namespace
{
struct IdCase
{
    uint16_t usbProductId;
    int productType;
};

// Every listed idProduct, one row each.
const IdCase kListedIds[] = {
    {0x0003, 1},  {0x0004, 2},  {0x0B4B, 2},  {0x104B, 3},  {0x0005, 4},  {0x0006, 5},  {0x0B4C, 5},
    {0x104C, 6},  {0x0007, 7},  {0x0008, 8},  {0x0B4D, 8},  {0x104D, 9},  {0x0009, 10}, {0x000A, 11},
    {0x0B50, 11}, {0x1050, 12}, {0x000D, 13}, {0x000C, 14}, {0x0B2C, 14}, {0x102C, 15}, {0x000F, 16},
    {0x000E, 17}, {0x0B47, 17}, {0x1047, 18}, {0x0011, 19}, {0x0010, 20}, {0x0B48, 20}, {0x1048, 21},
    {0x0012, 22}, {0x0015, 23}, {0x0014, 24}, {0x0B36, 24}, {0x1036, 25}, {0x0017, 26}, {0x0016, 27},
    {0x0B52, 27}, {0x1052, 28}, {0x001D, 29}, {0x001C, 30}, {0x0B35, 30}, {0x1035, 31}, {0x001F, 32},
    {0x001E, 33}, {0x0B4A, 33}, {0x104A, 34}, {0x0153, 35}, {0x0020, 36}, {0x0B53, 36}, {0x1053, 37},
    {0x012B, 38}, {0x0B2B, 39}, {0x102B, 40}, {0x0134, 41}, {0x0B34, 42}, {0x1034, 43}, {0x0B2A, 44},
    {0x102A, 45}, {0x0019, 46}, {0x001B, 47},
};

TEST(ProductTypes, EveryListedUsbProductIdGivesItsProductType)
{
    std::set<int> seen;
    for (const auto& c : kListedIds)
    {
        EXPECT_EQ(productTypeFromUsbProductId(c.usbProductId), c.productType) << std::hex << c.usbProductId;
        seen.insert(c.productType);
    }
    EXPECT_EQ(seen.size(), 47u); // every type 1..47 has at least one id
}

TEST(ProductTypes, AnyOtherUsbProductIdIsUnknown)
{
    std::set<uint16_t> listed;
    for (const auto& c : kListedIds)
        listed.insert(c.usbProductId);
    int unknown = 0;
    for (uint32_t id = 0; id <= 0xFFFF; ++id)
    {
        if (listed.count(static_cast<uint16_t>(id)) != 0)
            continue;
        ASSERT_EQ(productTypeFromUsbProductId(static_cast<uint16_t>(id)), 0) << std::hex << id;
        ++unknown;
    }
    EXPECT_EQ(unknown, 65536 - 59);
}

struct TypeCase
{
    int productType;
    int generation;
    uint32_t inputs;
    uint32_t outputs;
    const char* model;
};

// Generation, channel counts and model name for every type, and for a few
// outside 1..47.
const TypeCase kTypes[] = {
    {0, 3, 0, 0, "Undefined"},       {1, 3, 0, 0, "Brennic"},          {2, 1, 8, 6, "Brennic"},
    {3, 3, 0, 0, "Brennic"},         {4, 3, 0, 0, "Halvern"},          {5, 1, 8, 6, "Halvern"},
    {6, 3, 0, 0, "Halvern"},         {7, 3, 0, 0, "Torvasse"},         {8, 1, 10, 12, "Torvasse"},
    {9, 3, 0, 0, "Torvasse"},        {10, 3, 0, 0, "Solvenar"},        {11, 2, 4, 4, "Solvenar"},
    {12, 3, 0, 0, "Solvenar"},       {13, 3, 0, 0, "Quillon"},         {14, 2, 12, 2, "Quillon"},
    {15, 3, 0, 0, "Quillon"},        {16, 3, 0, 0, "Brennic Varn"},    {17, 2, 8, 6, "Brennic Varn"},
    {18, 3, 0, 0, "Brennic Varn"},   {19, 3, 0, 0, "Torvasse Varn"},   {20, 2, 12, 12, "Torvasse Varn"},
    {21, 3, 0, 0, "Torvasse Varn"},  {22, 3, 0, 0, "Undefined"},       {23, 3, 0, 0, "Marrowin"},
    {24, 2, 12, 2, "Marrowin"},      {25, 3, 0, 0, "Marrowin"},        {26, 3, 0, 0, "Solvenar Varn"},
    {27, 2, 4, 4, "Solvenar Varn"},  {28, 3, 0, 0, "Solvenar Varn"},   {29, 3, 0, 0, "Marrowin Keys"},
    {30, 2, 12, 2, "Marrowin Keys"}, {31, 3, 0, 0, "Marrowin Keys"},   {32, 3, 0, 0, "Pembrak"},
    {33, 2, 20, 8, "Pembrak"},       {34, 3, 0, 0, "Pembrak"},         {35, 3, 0, 0, "Solvenar +FX"},
    {36, 2, 4, 4, "Solvenar +FX"},   {37, 3, 0, 0, "Solvenar +FX"},    {38, 3, 0, 0, "Quillon II"},
    {39, 2, 42, 8, "Quillon II"},    {40, 3, 0, 0, "Quillon II"},      {41, 3, 0, 0, "Marrowin II"},
    {42, 2, 42, 8, "Marrowin II"},   {43, 3, 0, 0, "Marrowin II"},     {44, 3, 36, 2, "Kestrune"},
    {45, 3, 0, 0, "Kestrune"},       {46, 3, 0, 0, "Pivotra"},         {47, 3, 0, 0, "Corandel"},
    {48, 3, 0, 0, "Undefined"},      {-1, 3, 0, 0, "Undefined"},       {64, 3, 0, 0, "Undefined"},
};

TEST(ProductTypes, GenerationChannelCountsAndModelNameOfEveryType)
{
    for (const auto& c : kTypes)
    {
        SCOPED_TRACE(c.productType);
        EXPECT_EQ(streamGeneration(c.productType), c.generation);
        EXPECT_EQ(isGeneration1(c.productType), c.generation == 1);
        EXPECT_EQ(isGeneration2(c.productType), c.generation == 2);
        EXPECT_EQ(isStreamingProductType(c.productType), c.generation != 3);
        EXPECT_EQ(channelCountsOf(c.productType), (ChannelCounts{c.inputs, c.outputs}));
        EXPECT_EQ(getModelName(c.productType), c.model);
    }
}

TEST(ProductTypes, BothIdsOfATypeAndTheLookAlikeGeneration2Type)
{
    EXPECT_EQ(productTypeFromUsbProductId(0x0B4B), productTypeFromUsbProductId(0x0004));
    // Type 17 has the channel counts of types 2 and 5 but is not generation 1.
    EXPECT_EQ(channelCountsOf(17), channelCountsOf(2));
    EXPECT_TRUE(isGeneration2(17));
    EXPECT_FALSE(isGeneration1(17));
    // 0x0B2A: generation 3, 36 in and 2 out.
    const int type = productTypeFromUsbProductId(0x0B2A);
    EXPECT_EQ(type, 44);
    EXPECT_FALSE(isGeneration1(type));
    EXPECT_FALSE(isGeneration2(type));
    EXPECT_EQ(channelCountsOf(type), (ChannelCounts{36, 2}));
}

TEST(ProductTypes, TheTableHoldsEveryTypeEveryIdAndTheStreamingTable)
{
    ASSERT_EQ(kProductTypes.size(), 47u);
    std::set<uint16_t> listed;
    for (const auto& c : kListedIds)
        listed.insert(c.usbProductId);

    size_t ids = 0;
    for (int type = 1; type <= 47; ++type)
    {
        SCOPED_TRACE(type);
        const ProductTypeInfo* row = findProductType(type);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->productType, type);
        EXPECT_FALSE(getModelName(type).empty());
        EXPECT_FALSE(getModelCode(type).empty());
        const auto own = usbProductIdsOf(type);
        EXPECT_FALSE(own.empty());
        for (const uint16_t id : own)
        {
            EXPECT_EQ(listed.count(id), 1u) << std::hex << id;
            EXPECT_EQ(productTypeFromUsbProductId(id), type) << std::hex << id;
        }
        ids += own.size();
    }
    EXPECT_EQ(ids, 59u);
    EXPECT_EQ(findProductType(0), nullptr);
    EXPECT_EQ(findProductType(48), nullptr);
    EXPECT_TRUE(usbProductIdsOf(0).empty());

    // In the order in which the generation tests scan them.
    EXPECT_EQ(std::vector<int>(kStreamingProductTypes.begin(), kStreamingProductTypes.end()),
              (std::vector<int>{2, 5, 8, 11, 14, 17, 20, 24, 27, 30, 33, 36, 39, 42}));
    EXPECT_EQ(kGeneration3ProductType, 44);
    EXPECT_EQ(kMaxInputChannels, 42u);
    EXPECT_EQ(kMaxOutputChannels, 12u);
}

struct CodeCase
{
    int first;
    int last;
    const char* code;
    const char* model;
};

// The short codes of the slave log file names, a whole triple alike.
const CodeCase kCodes[] = {
    {1, 3, "BN", "Brennic"},           {4, 6, "HVrn", "Halvern"},       {7, 9, "TQ", "Torvasse"},
    {10, 12, "SV", "Solvenar"},        {13, 15, "QL", "Quillon"},       {16, 18, "BNvarn", "Brennic Varn"},
    {19, 21, "TQvarn", "Torvasse Varn"}, {22, 22, "Undefined", "Undefined"}, {23, 25, "MR", "Marrowin"},
    {26, 28, "SVvarn", "Solvenar Varn"}, {29, 31, "MRKeys", "Marrowin Keys"}, {32, 34, "PB", "Pembrak"},
    {35, 37, "SVFX", "Solvenar +FX"},  {38, 40, "QLII", "Quillon II"},  {41, 43, "MRII", "Marrowin II"},
    {44, 45, "KS", "Kestrune"},        {46, 46, "PV", "Pivotra"},       {47, 47, "CD", "Corandel"},
    {0, 0, "Undefined", "Undefined"},  {48, 48, "Undefined", "Undefined"}, {-1, -1, "Undefined", "Undefined"},
};

TEST(ProductTypes, ModelCodeAndNameOfEveryTriple)
{
    for (const auto& c : kCodes)
        for (int type = c.first; type <= c.last; ++type)
        {
            SCOPED_TRACE(type);
            EXPECT_EQ(getModelCode(type), c.code);
            EXPECT_EQ(getModelName(type), c.model);
        }
}

struct UsbModeCase
{
    int productType;
    uint16_t familyModeId; // 0: none
    uint16_t legacyId;     // 0: none
};

// The id of the family's own mode and the id of older firmware that the
// master shows with advice: the lower id of the middle types up to 33, the
// only id of type 4, never the lower id of type 36.
const UsbModeCase kUsbModes[] = {
    {2, 0x0B4B, 0x0004},  {4, 0, 0x0005},      {5, 0x0B4C, 0x0006},  {8, 0x0B4D, 0x0008},  {11, 0x0B50, 0x000A},
    {14, 0x0B2C, 0x000C}, {17, 0x0B47, 0x000E}, {20, 0x0B48, 0x0010}, {24, 0x0B36, 0x0014}, {27, 0x0B52, 0x0016},
    {30, 0x0B35, 0x001C}, {33, 0x0B4A, 0x001E}, {36, 0x0B53, 0},      {39, 0x0B2B, 0},      {42, 0x0B34, 0},
    {44, 0x0B2A, 0},      {1, 0, 0},           {34, 0, 0},           {45, 0, 0},           {47, 0, 0},
    {0, 0, 0},
};

TEST(ProductTypes, FamilyModeAndLegacyIds)
{
    std::set<uint16_t> legacy;
    for (int type = 1; type <= 47; ++type)
        if (legacyUsbProductIdOf(type) != 0)
            legacy.insert(legacyUsbProductIdOf(type));
    EXPECT_EQ(legacy, (std::set<uint16_t>{4, 5, 6, 8, 10, 12, 14, 16, 20, 22, 28, 30}));

    for (const auto& c : kUsbModes)
    {
        SCOPED_TRACE(c.productType);
        EXPECT_EQ(familyModeUsbProductIdOf(c.productType), c.familyModeId);
        EXPECT_EQ(legacyUsbProductIdOf(c.productType), c.legacyId);
    }
}

struct Gen1Case
{
    int productType;
    uint32_t settingsOsVersion; // the oldest firmware that takes stream settings
    Gen1ChannelIds channelIds;
};

// Types 2 and 5 name their channels alike; type 8 has more channels and ids.
const Gen1Case kGen1[] = {
    {2, 164, Gen1ChannelIds::EightBySix}, {5, 164, Gen1ChannelIds::EightBySix}, {8, 116, Gen1ChannelIds::TenByTwelve},
    {11, 0, Gen1ChannelIds::None},        {33, 0, Gen1ChannelIds::None},        {44, 0, Gen1ChannelIds::None},
    {7, 0, Gen1ChannelIds::None},         {0, 0, Gen1ChannelIds::None},
};

TEST(ProductTypes, Generation1FirmwareAndChannelIdentifiers)
{
    for (const auto& c : kGen1)
    {
        SCOPED_TRACE(c.productType);
        EXPECT_EQ(streamSettingsOsVersionOf(c.productType), c.settingsOsVersion);
        EXPECT_EQ(gen1ChannelIdsOf(c.productType), c.channelIds);
    }
}
} // namespace
} // namespace linqora::foundation
