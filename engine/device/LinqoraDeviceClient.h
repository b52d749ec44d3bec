#pragma once

// LinqoraDeviceClient: owns the slave's one unit for the slave's lifetime. It
// finds and opens the unit, reports its versions, name and status to the
// master, starts streaming, runs the packet link and the client's timers, and
// runs all set-up and tear-down work in order on its one-thread job pool
// "Pool".
//
// Once per audio buffer the driver's audio thread hands the unit's inputs to
// the editor through the shared audio block and takes the editor's outputs
// back; while a latency measurement runs, the inputs go to the measurer
// instead and the editor hears silence. Until a measurement has completed,
// the block carries the round trip of the audio path's budget as the unit's
// latency. A watchdog restarts streaming when the driver stops calling.
//
// Editors reach the unit through three servers that the client owns and
// starts; their connections, and the lock rules that go with them, are
// DeviceClientConnections'. Its set-up and tear-down jobs run on this
// client's pool.
//
// In test mode the buffer switch hands over to DeviceClientTestMode, which
// plays a quiet tone and times the callbacks; timers 5 to 8 call it to keep
// test packets flowing and check both pipes.

#include "engine/device/DeviceClientConnections.h"
#include "engine/device/DeviceClientTestMode.h"
#include "engine/device/DeviceDriverIfc.h"
#include "engine/device/DeviceManagerIfc.h"
#include "engine/device/DevicePacketLink.h"
#include "engine/device/EngineRealtimeLogger.h"
#include "engine/device/IpcConnectionServerIfc.h"
#include "engine/device/LatencyBudget.h"
#include "engine/device/LatencyMeasurer.h"
#include "engine/device/SharedAudioBlockIfc.h"
#include "engine/device/SlaveMasterCommunicationIfc.h"

#include "editor/core/link/BackgroundRead.h"
#include "editor/core/link/IpcConnectionAsyncData.h"
#include "editor/core/link/ThreadPoolJobExecutor.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linqora::engine_device
{
class LinqoraDeviceClient : public DeviceDriverIfc::Client,
                            public SlaveMasterCommunicationIfc::Client,
                            public juce::MultiTimer,
                            public DeviceManagerIfc::Listener
{
public:
    static constexpr uint16_t kAsyncHeaderVersion = 2;
    static constexpr int kMasterConnectTimeoutMs = 100;

    enum TimerId
    {
        masterHeartbeatTimer = 1,
        linkHeartbeatTimer = 2,
        streamingErrorTimer = 3,
        audioWatchdogTimer = 4,
        pipeCheckTimer = 5,
        testPacketTimer = 6,
        testPaceTimer = 7,
        testDurationTimer = 8,
        latencyRetryTimer = 9
    };

    static constexpr int kAudioWatchdogPeriodMs = 500;
    static constexpr int kLatencyMeasurementDelayMs = 1000;
    // A unit that drowned its measurement in its own audio is measured again
    // this long after, for as long as it keeps playing. A retry would cut an
    // editor's stream (and the host's notes in it): while an editor streams
    // the unit, the retry waits another period.
    static constexpr int kLatencyRetryPeriodMs = 3000;
    // Buffers in a row for which the editor's answer did not come, each after
    // the block's wait (1 s): past these the editor is taken as stopped and
    // its connections are closed.
    static constexpr uint32_t kMissedAnswersBeforeClosing = 10;
    // A close or the jobs' end taking longer than this is logged (and still
    // waited for): past the bounds of the streaming stop and a driver call.
    static constexpr int kCloseReportMs = 15000;
    static constexpr uint32_t kMaxLatencySamples = 16384;
    static constexpr double kLongestDriverTransferMs =
        DeviceClientTestMode::kLongestDriverTransferMs;
    static constexpr std::string_view kAudioClientPrefix =
        DeviceClientConnections::kAudioClientPrefix;

    // What the slave set-up provides besides the owned objects.
    struct Hooks
    {
        std::function<void()> quitApplication;
        // Wall-clock milliseconds for the packet link; the system clock when empty.
        std::function<int64_t()> nowMs;
        // Opens the shared audio block named by the shared-memory id; no block
        // when empty (the unit then gets silence). May throw.
        std::function<std::unique_ptr<SharedAudioBlockIfc>(const std::string& id)> openSharedMemory;
        // The 32-bit millisecond counter and the high-resolution counter in
        // milliseconds; JUCE's when empty.
        std::function<uint32_t()> millisecondCounter;
        std::function<double()> highResolutionMs;
        // Sets the process exit code (test mode's verdict).
        std::function<void(int)> setExitCode;
        // Runs the timers' driver reads (statistics, streaming error
        // counter); each on a thread of its own when empty.
        editor_link::BackgroundReadRunner runDriverRead;
    };

    // Throws std::runtime_error when the unit cannot be opened, and outside
    // test mode when the master cannot be reached. The servers listen on
    // P+1 (audio), P (plug-in async) and P+2 (RPC) once started; a null
    // server is simply not there.
    LinqoraDeviceClient(uint64_t uid, int32_t productType, int32_t baseServerPort, bool testMode,
                        std::optional<uint64_t> testDurationSeconds, int32_t bufferSize, int heartbeatIntervalMs,
                        std::unique_ptr<IpcConnectionServerIfc> audioServer,
                        std::unique_ptr<IpcConnectionServerIfc> pluginAsyncServer,
                        std::unique_ptr<IpcConnectionServerIfc> rpcServer,
                        std::unique_ptr<DeviceManagerIfc> deviceManager, std::unique_ptr<SlaveMasterCommunicationIfc> masterLink,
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
    // Sends the master the numbers of async and audio connections.
    void reportNumberOfClients();
    bool startAudioStreaming();
    void stopAudioStreaming();

    bool isGeneration2() const noexcept { return generation2; }
    uint32_t getBufferSize() const noexcept { return bufferSize.load(); }
    uint32_t getSlaveProcessStatus() const noexcept { return slaveStatus.load(); }
    bool isStreaming() const noexcept { return streaming.load(); }
    uint32_t getCallbackCounter() const noexcept { return callbackCounter.load(); }
    uint32_t getMeasuredLatency() const noexcept { return measuredLatency.load(); }
    // The round trip of the path's budget at the buffer size and the driver's
    // transfer timing, recomputed whenever the unit is measured again.
    uint32_t getLatencyBudget() const noexcept { return latencyBudget.load(); }
    uint32_t getFailedCallbacks() const noexcept;
    LatencyMeasurer& getLatencyMeasurer() noexcept { return latencyMeasurer; }
    EngineRealtimeLogger& getRealtimeLogger() noexcept { return realtimeLogger; }
    SharedAudioBlockIfc* getSharedMemory() noexcept { return sharedMemory.get(); }

    // Job: ends a latency measurement (status, stop without audio client,
    // DeviceAttachedMessage once; another try later when the unit's audio
    // hid the answers).
    void onLatencyMeasurementFinished();

    // Test mode: queues one test packet, of full length or of random length
    // (nothing outside test mode).
    void enqueueTestPacket(bool randomLength);
    bool isHighPace() const noexcept;
    static uint32_t nextRandomTestLength(uint64_t& state) noexcept
    {
        return DeviceClientTestMode::nextRandomTestLength(state);
    }
    DevicePacketLink& getPacketLink() noexcept { return link; }

    // DeviceDriverIfc::Client
    void onIoBufferSwitch(uint32_t numFrames, uint32_t numInputs, const float* const* inputs, uint32_t numOutputs,
                          float* const* outputs, uint64_t timeStamp, const PrivateDataInfo& fromDevice,
                          PrivateDataInfo& toDevice) override;
    void onAudioRearmFailed(uint32_t bufferIndex, uint32_t error) noexcept override;
    void onUsbMessage(DeviceId deviceId, UsbMessage message) override;
    void onAsyncReadCompleted(void* context, DeviceDriverIfc::IoResult result, uint64_t length) override;
    void onAsyncWriteCompleted(void* context, DeviceDriverIfc::IoResult result, uint64_t length) override;

    // The connections now (under the routing lock).
    int getNumAsyncClients() { return connections.getNumAsyncClients(); }
    int getNumAudioClients() { return connections.getNumAudioClients(); }

    // A connection's frames, as the connections hand them to the link.
    void asyncDataReceived(editor_link::IpcConnection* connection, const std::vector<uint8_t>& bytes);

    // SlaveMasterCommunicationIfc::Client
    void masterConnectionMade() override {}
    void masterConnectionLost() override;
    void onBufferSizeChangedMessageReceived(int32_t frames) override;

    // juce::MultiTimer
    void timerCallback(int timerId) override;

    // DeviceManagerIfc::Listener
    void onDeviceAdded(DeviceId) override {}
    void onDeviceDetached(DeviceId deviceId) override;

private:
    void findAndOpenDevice();
    // A job, once the audio connection has gone: streaming stops unless a
    // measurement needs it, and the block has no editor.
    void onAudioConnectionLost();
    void quit();
    void remeasureLatency();
    // Job: the retry timer's next series, unless a measurement runs already
    // or an editor streams the unit.
    void retryLatencyMeasurement();
    // The connections' start of an editor's audio.
    bool startAudioStreamingForEditor();
    void updateLatencyBudget();
    void onAudioWatchdogTimer();
    void onStreamingErrorTimer();
    void runTestReport();
    void endTest();
    double highResolutionMs() const;
    uint32_t millisecondCounter() const;

    EngineRealtimeLogger realtimeLogger;
    std::unique_ptr<SlaveMasterCommunicationIfc> masterLink;
    editor_link::ThreadPoolJobExecutor pool{1};
    const uint64_t uid;
    const int32_t productType;
    const bool generation2;
    std::atomic<uint32_t> slaveStatus{0};
    std::atomic<bool> streaming{false};
    std::atomic<uint32_t> bufferSize{128};
    std::atomic<uint32_t> measuredLatency{0};
    std::atomic<uint32_t> latencyBudget{0};
    // An editor has started its audio and not yet gone: a retry that runs
    // ends at the next buffer.
    std::atomic<bool> editorStreams{false};
    const int32_t baseServerPort;
    bool deviceAttachedSent = false;
    std::atomic<uint32_t> callbackCounter{0};
    uint32_t missedAnswers = 0; // audio thread only
    std::atomic<bool> editorStoppedAnswering{false};
    std::atomic<bool> latencyMeasurementFinished{false};
    const bool testMode;
    // The audio watchdog's view of the callback counter (message thread).
    bool watchdogPrimed = false;
    uint32_t watchdogCounter = 0;
    int watchdogMisses = 0;
    uint32_t lastStreamingErrorCounter = 0;
    // The driver's missed buffers last logged (audio watchdog, message thread).
    uint32_t lastMissedBuffers = 0;
    DeviceId deviceId = nullptr;
    Hooks hooks;
    // The timers' reads of the driver, which may wait long on a host that
    // stopped answering: made on threads of their own, one at a time each,
    // their results taken up by a later tick. The close waits for them
    // before it closes the handles they use.
    editor_link::BackgroundRead<std::optional<AudioStatistics>> statisticsRead{"StatisticsRead",
                                                                              hooks.runDriverRead};
    editor_link::BackgroundRead<std::optional<uint32_t>> errorCounterRead{"ErrorCountRead", hooks.runDriverRead};
    LatencyMeasurer latencyMeasurer;
    std::unique_ptr<SharedAudioBlockIfc> sharedMemory;
    DevicePacketLink link;
    // Only in test mode.
    std::unique_ptr<DeviceClientTestMode> testModeRun;
    DeviceClientConnections connections;
    // Shared with the driver reads still out.
    std::shared_ptr<DeviceDriverIfc> driver;
    std::unique_ptr<DeviceManagerIfc> deviceManager;
    const int heartbeatIntervalMs;
    const std::string sharedMemoryId;
    // Set by close(); set-up jobs that run afterwards refuse their peer.
    std::atomic<bool> closed{false};
};
} // namespace linqora::engine_device
