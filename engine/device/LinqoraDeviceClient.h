#pragma once

// LinqoraDeviceClient: owns the slave's one unit for the slave's lifetime. It
// finds and opens the unit, reports its versions, name and status to the
// master, starts streaming, runs the packet link and the client's timers, and
// runs all set-up and tear-down work in order on its one-thread job pool
// "Pool".
//
// Not built yet and left to the audio path, the latency measurement and the
// per-unit servers: the shared audio block, the three IPC servers and their
// connections, the latency measurer (a started stream stays in status
// MeasuringLatency) and test mode's own timers.

#include "engine/device/DeviceDriverIfc.h"
#include "engine/device/DeviceManagerIfc.h"
#include "engine/device/DevicePacketLink.h"
#include "engine/device/SlaveMasterLinkIfc.h"

#include "editor/core/link/IpcConnectionAsyncData.h"
#include "editor/core/link/ThreadPoolJobExecutor.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

enum class SlaveStatus : uint32_t
{
    Normal = 0,
    MeasuringLatency = 1,
    LatencyMeasurementTimeout = 2,
    LatencyMeasurementInconsistentResults = 3,
    LatencyMeasurementResultAboveLimit = 4,
    IncompatibleFirmwareVersion = 5
};

std::string_view getSlaveStatusName(uint32_t status);

class LinqoraDeviceClient : public DeviceDriverIfc::Client,
                            public IpcConnectionAsyncData::Client,
                            public SlaveMasterLinkIfc::Client,
                            public juce::MultiTimer,
                            public DeviceManagerIfc::Listener
{
public:
    static constexpr uint16_t kIpcProtocolVersion = 5;
    static constexpr uint16_t kAsyncHeaderVersion = 2;
    static constexpr int kMasterPort = 46000;
    static constexpr int kMasterConnectTimeoutMs = 100;

    enum TimerId
    {
        masterHeartbeatTimer = 1,
        linkHeartbeatTimer = 2,
        streamingErrorTimer = 3,
        audioWatchdogTimer = 4
    };

    // What the slave set-up provides besides the owned objects.
    struct Hooks
    {
        std::function<void()> quitApplication;
        // Wall-clock milliseconds for the packet link; the system clock when empty.
        std::function<int64_t()> nowMs;
    };

    // Throws std::runtime_error when the unit cannot be opened, and outside
    // test mode when the master cannot be reached.
    LinqoraDeviceClient(uint64_t uid, int32_t productType, int32_t baseServerPort, bool testMode,
                        std::optional<uint64_t> testDurationSeconds, int32_t bufferSize, int heartbeatIntervalMs,
                        std::unique_ptr<DeviceManagerIfc> deviceManager, std::unique_ptr<SlaveMasterLinkIfc> masterLink,
                        std::string sharedMemoryId, Hooks hooks);
    ~LinqoraDeviceClient() override;

    // Message thread, once after construction. Throws on failure.
    void start();
    // Blocks until the pool has run the closing job; never call it from a job.
    void close();

    bool addJob(std::function<void()> work);
    void setBufferSize(int32_t frames);
    void setSlaveProcessStatus(uint32_t status);
    void reportDeviceOsVersion();
    void reportDeviceName();
    bool startAudioStreaming();
    void stopAudioStreaming();

    bool isGeneration2() const noexcept { return generation2; }
    uint32_t getBufferSize() const noexcept { return bufferSize.load(); }
    uint32_t getSlaveProcessStatus() const noexcept { return slaveStatus.load(); }
    bool isStreaming() const noexcept { return streaming.load(); }
    DevicePacketLink& getPacketLink() noexcept { return link; }

    // DeviceDriverIfc::Client
    void onIoBufferSwitch(uint32_t numFrames, uint32_t numInputs, const float* const* inputs, uint32_t numOutputs,
                          float* const* outputs, uint64_t timeStamp, const PrivateDataInfo& fromDevice,
                          PrivateDataInfo& toDevice) override;
    void onUsbMessage(DeviceId deviceId, UsbMessage message) override;
    void onAsyncReadCompleted(void* context, DeviceDriverIfc::IoResult result, uint64_t length) override;
    void onAsyncWriteCompleted(void* context, DeviceDriverIfc::IoResult result, uint64_t length) override;

    // IpcConnectionAsyncData::Client
    void asyncDataReceived(IpcConnection* connection, const std::vector<uint8_t>& bytes) override;

    // SlaveMasterLinkIfc::Client
    void masterConnectionMade() override {}
    void masterConnectionLost() override;
    void onBufferSizeChangedMessageReceived(int32_t frames) override;

    // juce::MultiTimer
    void timerCallback(int timerId) override;

    // DeviceManagerIfc::Listener
    void onDeviceAdded(DeviceId) override {}
    void onDeviceDetached(DeviceId deviceId) override;

    static bool isGeneration2ProductType(int32_t productType);

private:
    void findAndOpenDevice();
    bool hasAsyncClients();
    void quit();

    std::unique_ptr<SlaveMasterLinkIfc> masterLink;
    ThreadPoolJobExecutor pool{1};
    const uint64_t uid;
    const int32_t productType;
    const bool generation2;
    std::atomic<uint32_t> slaveStatus{0};
    std::atomic<bool> streaming{false};
    std::atomic<uint32_t> bufferSize{128};
    const int32_t baseServerPort;
    bool deviceAttachedSent = false;
    const bool testMode;
    const std::optional<uint64_t> testDurationSeconds;
    uint32_t lastStreamingErrorCounter = 0;
    DeviceId deviceId = nullptr;
    Hooks hooks;
    DevicePacketLink link;
    std::unique_ptr<DeviceDriverIfc> driver;
    std::unique_ptr<DeviceManagerIfc> deviceManager;
    const int heartbeatIntervalMs;
    const std::string sharedMemoryId;
    bool closed = false;
};
