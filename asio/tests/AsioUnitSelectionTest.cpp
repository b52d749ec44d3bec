// The driver's choice of unit against linqora-driverd serving simulated
// units: only units of the copy's model with the driver's own version are
// candidates; the model's system audio device is preferred, else the first.

#include "asio/AsioUnitSelection.h"

#include "engine/device/WindowsDeviceManager.h"
#include "foundation/testing/LogCapture.h"
#include "platform/registry/RegistryStore.h"

#include "linqora/testing/ProcessHarness.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>

namespace linqora::asio::testing
{
namespace
{
using engine_device::WindowsDeviceDiscovery;

// The two Pembrak UIDs differ only in the last digit, so a choice between them depends on the
// complete number.
constexpr uint64_t kFirstPembrak = 0xABC001;
constexpr uint64_t kSecondPembrak = 0xABC002;
constexpr uint64_t kTorvasse = 0xABC003;

// Ends with a backslash because the tests append the subkey: the model's name or the legacy
// "Parameters_" key.
const std::string kServiceKey = "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\VOSTREL_LINQORA_USB\\";

// linqora-driverd with two Pembraks and a Torvasse, and a discovery of its
// interfaces in this process.
class UnitChoice : public ::testing::Test
{
protected:
    // Starts the daemon with three units, plus any further arguments, and then the discovery. The
    // order matters: discovery begins only after the daemon reports that it is serving.
    void startHost(std::vector<std::string> extra = {})
    {
        std::vector<std::string> arguments{"--unit", fmt::format("pembrak:{:x}", kFirstPembrak),
                                           "--unit", fmt::format("pembrak:{:x}", kSecondPembrak),
                                           "--unit", fmt::format("torvasse:{:x}", kTorvasse)};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        host = harness.start(LINQORA_DRIVER_HOST, arguments);
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();
        discovery = std::make_unique<WindowsDeviceDiscovery>(engine_device::kLinqoraDeviceInterfaceClass,
                                                             win32io::EventDelivery::Pumped);
        discovery->start();
        // Read straight after start() without waiting, so the units already present must be known
        // by the time start() returns. A wrong count is fatal, as the tests build on all three.
        ASSERT_EQ(discovery->getNumDevices(), 3u);
    }

    void TearDown() override
    {
        // The discovery goes first, while the daemon still serves its interfaces. The daemon is
        // missing when its start failed, hence the check.
        discovery.reset();
        if (host)
        {
            host->signal(SIGTERM);
            EXPECT_EQ(host->waitForExit(), 0) << host->output();
        }
    }

    // Returns the UIDs in the order in which the candidates are listed, and checks on the way that
    // each device id leads back to the same path in the discovery.
    std::vector<uint64_t> candidateUids(int productType)
    {
        std::vector<uint64_t> uids;
        for (const auto& device : listMatchingDevices(*discovery, productType))
        {
            EXPECT_EQ(discovery->findDevice(device.deviceId), device.path);
            uids.push_back(device.uid);
        }
        return uids;
    }

    // The UID of the unit that selectTargetDevice chose.
    std::optional<uint64_t> chosenUid(int productType)
    {
        // The choice is a pair of device id and path without a UID, so it is looked up among the
        // candidates, where both parts must match.
        const auto chosen = selectTargetDevice(*discovery, productType, store);
        if (! chosen)
            return std::nullopt;
        for (const auto& device : listMatchingDevices(*discovery, productType))
            if (device.deviceId == chosen->first && device.path == chosen->second)
                return device.uid;
        // Reached only when a unit was chosen that the candidate list does not contain, which
        // breaks the rule that selection picks from that list.
        ADD_FAILURE() << "the chosen unit is no candidate";
        return std::nullopt;
    }

    testsupport::ProcessHarness harness;
    std::shared_ptr<testsupport::ChildProcess> host;
    std::unique_ptr<WindowsDeviceDiscovery> discovery;
    registry::RegistryStore store;
};
} // namespace

TEST(DriverVersionCheck, AcceptsOnlyALeadingPartOfOurVersion)
{
    // The comparison is by text and not by number: "2.25." passes because "2.25.3" begins with it.
    for (const char* accepted : {"2.25.3", "2.25", "2", "2.25."})
        EXPECT_TRUE(isAcceptedDriverVersion(accepted, "2.25.3")) << accepted;
    for (const char* refused : {"2.25.4", "2.25.3.1", "2.26", "", "3"})
        EXPECT_FALSE(isAcceptedDriverVersion(refused, "2.25.3")) << refused;
}

TEST_F(UnitChoice, OnlyUnitsOfTheCopysModelAreCandidates)
{
    ASSERT_NO_FATAL_FAILURE(startHost());
    auto pembraks = candidateUids(33);
    // Sorted because this test is about which units are listed, not about their order.
    std::sort(pembraks.begin(), pembraks.end());
    EXPECT_EQ(pembraks, (std::vector<uint64_t>{kFirstPembrak, kSecondPembrak}));
    EXPECT_EQ(candidateUids(8), std::vector<uint64_t>{kTorvasse});
    EXPECT_TRUE(candidateUids(14).empty());
    // No unit of type 14 is attached. The choice must then be empty and not fall to a unit of
    // another model.
    EXPECT_FALSE(selectTargetDevice(*discovery, 14, store).has_value());
}

TEST_F(UnitChoice, PrefersTheSystemAudioDeviceElseTheFirst)
{
    ASSERT_NO_FATAL_FAILURE(startHost());
    // The first unit is taken from the list itself, since the order of discovery need not follow
    // the order of the arguments.
    const auto candidates = candidateUids(33);
    ASSERT_EQ(candidates.size(), 2u);
    const uint64_t first = candidates[0];
    const uint64_t second = candidates[1];

    {
        // Each choice gets its own capture in its own scope, so a line logged by an earlier choice
        // cannot satisfy or spoil a later check.
        foundation::testing::LogCapture log;
        EXPECT_EQ(chosenUid(33), first);
        EXPECT_TRUE(log.has("info Selecting first device"));
        EXPECT_TRUE(log.has("info Driver version: 2.25.3, our version: 2.25.3"));
    }
    // The second unit is named on purpose: the fallback would give the first, so only a value that
    // was really read can lead to this result.
    store.setValue(kServiceKey + "Pembrak", "SystemAudioDevice", registry::Value::qword(second));
    {
        foundation::testing::LogCapture log;
        EXPECT_EQ(chosenUid(33), second);
        EXPECT_TRUE(log.has(fmt::format("info Found the ASIO default device (UID: 0x{:x})", second))) << log.text();
        EXPECT_TRUE(log.has("abc00")) << "lower-case hexadecimal";
        EXPECT_FALSE(log.has("Selecting first device"));
    }
    // A UID that no attached unit has.
    store.setValue(kServiceKey + "Pembrak", "SystemAudioDevice", registry::Value::qword(0x123456));
    {
        foundation::testing::LogCapture log;
        // A stored UID without an attached unit is no error; the choice falls back to the first
        // candidate.
        EXPECT_EQ(chosenUid(33), first);
        EXPECT_TRUE(log.has("info Selecting first device"));
    }
}

TEST_F(UnitChoice, ReadsTheLegacyValueAndOnlyAQword)
{
    ASSERT_NO_FATAL_FAILURE(startHost());
    const auto candidates = candidateUids(33);
    ASSERT_EQ(candidates.size(), 2u);
    const uint64_t second = candidates[1];

    // Only the legacy key is set at this point, and it again names the second unit to tell it from
    // the fallback.
    store.setValue(kServiceKey + "Parameters_3B4C_001E", "SystemAudioDevice", registry::Value::qword(second));
    EXPECT_EQ(chosenUid(33), second);

    // The model's own value wins once it is there, but only as a QWORD of 8 bytes.
    const registry::Value notQwords[] = {registry::Value::dword(static_cast<uint32_t>(candidates[0])),
                                         {registry::ValueType::Qword, {1, 0, 0xC0, 0xAB}},
                                         {registry::ValueType::Binary, {1, 0xC0, 0xAB, 0, 0, 0, 0, 0}}};
    // The three values fail in different ways: wrong type, right type with only four bytes, and
    // eight bytes of the wrong type. Type and size must therefore both be checked, and a rejected
    // value must not stop the search before the legacy key.
    for (const auto& value : notQwords)
    {
        store.setValue(kServiceKey + "Pembrak", "SystemAudioDevice", value);
        EXPECT_EQ(chosenUid(33), second) << "the legacy value still counts";
    }
    // Without the legacy value the rejected ones have nothing behind them, so the same values now
    // lead to the first unit.
    store.deleteKey(kServiceKey + "Parameters_3B4C_001E");
    for (const auto& value : notQwords)
    {
        store.setValue(kServiceKey + "Pembrak", "SystemAudioDevice", value);
        foundation::testing::LogCapture log;
        EXPECT_EQ(chosenUid(33), candidates[0]);
        // The UID alone would prove little here, because the DWORD holds the first unit's UID; the
        // log line shows that the fallback made the choice.
        EXPECT_TRUE(log.has("info Selecting first device"));
    }
}

TEST_F(UnitChoice, AcceptsADriverOfALeadingPartOfOurVersion)
{
    // The daemon reports a shorter version, "2.25", which is a leading part of "2.25.3", so both
    // Pembraks stay candidates.
    ASSERT_NO_FATAL_FAILURE(startHost({"--driver-version", "2.25"}));
    EXPECT_EQ(candidateUids(33).size(), 2u);
}

TEST_F(UnitChoice, RefusesADriverOfAnotherVersion)
{
    // startHost still finds all three units: the discovery does not look at versions, and the
    // refusal happens when the candidates are listed.
    ASSERT_NO_FATAL_FAILURE(startHost({"--driver-version", "2.25.4"}));
    foundation::testing::LogCapture log;
    EXPECT_TRUE(candidateUids(33).empty());
    // Units of the right model but the wrong version are not used even as a last resort.
    EXPECT_FALSE(selectTargetDevice(*discovery, 33, store).has_value());
    // Both versions are logged for a refused unit too, so the log shows why it was passed over.
    EXPECT_TRUE(log.has("info Driver version: 2.25.4, our version: 2.25.3"));
}
} // namespace linqora::asio::testing
