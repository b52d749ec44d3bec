// The polling device finder against linqora-driverd's virtual bus: three
// Pembraks, one in the family's mode, one with its legacy product id and one
// in another mode, and what the finder's scans report of them. The finder
// lists every unit of the family's vendor id, once per unit (its interface
// nodes dropped); the master drops those the driver serves itself, here the
// one in the family's mode, so the two the driver cannot serve are the ones
// it shows.

#include "engine/app/PollingVostrelDeviceFinder.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"
#include "platform/win32io/DeviceDiscovery.h"

#include "linqora/testing/ProcessHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <fmt/format.h>

#include <csignal>

namespace linqora::engine_app
{
// Found by argument-dependent lookup in the entry's own (global) namespace.
void PrintTo(const VostrelDeviceFinderIfc::VostrelDeviceEntry& entry, std::ostream* os);
void PrintTo(const VostrelDeviceFinderIfc::VostrelDeviceEntry& entry, std::ostream* os)
{
    *os << fmt::format("{{product id 0x{:04X}, key 0x{:016X}}}", entry.usbProductId, entry.key);
}

namespace
{
using namespace linqora;
using linqora::testsupport::ProcessHarness;
using Entry = VostrelDeviceFinderIfc::VostrelDeviceEntry;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr uint64_t kFamilyUid = 0x5EED01;
constexpr uint64_t kLegacyUid = 0x5EED02;
constexpr uint64_t kOtherUid = 0x5EED03;
constexpr uint32_t kFamilyProductId = 0x0B4A;
constexpr uint32_t kLegacyProductId = 0x001E;
constexpr uint32_t kOtherProductId = 0x104A;

struct RecordingClient : VostrelDeviceFinderIfc::Client
{
    void unitFound(const Entry& entry) override { found.push_back(entry); }
    void unitLost(const Entry& entry) override { lost.push_back(entry); }
    void clear()
    {
        found.clear();
        lost.clear();
    }

    std::vector<Entry> found;
    std::vector<Entry> lost;
};

// The key a unit has at its port: FNV-1a over its product id in decimal and
// its location path.
uint64_t keyOf(uint32_t productId, const std::string& locationPath)
{
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : std::to_string(productId) + locationPath)
    {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// The location path of the unit's device node (not of its interfaces), as
// the bus lists it.
std::string devicePathOf(const std::vector<win32io::UsbDeviceNode>& nodes, uint32_t productId)
{
    const std::string hardwareId = fmt::format("USB\\VID_3B4C&PID_{:04X}&REV_0100", productId);
    for (const auto& node : nodes)
        if (node.hardwareId == hardwareId)
            return node.locationPath;
    ADD_FAILURE() << "no device node " << hardwareId;
    return {};
}

std::string describe(const std::vector<win32io::UsbDeviceNode>& nodes)
{
    std::string text;
    for (const auto& node : nodes)
        text += node.hardwareId + "  " + node.locationPath + "\n";
    return text;
}

TEST(PollingFinderDriverHost, ListsEachUnitOnceWhateverItsModeAndLosesADetachedOne)
{
    const auto before = linqora::testsupport::ResourceSnapshot::take();
    {
        ProcessHarness harness;
        auto host = harness.start(LINQORA_DRIVER_HOST,
                                  {"--unit", fmt::format("pembrak:{:x}", kFamilyUid),                   //
                                   "--unit", fmt::format("pembrak:{:x}", kLegacyUid), "--mode", "legacy", //
                                   "--unit", fmt::format("pembrak:{:x}", kOtherUid), "--mode", "other"});
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();

        const auto bus = win32io::getPresentUsbDevices();
        ASSERT_TRUE(bus.has_value());
        const std::string familyPath = devicePathOf(*bus, kFamilyProductId);
        const std::string legacyPath = devicePathOf(*bus, kLegacyProductId);
        const std::string otherPath = devicePathOf(*bus, kOtherProductId);
        ASSERT_NE(legacyPath, otherPath) << describe(*bus);
        const Entry family{kFamilyProductId, keyOf(kFamilyProductId, familyPath)};
        const Entry legacy{kLegacyProductId, keyOf(kLegacyProductId, legacyPath)};
        const Entry other{kOtherProductId, keyOf(kOtherProductId, otherPath)};

        // The master's finder, scanned directly (the timer would call the same).
        auto finder = createVostrelDeviceFinder();
        auto* polling = dynamic_cast<PollingVostrelDeviceFinder*>(finder.get());
        ASSERT_NE(polling, nullptr);
        RecordingClient client;
        finder->setClient(&client);
        // One scan as the timer makes it: sent at a tick, on its own thread,
        // and taken up at a later tick.
        const auto scan = [polling] {
            polling->timerCallback();
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (polling->isAwaitingScan() && std::chrono::steady_clock::now() < deadline)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                polling->timerCallback();
            }
            EXPECT_FALSE(polling->isAwaitingScan()) << "the scan did not end";
        };

        scan();
        EXPECT_THAT(client.found, UnorderedElementsAre(family, legacy, other)) << describe(*bus);
        EXPECT_THAT(client.lost, IsEmpty());

        // Nothing changed: nothing to tell.
        client.clear();
        scan();
        EXPECT_THAT(client.found, IsEmpty());
        EXPECT_THAT(client.lost, IsEmpty());

        // Pulled out: gone at the next scan; the others stay as they were.
        ASSERT_TRUE(driverhost::testing::expectControl(fmt::format("detach {:x}", kLegacyUid)).ok);
        client.clear();
        scan();
        EXPECT_THAT(client.found, IsEmpty());
        EXPECT_THAT(client.lost, UnorderedElementsAre(legacy));

        // Plugged back into the same port: found again under the same key.
        ASSERT_TRUE(driverhost::testing::expectControl(fmt::format("attach {:x}", kLegacyUid)).ok);
        client.clear();
        scan();
        EXPECT_THAT(client.found, UnorderedElementsAre(legacy));
        EXPECT_THAT(client.lost, IsEmpty());

        // A host that is gone cannot be asked: the walk fails, the scan is
        // empty and every unit is reported lost.
        host->signal(SIGTERM);
        EXPECT_EQ(host->waitForExit(), 0) << host->output();
        EXPECT_FALSE(createSystemUsbDeviceEnumerator()->listPresentUsbDevices().has_value());
        client.clear();
        scan();
        EXPECT_THAT(client.found, IsEmpty());
        EXPECT_THAT(client.lost, UnorderedElementsAre(family, legacy, other));
    }
    EXPECT_THAT(linqora::testsupport::leftBehind(before, linqora::testsupport::ResourceSnapshot::take()), IsEmpty());
}
} // namespace
} // namespace linqora::engine_app
