#include "engine/device/LinqoraDeviceClient.h"

#include "foundation/VostrelLogger.h"

#include <algorithm>
#include <future>
#include <stdexcept>

std::string_view getSlaveStatusName(uint32_t status)
{
    switch (status)
    {
    case 0: return "Normal";
    case 1: return "MeasuringLatency";
    case 2: return "LatencyMeasurementTimeout";
    case 3: return "LatencyMeasurementInconsistentResults";
    case 4: return "LatencyMeasurementResultAboveLimit";
    case 5: return "IncompatibleFirmwareVersion";
    default: return "unknown";
    }
}

bool LinqoraDeviceClient::isGeneration2ProductType(int32_t type)
{
    switch (type)
    {
    case 11: case 14: case 17: case 20: case 24: case 27: case 30: case 33: case 36: case 39: case 42:
        return true;
    default:
        return false;
    }
}

LinqoraDeviceClient::LinqoraDeviceClient(uint64_t unitUid, int32_t type, int32_t basePort, bool isTestMode,
                                         std::optional<uint64_t> testDuration, int32_t initialBufferSize,
                                         int heartbeatInterval, std::unique_ptr<DeviceManagerIfc> manager,
                                         std::unique_ptr<SlaveMasterLinkIfc> master, std::string memoryId,
                                         Hooks clientHooks)
    : masterLink(std::move(master)),
      uid(unitUid),
      productType(type),
      generation2(isGeneration2ProductType(type)),
      baseServerPort(basePort),
      testMode(isTestMode),
      testDurationSeconds(testDuration),
      hooks(std::move(clientHooks)),
      link(isTestMode, generation2,
           DevicePacketLink::Hooks{hooks.nowMs, [this](std::function<void()> work) { addJob(std::move(work)); },
                                   [this] { quit(); }}),
      deviceManager(std::move(manager)),
      heartbeatIntervalMs(heartbeatInterval),
      sharedMemoryId(std::move(memoryId))
{
    if (deviceManager == nullptr || masterLink == nullptr)
        throw std::runtime_error("LinqoraDeviceClient needs a device manager and a master link.");

    deviceManager->setListener(this);
    masterLink->setClient(this);
    setBufferSize(initialBufferSize);

    if (masterLink->connect("127.0.0.1", kMasterPort, kMasterConnectTimeoutMs))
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
        findAndOpenDevice();
    }
    catch (...)
    {
        deviceManager->setListener(nullptr);
        masterLink->setClient(nullptr);
        throw;
    }
}

LinqoraDeviceClient::~LinqoraDeviceClient()
{
    close();
    pool.setAcceptingJobs(false);
    while (pool.getThreadPool().getNumJobs() > 0)
        juce::Thread::sleep(10);
    pool.getThreadPool().removeAllJobs(true, 1000);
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

    if (! testMode)
        startTimer(linkHeartbeatTimer, DevicePacketLink::kLinkHeartbeatPeriodMs);
    startTimer(streamingErrorTimer, 5000);
}

void LinqoraDeviceClient::close()
{
    if (closed)
        return;
    closed = true;
    for (int id = 1; id <= 8; ++id)
        stopTimer(id);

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
    if (! generation2 && (productType == 2 || productType == 5 || productType == 8) && frames < 64)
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

// The least of the audio path for now: the driver streams at the current
// buffer size; the shared block and the buffer switch come with the audio path.
bool LinqoraDeviceClient::startAudioStreaming()
{
    if (driver == nullptr)
        return false;
    if (! driver->isOpenForStreaming() && ! driver->openForStreaming())
        return false;
    if (! driver->startStreaming(bufferSize.load()))
        return false;
    streaming = true;
    return true;
}

void LinqoraDeviceClient::stopAudioStreaming()
{
    if (driver != nullptr && streaming.exchange(false))
        driver->stopStreaming();
}

bool LinqoraDeviceClient::hasAsyncClients()
{
    // The per-unit servers add the plug-in and RPC connections; until then
    // there are none.
    return false;
}

void LinqoraDeviceClient::quit()
{
    if (hooks.quitApplication)
        hooks.quitApplication();
}

// Until the audio path is built the unit gets silence and no private data.
void LinqoraDeviceClient::onIoBufferSwitch(uint32_t numFrames, uint32_t, const float* const*, uint32_t numOutputs,
                                           float* const* outputs, uint64_t, const PrivateDataInfo&,
                                           PrivateDataInfo& toDevice)
{
    for (uint32_t channel = 0; outputs != nullptr && channel < numOutputs; ++channel)
        if (outputs[channel] != nullptr)
            std::fill(outputs[channel], outputs[channel] + numFrames, 0.0f);
    toDevice.size = 0;
}

void LinqoraDeviceClient::onUsbMessage(DeviceId id, UsbMessage message)
{
    addJob([this, id, message] {
        if (id != deviceId)
            return;
        switch (message)
        {
        case USBMSG_OtherClientAttached: getGlobalLogger()->debug("USBMSG_OtherClientAttached"); break;
        case USBMSG_OtherClientDetached: getGlobalLogger()->debug("USBMSG_OtherClientDetached"); break;
        case USBMSG_WakeupFromSleepMode: getGlobalLogger()->debug("USBMSG_WakeupFromSleepMode"); break;
        case USBMSG_LatencyChanged:
            getGlobalLogger()->debug("USBMSG_LatencyChanged");
            addJob([this] {
                stopAudioStreaming();
                setSlaveProcessStatus(static_cast<uint32_t>(SlaveStatus::MeasuringLatency));
                startAudioStreaming();
            });
            break;
        case USBMSG_BufferSizeChange: getGlobalLogger()->debug("USBMSG_BufferSizeChange"); break;
        case USBMSG_SampleRateChanged: getGlobalLogger()->debug("USBMSG_SampleRateChanged"); break;
        case USBMSG_VostrelChannelMapChanged:
            getGlobalLogger()->debug("USBMSG_VostrelChannelMapChanged");
            stopAudioStreaming();
            // No audio connection exists before the per-unit servers are built.
            if (! deviceAttachedSent)
                startAudioStreaming();
            link.stopAsync();
            if (hasAsyncClients())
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
    addJob([this] {
        stopAudioStreaming();
        setSlaveProcessStatus(static_cast<uint32_t>(SlaveStatus::MeasuringLatency));
        startAudioStreaming();
    });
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
