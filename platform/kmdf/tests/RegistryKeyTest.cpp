/*
 * Checks how a registry key is opened and how its values are read in the kernel's
 * partial-information layout, a 12-byte header followed by the data. The store is filled directly,
 * and the key objects then read from and write to that same store.
 */
#include "platform/kmdf/RegistryKey.h"

#include <gtest/gtest.h>

#include <cstring>

namespace linqora::kmdf
{
using namespace linqora::kmdf;
using linqora::registry::RegistryStore;
using linqora::registry::Value;
using linqora::registry::ValueType;

namespace
{
constexpr const char* kKey = "\\Registry\\Machine\\System\\CurrentControlSet\\Services\\VOSTREL_LINQORA_USB";

TEST(RegistryKey, PartialInformationInTheKernelLayout)
{
    RegistryStore store;
    // Removed first, so that the open below finds no key whatever the store held before.
    store.deleteKey(kKey);
    std::unique_ptr<RegistryKey> key;
    EXPECT_EQ(RegistryKey::open(kKey, RegistryKey::Access::Read, key), STATUS_OBJECT_NAME_NOT_FOUND);
    ASSERT_TRUE(store.setValue(kKey, "Dword", Value::dword(0x01020304)));
    ASSERT_EQ(RegistryKey::open(kKey, RegistryKey::Access::Read, key), STATUS_SUCCESS);

    uint32_t needed = 0;
    EXPECT_EQ(key->queryValuePartial("Missing", {}, needed), STATUS_OBJECT_NAME_NOT_FOUND);
    // Needed is 12 + 4 = 16 bytes. No room for the header is too small; room for just the header
    // is an overflow. The lower-case name below finds the same value, as names ignore case.
    EXPECT_EQ(key->queryValuePartial("Dword", {}, needed), STATUS_BUFFER_TOO_SMALL);
    EXPECT_EQ(needed, 16u);
    std::vector<uint8_t> headerOnly(12);
    EXPECT_EQ(key->queryValuePartial("dword", headerOnly, needed), STATUS_BUFFER_OVERFLOW);
    std::vector<uint8_t> buffer(needed);
    ASSERT_EQ(key->queryValuePartial("Dword", buffer, needed), STATUS_SUCCESS);
    uint32_t fields[4];
    // The fields are title index, type, data length and data.
    std::memcpy(fields, buffer.data(), 16);
    EXPECT_EQ(fields[0], 0u);
    EXPECT_EQ(fields[1], 4u); // REG_DWORD
    EXPECT_EQ(fields[2], 4u);
    EXPECT_EQ(fields[3], 0x01020304u);

    const uint8_t qword[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    // The access chosen at opening decides, not the key: the same write succeeds through the
    // second object.
    EXPECT_EQ(key->setValue("Q", ValueType::Qword, qword), STATUS_ACCESS_DENIED); // opened for reading
    std::unique_ptr<RegistryKey> writable;
    ASSERT_EQ(RegistryKey::open(kKey, RegistryKey::Access::Write, writable), STATUS_SUCCESS);
    EXPECT_EQ(writable->setValue("Q", ValueType::Qword, qword), STATUS_SUCCESS);
    EXPECT_EQ(store.getValue(kKey, "Q")->asQword(), 1u);
}
} // namespace
} // namespace linqora::kmdf
