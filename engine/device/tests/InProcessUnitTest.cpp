// The engine's device access on the real driver in an in-process driver
// host, with a simulated Pembrak on the virtual bus.

#include "engine/device/tests/DeviceTestSupport.h"
#include "engine/device/tests/UnitSession.h"
#include "platform/driverhost/BusUnitSource.h"
#include "platform/driverhost/DriverHost.h"
#include "platform/unit/VirtualUsbBus.h"

#include <gtest/gtest.h>

namespace linqora::engine_device
{
namespace
{
using namespace linqora;
using namespace testing;

class InProcessUnit : public ::testing::Test
{
protected:
    static constexpr uint64_t kUid = 0xC0FFEE01;

    void SetUp() override
    {
        driverhost::DriverHost::Options options;
        // The host asks for the device nodes through this function, so it reads the bus as it is
        // at the time of asking. It captures this, so the fixture must outlive the host.
        options.usbDevices = [this] { return driverhost::usbDeviceNodesOf(bus); };
        host = std::make_unique<driverhost::DriverHost>(options);
        std::string error;
        ASSERT_TRUE(host->start(error)) << error;
        source = std::make_unique<driverhost::BusUnitSource>(*host);
        // Set before the unit is added, so that the source hears of its arrival.
        bus.setListener(source.get());

        unit::UnitConfig config;
        config.productType = 33;
        config.uid = kUid;
        config.loopback = true;
        ASSERT_TRUE(bus.addUnit(config));
        bus.startRealTime();
        ASSERT_TRUE(waitUntil([&] { return host->isUnitPresent(kUid); }, std::chrono::seconds(10)));
    }

    void TearDown() override
    {
        // The host stops while the source and the bus still exist. The listener is then cleared
        // before the source it points to is destroyed.
        host->stop();
        bus.setListener(nullptr);
        bus.stop();
    }

    bool waitForPresence(bool present)
    {
        return waitUntil([&] { return host->isUnitPresent(kUid) == present; }, std::chrono::seconds(10));
    }

    // Members are destroyed in reverse order: the source goes before the host it refers to, and
    // the bus goes last.
    unit::VirtualUsbBus bus;
    std::unique_ptr<driverhost::DriverHost> host;
    std::unique_ptr<driverhost::BusUnitSource> source;
};

// Each control returns once the host has followed the change, so the session does not go on with
// an outdated presence.
TEST_F(InProcessUnit, TheWholeRoadOfTheEngineDeviceAccess)
{
    runUnitSession(kUid, UnitControls{
                          [this] { return bus.detach(kUid) && waitForPresence(false); },
                          [this] { return bus.attach(kUid) && waitForPresence(true); },
                      });
}
} // namespace
} // namespace linqora::engine_device
