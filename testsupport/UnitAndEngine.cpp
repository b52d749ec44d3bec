/*
 * Runs a driver host and an engine master as two child processes for a test. start() picks a port,
 * waits until the host serves and only then launches the master; stop() ends them in reverse order
 * and expects exit code 0 from both.
 */
#include "linqora/testing/UnitAndEngine.h"

#include "linqora/testing/SystemTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>

namespace linqora::testsupport
{
bool UnitAndEngine::start(const std::filesystem::path& driverHost, const std::vector<std::string>& hostArguments,
                          const std::filesystem::path& engine, const std::function<void()>& beforeMaster)
{
    // With one slave the search wants four free ports, for example 50000 and 50010 to 50012, and
    // gives -1 when it finds none.
    masterPort = findFreeEngineMasterPort(1);
    if (masterPort <= 0)
    {
        ADD_FAILURE() << "no free loopback port for the engine";
        return false;
    }
    host = harness.start(driverHost, hostArguments);
    if (host == nullptr)
        return false;
    if (! host->waitForOutput("linqora-driverd: serving"))
    {
        ADD_FAILURE() << "the driver host did not come up:\n" << host->output();
        return false;
    }
    if (beforeMaster)
        beforeMaster();
    master = harness.start(engine, {}, environment());
    return master != nullptr;
}

void UnitAndEngine::stop()
{
    // The null checks let stop() follow a start() that failed halfway, and reset() makes a second
    // call do nothing.
    if (master != nullptr)
    {
        master->signal(SIGINT);
        EXPECT_EQ(master->waitForExit(), 0) << master->output();
        master.reset();
    }
    if (host != nullptr)
    {
        host->signal(SIGTERM);
        EXPECT_EQ(host->waitForExit(), 0) << host->output();
        host.reset();
    }
}

std::map<std::string, std::string> UnitAndEngine::environment() const
{
    return {{"LINQORA_ENGINE_MASTER_PORT", std::to_string(masterPort)}};
}
} // namespace linqora::testsupport
