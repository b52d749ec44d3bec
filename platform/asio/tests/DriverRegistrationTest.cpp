/*
 * Tests that registering a driver writes the keys by which hosts find it, that listing reads them
 * back, and that unregistering removes them. The first test takes one driver through register,
 * list and unregister on a store in the temporary folder; the second gives a store that cannot be
 * written and expects the matching status.
 */
#include "platform/asio/DriverRegistration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace linqora::asiocom::testing
{
namespace
{
// The leading zero has to survive in the key's text, and the last eight bytes are split two and
// six: 8293-A4B5C6D7E8F9.
constexpr GUID kClass{0x0A1B2C3D, 0x4E5F, 0x6071, {0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9}};

registry::RegistryStore makeStore()
{
    return registry::RegistryStore(std::filesystem::temp_directory_path() / "registry.txt");
}
} // namespace

TEST(DriverRegistration, WritesWhereHostsLookAndRemovesBoth)
{
    auto store = makeStore();
    ASSERT_EQ(registerAsioDriver(store, kClass, "/Opt/Drivers/Mixed_Case.so", "Maker Model", "Maker Model"),
              kRegistrationOk);

    const std::string classKey = "HKEY_CLASSES_ROOT\\CLSID\\{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";
    EXPECT_EQ(store.getValue(classKey, "")->asString(), "Maker Model");
    // The mixed case shows that the path is kept letter for letter, which a case-sensitive file
    // system needs.
    EXPECT_EQ(store.getValue(classKey + "\\InprocServer32", "")->asString(), "/Opt/Drivers/Mixed_Case.so");
    EXPECT_EQ(store.getValue(classKey + "\\InprocServer32", "ThreadingModel")->asString(), "Apartment");
    const std::string driverKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\ASIO\\Maker Model";
    EXPECT_EQ(store.getValue(driverKey, "CLSID")->asString(), guidToText(kClass));
    EXPECT_EQ(store.getValue(driverKey, "Description")->asString(), "Maker Model");

    const auto drivers = listInstalledAsioDrivers(store);
    // Holds only if the store had no other ASIO driver when the test began.
    ASSERT_EQ(drivers.size(), 1u);
    EXPECT_EQ(drivers[0].name, "Maker Model");
    EXPECT_EQ(drivers[0].clsidText, guidToText(kClass));
    // This path was checked under the class key, so a listed driver brings together both keys,
    // linked by the CLSID.
    EXPECT_EQ(drivers[0].modulePath, "/Opt/Drivers/Mixed_Case.so");

    ASSERT_EQ(unregisterAsioDriver(store, kClass, "/Opt/Drivers/Mixed_Case.so", "Maker Model"), kRegistrationOk);
    EXPECT_FALSE(store.keyExists(classKey));
    EXPECT_FALSE(store.keyExists(driverKey));
    EXPECT_TRUE(listInstalledAsioDrivers(store).empty());
    // Nothing left to remove is no failure.
    EXPECT_EQ(unregisterAsioDriver(store, kClass, "", "Maker Model"), kRegistrationOk);
}

TEST(DriverRegistration, ReportsAStoreThatCannotBeWritten)
{
    // A file where the store's folder would be: nothing can be written.
    const auto blocker = std::filesystem::temp_directory_path() / "not-a-folder";
    { std::ofstream(blocker) << "x"; }
    registry::RegistryStore store(blocker / "registry.txt");
    EXPECT_EQ(registerAsioDriver(store, kClass, "/x.so", "Maker Model", "Maker Model"), kClassKeyNotWritten);
}
} // namespace linqora::asiocom::testing
