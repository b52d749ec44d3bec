/*
 * Tests the UID lookup from the id table up to the final answer: which types have an older product
 * id, which subkey wins, which stored values count, and what remains for a type without an older
 * id. The tests write through the control panel's spelling of the path and read through the keys
 * the code builds, so the two must name the same place.
 */
#include "foundation/systemaudio/SystemAudioDevice.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace linqora::foundation_systemaudio::testing
{
namespace
{
registry::RegistryStore makeStore()
{
    return registry::RegistryStore(std::filesystem::temp_directory_path() / "registry.txt");
}

// The paths the control panel reads through, in their own spelling: keys
// compare without regard to case.
const std::string kReadPath = "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\VOSTREL_LINQORA_USB\\";
} // namespace

TEST(SystemAudioDevice, LegacyProductIdsOfTheOlderFirmware)
{
    const std::pair<int, uint16_t> table[] = {{2, 0x0004},  {4, 0x0005},  {5, 0x0006},  {8, 0x0008},
                                              {11, 0x000A}, {14, 0x000C}, {17, 0x000E}, {20, 0x0010},
                                              {24, 0x0014}, {27, 0x0016}, {30, 0x001C}, {33, 0x001E}};
    // The range reaches past both ends of the table and over its gaps, so types such as -1, 3 and
    // 48 must give no id at all.
    for (int productType = -1; productType <= 48; ++productType)
    {
        const auto row = std::find_if(std::begin(table), std::end(table),
                                      [&](const auto& entry) { return entry.first == productType; });
        const std::optional<uint16_t> expected =
            row == std::end(table) ? std::nullopt : std::optional<uint16_t>(row->second);
        EXPECT_EQ(getLegacyUsbProductId(productType), expected) << productType;
    }
    // The ids are padded to four upper-case hex digits, so 0x0004 ends the name as 0004.
    EXPECT_EQ(*legacySystemAudioDeviceKey(2), std::string(registry::kDriverServiceKey) + "\\Parameters_3B4C_0004");
    EXPECT_EQ(*legacySystemAudioDeviceKey(33), std::string(registry::kDriverServiceKey) + "\\Parameters_3B4C_001E");
    EXPECT_FALSE(legacySystemAudioDeviceKey(36).has_value());
}

TEST(SystemAudioDevice, ReadsTheModelsSubkeyThenTheLegacyOne)
{
    auto store = makeStore();
    EXPECT_EQ(getSystemAudioDeviceUid(store, 33), 0u);

    store.setValue(kReadPath + "Parameters_3B4C_001E", "SystemAudioDevice", registry::Value::qword(0x1E0001));
    EXPECT_EQ(getSystemAudioDeviceUid(store, 33), 0x1E0001u);

    // The new value takes precedence without replacing the older one, which the direct legacy read
    // below still finds.
    store.setValue(kReadPath + "Pembrak", "SystemAudioDevice", registry::Value::qword(0xABCDEF0123456789));
    EXPECT_EQ(getSystemAudioDeviceUid(store, 33), 0xABCDEF0123456789u);
    EXPECT_EQ(readLegacySystemAudioDeviceUid(store, 33), 0x1E0001u);

    // Halvern's two types share the model's subkey but not the legacy one.
    store.setValue(kReadPath + "Parameters_3B4C_0005", "SystemAudioDevice", registry::Value::qword(4));
    store.setValue(kReadPath + "Parameters_3B4C_0006", "SystemAudioDevice", registry::Value::qword(5));
    EXPECT_EQ(getSystemAudioDeviceUid(store, 4), 4u);
    EXPECT_EQ(getSystemAudioDeviceUid(store, 5), 5u);
    // Types 4 and 5 have the older ids 0x0005 and 0x0006 and so read 4 and 5 until now; this
    // single write changes the answer for both.
    store.setValue(kReadPath + "Halvern", "SystemAudioDevice", registry::Value::qword(0x45));
    EXPECT_EQ(getSystemAudioDeviceUid(store, 4), 0x45u);
    EXPECT_EQ(getSystemAudioDeviceUid(store, 5), 0x45u);
    EXPECT_EQ(systemAudioDeviceKey(4), systemAudioDeviceKey(5));
}

TEST(SystemAudioDevice, OnlyAQwordOfEightBytesCounts)
{
    auto store = makeStore();
    const std::string key = kReadPath + "Quillon";
    // Near misses of a valid value: the eight-byte binary has the right size but the wrong type,
    // and the two qwords have the right type but 4 and 9 bytes.
    const registry::Value others[] = {
        registry::Value::dword(7),
        {registry::ValueType::Binary, {1, 2, 3, 4, 5, 6, 7, 8}},
        {registry::ValueType::Qword, {1, 2, 3, 4}},
        {registry::ValueType::Qword, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        registry::Value::string("12345678"),
    };
    for (const auto& value : others)
    {
        store.setValue(key, "SystemAudioDevice", value);
        EXPECT_FALSE(readSystemAudioDeviceUid(store, key).has_value()) << int(value.type) << " " << value.data.size();
        // A rejected value counts as absent, so the lookup goes on to type 14's older subkey,
        // which this test leaves unset, and ends at 0.
        EXPECT_EQ(getSystemAudioDeviceUid(store, 14), 0u);
    }
}

TEST(SystemAudioDevice, ATypeWithoutLegacyIdReadsOnlyItsModelsSubkey)
{
    auto store = makeStore();
    // Where a legacy key of the Solvenar +FX's older id would be.
    store.setValue(kReadPath + "Parameters_3B4C_0020", "SystemAudioDevice", registry::Value::qword(0x20));
    // The value just stored is not found because type 36 has no older id, so no legacy path is
    // built for it.
    EXPECT_EQ(getSystemAudioDeviceUid(store, 36), 0u);
    EXPECT_FALSE(readLegacySystemAudioDeviceUid(store, 36).has_value());
    store.setValue(kReadPath + "Solvenar +FX", "SystemAudioDevice", registry::Value::qword(0x36));
    EXPECT_EQ(getSystemAudioDeviceUid(store, 36), 0x36u);
}
} // namespace linqora::foundation_systemaudio::testing
