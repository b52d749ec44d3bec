/*
 * Runs one unit for its slave process: it opens the unit's driver by UID, passes audio between the
 * driver and the editor through a shared memory block, measures the round trip and reports to the
 * master. The constructor connects and opens, start() then begins streaming and the servers, and
 * close() undoes this once. Slow work such as stopping and restarting the stream goes to the pool
 * as jobs, while timers poll. The audio thread shares atomics with them: it raises flags, and the
 * watchdog timer turns these into jobs and calls.
 */
#include "engine/device/LinqoraDeviceClient.h"

#include "editor/core/link/VostrelIpcMessages.h"
#include "foundation/ProductTypes.h"
#include "foundation/VostrelLogger.h"
#include "platform/os/Sockets.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <stdexcept>

namespace linqora::engine_device
{
using editor_link::VostrelIpcMessages::getSlaveStatusName;
using editor_link::VostrelIpcMessages::SlaveStatus;


// Leaves the object with an open driver but no stream; start() must follow. It throws when the
// master cannot be reached outside test mode or the unit cannot be opened.
LinqoraDeviceClient::LinqoraDeviceClient(uint64_t unitUid, int32_t type, int32_t basePort, bool isTestMode,
                                         std::optional<uint64_t> testDuration, int32_t initialBufferSize,
                                         int heartbeatInterval, std::unique_ptr<IpcConnectionServerIfc> audio,
                                         std::unique_ptr<IpcConnectionServerIfc> pluginAsync,
                                         std::unique_ptr<IpcConnectionServerIfc> rpc,
                                         std::unique_ptr<DeviceManagerIfc> manager,
                                         std::unique_ptr<SlaveMasterCommunicationIfc> master, std::string memoryId,
                                         Hooks clientHooks)
    : masterLink(std::move(master)),
      uid(unitUid),
      productType(type),
      generation2(foundation::streamGeneration(type) == 2),
      baseServerPort(basePort),
      testMode(isTestMode),
      hooks(std::move(clientHooks)),
      latencyMeasurer(&realtimeLogger, hooks.millisecondCounter),
      link(isTestMode, generation2,
           DevicePacketLink::Hooks{hooks.nowMs, [this](std::function<void()> work) { addJob(std::move(work)); },
                                   [this] { quit(); }}),
      testModeRun(isTestMode ? std::make_unique<DeviceClientTestMode>(
                                   link, testDuration,
                                   DeviceClientTestMode::Hooks{[this] { endTest(); }})
                             : nullptr),
      connections(link, masterLink.get(), unitUid, isTestMode, std::move(audio), std::move(pluginAsync), std::move(rpc),
                  DeviceClientConnections::Hooks{
                      [this](std::function<void()> work) { addJob(std::move(work)); }, [this] { return closed.load(); },
                      [this] { return startAudioStreamingForEditor(); }, [this] { stopAudioStreaming(); },
                      [this] { onAudioConnectionLost(); }}),
      deviceManager(std::move(manager)),
      heartbeatIntervalMs(heartbeatInterval),
      sharedMemoryId(std::move(memoryId))
{
    if (deviceManager == nullptr || masterLink == nullptr)
        throw std::runtime_error("LinqoraDeviceClient needs a device manager and a master link.");

    deviceManager->setListener(this);
    masterLink->setClient(this);
    // The budget on the next line reads the stored buffer size, which may have been raised here,
    // so this comes first.
    setBufferSize(initialBufferSize);
    updateLatencyBudget();
    realtimeLogger.startTimer(EngineRealtimeLogger::kTimerPeriodMs);
    // The series is set up before a stream exists, so the first buffers of start() already find it
    // waiting.
    latencyMeasurer.start(kLatencyMeasurementDelayMs);

    if (masterLink->connect("127.0.0.1", editor_link::VostrelIpcMessages::kEngineMasterPort, kMasterConnectTimeoutMs))
    {
        foundation::getGlobalLogger()->info("Connected to master process, sending protocol version");
        masterLink->sendIpcProtocolVersion();
    }
    else
    {
        foundation::getGlobalLogger()->error("Could not connect to master!");
        // Nothing would ever supervise this slave while it holds the unit:
        // only test mode runs on without a master.
        if (! testMode)
        {
            // No destructor runs for a constructor that throws, so the callbacks into this object
            // are taken back by hand before its members go.
            deviceManager->setListener(nullptr);
            masterLink->setClient(nullptr);
            throw std::runtime_error("Could not connect to master!");
        }
    }

    deviceManager->start();
    try
    {
        // Without the hook there is no shared memory: the stream still runs and measures, but the
        // editor's audio path is skipped.
        if (hooks.openSharedMemory)
            sharedMemory = hooks.openSharedMemory(sharedMemoryId);
        findAndOpenDevice();
    }
    catch (...)
    {
        realtimeLogger.stopTimer();
        deviceManager->setListener(nullptr);
        masterLink->setClient(nullptr);
        // The driver may be set already, as a failing init throws after it has been stored.
        if (driver != nullptr)
            driver->setClient(nullptr);
        throw;
    }

    // Reached only with an open, initialised driver, which the editors' requests to stream depend
    // on.
    connections.hookServers();
}

// Takes the object apart in dependency order: the unit is closed, the connections go, the jobs run
// out, and only then are the driver and the callbacks released.
LinqoraDeviceClient::~LinqoraDeviceClient()
{
    close();

    // The connections' tear-down jobs still run.
    connections.disconnectAll();

    realtimeLogger.stopTimer();
    // From here addJob refuses work, so the number of jobs can only fall and the loop below can
    // end.
    pool.setAcceptingJobs(false);
    const auto waitStart = juce::Time::getMillisecondCounter();
    bool reported = false;
    // The jobs hold a plain pointer to this object, so the wait has no upper limit; passing the
    // report time only writes one log line.
    while (pool.getThreadPool().getNumJobs() > 0)
    {
        if (! reported && juce::Time::getMillisecondCounter() - waitStart > static_cast<uint32_t>(kCloseReportMs))
        {
            reported = true;
            foundation::getGlobalLogger()->error("The unit's jobs did not end within {} ms; waiting for them",
                                                 kCloseReportMs);
        }
        juce::Thread::sleep(10);
    }
    pool.getThreadPool().removeAllJobs(true, 1000);

    connections.release();

    if (driver != nullptr)
        driver->close();
    deviceManager->setListener(nullptr);
    masterLink->setClient(nullptr);
    // The link holds a plain pointer to the driver and must lose it before the driver can be
    // destroyed.
    link.setDriver(nullptr);
    // This drops one reference: a timer's read holds its own copy of the pointer while it runs.
    driver.reset();
}

// Looks for the unit by its UID in a fresh device list and leaves driver set and initialised, or
// throws. The link is given the driver last, so it never sees one whose init failed.
void LinqoraDeviceClient::findAndOpenDevice()
{
    deviceManager->refresh();
    std::optional<DeviceId> found;
    const auto count = deviceManager->getNumDevices();
    for (uint32_t i = 0; i < count; ++i)
    {
        DeviceInfo info;
        // An entry whose details cannot be read is passed over rather than ending the search.
        if (! deviceManager->getDeviceInfo(i, info))
            continue;
        foundation::getGlobalLogger()->info("Found device with UID: {:x}", info.uid);
        if (info.uid == uid)
        {
            found = deviceManager->getDeviceId(i);
            break;
        }
    }

    if (! found.has_value())
    {
        foundation::getGlobalLogger()->error("Could not find device. deviceId {:p}", static_cast<const void*>(nullptr));
        foundation::getGlobalLogger()->error("open() returned false.");
        throw std::runtime_error("open() returned false.");
    }
    deviceId = *found;

    auto created = deviceManager->createDeviceDriver(deviceId);
    if (created == nullptr)
    {
        foundation::getGlobalLogger()->error("Could not open device. deviceId {:p}", static_cast<const void*>(deviceId));
        foundation::getGlobalLogger()->error("open() returned false.");
        throw std::runtime_error("open() returned false.");
    }

    // Cleared before driver is replaced, so that the link does not keep a pointer to the one being
    // dropped.
    link.setDriver(nullptr);
    driver = std::move(created);
    // Set before init, so a callback that comes during init already has a receiver.
    driver->setClient(this);
    if (! driver->init())
    {
        foundation::getGlobalLogger()->error("Could not initialise driver");
        throw std::runtime_error("DeviceDriverIfc::init returned false.");
    }
    link.setDriver(driver.get());
    foundation::getGlobalLogger()->info("Opened device driver for device {} with UID {:x}", static_cast<const void*>(deviceId),
                            uid);
}

// Reports the unit, then starts audio, then the servers, then the remaining timers. It throws when
// the versions cannot be read, streaming fails or a port is taken; an unsuitable firmware is not
// an exception but a status.
void LinqoraDeviceClient::start()
{
    // Started before the driver reads and the stream, so the master can hear from this slave while
    // they take their time.
    startTimer(masterHeartbeatTimer, heartbeatIntervalMs);
    reportDeviceOsVersion();
    reportDeviceName();

    const auto versions = driver->getProtocolVersions();
    if (! versions.has_value())
        throw std::runtime_error("Failed to read Linqora protocol version and Async message header version.");
    foundation::getGlobalLogger()->info("Linqora Protocol Version: {}", versions->familyProtocolVersion);
    foundation::getGlobalLogger()->info("Async Message Header Version: {}", versions->asyncHeaderVersion);
    // A failed send is not logged in test mode, which may run without a master; the other sends
    // follow the same rule.
    if (! masterLink->sendLinqoraProtocolVersion(uid, versions->familyProtocolVersion) && ! testMode)
        foundation::getGlobalLogger()->error("Failed to send LinqoraProtocolVersionMessage");

    if (versions->asyncHeaderVersion != kAsyncHeaderVersion)
    {
        foundation::getGlobalLogger()->error("Firmware is incompatible. Async header version: Engine: {}, Device: {}. ",
                                 kAsyncHeaderVersion, versions->asyncHeaderVersion);
        setSlaveProcessStatus(static_cast<uint32_t>(SlaveStatus::IncompatibleFirmwareVersion));
        // The slave stays alive on its heartbeat and keeps this status, with no stream and no
        // servers.
        return;
    }

    if (! startAudioStreaming())
    {
        foundation::getGlobalLogger()->error("Could not start audio streaming.");
        throw std::runtime_error("Failed to start audio streaming.");
    }
    foundation::getGlobalLogger()->info("Started audio streaming");
    setSlaveProcessStatus(static_cast<uint32_t>(SlaveStatus::MeasuringLatency));

    // A unit one of whose ports another program holds could not be reached by
    // any editor: rather than serve it so, the slave ends, and the master
    // starts the unit again on a base port that is free. A test run needs no
    // editor (and its master starts no second slave): it goes on.
    const auto failedPort = connections.startServers(baseServerPort);
    if (failedPort.has_value() && ! testMode)
    {
        std::string reason = os::whyCannotListenOn("127.0.0.1", *failedPort);
        if (reason.empty())
            reason = "it was taken when the server started";
        foundation::getGlobalLogger()->error(
            "Port {} cannot be listened on ({}); ending so that the master starts the unit on another base port",
            *failedPort, reason);
        // The exit code is set before the throw, as nothing after it in this method runs.
        if (hooks.setExitCode)
            hooks.setExitCode(1);
        throw std::runtime_error(fmt::format("Port {} cannot be listened on ({})", *failedPort, reason));
    }

    if (! testMode)
        startTimer(linkHeartbeatTimer, DevicePacketLink::kLinkHeartbeatPeriodMs);
    // Every 5 s; the handler itself decides whether a read is sent.
    startTimer(streamingErrorTimer, 5000);

    if (testModeRun != nullptr)
    {
        // The run starts before the timers that call into it.
        testModeRun->start();
        startTimer(pipeCheckTimer, DeviceClientTestMode::kPipeCheckPeriodMs);
        startTimer(testPacketTimer, DeviceClientTestMode::kTestPacketPeriodMs);
        startTimer(testPaceTimer, DeviceClientTestMode::kTestPacePeriodMs);
        // A run without a duration gives no period, so no timer ends it.
        if (const auto periodMs = testModeRun->getDurationTimerPeriodMs())
            startTimer(testDurationTimer, *periodMs);
    }
}

void LinqoraDeviceClient::enqueueTestPacket(bool randomLength)
{
    if (testModeRun != nullptr)
        testModeRun->enqueueTestPacket(randomLength);
}

bool LinqoraDeviceClient::isHighPace() const noexcept
{
    return testModeRun == nullptr || testModeRun->isHighPace();
}

uint32_t LinqoraDeviceClient::getFailedCallbacks() const noexcept
{
    return testModeRun != nullptr ? testModeRun->getFailedCallbacks() : 0;
}

// The report runs once, as the first step of close.
void LinqoraDeviceClient::endTest()
{
    close();
    quit();
}

// Only the first caller does the work; a later one returns at once, even while the first still
// waits. The destructor, the end of a test and the loss of the master all come through here.
void LinqoraDeviceClient::close()
{
    if (closed.exchange(true))
        return;
    // The report comes before anything stops, so its counters are those of a running unit.
    if (testModeRun != nullptr)
        runTestReport();
    // Stops the ids from 1 up to latencyRetryTimer; a timer with a higher id would go on firing
    // into a closed unit.
    for (int id = 1; id <= latencyRetryTimer; ++id)
        stopTimer(id);
    connections.stopServers();

    std::promise<void> done;
    auto finished = done.get_future();
    // The job refers to the local promise and to this object, so this method may not return before
    // the job has finished.
    const bool queued = pool.addOneTimeJob("close", [this, &done](juce::ThreadPoolJob*) {
        // The stream and the async pipes stop first and the outstanding reads end next, because
        // closeHandles takes away the handles that they use.
        stopAudioStreaming();
        link.stopAsync();
        // A timer's driver read still out ends within its calls' bounds; the
        // handles it uses are closed after it.
        statisticsRead.waitUntilIdle();
        errorCounterRead.waitUntilIdle();
        if (driver != nullptr && driver->isOpen())
            driver->closeHandles();
        done.set_value();
    });
    // Each step's waits on the driver and the editors are bounded; a close
    // that outlasts them all is named in the log, then still waited for, as
    // the job uses this object.
    if (queued && finished.wait_for(std::chrono::milliseconds(kCloseReportMs)) != std::future_status::ready)
    {
        foundation::getGlobalLogger()->error("Closing the unit did not end within {} ms; waiting for it",
                                             kCloseReportMs);
        finished.wait();
        foundation::getGlobalLogger()->info("Closing the unit has ended");
    }
}

// Queues work on the pool. False means it was refused and will not run; the loss is logged here,
// so callers may ignore the result.
bool LinqoraDeviceClient::addJob(std::function<void()> work)
{
    if (! pool.isAcceptingJobs()
        || ! pool.addOneTimeJob("job", [work = std::move(work)](juce::ThreadPoolJob*) { work(); }))
    {
        foundation::getGlobalLogger()->error("No more jobs are accepted at this point");
        return false;
    }
    return true;
}

// Stores the size for the next start of the stream; a running stream keeps its own. On generation
// 1 a request for 32 becomes 64, while 128 is kept.
void LinqoraDeviceClient::setBufferSize(int32_t frames)
{
    foundation::getGlobalLogger()->info("New buffer size: {}", frames);
    if (foundation::isGeneration1(productType) && frames < 64)
    {
        foundation::getGlobalLogger()->warn("Buffer size limited to 64 for LQ generation 1.");
        bufferSize = 64;
        return;
    }
    bufferSize = static_cast<uint32_t>(frames);
}

// Sends a status only when it differs from the last one. The new value is stored before the send,
// so a status that failed to go out is not sent again until another has come between.
void LinqoraDeviceClient::setSlaveProcessStatus(uint32_t status)
{
    if (status == slaveStatus.load())
        return;
    foundation::getGlobalLogger()->info("Sending slave process status {}", getSlaveStatusName(status));
    slaveStatus = status;
    if (! masterLink->sendSlaveProcessStatus(uid, static_cast<int32_t>(status)) && ! testMode)
        foundation::getGlobalLogger()->error("Failed to send SlaveProcessStatusMessage");
}

// An unreadable version is logged and skipped; the unit is served without it.
void LinqoraDeviceClient::reportDeviceOsVersion()
{
    uint32_t number = 0;
    std::string text;
    if (! driver->getDeviceOsVersion(number, text))
    {
        foundation::getGlobalLogger()->error("Error while reading os version.");
        foundation::getGlobalLogger()->error("Failed to read device OS version");
        return;
    }
    foundation::getGlobalLogger()->info("Device OS Version: {} : {}", text, number);
    if (! masterLink->sendDeviceOsVersion(uid, number, juce::String(text)) && ! testMode)
        foundation::getGlobalLogger()->error("Failed to send DeviceOsVersionMessage");
}

// Runs at the start and again whenever the unit reports a new name, and reads the name from the
// driver each time.
void LinqoraDeviceClient::reportDeviceName()
{
    const auto name = driver->getDeviceName();
    if (! name.has_value())
    {
        foundation::getGlobalLogger()->error("Failed to read device name");
        return;
    }
    if (! masterLink->sendDeviceName(uid, juce::String(*name)) && ! testMode)
        foundation::getGlobalLogger()->error("Failed to send DeviceNameMessage");
}

// Safe to repeat: a running stream returns true at once and keeps its buffer size. To apply a new
// size the caller must stop the stream first.
bool LinqoraDeviceClient::startAudioStreaming()
{
    foundation::getGlobalLogger()->debug("LinqoraDeviceClient::startAudioStreaming()");
    if (streaming.load())
        return true;
    if (driver == nullptr)
        return false;
    if (sharedMemory != nullptr)
    {
        // Posts left from an earlier run (the abort post included) must not
        // release a wait of this run early.
        sharedMemory->resetAbortFlags();
        sharedMemory->drainSemaphores();
    }
    if (! driver->isOpenForStreaming() && ! driver->openForStreaming())
    {
        foundation::getGlobalLogger()->error("isOpenForStreaming() failed!");
        return false;
    }
    // Read once, so that the driver and both log lines see the same value even if a message
    // changes the size meanwhile.
    const auto frames = bufferSize.load();
    if (! driver->startStreaming(frames))
    {
        foundation::getGlobalLogger()->error("starting device driver with buffer size {} failed!", frames);
        return false;
    }
    foundation::getGlobalLogger()->info("Streaming started! Buffer size = {}", frames);
    // The driver counts per stream, so the comparison value starts again with it.
    lastMissedBuffers = 0;
    // Set only once the driver runs. Buffers that come earlier do not wait for an editor and get
    // silence.
    streaming = true;
    startTimer(audioWatchdogTimer, kAudioWatchdogPeriodMs);
    return true;
}

// Ends the stream without touching the editors' connections. The driver is told to stop even when
// no stream was marked as running.
void LinqoraDeviceClient::stopAudioStreaming()
{
    foundation::getGlobalLogger()->debug("LinqoraDeviceClient::stopAudioStreaming()");
    // The watchdog goes first; otherwise the missing callbacks of a wanted stop would look like a
    // stall.
    stopTimer(audioWatchdogTimer);
    // Falls before the abort below, so that once the audio thread is released its next buffer does
    // not begin another wait.
    streaming = false;
    // Releases an audio thread waiting for the editor before the driver stops.
    if (sharedMemory != nullptr)
        sharedMemory->abortOutputWait();
    if (driver != nullptr)
        driver->stopStreaming();
}

bool LinqoraDeviceClient::startAudioStreamingForEditor()
{
    // Set first: a retry that runs ends before the editor's first buffer.
    editorStreams = true;
    if (startAudioStreaming())
        return true;
    // Taken back on failure; left set, it would hold off the latency retries although no editor
    // streams.
    editorStreams = false;
    return false;
}

void LinqoraDeviceClient::updateLatencyBudget()
{
    latencyBudget = roundTripBudgetFromRegistry(productType, bufferSize.load());
}

// Runs as a job after a new buffer size or transfer timing. The stream stops first, so the series
// is set up with no audio thread at work and the next start picks up the new size.
void LinqoraDeviceClient::remeasureLatency()
{
    stopAudioStreaming();
    setSlaveProcessStatus(static_cast<uint32_t>(SlaveStatus::MeasuringLatency));
    // The last measurement was of another buffer size or transfer timing:
    // until this one completes, the block carries the new budget.
    measuredLatency = 0;
    updateLatencyBudget();
    // Drops a finish signal of the previous series that the watchdog had not yet taken; it would
    // otherwise report this one as finished at its first tick.
    latencyMeasurementFinished = false;
    latencyMeasurer.start(kLatencyMeasurementDelayMs);
    startAudioStreaming();
}

// Runs as a job once a series has ended, with or without a result, and settles what follows:
// whether the stream goes on, the status, the first attach message and a later retry.
void LinqoraDeviceClient::onLatencyMeasurementFinished()
{
    // The stream ran just for the measurement if no editor is connected.
    if (! connections.hasAudioConnection() && ! testMode)
        stopAudioStreaming();

    uint32_t status = static_cast<uint32_t>(SlaveStatus::Normal);
    // Giving up is tested first, as the median then need not belong to this series. The other
    // cases are a series that used up its ten restarts and a median above the limit.
    if (latencyMeasurer.gaveUp())
        status = static_cast<uint32_t>(SlaveStatus::LatencyMeasurementTimeout);
    else if (latencyMeasurer.getRestarts() >= LatencyMeasurer::kMaxRestarts)
        status = static_cast<uint32_t>(SlaveStatus::LatencyMeasurementInconsistentResults);
    else if (latencyMeasurer.isDone() && latencyMeasurer.getMedian() > static_cast<int32_t>(kMaxLatencySamples))
        status = static_cast<uint32_t>(SlaveStatus::LatencyMeasurementResultAboveLimit);
    setSlaveProcessStatus(status);

    if (! deviceAttachedSent)
    {
        // Announced once per run, after the first series whatever its outcome. The channel map
        // handler also reads this flag to know whether the first measurement is still due.
        deviceAttachedSent = true;
        if (! masterLink->sendDeviceAttached(uid) && ! testMode)
            foundation::getGlobalLogger()->error("Failed to send DeviceAttachedMessage");
    }

    // The unit is attached all the same; its latency is measured once its
    // audio lets the answers through, so that hosts compensate the real
    // round trip. Until then the status keeps saying it is not measured.
    if (latencyMeasurer.wasDrownedOut() && ! closed.load())
        startTimer(latencyRetryTimer, kLatencyRetryPeriodMs);
    else
        stopTimer(latencyRetryTimer);
}

// Tries again after a series that was drowned out. Its timer was stopped when it fired, so each
// path either arms it again or leaves that to the end of the new series.
void LinqoraDeviceClient::retryLatencyMeasurement()
{
    // A measurement that runs already (a new buffer size) decides instead.
    if (closed.load() || ! latencyMeasurer.isDone())
        return;
    // A try would silence the editor's inputs and drop the host's notes and
    // transport on their way to the unit: it waits until no editor streams.
    if (editorStreams.load() || connections.hasAudioConnection())
    {
        startTimer(latencyRetryTimer, kLatencyRetryPeriodMs);
        return;
    }
    latencyMeasurementFinished = false;
    if (streaming.load())
    {
        // The stream is settled: the series may fire at once.
        latencyMeasurer.retry(0);
        return;
    }
    latencyMeasurer.retry(kLatencyMeasurementDelayMs);
    startAudioStreaming();
}

// Takes up the flags that the audio thread has raised, then checks that buffers still arrive, then
// polls the driver's statistics. The exchanges make sure that one flag leads to one reaction.
void LinqoraDeviceClient::onAudioWatchdogTimer()
{
    if (latencyMeasurementFinished.exchange(false))
        addJob([this] { onLatencyMeasurementFinished(); });
    if (editorStoppedAnswering.exchange(false))
        connections.closeEditorThatStoppedAnswering();

    const uint32_t counter = callbackCounter.load();
    if (! watchdogPrimed)
    {
        watchdogPrimed = true;
        // Makes the first tick count as progress: with no callback yet, 0 is compared with
        // 0xFFFFFFFF and differs.
        watchdogCounter = counter - 1;
    }
    if (counter == watchdogCounter)
    {
        // The value before the increment is compared: misses 1 and 2 test 0 and 1 and pass, the
        // third tests 2 and restarts the stream. Only a tick that sees a new callback clears the
        // count.
        if (watchdogMisses++ > 1)
        {
            foundation::getGlobalLogger()->error("Audio callbacks have ceased. Attempting to restart audio streaming.");
            // Keeps further ticks from queuing a second restart; a successful start sets the timer
            // going again.
            stopTimer(audioWatchdogTimer);
            addJob([this] {
                // The stream may have been stopped on purpose since the job was queued; then it
                // stays stopped.
                if (streaming.load())
                {
                    stopAudioStreaming();
                    startAudioStreaming();
                }
            });
        }
    }
    else
    {
        watchdogMisses = 0;
    }
    watchdogCounter = counter;

    // The driver's count of this stream's output buffers that were not ready
    // in time: a stream that misses periods says so in the log. The read
    // goes out unless one still is, and a read that has ended is taken up.
    if (driver != nullptr)
        statisticsRead.send([held = driver] { return held->getAudioStatistics(); });
    // The outer optional says that a read has ended, the inner one that it gave statistics; an
    // unchanged count is not logged again.
    if (const auto read = statisticsRead.take(); read.has_value() && read->has_value()
                                                  && (*read)->missedBuffers != lastMissedBuffers)
    {
        lastMissedBuffers = (*read)->missedBuffers;
        foundation::getGlobalLogger()->warn("Missed audio buffers: {}", lastMissedBuffers);
    }
}

void LinqoraDeviceClient::onStreamingErrorTimer()
{
    // As the statistics: the read goes out unless one still is, and the
    // counter of a read that has ended is taken up (an unreadable counter
    // counts as unchanged).
    if ((connections.hasAsyncClients() || testMode) && driver != nullptr)
        errorCounterRead.send([held = driver] { return held->getStreamingErrorCounter(); });
    if (const auto read = errorCounterRead.take(); read.has_value() && read->has_value()
                                                   && **read != lastStreamingErrorCounter)
    {
        foundation::getGlobalLogger()->warn("Streaming error counter: {}", **read);
        lastStreamingErrorCounter = **read;
    }
}

double LinqoraDeviceClient::highResolutionMs() const
{
    return hooks.highResolutionMs ? hooks.highResolutionMs() : juce::Time::getMillisecondCounterHiRes();
}

uint32_t LinqoraDeviceClient::millisecondCounter() const
{
    // The measurer's own clock, so that the pulse time it is given and its answer timeout are on
    // the same scale.
    return latencyMeasurer.now();
}

// Turns the report's outcome into the process's exit code. It uses testModeRun unchecked, so the
// caller must have tested it.
void LinqoraDeviceClient::runTestReport()
{
    const int exitCode = testModeRun->runTestReport(callbackCounter.load(), bufferSize.load());
    if (hooks.setExitCode)
        hooks.setExitCode(exitCode);
}

void LinqoraDeviceClient::quit()
{
    if (hooks.quitApplication)
        hooks.quitApplication();
}

namespace
{
// Fills what exists and skips null pointers, so it can also serve buffers refused for missing
// outputs. The private data is zeroed too, so that nothing left in it reaches the unit.
void silence(uint32_t numFrames, uint32_t numOutputs, float* const* outputs, PrivateDataInfo& toDevice) noexcept
{
    for (uint32_t channel = 0; outputs != nullptr && channel < numOutputs; ++channel)
        if (outputs[channel] != nullptr)
            std::fill(outputs[channel], outputs[channel] + numFrames, 0.0f);
    if (toDevice.data != nullptr)
        std::memset(toDevice.data, 0, toDevice.size);
}
} // namespace

void LinqoraDeviceClient::onAudioRearmFailed(uint32_t bufferIndex, uint32_t error) noexcept
{
    // Only numbers go to the realtime logger; formatting text here could allocate.
    realtimeLogger.push(RealtimeLogEntry{static_cast<int32_t>(bufferIndex), static_cast<int32_t>(error), 0,
                                         RealtimeLogEntry::rearmFailed});
}

// One audio period, in a fixed order: fill the shared block with the inputs, let the measurer
// listen, wait for the editor's answer, fill the outputs, and last write a pulse if one is due.
// Each path that returns early has its outputs handled first.
void LinqoraDeviceClient::onIoBufferSwitch(uint32_t numFrames, uint32_t numInputs, const float* const* inputs,
                                           uint32_t numOutputs, float* const* outputs, uint64_t,
                                           const PrivateDataInfo& fromDevice, PrivateDataInfo& toDevice)
{
    using Block = editor_link::SharedMemoryAudioData;
    // Counted before any early return, so that test runs and refused buffers also show the
    // watchdog a living stream.
    const uint32_t counter = callbackCounter.fetch_add(1) + 1;

    if (testModeRun != nullptr)
    {
        testModeRun->testModeBufferSwitch(highResolutionMs(), bufferSize.load(), numFrames, numOutputs, outputs);
        // Test mode ends here: no shared memory, no editor and no latency series is served by its
        // buffers.
        return;
    }

    if (numFrames == 0 || numInputs == 0 || numOutputs == 0)
    {
        silence(numFrames, numOutputs, outputs, toDevice);
        realtimeLogger.push(RealtimeLogEntry{static_cast<int32_t>(numFrames), static_cast<int32_t>(numInputs),
                                             static_cast<int32_t>(numOutputs), RealtimeLogEntry::strangeCallback});
        return;
    }
    // More than the block (and the driver's buffer) holds cannot be passed on:
    // the unit gets silence for such a buffer.
    if (numFrames > static_cast<uint32_t>(Block::kMaxFrames) || inputs == nullptr || outputs == nullptr)
    {
        silence(numFrames, numOutputs, outputs, toDevice);
        return;
    }
    // The block has a fixed number of slots, so the counts are cut to it; outputs beyond them are
    // silenced below.
    const uint32_t blockInputs = std::min<uint32_t>(numInputs, Block::kInputSlots);
    const uint32_t blockOutputs = std::min<uint32_t>(numOutputs, Block::kOutputSlots);
    const uint32_t toDeviceBytes = std::min<uint32_t>(toDevice.size, Block::kPrivateDataBytes);

    Block* block = sharedMemory != nullptr ? sharedMemory->getData() : nullptr;
    std::array<const float*, Block::kInputSlots> measuredInputs{};
    if (block != nullptr)
    {
        block->timeStamp = highResolutionMs();
        block->callbackCounter = counter;
        const uint32_t measured = measuredLatency.load();
        // A measured value of 0 means not measured, and the budget stands in: 0 and a budget of
        // 300 give the editor 300. The field holds 16 bits.
        block->latencySamples = static_cast<uint16_t>((measured != 0 ? measured : latencyBudget.load()) & 0xFFFF);
        block->numFrames = static_cast<uint16_t>(numFrames);
        block->numChannelsFromDevice = static_cast<uint16_t>(blockInputs);
        block->numChannelsToDevice = static_cast<uint16_t>(blockOutputs);
        block->privateDataToDeviceLength = toDeviceBytes;
        for (uint32_t channel = 0; channel < blockInputs; ++channel)
            std::memcpy(block->inputChannels[channel], inputs[channel], numFrames * sizeof(float));
        // Other generations, and buffers without private data, give a length of 0, which stops the
        // editor from reading an earlier buffer's bytes as new.
        if (generation2 && fromDevice.data != nullptr)
        {
            const uint32_t bytes = std::min<uint32_t>(fromDevice.size, Block::kPrivateDataBytes);
            block->privateDataFromDeviceLength = bytes;
            std::memcpy(block->privateDataFromDevice, fromDevice.data, bytes);
        }
        else
        {
            block->privateDataFromDeviceLength = 0;
        }
        // The measurer reads the block's copy, not the driver's buffers, so the copy may be
        // silenced only after process has run.
        for (uint32_t channel = 0; channel < Block::kInputSlots; ++channel)
            measuredInputs[channel] = block->inputChannels[channel];
    }
    else
    {
        for (uint32_t channel = 0; channel < blockInputs; ++channel)
            measuredInputs[channel] = inputs[channel];
    }

    // Held for the whole buffer: the one in which the series ends is still muted and still has its
    // private data cleared.
    bool measuring = ! latencyMeasurer.isDone();
    if (measuring && latencyMeasurer.isRetrying()
        && (editorStreams.load() || (block != nullptr && editor_link::loadClientPresent(*block) == 1)))
    {
        // An editor streams the unit: the retry ends before it takes anything
        // of the stream, unmeasured as before.
        latencyMeasurer.abandonRetry();
        latencyMeasurementFinished.store(true);
        measuring = false;
    }
    if (measuring)
    {
        latencyMeasurer.process(measuredInputs.data(), blockInputs, numFrames);
        if (latencyMeasurer.isDone())
        {
            // A series that gave up measured nothing: the budget stays.
            measuredLatency =
                latencyMeasurer.hasAllResults() ? static_cast<uint32_t>(latencyMeasurer.getMedian()) : 0u;
            // Queuing a job allocates: the watchdog's next tick queues it.
            latencyMeasurementFinished.store(true);
        }
        // The editor hears silence while the unit answers pulses.
        if (block != nullptr)
            for (uint32_t channel = 0; channel < blockInputs; ++channel)
                std::fill(block->inputChannels[channel], block->inputChannels[channel] + numFrames, 0.0f);
    }

    bool outputsAvailable = false;
    if (block != nullptr && streaming.load() && editor_link::loadClientPresent(*block) == 1)
    {
        // Signalled only when the block is completely filled, since the editor may start reading
        // it at once.
        sharedMemory->signalInputAvailable();
        // Blocks the audio thread until the editor answers or the wait ends without one;
        // stopAudioStreaming cuts it short with its abort.
        outputsAvailable = sharedMemory->waitForOutputAvailable();
        // The watchdog closes the connections of an editor that stopped
        // answering; this thread only counts.
        if (outputsAvailable)
            missedAnswers = 0;
        else if (++missedAnswers == kMissedAnswersBeforeClosing)
            editorStoppedAnswering.store(true);
    }
    else
    {
        // Without an editor there is nothing to miss, so the next one starts from 0.
        missedAnswers = 0;
    }

    if (outputsAvailable)
    {
        // The bounds are the local counts, not the block's fields, which lie in memory shared with
        // the editor.
        for (uint32_t channel = 0; channel < numOutputs; ++channel)
        {
            if (outputs[channel] == nullptr)
                continue;
            if (channel < blockOutputs)
                std::memcpy(outputs[channel], block->outputChannels[channel], numFrames * sizeof(float));
            else
                std::fill(outputs[channel], outputs[channel] + numFrames, 0.0f);
        }
        if (toDevice.data != nullptr)
        {
            std::memcpy(toDevice.data, block->privateDataToDevice, toDeviceBytes);
            // The driver's area may be larger than the block's; the rest is zeroed so that it
            // carries no old bytes.
            std::memset(toDevice.data + toDeviceBytes, 0, toDevice.size - toDeviceBytes);
        }
    }
    else
    {
        silence(numFrames, numOutputs, outputs, toDevice);
    }

    if (measuring)
    {
        // Whatever the editor put here is dropped during a series, so that the unit gets nothing
        // but the pulse. This must come after the copy above.
        if (toDevice.data != nullptr)
            std::memset(toDevice.data, 0, toDevice.size);
        // process has just set this state in the same call. If the buffer has no room for the two
        // bytes, the state stays at fire and the next buffer tries again.
        if (latencyMeasurer.getState() == LatencyMeasurer::fire && toDevice.data != nullptr && toDevice.size >= 2)
        {
            toDevice.data[0] = 0xEC;
            toDevice.data[1] = 0x40;
            // Called after the bytes are written. It starts the count at this buffer's frames and
            // begins the answer timeout.
            latencyMeasurer.pulseSent(static_cast<double>(millisecondCounter()), numFrames);
        }
    }
}

// The whole handling is a job, so the thread that delivers the message is not held up by a stop of
// the stream. The checks run inside the job, as the unit may be closed before its turn.
void LinqoraDeviceClient::onUsbMessage(DeviceId id, UsbMessage message)
{
    addJob([this, id, message] {
        // A closed unit restarts nothing.
        if (id != deviceId || closed.load())
            return;
        switch (message)
        {
        case USBMSG_OtherClientAttached: foundation::getGlobalLogger()->debug("USBMSG_OtherClientAttached"); break;
        case USBMSG_OtherClientDetached: foundation::getGlobalLogger()->debug("USBMSG_OtherClientDetached"); break;
        case USBMSG_WakeupFromSleepMode: foundation::getGlobalLogger()->debug("USBMSG_WakeupFromSleepMode"); break;
        case USBMSG_LatencyChanged:
            foundation::getGlobalLogger()->debug("USBMSG_LatencyChanged");
            // Queued as a job of its own; the new timing is read from the registry when that job
            // runs.
            addJob([this] { remeasureLatency(); });
            break;
        case USBMSG_BufferSizeChange: foundation::getGlobalLogger()->debug("USBMSG_BufferSizeChange"); break;
        case USBMSG_SampleRateChanged: foundation::getGlobalLogger()->debug("USBMSG_SampleRateChanged"); break;
        case USBMSG_VostrelChannelMapChanged:
            foundation::getGlobalLogger()->debug("USBMSG_VostrelChannelMapChanged");
            stopAudioStreaming();
            // Audio starts again for a connected editor, or while the first measurement is still
            // due, because the unit is announced only after it. Otherwise the stream stays off.
            if (connections.hasAudioConnection() || ! deviceAttachedSent)
                startAudioStreaming();
            // The pipes are stopped even when no client is left, and started again only for
            // someone who uses them.
            link.stopAsync();
            // Test mode keeps its pipes running.
            if (connections.hasAsyncClients() || testMode)
                link.startAsync();
            break;
        case USBMSG_VostrelDeviceNameChanged:
            foundation::getGlobalLogger()->debug("USBMSG_VostrelDeviceNameChanged");
            reportDeviceName();
            break;
        default: foundation::getGlobalLogger()->warn("Unhandled usb message"); break;
        }
    });
}

void LinqoraDeviceClient::onAsyncReadCompleted(void* context, DeviceDriverIfc::IoResult result, uint64_t length)
{
    link.onAsyncReadCompleted(context, result, length);
}

void LinqoraDeviceClient::onAsyncWriteCompleted(void* context, DeviceDriverIfc::IoResult result, uint64_t length)
{
    link.onAsyncWriteCompleted(context, result, length);
    // The link handles the completion first; the test run is then told of the same context.
    if (testModeRun != nullptr)
        testModeRun->onAsyncWriteCompleted(context);
}

// A slave without a master is not kept running: the unit is released first, then the process is
// asked to end.
void LinqoraDeviceClient::masterConnectionLost()
{
    foundation::getGlobalLogger()->error("The connection to the master process was lost! Closing");
    close();
    quit();
}

void LinqoraDeviceClient::onBufferSizeChangedMessageReceived(int32_t frames)
{
    // Stored at once rather than in the job, so that a stream started in between already uses the
    // new size.
    setBufferSize(frames);
    addJob([this] { remeasureLatency(); });
}

// Detaching of other units is ignored. Here it only asks to quit; close follows in the destructor.
void LinqoraDeviceClient::onDeviceDetached(DeviceId id)
{
    if (id != deviceId)
        return;
    foundation::getGlobalLogger()->info("Our device was detached! Closing");
    quit();
}

// Sends each timer to its handler. Work that may start or stop the stream is queued as a job
// instead of running in the callback.
void LinqoraDeviceClient::timerCallback(int timerId)
{
    switch (timerId)
    {
    case masterHeartbeatTimer:
        if (! masterLink->sendHeartbeat(uid) && ! testMode)
            foundation::getGlobalLogger()->error("Failed to send IPC HeartbeatMessage to master process");
        break;
    case linkHeartbeatTimer:
        link.onLinkHeartbeatTimer();
        break;
    case audioWatchdogTimer:
        onAudioWatchdogTimer();
        break;
    case pipeCheckTimer:
        if (testModeRun != nullptr)
            testModeRun->onPipeCheckTimer();
        break;
    case testPacketTimer:
        enqueueTestPacket(true);
        break;
    case testPaceTimer:
        if (testModeRun != nullptr)
            testModeRun->onTestPaceTimer();
        break;
    case testDurationTimer:
        if (testModeRun != nullptr)
            testModeRun->onTestDurationTimer();
        break;
    case latencyRetryTimer:
        // Stopped at its first tick, which makes it a one-shot; the retry arms it again if it is
        // still needed.
        stopTimer(latencyRetryTimer);
        addJob([this] { retryLatencyMeasurement(); });
        break;
    case streamingErrorTimer:
        onStreamingErrorTimer();
        break;
    default:
        break;
    }
}

// ---- the connections' hooks ----

void LinqoraDeviceClient::onAudioConnectionLost()
{
    // That editor is gone already.
    editorStoppedAnswering.store(false);
    // Lets a latency retry go ahead again once the connection is gone.
    editorStreams = false;
    // While a measurement runs, streaming goes on until it ends.
    if (latencyMeasurer.isDone())
        stopAudioStreaming();
    // With the presence flag at 0, the audio thread no longer signals the editor or waits for it,
    // should the stream go on.
    if (sharedMemory != nullptr)
        if (auto* block = sharedMemory->getData())
            editor_link::storeClientPresent(*block, 0);
}

void LinqoraDeviceClient::asyncDataReceived(editor_link::IpcConnection* connection, const std::vector<uint8_t>& bytes)
{
    connections.asyncDataReceived(connection, bytes);
}

void LinqoraDeviceClient::reportNumberOfClients()
{
    connections.reportNumberOfClients();
}
} // namespace linqora::engine_device
