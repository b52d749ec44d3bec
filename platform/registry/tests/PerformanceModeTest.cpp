/*
 * Runs a table of stored values through the real store file and compares the resulting timing.
 * Each row writes only the values it has, then reads them back through readPerformanceModeValues
 * and transferTimingOf.
 */
#include "platform/registry/PerformanceMode.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace linqora::registry
{
namespace
{
// The timing a unit streams with, from what the service key holds: the pair
// only when both are DWORDs within their limits, the prepared count bounded.
TEST(PerformanceMode, TheTimingIsWhatTheDriverMakesOfTheStoredValues)
{
    struct Case
    {
        const char* name;
        // An empty optional means the value is not written at all.
        std::optional<Value> ms, transfers, prepare;
        TransferTiming timing;
    };
    // The third row fails on 6 ms alone, yet its valid 2 is dropped too. In the last, 9 is cut to
    // 4.
    const std::vector<Case> cases = {
        {"nothing stored: the defaults", {}, {}, {}, {3, 3, 4}},
        {"the fastest pair, nothing prepared", Value::dword(1), Value::dword(2), Value::dword(0), {1, 2, 0}},
        {"a pair with one value out of range", Value::dword(6), Value::dword(2), {}, {3, 3, 4}},
        {"one value alone", Value::dword(1), {}, {}, {3, 3, 4}},
        {"a QWORD is no DWORD", Value::dword(1), Value::qword(2), {}, {3, 3, 4}},
        {"more prepared than the ring holds", {}, {}, Value::dword(9), {3, 3, 4}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this, the prepared count 0 from the second row would still stand in the third,
        // which expects 4.
        std::filesystem::remove(RegistryStore().file());
        RegistryStore store;
        if (c.ms)
            ASSERT_TRUE(store.setValue(kDriverServiceKey, kPerformanceModeMsPerTransferValue, *c.ms));
        if (c.transfers)
            ASSERT_TRUE(store.setValue(kDriverServiceKey, kPerformanceModeNumTransfersValue, *c.transfers));
        if (c.prepare)
            ASSERT_TRUE(store.setValue(kDriverServiceKey, kPerformanceModeInitialPrepareCountValue, *c.prepare));
        EXPECT_EQ(transferTimingOf(readPerformanceModeValues(store)), c.timing);
    }
    std::filesystem::remove(RegistryStore().file());
}
} // namespace
} // namespace linqora::registry
