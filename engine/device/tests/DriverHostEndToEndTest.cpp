// The engine's device access against linqora-driverd serving a simulated
// Pembrak: this test process is the engine's side, the driver runs in the
// driver host, and the unit is pulled out and plugged in through the host's
// control socket.

#include "engine/device/tests/UnitSession.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"
#include "platform/win32io/SharedMemory.h"

#include "linqora/testing/ProcessHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <csignal>

namespace linqora::engine_device
{
namespace
{
using namespace linqora;
using linqora::testsupport::ProcessHarness;

constexpr uint64_t kUid = 0x5EED01;

TEST(DriverHostEndToEnd, TheEngineFindsStreamsTalksToAndLosesTheUnit)
{
    const auto before = linqora::testsupport::ResourceSnapshot::take();
    {
        ProcessHarness harness;
        auto host = harness.start(LINQORA_DRIVER_HOST, {"--unit", fmt::format("pembrak:{:x}", kUid), "--loopback"});
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();

        using driverhost::testing::expectControl;
        testing::runUnitSession(kUid, testing::UnitControls{
                                                      [] { return expectControl(fmt::format("detach {:x}", kUid)).ok; },
                                                      [] { return expectControl(fmt::format("attach {:x}", kUid)).ok; },
                                                  });

        host->signal(SIGTERM);
        EXPECT_EQ(host->waitForExit(), 0) << host->output();
    }
    EXPECT_EQ(win32io::sharedMemoryArenaCount(), 0u);
    EXPECT_THAT(linqora::testsupport::leftBehind(before, linqora::testsupport::ResourceSnapshot::take()),
                ::testing::IsEmpty());
}
} // namespace
} // namespace linqora::engine_device
