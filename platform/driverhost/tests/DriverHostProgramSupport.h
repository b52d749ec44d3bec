#pragma once

// What the end-to-end tests of linqora-driverd share: the control socket of
// the host in the test's runtime folder, and the simulated unit's report.

#include "platform/driverhost/ControlServer.h"
#include "platform/driverhost/RuntimeFolder.h"
#include "platform/driverhost/WireProtocol.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TestDirs.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <csignal>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace linqora::driverhost::testing
{
inline ControlReply control(const std::string& line)
{
    return runControlCommand(defaultRuntimeFolder() / wire::kControlSocketName, line);
}

// The text after "key: " in the unit's report; empty when the key is missing.
inline std::string reportedText(const std::string& key, uint64_t uid = 0x1234)
{
    const auto reply = control(fmt::format("report {:x}", uid));
    for (const auto& line : reply.lines)
        if (line.rfind(key + ": ", 0) == 0)
            return line.substr(key.size() + 2);
    ADD_FAILURE() << "no " << key << " in the report";
    return {};
}

// A number after "key: " in the unit's report.
inline uint64_t reported(const std::string& key, uint64_t uid = 0x1234)
{
    const std::string text = reportedText(key, uid);
    return text.empty() ? 0 : std::stoull(text);
}
class DriverHostProgramTest : public ::testing::Test
{
protected:
    std::shared_ptr<linqora::testing::ChildProcess> startHost(std::vector<std::string> arguments)
    {
        auto host = harness.start(LINQORA_DRIVER_HOST, arguments);
        EXPECT_NE(host, nullptr);
        if (host)
        {
            EXPECT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();
        }
        return host;
    }

    void stopHost(const std::shared_ptr<linqora::testing::ChildProcess>& host)
    {
        host->signal(SIGTERM);
        EXPECT_EQ(host->waitForExit(), 0) << host->output();
        EXPECT_TRUE(linqora::testing::waitForLogLine("driverhost: stopped"));
    }

    linqora::testing::ResourceSnapshot before = linqora::testing::ResourceSnapshot::take();
    linqora::testing::ProcessHarness harness;
};
} // namespace linqora::driverhost::testing
