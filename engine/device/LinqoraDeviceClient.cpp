#include "engine/device/LinqoraDeviceClient.h"

#include "editor/core/link/VostrelIpcMessages.h"
#include "foundation/ProductTypes.h"
#include "foundation/VostrelLogger.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <stdexcept>

using VostrelIpcMessages::getSlaveStatusName;
using VostrelIpcMessages::SlaveStatus;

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
      generation2(streamGeneration(type) == 2),
      baseServerPort(basePort),
      testMode(isTestMode),
      testDurationSeconds(testDuration),
      hooks(std::move(clientHooks)),
      latencyMeasurer(&realtimeLogger, hooks.millisecondCounter),
      link(isTestMode, generation2,
           DevicePacketLink::Hooks{hooks.nowMs, [this](std::function<void()> work) { addJob(std::move(work)); },
                                   [this] { quit(); }}),
      audioServer(std::move(audio)),
      pluginAsyncServer(std::move(pluginAsync)),
      rpcServer(std::move(rpc)),
      audioServerKey(audioServer.get()),
      pluginAsyncServerKey(pluginAsyncServer.get()),
      rpcServerKey(rpcServer.get()),
      deviceManager(std::move(manager)),
      heartbeatIntervalMs(heartbeatInterval),
      sharedMemoryId(std::move(memoryId))
{
    if (deviceManager == nullptr || masterLink == nullptr)
        throw std::runtime_error("LinqoraDeviceClient needs a device manager and a master link.");

    deviceManager->setListener(this);
    masterLink->setClient(this);
    setBufferSize(initialBufferSize);
    realtimeLogger.startTimer(EngineRealtimeLogger::kTimerPeriodMs);
    latencyMeasurer.start(kLatencyMeasurementDelayMs);

    if (masterLink->connect("127.0.0.1", VostrelIpcMessages::kEngineMasterPort, kMasterConnectTimeoutMs))
    {
        getGlobalLogger()->info("Connected to master process, sending protocol version");
        masterLink->sendIpcProtocolVersion();
    }
    else
    {
        getGlobalLogger()->error("Could not connect to master!");
        // Nothing would ever supervise this slave while it holds the unit:
        // only test mode runs on without a master.
        if (! testMode)
        {
            deviceManager->setListener(nullptr);
            masterLink->setClient(nullptr);
            throw std::runtime_error("Could not connect to master!");
        }
    }

    deviceManager->start();
    try
    {
        if (hooks.openSharedMemory)
            sharedMemory = hooks.openSharedMemory(sharedMemoryId);
        findAndOpenDevice();
    }
    catch (...)
    {
        realtimeLogger.stopTimer();
        deviceManager->setListener(nullptr);
        masterLink->setClient(nullptr);
        if (driver != nullptr)
            driver->setClient(nullptr);
        throw;
    }

    for (auto* server : {audioServer.get(), pluginAsyncServer.get(), rpcServer.get()})
        if (server != nullptr)
            server->setOwner(this);
}

LinqoraDeviceClient::~LinqoraDeviceClient()
{
    close();

    // Disconnecting tells this client (ipcDisconnected), whose jobs still run.
    std::vector<std::shared_ptr<IpcSocketConnection>> connections;
    {
        const std::lock_guard lock(link.getRoutingLock());
        connections = connectionsLocked();
    }
    for (const auto& connection : connections)
        connection->stop();
    connections.clear();

    realtimeLogger.stopTimer();
    pool.setAcceptingJobs(false);
    while (pool.getThreadPool().getNumJobs() > 0)
        juce::Thread::sleep(10);
    pool.getThreadPool().removeAllJobs(true, 1000);

    // No server calls in any more, and no connection outlives its listener.
    for (auto* server : {audioServer.get(), pluginAsyncServer.get(), rpcServer.get()})
        if (server != nullptr)
            server->setOwner(nullptr);
    audioServer.reset();
    pluginAsyncServer.reset();
    rpcServer.reset();
    {
        const std::lock_guard lock(link.getRoutingLock());
        connections = connectionsLocked();
        audioConnection.reset();
        pluginAsyncConnection.reset();
        rpcConnections.clear();
        link.setPluginConnection(nullptr);
    }
    for (const auto& connection : connections)
        connection->removeConnectionListener(this);
    connections.clear();

    if (driver != nullptr)
        driver->close();
    deviceManager->setListener(nullptr);
    masterLink->setClient(nullptr);
    link.setDriver(nullptr);
    driver.reset();
}

void LinqoraDeviceClient::findAndOpenDevice()
{
    deviceManager->refresh();
    std::optional<DeviceId> found;
    const auto count = deviceManager->getNumDevices();
    for (uint32_t i = 0; i < count; ++i)
    {
        DeviceInfo info;
        if (! deviceManager->getDeviceInfo(i, info))
            continue;
        getGlobalLogger()->info("Found device with UID: {:x}", info.uid);
        if (info.uid == uid)
        {
            found = deviceManager->getDeviceId(i);
            break;
        }
    }

    if (! found.has_value())
    {
        getGlobalLogger()->error("Could not find device. deviceId {:p}", static_cast<const void*>(nullptr));
        getGlobalLogger()->error("open() returned false.");
        throw std::runtime_error("open() returned false.");
    }
    deviceId = *found;

    auto created = deviceManager->createDeviceDriver(deviceId);
    if (created == nullptr)
    {
        getGlobalLogger()->error("Could not open device. deviceId {:p}", static_cast<const void*>(deviceId));
        getGlobalLogger()->error("open() returned false.");
        throw std::runtime_error("open() returned false.");
    }

    link.setDriver(nullptr);
    driver = std::move(created);
    driver->setClient(this);
    if (! driver->init())
    {
        getGlobalLogger()->error("Could not initialise driver");
        throw std::runtime_error("DeviceDriverIfc::init returned false.");
    }
    link.setDriver(driver.get());
    getGlobalLogger()->info("Opened device driver for device {} with UID {:x}", static_cast<const void*>(deviceId),
                            uid);
}

void LinqoraDeviceClient::start()
{
    startTimer(masterHeartbeatTimer, heartbeatIntervalMs);
    reportDeviceOsVersion();
    reportDeviceName();

    const auto versions = driver->getProtocolVersions();
    if (! versions.has_value())
        throw std::runtime_error("Failed to read Linqora protocol version and Async message header version.");
    getGlobalLogger()->info("Linqora Protocol Version: {}", versions->familyProtocolVersion);
    getGlobalLogger()->info("Async Message Header Version: {}", versions->asyncHeaderVersion);
    if (! masterLink->sendLinqoraProtocolVersion(uid, versions->familyProtocolVersion) && ! testMode)
        getGlobalLogger()->error("Failed to send LinqoraProtocolVersionMessage");

    if (versions->asyncHeaderVersion != kAsyncHeaderVersion)
    {
        getGlobalLogger()->error("Firmware is incompatible. Async header version: Engine: {}, Device: {}. ",
                                 kAsyncHeaderVersion, versions->asyncHeaderVersion);
        setSlaveProcessStatus(static_cast<uint32_t>(SlaveStatus::IncompatibleFirmwareVersion));
        return;
    }

    if (! startAudioStreaming())
    {
        getGlobalLogger()->error("Could not start audio streaming.");
        throw std::runtime_error("Failed to start audio streaming.");
    }
    getGlobalLogger()->info("Started audio streaming");
    setSlaveProcessStatus(static_cast<uint32_t>(SlaveStatus::MeasuringLatency));

    startServers();

    if (! testMode)
        startTimer(linkHeartbeatTimer, DevicePacketLink::kLinkHeartbeatPeriodMs);
    startTimer(streamingErrorTimer, 5000);

    if (testMode)
    {
        getGlobalLogger()->info("In test mode! Will keep audio streaming running, and will start async now!");
        link.startAsync();
        for (int i = 0; i < 15; ++i)
            enqueueTestPacket(false);
        startTimer(pipeCheckTimer, 1000);
        startTimer(testPacketTimer, 10);
        startTimer(testPaceTimer, 10000);
        if (testDurationSeconds.has_value())
        {
            constexpr uint64_t kMaxPeriodMs = 2'147'483'647;
            const uint64_t periodMs = *testDurationSeconds > kMaxPeriodMs / 1000 ? kMaxPeriodMs
                                                                                 : *testDurationSeconds * 1000;
            startTimer(testDurationTimer, static_cast<int>(std::min(periodMs, kMaxPeriodMs)));
        }
    }
}

uint32_t LinqoraDeviceClient::nextRandomTestLength(uint64_t& state) noexcept
{
    constexpr uint64_t kMask = (uint64_t{1} << 48) - 1;
    state = (state * 0x5DEECE66Dull + 11) & kMask;
    float x = static_cast<float>(static_cast<double>(state >> 16) * (1.0 / 4294967296.0));
    x = std::min(x, 0.9999999f);
    return static_cast<uint32_t>(x * 4091.0f + 4.0f);
}

void LinqoraDeviceClient::enqueueTestPacket(bool randomLength)
{
    uint32_t length = 4095;
    if (randomLength)
    {
        uint64_t state = randomState.load();
        uint64_t next = state;
        do
        {
            next = state;
            length = nextRandomTestLength(next);
        } while (! randomState.compare_exchange_weak(state, next));
    }
    std::vector<uint8_t> packet(length);
    const uint16_t sequence = testPacketCounter.fetch_add(1);
    packet[0] = 0xFF;
    packet[1] = 0xAA;
    packet[2] = static_cast<uint8_t>(sequence >> 8);
    packet[3] = static_cast<uint8_t>(sequence & 0xFF);
    for (uint32_t k = 4; k < length; ++k)
        packet[k] = static_cast<uint8_t>(k % 256);
    link.enqueueWrite(packet, DevicePacketLink::WriteTag{0, 0});
}

void LinqoraDeviceClient::onPipeCheckTimer()
{
    const uint32_t tx = link.getTxCount();
    const uint32_t rx = link.getRxCount();
    const bool stopped = tx == pipeCheckTx || rx == pipeCheckRx;
    if (stopped)
        getGlobalLogger()->error("At least one pipe has stopped working. Quitting!");
    getGlobalLogger()->info("Async TX/RX count: {}/{}", tx, rx);
    pipeCheckTx = tx;
    pipeCheckRx = rx;
    if (stopped)
        pipeStopped = true;
    if (stopped)
        endTest();
}

// The report runs once, as the first step of close.
void LinqoraDeviceClient::endTest()
{
    close();
    quit();
}

void LinqoraDeviceClient::close()
{
    if (closed.exchange(true))
        return;
    if (testMode)
        runTestReport();
    for (int id = 1; id <= 8; ++id)
        stopTimer(id);
    for (auto* server : {audioServer.get(), pluginAsyncServer.get(), rpcServer.get()})
        if (server != nullptr)
            server->stop();

    std::promise<void> done;
    auto finished = done.get_future();
    const bool queued = pool.addOneTimeJob("close", [this, &done](juce::ThreadPoolJob*) {
        stopAudioStreaming();
        link.stopAsync();
        if (driver != nullptr && driver->isOpen())
            driver->closeHandles();
        done.set_value();
    });
    if (queued)
        finished.wait();
}

bool LinqoraDeviceClient::addJob(std::function<void()> work)
{
    if (! pool.isAcceptingJobs()
        || ! pool.addOneTimeJob("job", [work = std::move(work)](juce::ThreadPoolJob*) { work(); }))
    {
        getGlobalLogger()->error("No more jobs are accepted at this point");
        return false;
    }
    return true;
}

void LinqoraDeviceClient::setBufferSize(int32_t frames)
{
    getGlobalLogger()->info("New buffer size: {}", frames);
    if (isGeneration1(productType) && frames < 64)
    {
        getGlobalLogger()->warn("Buffer size limited to 64 for LQ generation 1.");
        bufferSize = 64;
        return;
    }
    bufferSize = static_cast<uint32_t>(frames);
}

void LinqoraDeviceClient::setSlaveProcessStatus(uint32_t status)
{
    if (status == slaveStatus.load())
        return;
    getGlobalLogger()->info("Sending slave process status {}", getSlaveStatusName(status));
    slaveStatus = status;
    if (! masterLink->sendSlaveProcessStatus(uid, static_cast<int32_t>(status)) && ! testMode)
        getGlobalLogger()->error("Failed to send SlaveProcessStatusMessage");
}

void LinqoraDeviceClient::reportDeviceOsVersion()
{
    uint32_t number = 0;
    std::string text;
    if (! driver->getDeviceOsVersion(number, text))
    {
        getGlobalLogger()->error("Error while reading os version.");
        getGlobalLogger()->error("Failed to read device OS version");
        return;
    }
    getGlobalLogger()->info("Device OS Version: {} : {}", text, number);
    if (! masterLink->sendDeviceOsVersion(uid, number, juce::String(text)) && ! testMode)
        getGlobalLogger()->error("Failed to send DeviceOsVersionMessage");
}

void LinqoraDeviceClient::reportDeviceName()
{
    const auto name = driver->getDeviceName();
    if (! name.has_value())
    {
        getGlobalLogger()->error("Failed to read device name");
        return;
    }
    if (! masterLink->sendDeviceName(uid, juce::String(*name)) && ! testMode)
        getGlobalLogger()->error("Failed to send DeviceNameMessage");
}

bool LinqoraDeviceClient::startAudioStreaming()
{
    getGlobalLogger()->debug("LinqoraDeviceClient::startAudioStreaming()");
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
        getGlobalLogger()->error("isOpenForStreaming() failed!");
        return false;
    }
    const auto frames = bufferSize.load();
    if (! driver->startStreaming(frames))
    {
        getGlobalLogger()->error("starting device driver with buffer size {} failed!", frames);
        return false;
    }
    getGlobalLogger()->info("Streaming started! Buffer size = {}", frames);
    streaming = true;
    startTimer(audioWatchdogTimer, kAudioWatchdogPeriodMs);
    return true;
}

void LinqoraDeviceClient::stopAudioStreaming()
{
    getGlobalLogger()->debug("LinqoraDeviceClient::stopAudioStreaming()");
    stopTimer(audioWatchdogTimer);
    streaming = false;
    // Releases an audio thread waiting for the editor before the driver stops.
    if (sharedMemory != nullptr)
        sharedMemory->abortOutputWait();
    if (driver != nullptr)
        driver->stopStreaming();
}

void LinqoraDeviceClient::remeasureLatency()
{
    stopAudioStreaming();
    setSlaveProcessStatus(static_cast<uint32_t>(SlaveStatus::MeasuringLatency));
    latencyMeasurementFinished = false;
    latencyMeasurer.start(kLatencyMeasurementDelayMs);
    startAudioStreaming();
}

void LinqoraDeviceClient::onLatencyMeasurementFinished()
{
    if (! hasAudioConnection() && ! testMode)
        stopAudioStreaming();

    uint32_t status = static_cast<uint32_t>(SlaveStatus::Normal);
    if (latencyMeasurer.getTimeouts() >= LatencyMeasurer::kMaxTimeouts)
        status = static_cast<uint32_t>(SlaveStatus::LatencyMeasurementTimeout);
    else if (latencyMeasurer.getRestarts() >= LatencyMeasurer::kMaxRestarts)
        status = static_cast<uint32_t>(SlaveStatus::LatencyMeasurementInconsistentResults);
    else if (latencyMeasurer.isDone() && latencyMeasurer.getMedian() > static_cast<int32_t>(kMaxLatencySamples))
        status = static_cast<uint32_t>(SlaveStatus::LatencyMeasurementResultAboveLimit);
    setSlaveProcessStatus(status);

    if (! deviceAttachedSent)
    {
        deviceAttachedSent = true;
        if (! masterLink->sendDeviceAttached(uid) && ! testMode)
            getGlobalLogger()->error("Failed to send DeviceAttachedMessage");
    }
}

void LinqoraDeviceClient::onAudioWatchdogTimer()
{
    if (latencyMeasurementFinished.exchange(false))
        addJob([this] { onLatencyMeasurementFinished(); });

    const uint32_t counter = callbackCounter.load();
    if (! watchdogPrimed)
    {
        watchdogPrimed = true;
        watchdogCounter = counter - 1;
    }
    if (counter == watchdogCounter)
    {
        if (watchdogMisses++ > 1)
        {
            getGlobalLogger()->error("Audio callbacks have ceased. Attempting to restart audio streaming.");
            stopTimer(audioWatchdogTimer);
            addJob([this] {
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
}

double LinqoraDeviceClient::highResolutionMs() const
{
    return hooks.highResolutionMs ? hooks.highResolutionMs() : juce::Time::getMillisecondCounterHiRes();
}

uint32_t LinqoraDeviceClient::millisecondCounter() const
{
    return latencyMeasurer.now();
}

void LinqoraDeviceClient::runTestReport()
{
    const auto failed = failedCallbacks.load();
    int exitCode = 0;
    if (failed > 0)
    {
        getGlobalLogger()->error("Max wait between calls to audio callback {}", maxWaitMs);
        getGlobalLogger()->error("Failed callbacks {} of {} @ buffer size {}", failed, callbackCounter.load(),
                                 bufferSize.load());
    }
    // A stopped pipe fails the run as late callbacks do: its verdict must
    // not read as success.
    if (failed > 0 || pipeStopped)
    {
        getGlobalLogger()->error("Tests failed! Stopping everything and waiting for quit.");
        exitCode = -1;
    }
    else
    {
        getGlobalLogger()->debug("Max wait between calls to audio callback {}", maxWaitMs);
        getGlobalLogger()->info("Tests succeeded @ buffer size {}", bufferSize.load());
    }
    if (hooks.setExitCode)
        hooks.setExitCode(exitCode);
}

bool LinqoraDeviceClient::hasAudioConnection()
{
    return getNumAudioClients() > 0;
}

bool LinqoraDeviceClient::hasAsyncClients()
{
    return getNumAsyncClients() > 0;
}

void LinqoraDeviceClient::quit()
{
    if (hooks.quitApplication)
        hooks.quitApplication();
}

namespace
{
void silence(uint32_t numFrames, uint32_t numOutputs, float* const* outputs, PrivateDataInfo& toDevice) noexcept
{
    for (uint32_t channel = 0; outputs != nullptr && channel < numOutputs; ++channel)
        if (outputs[channel] != nullptr)
            std::fill(outputs[channel], outputs[channel] + numFrames, 0.0f);
    if (toDevice.data != nullptr)
        std::memset(toDevice.data, 0, toDevice.size);
}
} // namespace

void LinqoraDeviceClient::onIoBufferSwitch(uint32_t numFrames, uint32_t numInputs, const float* const* inputs,
                                           uint32_t numOutputs, float* const* outputs, uint64_t,
                                           const PrivateDataInfo& fromDevice, PrivateDataInfo& toDevice)
{
    using Block = SharedMemoryAudioData;
    const uint32_t counter = callbackCounter.fetch_add(1) + 1;

    if (testMode)
    {
        testModeBufferSwitch(numFrames, numOutputs, outputs);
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
    const uint32_t blockInputs = std::min<uint32_t>(numInputs, Block::kInputSlots);
    const uint32_t blockOutputs = std::min<uint32_t>(numOutputs, Block::kOutputSlots);
    const uint32_t toDeviceBytes = std::min<uint32_t>(toDevice.size, Block::kPrivateDataBytes);

    Block* block = sharedMemory != nullptr ? sharedMemory->getData() : nullptr;
    std::array<const float*, Block::kInputSlots> measuredInputs{};
    if (block != nullptr)
    {
        block->timeStamp = highResolutionMs();
        block->callbackCounter = counter;
        block->latencySamples = static_cast<uint16_t>(measuredLatency.load() & 0xFFFF);
        block->numFrames = static_cast<uint16_t>(numFrames);
        block->numChannelsFromDevice = static_cast<uint16_t>(blockInputs);
        block->numChannelsToDevice = static_cast<uint16_t>(blockOutputs);
        block->privateDataToDeviceLength = toDeviceBytes;
        for (uint32_t channel = 0; channel < blockInputs; ++channel)
            std::memcpy(block->inputChannels[channel], inputs[channel], numFrames * sizeof(float));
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
        for (uint32_t channel = 0; channel < Block::kInputSlots; ++channel)
            measuredInputs[channel] = block->inputChannels[channel];
    }
    else
    {
        for (uint32_t channel = 0; channel < blockInputs; ++channel)
            measuredInputs[channel] = inputs[channel];
    }

    const bool measuring = ! latencyMeasurer.isDone();
    if (measuring)
    {
        latencyMeasurer.process(measuredInputs.data(), blockInputs, numFrames);
        if (latencyMeasurer.isDone())
        {
            measuredLatency = static_cast<uint32_t>(latencyMeasurer.getMedian());
            // Queuing a job allocates: the watchdog's next tick queues it.
            latencyMeasurementFinished.store(true);
        }
        // The editor hears silence while the unit answers pulses.
        if (block != nullptr)
            for (uint32_t channel = 0; channel < blockInputs; ++channel)
                std::fill(block->inputChannels[channel], block->inputChannels[channel] + numFrames, 0.0f);
    }

    bool outputsAvailable = false;
    if (block != nullptr && streaming.load() && block->clientPresent == 1)
    {
        sharedMemory->signalInputAvailable();
        outputsAvailable = sharedMemory->waitForOutputAvailable();
    }

    if (outputsAvailable)
    {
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
            std::memset(toDevice.data + toDeviceBytes, 0, toDevice.size - toDeviceBytes);
        }
    }
    else
    {
        silence(numFrames, numOutputs, outputs, toDevice);
    }

    if (measuring)
    {
        if (toDevice.data != nullptr)
            std::memset(toDevice.data, 0, toDevice.size);
        if (latencyMeasurer.getState() == LatencyMeasurer::fire && toDevice.data != nullptr && toDevice.size >= 2)
        {
            toDevice.data[0] = 0xEC;
            toDevice.data[1] = 0x40;
            latencyMeasurer.pulseSent(static_cast<double>(millisecondCounter()), numFrames);
        }
    }
}

void LinqoraDeviceClient::testModeBufferSwitch(uint32_t numFrames, uint32_t numOutputs, float* const* outputs)
{
    const double now = highResolutionMs();
    if (firstTestCallback)
    {
        firstTestCallback = false;
        previousCallbackMs = now;
        testPeriodMs = bufferSize.load() / 48000.0 * 1000.0;
        allowedGapMs = testPeriodMs + kLongestDriverTransferMs;
        scheduleOffsetMs = now;
        testCallbacks = 0;
    }
    const double gap = now - previousCallbackMs;
    maxWaitMs = std::max(maxWaitMs, gap);
    previousCallbackMs = now;

    // Each callback is judged against the stream's own schedule, one period
    // per callback, not against the one before it: the driver hands a period
    // over while it unpacks the input transfer that completes it, so in time
    // callbacks come after gaps of up to a transfer more or less than the
    // period, and any jitter makes one gap longer and the next shorter. A
    // callback is late when it comes more than a period and the longest
    // transfer after its time on the schedule. The schedule moves to the
    // earliest callback seen, and follows a unit clock slower than ours
    // (never more than half the allowance behind the latest callback).
    const double offset = now - static_cast<double>(testCallbacks++) * testPeriodMs;
    if (offset - scheduleOffsetMs > allowedGapMs)
        failedCallbacks.fetch_add(1);
    scheduleOffsetMs = std::max(std::min(scheduleOffsetMs, offset), offset - allowedGapMs / 2.0);

    // A quiet 220 Hz tone at 48 kHz; the phase carries over between buffers.
    constexpr double kPhaseStep = 0.028797933459281923;
    for (uint32_t frame = 0; frame < numFrames; ++frame)
    {
        const auto sample = static_cast<float>(std::sin(tonePhase)) * 0.05f;
        tonePhase += kPhaseStep;
        for (uint32_t channel = 0; outputs != nullptr && channel < numOutputs; ++channel)
            if (outputs[channel] != nullptr)
                outputs[channel][frame] = sample;
    }
}

void LinqoraDeviceClient::onUsbMessage(DeviceId id, UsbMessage message)
{
    addJob([this, id, message] {
        // A closed unit restarts nothing.
        if (id != deviceId || closed.load())
            return;
        switch (message)
        {
        case USBMSG_OtherClientAttached: getGlobalLogger()->debug("USBMSG_OtherClientAttached"); break;
        case USBMSG_OtherClientDetached: getGlobalLogger()->debug("USBMSG_OtherClientDetached"); break;
        case USBMSG_WakeupFromSleepMode: getGlobalLogger()->debug("USBMSG_WakeupFromSleepMode"); break;
        case USBMSG_LatencyChanged:
            getGlobalLogger()->debug("USBMSG_LatencyChanged");
            addJob([this] { remeasureLatency(); });
            break;
        case USBMSG_BufferSizeChange: getGlobalLogger()->debug("USBMSG_BufferSizeChange"); break;
        case USBMSG_SampleRateChanged: getGlobalLogger()->debug("USBMSG_SampleRateChanged"); break;
        case USBMSG_VostrelChannelMapChanged:
            getGlobalLogger()->debug("USBMSG_VostrelChannelMapChanged");
            stopAudioStreaming();
            if (hasAudioConnection() || ! deviceAttachedSent)
                startAudioStreaming();
            link.stopAsync();
            // Test mode keeps its pipes running.
            if (hasAsyncClients() || testMode)
                link.startAsync();
            break;
        case USBMSG_VostrelDeviceNameChanged:
            getGlobalLogger()->debug("USBMSG_VostrelDeviceNameChanged");
            reportDeviceName();
            break;
        default: getGlobalLogger()->warn("Unhandled usb message"); break;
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
    if (testMode && highPace.load() && ! DevicePacketLink::isZeroLengthWrite(context))
        enqueueTestPacket(true);
}

void LinqoraDeviceClient::asyncDataReceived(IpcConnection* connection, const std::vector<uint8_t>& bytes)
{
    link.asyncDataReceived(connection, bytes);
}

void LinqoraDeviceClient::masterConnectionLost()
{
    getGlobalLogger()->error("The connection to the master process was lost! Closing");
    close();
    quit();
}

void LinqoraDeviceClient::onBufferSizeChangedMessageReceived(int32_t frames)
{
    setBufferSize(frames);
    addJob([this] { remeasureLatency(); });
}

void LinqoraDeviceClient::onDeviceDetached(DeviceId id)
{
    if (id != deviceId)
        return;
    getGlobalLogger()->info("Our device was detached! Closing");
    quit();
}

void LinqoraDeviceClient::timerCallback(int timerId)
{
    switch (timerId)
    {
    case masterHeartbeatTimer:
        if (! masterLink->sendHeartbeat(uid) && ! testMode)
            getGlobalLogger()->error("Failed to send IPC HeartbeatMessage to master process");
        break;
    case linkHeartbeatTimer:
        link.onLinkHeartbeatTimer();
        break;
    case audioWatchdogTimer:
        onAudioWatchdogTimer();
        break;
    case pipeCheckTimer:
        onPipeCheckTimer();
        break;
    case testPacketTimer:
        enqueueTestPacket(true);
        break;
    case testPaceTimer:
        highPace = ! highPace.load();
        getGlobalLogger()->info(highPace.load() ? "Switching to high-pace test transmission mode"
                                                : "Switching to sporadic test transmission mode");
        break;
    case testDurationTimer:
        getGlobalLogger()->info("Stopping test mode after {} seconds", testDurationSeconds.value_or(0));
        endTest();
        break;
    case streamingErrorTimer:
        if (hasAsyncClients() || testMode)
        {
            const auto counter = driver->getStreamingErrorCounter();
            if (counter.has_value() && *counter != lastStreamingErrorCounter)
            {
                getGlobalLogger()->warn("Streaming error counter: {}", *counter);
                lastStreamingErrorCounter = *counter;
            }
        }
        break;
    default:
        break;
    }
}

// ---- the per-unit servers and their connections ----

std::vector<std::shared_ptr<IpcSocketConnection>> LinqoraDeviceClient::connectionsLocked() const
{
    std::vector<std::shared_ptr<IpcSocketConnection>> connections;
    if (audioConnection != nullptr)
        connections.push_back(audioConnection);
    if (pluginAsyncConnection != nullptr)
        connections.push_back(pluginAsyncConnection);
    connections.insert(connections.end(), rpcConnections.begin(), rpcConnections.end());
    return connections;
}

void LinqoraDeviceClient::startServers()
{
    const juce::String address("127.0.0.1");
    if (audioServer != nullptr && ! audioServer->start(baseServerPort + 1, address))
        getGlobalLogger()->error("Failed to start audio IPC server @ port {}", baseServerPort + 1);
    if (pluginAsyncServer != nullptr && ! pluginAsyncServer->start(baseServerPort, address))
        getGlobalLogger()->error("Failed to start plugin async IPC server @ port {}", baseServerPort);
    if (rpcServer != nullptr && ! rpcServer->start(baseServerPort + 2, address))
        getGlobalLogger()->error("Failed to start RPC async IPC server @ port {}", baseServerPort + 2);
}

void LinqoraDeviceClient::ipcServerConnectionAttempt(IpcConnectionServerIfc* server,
                                                     std::shared_ptr<IpcSocketIfc> socket)
{
    if (server == nullptr)
        return;
    // A socket nobody takes is closed when the last reference goes.
    if (server == pluginAsyncServerKey)
        addJob([this, socket] { setUpPluginAsyncConnection(socket); });
    else if (server == audioServerKey)
        addJob([this, socket] { setUpAudioConnection(socket); });
    else if (server == rpcServerKey)
        addJob([this, socket] { setUpRpcConnection(socket); });
}

void LinqoraDeviceClient::setUpPluginAsyncConnection(std::shared_ptr<IpcSocketIfc> socket)
{
    // Once closed, the unit's handles are gone: nothing may start the link again.
    if (closed.load())
        return;
    {
        const std::lock_guard lock(link.getRoutingLock());
        if (pluginAsyncConnection != nullptr)
            return; // a second editor gets nothing
    }

    auto connection = makeAsyncConnection(std::move(socket));
    if (connection == nullptr)
        return;
    getGlobalLogger()->info("Plugin async IPC connected!");

    if (link.isStopped() && ! link.startAsync())
    {
        link.stopAsync();
        connection->removeConnectionListener(this);
        return;
    }
    {
        // Stored before its reader runs, so that its first packet already has
        // its route.
        const std::lock_guard lock(link.getRoutingLock());
        pluginAsyncConnection = connection;
        link.setPluginConnection(connection);
    }
    connection->startThread(juce::Thread::Priority::high);
    reportNumberOfClients();
}

void LinqoraDeviceClient::setUpAudioConnection(std::shared_ptr<IpcSocketIfc> socket)
{
    if (closed.load())
        return;
    {
        const std::lock_guard lock(link.getRoutingLock());
        if (audioConnection != nullptr)
            return;
    }

    auto connection = std::make_shared<IpcAudioConnectionSignalling>();
    connection->addConnectionListener(this);
    connection->setMessageClient(this, true);
    if (! connection->bindSocket(std::move(socket)))
    {
        connection->removeConnectionListener(this);
        return;
    }
    getGlobalLogger()->info("Audio IPC connected!");
    {
        const std::lock_guard lock(link.getRoutingLock());
        audioConnection = connection;
    }
    connection->startThread(juce::Thread::Priority::high);
    reportNumberOfClients();
}

std::shared_ptr<IpcConnectionAsyncData> LinqoraDeviceClient::makeAsyncConnection(std::shared_ptr<IpcSocketIfc> socket)
{
    auto connection = std::make_shared<IpcConnectionAsyncData>(this);
    connection->addConnectionListener(this);
    if (! connection->bindSocket(std::move(socket)))
    {
        connection->removeConnectionListener(this);
        return nullptr;
    }
    return connection;
}

void LinqoraDeviceClient::setUpRpcConnection(std::shared_ptr<IpcSocketIfc> socket)
{
    if (closed.load())
        return;
    auto connection = makeAsyncConnection(std::move(socket));
    if (connection == nullptr)
        return;
    getGlobalLogger()->info("RPC async IPC connected!");

    if (! link.allocateChannel(connection))
    {
        getGlobalLogger()->error("Failed to allocate a channel for the new connection!");
        connection->removeConnectionListener(this);
        return;
    }
    if (link.isStopped() && ! link.startAsync())
    {
        link.stopAsync();
        // The refused connection's channel would otherwise stay taken for good.
        link.releaseChannel(DevicePacketLink::connectionKey(connection.get()));
        connection->removeConnectionListener(this);
        connection->stop();
        return;
    }
    {
        const std::lock_guard lock(link.getRoutingLock());
        rpcConnections.push_back(connection);
    }
    connection->startThread(juce::Thread::Priority::high);
    reportNumberOfClients();
}

void LinqoraDeviceClient::onStringReceived(const std::string& text)
{
    // The editor's client name begins with the prefix; nothing else starts audio.
    if (! text.starts_with(kAudioClientPrefix))
        return;
    getGlobalLogger()->info("Starting audio");
    addJob([this] {
        if (closed.load())
            return;
        if (! startAudioStreaming())
        {
            stopAudioStreaming();
            dropAudioConnection();
        }
    });
}

void LinqoraDeviceClient::dropAudioConnection()
{
    std::shared_ptr<IpcAudioConnectionSignalling> dropped;
    {
        const std::lock_guard lock(link.getRoutingLock());
        dropped = std::move(audioConnection);
    }
    if (dropped == nullptr)
        return;
    dropped->removeConnectionListener(this);
    reportNumberOfClients();
    // Closes the editor's socket and ends the connection's thread.
    dropped.reset();
}

void LinqoraDeviceClient::ipcDisconnected(IpcConnection* connection)
{
    addJob([this, connection] { tearDownConnection(connection); });
}

void LinqoraDeviceClient::tearDownConnection(IpcConnection* connection)
{
    enum class Kind
    {
        none,
        audio,
        pluginAsync,
        rpc
    };
    Kind kind = Kind::none;
    std::shared_ptr<IpcSocketConnection> released;
    {
        const std::lock_guard lock(link.getRoutingLock());
        if (audioConnection != nullptr && audioConnection.get() == connection)
        {
            kind = Kind::audio;
            released = std::move(audioConnection);
        }
        else if (pluginAsyncConnection != nullptr && pluginAsyncConnection.get() == connection)
        {
            kind = Kind::pluginAsync;
            released = std::move(pluginAsyncConnection);
            link.setPluginConnection(nullptr);
        }
        else
        {
            const auto it = std::find_if(rpcConnections.begin(), rpcConnections.end(),
                                         [connection](const auto& rpc) { return rpc.get() == connection; });
            if (it != rpcConnections.end())
            {
                kind = Kind::rpc;
                released = *it;
                link.releaseChannel(DevicePacketLink::connectionKey(connection));
                rpcConnections.erase(it);
            }
        }
    }
    if (kind == Kind::none)
        return; // already gone (a loss may be reported twice)

    // The link's threads take the routing lock: stopping them happens outside it.
    switch (kind)
    {
    case Kind::audio:
        getGlobalLogger()->info("Audio IPC disconnected!");
        // While a measurement runs, streaming goes on until it ends.
        if (latencyMeasurer.isDone())
            stopAudioStreaming();
        if (sharedMemory != nullptr)
            if (auto* block = sharedMemory->getData())
                block->clientPresent = 0;
        break;
    case Kind::pluginAsync:
        getGlobalLogger()->info("Plugin async IPC disconnected!");
        stopAsyncWithoutClients();
        break;
    case Kind::rpc:
        getGlobalLogger()->info("RPC async IPC disconnected!");
        stopAsyncWithoutClients();
        break;
    case Kind::none:
        break;
    }
    released->removeConnectionListener(this);
    released.reset();
    reportNumberOfClients();
}

void LinqoraDeviceClient::stopAsyncWithoutClients()
{
    if (! testMode && ! hasAsyncClients())
        link.stopAsync();
}

int LinqoraDeviceClient::getNumAsyncClients()
{
    const std::lock_guard lock(link.getRoutingLock());
    return (pluginAsyncConnection != nullptr ? 1 : 0) + static_cast<int>(rpcConnections.size());
}

int LinqoraDeviceClient::getNumAudioClients()
{
    const std::lock_guard lock(link.getRoutingLock());
    return audioConnection != nullptr ? 1 : 0;
}

void LinqoraDeviceClient::reportNumberOfClients()
{
    int asyncClients = 0;
    int audioClients = 0;
    {
        const std::lock_guard lock(link.getRoutingLock());
        asyncClients = getNumAsyncClients();
        audioClients = getNumAudioClients();
    }
    getGlobalLogger()->info("device UID {:x}, async clients: {}, audio clients: {}", uid, asyncClients,
                            audioClients);
    if (! masterLink->sendNumberOfClients(uid, static_cast<uint16_t>(asyncClients), static_cast<uint16_t>(audioClients))
        && ! testMode)
        getGlobalLogger()->error("Failed to send NumberOfClientsMessage");
}
