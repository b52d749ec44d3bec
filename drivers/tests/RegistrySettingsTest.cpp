/*
 * Checks how stored registry values become stream settings and how settings are written for a
 * later start. Separate RegistryStore objects work on the same keys, and these outlive the object,
 * so tests that need a clean key delete it first. Values have to be stored before a UnitFixture is
 * built, because the engine takes them during the start.
 */
#include "DriverTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace linqora::driver
{
using namespace linqora;
using namespace linqora::kmdf;
using testing::kServiceKey;
using testing::UnitFixture;
using registry::RegistryStore;
using registry::Value;

namespace
{
struct PerformanceCase
{
    const char* what;
    // An empty optional leaves the value out of the registry, which differs from storing 0: a
    // missing prepare count gives 4, a stored 0 gives 0.
    std::optional<Value> ms, transfers, prepare;
    uint32_t expectedMs, expectedTransfers, expectedPrepare;
};

TEST(RegistrySettings, PerformanceModeValuesAreReadAndBoundedAtPreparation)
{
    // Milliseconds and transfers stand or fall together: if one is missing, out of range or of the
    // wrong type or length, both return to 3. The prepare count is handled on its own, and 9 is
    // cut to 4. The refused values hold a 2 where they can, so wrongly accepting one would show as
    // 2 instead of 3.
    const PerformanceCase cases[] = {
        {"nothing stored", {}, {}, {}, 3, 3, 4},
        {"both in range", Value::dword(5), Value::dword(2), {}, 5, 2, 4},
        {"lowest values", Value::dword(1), Value::dword(2), Value::dword(0), 1, 2, 0},
        {"milliseconds 6 drops both", Value::dword(6), Value::dword(3), {}, 3, 3, 4},
        {"milliseconds 0 drops both", Value::dword(0), Value::dword(4), {}, 3, 3, 4},
        {"transfers 5 drops both", Value::dword(2), Value::dword(5), {}, 3, 3, 4},
        {"transfers 1 drops both", Value::dword(2), Value::dword(1), {}, 3, 3, 4},
        {"only one of the pair", Value::dword(2), {}, {}, 3, 3, 4},
        {"a QWORD is no DWORD", Value::dword(2), Value::qword(2), {}, 3, 3, 4},
        {"a short binary is no DWORD", Value{registry::ValueType::Binary, {2, 0, 0, 0}}, Value::dword(2), {}, 3, 3, 4},
        {"a DWORD of 8 bytes is refused", Value{registry::ValueType::Dword, {2, 0, 0, 0, 0, 0, 0, 0}},
         Value::dword(2), {}, 3, 3, 4},
        {"prepare count 2", {}, {}, Value::dword(2), 3, 3, 2},
        {"prepare count above 4 is bounded", {}, {}, Value::dword(9), 3, 3, 4},
        {"prepare count of another type is ignored", {}, {}, Value::qword(1), 3, 3, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        RegistryStore store;
        // Deleting and recreating the key clears what the previous case stored.
        store.deleteKey(kServiceKey);
        store.createKey(kServiceKey);
        if (c.ms)
            store.setValue(kServiceKey, "PerformanceMode_NumMilliSecondsPerTransfer", *c.ms);
        if (c.transfers)
            store.setValue(kServiceKey, "PerformanceMode_NumTransfers", *c.transfers);
        if (c.prepare)
            store.setValue(kServiceKey, "PerformanceMode_InitialPrepareCount", *c.prepare);
        UnitFixture unit({.productType = 33});
        ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
        EXPECT_EQ(unit.engine().msPerTransfer, c.expectedMs);
        EXPECT_EQ(unit.engine().numTransfers, c.expectedTransfers);
        EXPECT_EQ(unit.engine().initialPrepareCount, c.expectedPrepare);
        // Integer division rounds down before 1 is added: 3 ms gives 144 / 7 = 20, so 21 packets,
        // and 5 ms gives 240 / 7 = 34, so 35.
        EXPECT_EQ(unit.engine().outPacketsPerTransfer, c.expectedMs * 48 / 7 + 1);
    }
}

TEST(RegistrySettings, DwordReadsNeedTheRightTypeAndLength)
{
    DriverObject object(kServiceKey);
    // The reads below pass just a value name, so DriverEntry has to run first with the service
    // key.
    ASSERT_EQ(DriverEntry(object, kServiceKey), STATUS_SUCCESS);
    RegistryStore store;
    store.setValue(kServiceKey, "Good", Value::dword(0xDEADBEEF));
    store.setValue(kServiceKey, "Wide", Value::qword(1));
    uint32_t value = 0;
    EXPECT_EQ(readRegistryDword("Good", value), STATUS_SUCCESS);
    EXPECT_EQ(value, 0xDEADBEEFu);
    EXPECT_EQ(readRegistryDword("Wide", value), STATUS_INVALID_PARAMETER);
    EXPECT_EQ(readRegistryDword("Missing", value), STATUS_OBJECT_NAME_NOT_FOUND);
}

TEST(RegistrySettings, ThePerformanceModeIsWrittenTransfersFirstForTheNextStart)
{
    RegistryStore().deleteKey(kServiceKey);
    {
        DriverObject object(kServiceKey);
        ASSERT_EQ(DriverEntry(object, kServiceKey), STATUS_SUCCESS);
        // Milliseconds are the first argument and transfers the second, the reverse of the order
        // in which they are stored.
        writePerformanceModeSettings(5, 2);
        RegistryStore store;
        // Vector comparison respects order, so this fails if the two writes are swapped.
        EXPECT_EQ(store.valueNames(kServiceKey),
                  (std::vector<std::string>{"PerformanceMode_NumTransfers", "PerformanceMode_NumMilliSecondsPerTransfer"}));
        EXPECT_EQ(store.getValue(kServiceKey, "PerformanceMode_NumTransfers")->asDword(), 2u);
        EXPECT_EQ(store.getValue(kServiceKey, "PerformanceMode_NumMilliSecondsPerTransfer")->asDword(), 5u);
    }
    UnitFixture unit({.productType = 44});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    EXPECT_EQ(unit.engine().msPerTransfer, 5u);
    EXPECT_EQ(unit.engine().numTransfers, 2u);
    // 5 ms at 8 packets per millisecond gives 40.
    EXPECT_EQ(unit.engine().inPacketsPerTransfer, 40u);

    // Without a service key the writes fail quietly.
    RegistryStore().deleteKey(kServiceKey);
    writePerformanceModeSettings(1, 4);
    // The failed write must not bring the deleted key back.
    EXPECT_FALSE(RegistryStore().keyExists(kServiceKey));
}
} // namespace
} // namespace linqora::driver
