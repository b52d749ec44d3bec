/*
 * Registers and unregisters driver modules by calling the registration functions directly on a
 * registry store kept in a temporary file. The fixture catches message boxes and log lines, so
 * each test can compare the return code with what a user would see. One test follows a successful
 * round trip, the other the two kinds of failure: a name without a model and a store that cannot
 * be written.
 */
#include "asio/AsioRegistration.h"

#include "asio/AsioModelIdentity.h"
#include "foundation/testing/LogCapture.h"
#include "platform/asio/DriverRegistration.h"
#include "platform/asio/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace linqora::asio::testing
{
namespace
{
namespace fs = std::filesystem;

// Owns copies of both texts, because the capture hands over views that need not outlive the call.
struct Shown
{
    std::string text;
    std::string caption;
};

class Registration : public ::testing::Test
{
protected:
    // Declared before the capture, whose callback appends to it; members are destroyed in reverse
    // order, so the vector outlives the callback.
    std::vector<Shown> shown;
    asiocom::ScopedMessageBoxCapture capture{[this](std::string_view text, std::string_view caption) {
        shown.push_back({std::string(text), std::string(caption)});
    }};
    foundation::testing::LogCapture log;
};
} // namespace

TEST_F(Registration, WritesAndRemovesTheSameKeysForACopy)
{
    registry::RegistryStore store(fs::temp_directory_path() / "registry.txt");
    // The mixed case matters: the model is found without regard to case, yet the path must be
    // stored as given. The module is not created at this path.
    const std::string module = "/opt/Vostrel/VostrelLinqora_tq_x64.so";
    ASSERT_EQ(registerDriverModule(store, module), asiocom::S_OK);
    const auto drivers = asiocom::listInstalledAsioDrivers(store);
    ASSERT_EQ(drivers.size(), 1u);
    EXPECT_EQ(drivers[0].name, "Vostrel Torvasse");
    EXPECT_EQ(drivers[0].description, "Vostrel Torvasse");
    EXPECT_EQ(drivers[0].clsidText, asiocom::guidToText(*asioClsidOf(8)));
    EXPECT_EQ(drivers[0].modulePath, module) << "the path keeps its case";

    ASSERT_EQ(unregisterDriverModule(store, module), asiocom::S_OK);
    EXPECT_TRUE(asiocom::listInstalledAsioDrivers(store).empty());
    EXPECT_FALSE(store.keyExists("HKEY_CLASSES_ROOT\\CLSID\\" + asiocom::guidToText(*asioClsidOf(8))));
    // Success is silent: neither call may show a message box.
    EXPECT_TRUE(shown.empty());
}

TEST_F(Registration, RefusesACopyOfNoModelAndShowsTheStoresFailure)
{
    registry::RegistryStore store(fs::temp_directory_path() / "registry.txt");
    // The code is read greedily as "tq_x64", which names no model, although "tq" alone would be
    // type 8.
    EXPECT_EQ(registerDriverModule(store, "/opt/vostrellinqora_tq_x64_x64.so"), asiocom::E_FAIL);
    EXPECT_EQ(unregisterDriverModule(store, ""), asiocom::E_FAIL);
    // One box for each refused call, no more.
    ASSERT_EQ(shown.size(), 2u);
    for (const Shown& box : shown)
    {
        EXPECT_EQ(box.text, "Couldn't find this product");
        EXPECT_EQ(box.caption, "Linqora ASIO driver");
    }
    EXPECT_EQ(log.count("error Couldn't find this product"), 2);

    // A store that cannot be written: the registration function's number.
    shown.clear();
    const fs::path blocker = fs::temp_directory_path() / "not-a-folder";
    // The temporary stream closes at the end of the statement, which leaves an ordinary file where
    // the store would need a folder.
    std::ofstream(blocker) << "x";
    registry::RegistryStore unwritable(blocker / "registry.txt");
    // The name is valid this time, so the model is found and the failure can come only from
    // writing the store. It gives the same E_FAIL but a different text.
    EXPECT_EQ(registerDriverModule(unwritable, "/opt/vostrellinqora_pbk_x64.so"), asiocom::E_FAIL);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Register Server failed ! (1)");
    EXPECT_EQ(shown[0].caption, "Linqora ASIO driver");
}
} // namespace linqora::asio::testing
