#pragma once

#include "engine/app/SlaveProcessConnectorIfc.h"

#include <juce_events/juce_events.h>

#include "platform/os/Processes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace linqora::engine_app
{
// One child process started by the system's spawn and reaped by its owner. The
// child gets /dev/null as standard input, inherits standard output and error
// (so a slave that writes to them is never blocked by a full pipe) and none of
// the master's other descriptors: the listening socket of the message port
// must not stay open in a slave that outlives its master.
class ChildProcessHandle
{
public:
    ChildProcessHandle() = default;
    // A child still running is killed and reaped.
    ~ChildProcessHandle();

    ChildProcessHandle(const ChildProcessHandle&) = delete;
    ChildProcessHandle& operator=(const ChildProcessHandle&) = delete;

    // arguments[0] is the program's name as the child sees it; the file run is
    // executablePath, never looked up through PATH and never given to a shell.
    bool start(const std::string& executablePath, const std::vector<std::string>& arguments);
    // Reaps the child when it has ended.
    bool isRunning();
    // Kills it at once (SIGKILL); the end is seen by a later isRunning().
    void kill();
    // Waits up to limitMs for the end; true when it has ended.
    bool waitForExit(int limitMs);
    // The exit status, 128 + the signal's number for a child ended by a
    // signal, 0 while running or when none was started.
    int getExitCode() const;
    linqora::os::ProcessId getProcessId() const { return pid; }

private:
    linqora::os::ProcessId pid = -1;
    bool reaped = false;
    int exitCode = 0;
};

// The periods of the supervision; the program uses the defaults, tests shorten them.
struct SlaveSupervisionTiming
{
    int watchIntervalMs = 100;
    int heartbeatWindowMs = 10000;
    // How long destroying a connector waits for its slave to end by itself
    // before it kills it.
    int exitWaitLimitMs = 10000;
};

// The full path of the running program's own executable file.
std::string ownExecutablePath();

// Starts one slave process for one unit, watches it every 100 ms, expects its
// heartbeat every 10 s once the first has come, kills it after two silent
// windows and tells the master (one change message) when the process has ended.
// Timers, heartbeats and the change message all run on the message thread.
class SlaveProcessConnector : public juce::MultiTimer, public SlaveProcessConnectorIfc
{
public:
    static constexpr int kProcessWatchTimer = 1;
    static constexpr int kHeartbeatTimer = 2;
    static constexpr int kHeartbeatTransmitIntervalMs = 5000;

    SlaveProcessConnector(uint64_t uid, int32_t productType, int32_t bufferSize, int32_t basePort, bool testMode,
                          std::optional<int64_t> testDuration, std::string sharedMemoryId,
                          std::string executablePath = ownExecutablePath(),
                          SlaveSupervisionTiming timing = {});
    // Waits for the slave process to end (bounded; a slave that does not end
    // by itself in time is killed), then reaps it.
    ~SlaveProcessConnector() override;

    bool start() override;
    uint64_t getUid() const override { return uid; }
    int32_t getBasePort() const override { return basePort; }
    void heartbeatReceived() override;

    // The command line as logged: the quoted executable path, then the
    // key=value pairs separated by single blanks.
    std::string getCommandLine() const;
    // The same as the child's argument vector (the path, then each pair).
    std::vector<std::string> getArguments() const;
    // -1 before a successful start.
    int getProcessId() const;

    void timerCallback(int timerId) override;

private:
    ChildProcessHandle process;
    bool started = false;
    const uint64_t uid;
    const int32_t productType;
    const int32_t bufferSize;
    const int32_t basePort;
    const std::string sharedMemoryId;
    int missedHeartbeats = 0;
    bool heartbeatSeen = false;
    std::vector<std::string> extraArguments;
    const std::string executablePath;
    const SlaveSupervisionTiming timing;
};

class SlaveProcessConnectorFactory : public SlaveProcessConnectorFactoryIfc
{
public:
    explicit SlaveProcessConnectorFactory(std::string executablePath = ownExecutablePath(),
                                          SlaveSupervisionTiming timing = {});

    std::unique_ptr<SlaveProcessConnectorIfc> create(uint64_t uid, int32_t productType, int32_t bufferSize,
                                                     int32_t basePort, bool testMode,
                                                     std::optional<int64_t> testDuration,
                                                     const std::string& sharedMemoryId) override;

private:
    const std::string executablePath;
    const SlaveSupervisionTiming timing;
};
} // namespace linqora::engine_app
