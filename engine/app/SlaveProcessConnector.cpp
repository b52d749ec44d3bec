#include "engine/app/SlaveProcessConnector.h"

#include "foundation/VostrelLogger.h"

#include <fmt/format.h>

#include <chrono>
#include <thread>

namespace linqora::engine_app
{

ChildProcessHandle::~ChildProcessHandle()
{
    if (pid > 0 && ! reaped)
    {
        linqora::os::killProcess(pid);
        linqora::os::waitForChild(pid, exitCode);
        reaped = true;
    }
}

bool ChildProcessHandle::start(const std::string& executablePath, const std::vector<std::string>& arguments)
{
    if (pid > 0)
        return false;
    linqora::os::ProcessId child = -1;
    if (linqora::os::spawnProcess(executablePath, arguments, child) != 0)
        return false;
    pid = child;
    reaped = false;
    exitCode = 0;
    return true;
}

bool ChildProcessHandle::isRunning()
{
    if (pid <= 0 || reaped)
        return false;
    if (linqora::os::pollChild(pid, exitCode) == linqora::os::ChildState::Running)
        return true;
    reaped = true;
    return false;
}

void ChildProcessHandle::kill()
{
    if (pid > 0 && ! reaped)
        linqora::os::killProcess(pid);
}

bool ChildProcessHandle::waitForExit(int limitMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (isRunning())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

int ChildProcessHandle::getExitCode() const
{
    return reaped ? exitCode : 0;
}

std::string ownExecutablePath()
{
    return linqora::os::ownExecutablePath();
}

SlaveProcessConnector::SlaveProcessConnector(uint64_t unitUid, int32_t unitProductType, int32_t frames,
                                             int32_t port, bool testMode, std::optional<int64_t> testDuration,
                                             std::string memoryId, std::string executable,
                                             SlaveSupervisionTiming supervisionTiming)
    : uid(unitUid), productType(unitProductType), bufferSize(frames), basePort(port),
      sharedMemoryId(std::move(memoryId)), executablePath(std::move(executable)), timing(supervisionTiming)
{
    if (testMode)
    {
        extraArguments.push_back("testMode=1");
        if (testDuration.has_value())
            extraArguments.push_back(fmt::format("testDuration={}", *testDuration));
    }
    foundation::getGlobalLogger()->info("Spawning child process. UID={:x}, BufferSize={}, BaseServerPort={}, sharedMemoryId={}",
                            uid, bufferSize, basePort, sharedMemoryId);
}

SlaveProcessConnector::~SlaveProcessConnector()
{
    stopTimer(kProcessWatchTimer);
    stopTimer(kHeartbeatTimer);

    if (started && ! process.waitForExit(timing.exitWaitLimitMs))
    {
        // A slave that is stopped or hung would otherwise hold the master's
        // message thread for ever.
        foundation::getGlobalLogger()->warn("Slave process {:x} did not end within {} ms. Killing it.", uid,
                                timing.exitWaitLimitMs);
        process.kill();
        process.waitForExit(timing.exitWaitLimitMs);
    }
    foundation::getGlobalLogger()->debug("Slave process exited with status: {}", process.getExitCode());
}

std::vector<std::string> SlaveProcessConnector::getArguments() const
{
    std::vector<std::string> arguments{executablePath,
                                       fmt::format("uid=0x{:x}", uid),
                                       fmt::format("productType={}", productType),
                                       fmt::format("bufferSize={}", bufferSize),
                                       fmt::format("heartbeatTransmitInterval={}", kHeartbeatTransmitIntervalMs),
                                       fmt::format("baseServerPort={}", basePort),
                                       "sharedMemoryId=" + sharedMemoryId};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    return arguments;
}

std::string SlaveProcessConnector::getCommandLine() const
{
    const auto arguments = getArguments();
    std::string commandLine = "\"" + arguments.front() + "\"";
    for (size_t i = 1; i < arguments.size(); ++i)
        commandLine += " " + arguments[i];
    return commandLine;
}

bool SlaveProcessConnector::start()
{
    if (started)
        return false;
    foundation::getGlobalLogger()->info("Launching new slave process. Command line: '{}'", getCommandLine());
    if (! process.start(executablePath, getArguments()))
        return false;
    started = true;
    startTimer(kProcessWatchTimer, timing.watchIntervalMs);
    return true;
}

int SlaveProcessConnector::getProcessId() const
{
    return started ? static_cast<int>(process.getProcessId()) : -1;
}

void SlaveProcessConnector::heartbeatReceived()
{
    // The watch starts with the first heartbeat; say when it does.
    if (! heartbeatSeen)
        foundation::getGlobalLogger()->debug("First heartbeat from slave process {:x}", uid);
    heartbeatSeen = true;
    startTimer(kHeartbeatTimer, timing.heartbeatWindowMs);
    missedHeartbeats = 0;
}

void SlaveProcessConnector::timerCallback(int timerId)
{
    if (timerId == kProcessWatchTimer)
    {
        if (process.isRunning())
            return;
        foundation::getGlobalLogger()->warn("Slave process is no longer running for {:x}", uid);
        stopTimer(kProcessWatchTimer);
        sendChangeMessage(juce::Identifier());
        return;
    }

    if (timerId == kHeartbeatTimer)
    {
        ++missedHeartbeats;
        if (missedHeartbeats < 2)
        {
            foundation::getGlobalLogger()->warn("One heartbeat has failed to arrive from slave process {:x}", uid);
            return;
        }
        foundation::getGlobalLogger()->error("Terminating slave process {:x}. {} heartbeats in a row have failed to arrive.", uid,
                                 missedHeartbeats);
        stopTimer(kHeartbeatTimer);
        process.kill();
    }
}

SlaveProcessConnectorFactory::SlaveProcessConnectorFactory(
    std::string executable, SlaveSupervisionTiming supervisionTiming)
    : executablePath(std::move(executable)), timing(supervisionTiming)
{
}

std::unique_ptr<SlaveProcessConnectorIfc> SlaveProcessConnectorFactory::create(uint64_t uid, int32_t productType,
                                                                               int32_t bufferSize, int32_t basePort,
                                                                               bool testMode,
                                                                               std::optional<int64_t> testDuration,
                                                                               const std::string& sharedMemoryId)
{
    auto connector = std::make_unique<SlaveProcessConnector>(uid, productType, bufferSize, basePort, testMode,
                                                             testDuration, sharedMemoryId, executablePath, timing);
    connector->start();
    return connector;
}
} // namespace linqora::engine_app
