/*
 * Checks the mapping between a driver module's file name, its product type and everything derived
 * from that type: short code, product code, class id, channel counts, log file name and registry
 * name. The name tests go from file name to type, the table test goes from type to each property
 * and back through a built file name, and the last test pins the texts and version numbers. The
 * tests share no state, so they can run in any order.
 */
#include "asio/AsioModelIdentity.h"

#include "foundation/ProductTypes.h"

#include <gtest/gtest.h>

#include <set>

namespace linqora::asio::testing
{
TEST(ModuleName, NamesTheModelByItsCodeOnly)
{
    // Type 0 is the answer for every name that yields no model. Letter case does not matter, nor
    // do the extension and the x86 or x64 part in the matching rows.
    const struct
    {
        const char* name;
        int productType;
    } cases[] = {
        {"VOSTRELLINQORA_SV2_X64.DLL", 27}, // lower-cased first
        {"VostrelLinqora_tq_x64.dll", 8},
        {"vostrellinqora_qlii_x86.dll", 39},
        {"vostrellinqora_pbk_x64.so", 33},
        {"vostrellinqora_svfx_x64.so", 36},
        {"vostrellinqora_tq_x64_x64.dll", 0}, // the greedy code is "tq_x64"
        {"vostrellinqora_bn2_arm64.dll", 0},
        {"vostrellinqora_ks_x64.dll", 0},     // a model without a copy
        {"vostrellinqora__x64.dll", 0},
        {"linqora_asio_module.so", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(productTypeFromModuleName(c.name), c.productType) << c.name;
}

TEST(ModuleName, IsWhatFollowsThePathsLastSlash)
{
    // The folder carries one model's code and the file another's, so the result 2 shows that the
    // folder's "tq" has no say.
    const std::string_view path = "/opt/vostrellinqora_tq_x64/vostrellinqora_bn_x64.so";
    EXPECT_EQ(moduleFileNameOf(path), "vostrellinqora_bn_x64.so");
    EXPECT_EQ(productTypeFromModuleName(moduleFileNameOf(path)), 2);
    EXPECT_EQ(moduleFileNameOf("vostrellinqora_bn_x64.so"), "vostrellinqora_bn_x64.so");
    EXPECT_EQ(moduleFileNameOf("/folder/"), "");
    // The test binary holds this code: it serves no model.
    EXPECT_NE(moduleFilePath().find("asio_tests"), std::string::npos) << moduleFilePath();
    EXPECT_EQ(productTypeFromModuleName(), 0);
}

TEST(ModelIdentity, CodesClassIdsAndCountsOfEveryCopy)
{
    const struct
    {
        int productType;
        const char* shortCode;
        const char* productCode;
        uint32_t inputs;
        uint32_t outputs;
    } table[] = {
        {2, "BN", "bn", 8, 6},         {5, "HVrn", "hv", 8, 6},      {8, "TQ", "tq", 10, 12},
        {11, "SV", "sv", 4, 4},        {14, "QL", "ql", 12, 2},      {17, "BNvarn", "bn2", 8, 6},
        {20, "TQvarn", "tq2", 12, 12}, {24, "MR", "mr", 12, 2},      {27, "SVvarn", "sv2", 4, 4},
        {30, "MRKeys", "mrk", 12, 2},  {33, "PB", "pbk", 20, 8},     {36, "SVFX", "svfx", 4, 4},
        {39, "QLII", "qlii", 42, 8},   {42, "MRII", "mrii", 42, 8},  {44, "KS", "", 36, 2},
    };
    // A set drops duplicates, so the size check after the loop fails both when a class id is
    // missing and when two models share one.
    std::set<std::string> classIds;
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.productType);
        EXPECT_EQ(shortModelCodeOf(row.productType), row.shortCode);
        EXPECT_EQ(productCodeOf(row.productType), row.productCode);
        EXPECT_EQ(foundation::channelCountsOf(row.productType), (foundation::ChannelCounts{row.inputs, row.outputs}));
        const auto clsid = asioClsidOf(row.productType);
        // A class id and a product code exist together or not at all; the KS row has a short code
        // and channels but neither of these.
        EXPECT_EQ(clsid.has_value(), *row.productCode != '\0');
        if (clsid)
            classIds.insert(asiocom::guidToText(*clsid));
        if (*row.productCode != '\0')
        {
            // The way back: the product code put into a file name must yield the type it came
            // from, for example 33 to "pbk" to 33.
            EXPECT_EQ(productTypeFromModuleName("vostrellinqora_" + std::string(row.productCode) + "_x64.so"),
                      row.productType);
        }
    }
    EXPECT_EQ(classIds.size(), kAsioProductTypes.size());

    // Only the fourteen have a code and a class id, the other types none.
    for (int productType = -1; productType <= foundation::kMaxProductType + 1; ++productType)
    {
        // The loop runs one step past both ends of the type range, so out-of-range types must
        // answer with "nothing" as well.
        const bool hasCopy = std::find(kAsioProductTypes.begin(), kAsioProductTypes.end(), productType)
                             != kAsioProductTypes.end();
        EXPECT_EQ(! productCodeOf(productType).empty(), hasCopy) << productType;
        EXPECT_EQ(asioClsidOf(productType).has_value(), hasCopy) << productType;
    }
    // Short codes go by the whole triple.
    EXPECT_EQ(shortModelCodeOf(4), "HVrn");
    // Type 34 shares "PB" with 33 although only 33 has a copy; 22 and 0 belong to no model.
    EXPECT_EQ(shortModelCodeOf(34), "PB");
    EXPECT_EQ(shortModelCodeOf(22), "Undefined");
    EXPECT_EQ(shortModelCodeOf(0), "Undefined");
}

TEST(ModelIdentity, LogRegistryNamesAndVersion)
{
    EXPECT_EQ(driverLogFileName(33), "lq_asio_driverPB.log");
    EXPECT_EQ(driverLogFileName(5), "lq_asio_driverHVrn.log");
    EXPECT_EQ(driverLogFileName(8), "lq_asio_driverTQ.log");
    EXPECT_EQ(driverLogFileName(0), "lq_asio_driverUndefined.log");
    EXPECT_EQ(registryNameOf(8), "Vostrel Torvasse");
    EXPECT_EQ(registryNameOf(0), "Vostrel Undefined");
    EXPECT_EQ(getVersionText(), "2.25.3");
    // The number packs the version text one byte per lower part: 2 * 65536 + 25 * 256 + 3 =
    // 137475.
    EXPECT_EQ(getVersionNumber(), 137475);
    EXPECT_EQ(getReleaseChannel(), "Stable");
}
} // namespace linqora::asio::testing
