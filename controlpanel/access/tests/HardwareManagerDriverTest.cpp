// The hardware manager over the real factory: linqora-driverd's units, one
// of them made to fail a readiness read by a fault the test injects.

#include "controlpanel/access/KmdfDeviceCreator.h"
#include "controlpanel/model/HardwareManager.h"

#include "foundation/testing/LogCapture.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/WaitFor.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <csignal>

namespace linqora::controlpanel_access::testing
{
namespace
{
constexpr uint64_t kTorvasse = 0xD0B001;
constexpr uint64_t kKestrune = 0xD0B002;

struct Events : controlpanel_model::HardwareManager::Listener
{
    std::vector<std::string> seen;
    void devicesChanged() override { seen.push_back("devicesChanged"); }
    void deviceConnectionFailed() override { seen.push_back("deviceConnectionFailed"); }
    void deviceAdded(std::shared_ptr<controlpanel_model::LinqoraDevice>) override { seen.push_back("deviceAdded"); }
    size_t count(const std::string& event) const { return static_cast<size_t>(std::count(seen.begin(), seen.end(), event)); }
    std::vector<std::string> take() { return std::exchange(seen, {}); }
};
} // namespace

TEST(HardwareManagerOnTheDriver, AnUnreadyUnitIsReportedAndNotListed)
{
    testsupport::ProcessHarness harness;
    auto host = harness.start(LINQORA_DRIVER_HOST, {"--unit", fmt::format("torvasse:{:x}", kTorvasse), "--unit",
                                                    fmt::format("kestrune:{:x}", kKestrune)});
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();
    // The Kestrune's next operating-system version read (a vendor request
    // from the unit) fails: its readiness test stops there.
    driverhost::testing::expectControl(fmt::format("control-errors {:x} c0 2 1", kKestrune));

    KmdfDeviceCreator::Options options;
    options.delivery = win32io::EventDelivery::Pumped;
    auto owned = std::make_unique<KmdfDeviceCreator>(options);
    KmdfDeviceCreator* creator = owned.get();
    foundation::testing::LogCapture log;
    {
        controlpanel_model::HardwareManager manager(std::move(owned));
        Events events;
        manager.addListener(&events);
        creator->start();

        EXPECT_EQ(events.count("deviceAdded"), 2u);
        EXPECT_EQ(events.count("deviceConnectionFailed"), 1u);
        EXPECT_EQ(events.count("devicesChanged"), 2u); // the selection's and the attach's
        EXPECT_EQ(manager.getConnectedDeviceUids(), std::vector<uint64_t>{kTorvasse});
        EXPECT_EQ(manager.getSelectedDeviceUid(), kTorvasse);
        events.take();

        const auto pump = [&](const std::function<bool()>& condition) {
            return testsupport::waitFor(
                [&] {
                    creator->pumpEvents(20);
                    return condition();
                },
                std::chrono::seconds(5), std::chrono::milliseconds(1));
        };
        // The unit that was never listed: an error line, and still a change.
        driverhost::testing::expectControl(fmt::format("detach {:x}", kKestrune));
        ASSERT_TRUE(pump([&] { return events.count("devicesChanged") == 1; }));
        EXPECT_TRUE(log.has("doesn't exist in connected devices list, cannot remove.")) << log.text();
        events.take();

        driverhost::testing::expectControl(fmt::format("detach {:x}", kTorvasse));
        // The failed search of the old selection, then the removal.
        ASSERT_TRUE(pump([&] { return events.count("devicesChanged") == 2; }));
        EXPECT_TRUE(log.has(fmt::format("\", Torvasse, 0x{:016X} from connected devices list.", kTorvasse)))
            << log.text();
        EXPECT_TRUE(manager.getConnectedDeviceUids().empty());
        EXPECT_EQ(manager.getSelectedDevice(), nullptr);
        manager.removeListener(&events);
    }
    host->signal(SIGTERM);
    EXPECT_EQ(host->waitForExit(), 0) << host->output();
}
} // namespace linqora::controlpanel_access::testing
