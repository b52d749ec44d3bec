#pragma once

// What the end-to-end tests of linqora-driverd share: the host started and
// stopped in the test's runtime folder, and its unit.

#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TestDirs.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <csignal>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace linqora::driverhost
{
namespace testing
{
// The one unit most of these tests serve ("--unit pembrak:1234").
inline constexpr uint64_t kUnitUid = 0x1234;

class DriverHostProgramTest : public ::testing::Test
{
protected:
    std::shared_ptr<linqora::testsupport::ChildProcess> startHost(std::vector<std::string> arguments)
    {
        auto host = harness.start(LINQORA_DRIVER_HOST, arguments);
        EXPECT_NE(host, nullptr);
        if (host)
        {
            EXPECT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();
        }
        return host;
    }

    void stopHost(const std::shared_ptr<linqora::testsupport::ChildProcess>& host)
    {
        host->signal(SIGTERM);
        EXPECT_EQ(host->waitForExit(), 0) << host->output();
        EXPECT_TRUE(linqora::testsupport::waitForLogLine("driverhost: stopped"));
    }

    linqora::testsupport::ResourceSnapshot before = linqora::testsupport::ResourceSnapshot::take();
    linqora::testsupport::ProcessHarness harness;
};
} // namespace testing
} // namespace linqora::driverhost
