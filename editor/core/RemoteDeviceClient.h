#pragma once

#include "editor/core/IpcAsyncOutputStream.h"
#include "editor/core/IpcConnectionAudioDataCommon.h"
#include "editor/core/LinqoraDeviceList.h"
#include "editor/core/PluginState.h"
#include "editor/core/RemoteIpcMessageConnection.h"
#include "editor/core/RemoteIpcMessageConnectionIfc.h"
#include "editor/core/SharedMemoryAudioConnection.h"
#include "editor/core/link/InternalThread.h"
#include "editor/core/link/IpcAudioConnectionSignalling.h"
#include "editor/core/link/IpcConnection.h"
#include "editor/core/link/IpcConnectionAsyncData.h"
#include "editor/core/link/ThreadStop.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace linqora::editor_core
{
// The processor's single point of contact with the engine: keeps the list of
// units the engine reports, picks the unit (the saved selection, or the first
// free one with auto-selection), opens it (connection request, async-data
// socket, signalling socket, shared audio block) and relays every audio cycle,
// every frame of asynchronous data and every change of the stream's
// characteristics to its DeviceListener.
//
// Everything that may block (device list requests, opening, closing,
// selecting) runs in order on the client's own one-thread job queue, never on
// the thread that reports the event.
class RemoteDeviceClient : public editor_link::IpcConnection::ConnectionListener,
                           public IpcConnectionAudioDataCommon::Client,
                           public editor_link::IpcConnectionAsyncData::Client,
                           public foundation::SafeChangeListener,
                           public IpcAsyncOutputStream::AsyncInterface,
                           public RemoteIpcMessageConnectionIfc::Listener
{
public:
    // The processor's face. The audio calls come on the "shared memory audio"
    // thread and must neither block nor allocate.
    class DeviceListener
    {
    public:
        virtual ~DeviceListener() = default;
        // An open succeeded; the shared block runs.
        virtual void deviceOpened() = 0;
        // A close that asked to notify.
        virtual void deviceClosed() = 0;
        // A change of frames or latency was applied (getBufferSize, getLatencySamples).
        virtual void deviceCharacteristicsChanged() = 0;
        // Every engine audio cycle.
        virtual void processDeviceAudio(float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                                        int frames, double timeStamp) = 0;
        // Every cycle, after processDeviceAudio.
        virtual void privateDataReceived(const uint8_t* data, int length) = 0;
        // Every cycle, before the audio.
        virtual void fillPrivateData(uint8_t* destination, int capacity, int frames, int bytesPerFrame) = 0;
        // Every frame received on the async-data socket (its reader thread).
        virtual bool asyncDataReceived(const uint8_t* data, int length) = 0;
    };

    static constexpr double kUnitSampleRate = 48000.0;
    static constexpr const char* kClientNamePrefix = "LQAWG";
    static constexpr const char* kDefaultHost = "127.0.0.1";
    static constexpr int kStopTimeoutMs = 6000;
    // When setDeviceListener, outside a teardown's deadline, reports a call
    // still running (it waits on for it).
    static constexpr int kListenerCallWaitMs = 5000;
    static constexpr int kMaxPrivateDataBytes = editor_link::SharedMemoryAudioData::kPrivateDataBytes;

    RemoteDeviceClient(std::set<int> compatibleProductTypes, std::shared_ptr<PluginState> pluginState,
                       std::unique_ptr<editor_link::IpcAudioConnectionSignalling> signalling,
                       std::unique_ptr<editor_link::IpcConnectionAsyncData> asyncData,
                       std::unique_ptr<SharedMemoryAudioConnection> sharedMemoryAudio,
                       std::shared_ptr<RemoteIpcMessageConnectionIfc> messageConnection, int bufferSize,
                       uint16_t supportedProtocolVersion);
    // Shuts down first when started.
    ~RemoteDeviceClient() override;

    // Registers with the device list, the plug-in state and the message
    // connection and starts the message connection. Answers the previous value
    // of "started" (true: nothing was done).
    bool start();
    // Closes the unit, stops every thread and refuses jobs from then on;
    // blocks until the shutdown job has run, which follows at most the rest
    // of the job running now: the queued ones are dropped and a request to
    // the engine that one waits for ends with the message connection's stop.
    // Should the job not have run by the deadline of a teardown in scope
    // (else kStopTimeoutMs), that is logged, the sockets are closed (which
    // releases whatever the running job waits for on the engine) and it
    // returns; the destructor then waits for the job still running before
    // anything it uses goes.
    void shutdown();
    // Disconnects the async-data and signalling sockets at once, from any
    // thread: a send blocked on an engine that stopped reading returns
    // (failing). The readers report the loss as any loss.
    void releaseSends();

    bool isOpen();
    bool isStarted() const { return started.load(); }
    // Both run on the job queue (or in a job); see the selection job.
    bool openDevice(uint64_t uid);
    void closeDevice(bool notifyListener);

    std::shared_ptr<LinqoraDeviceList> getDeviceList() const { return deviceList; }
    // The engine protocol version from the master's hello (0 without one).
    int getEngineProtocolVersion() const { return messageConnection != nullptr ? messageConnection->getProtocolVersion() : 0; }

    // A new listener, or none. Once it returns, no call to the previous one
    // is still running on the client's threads: its owner may go. A call
    // still running at the deadline (a teardown's in scope, else one of
    // kListenerCallWaitMs) is logged and still waited for.
    void setDeviceListener(DeviceListener* listener);
    void setDeviceListener(DeviceListener* listener, const editor_link::StopDeadline& deadline);
    int getBufferSize() const { return bufferSize; }
    int getLatencySamples() const { return latencySamples; }
    int getProductType() const { return productType; }
    int getPrivateBytesPerFrame() const { return privateBytesPerFrame; }
    // The period the shared-memory audio thread was last started with.
    double getAudioPeriodSeconds() const { return sharedMemoryAudio->getPeriodSeconds(); }
    void setInputGain(float gain) { inputGain = gain; }
    uint64_t getWantedDeviceUid() const { return wantedDeviceUid; }
    const std::string& getClientName() const { return clientName; }

    // Adds the function to the job queue; dropped (logged) after shutdown.
    bool post(std::function<void()> job);

    // The name sent on the signalling socket: "LQAWG" and 32 lower-case hex digits.
    static std::string makeClientName();
    // Bytes of the to-unit private area per frame for a product type.
    static int privateBytesPerFrameFor(int productType);

    // IpcConnection::ConnectionListener
    void ipcConnected(editor_link::IpcConnection*) override {}
    void ipcDisconnected(editor_link::IpcConnection* connection) override;

    // IpcConnectionAudioDataCommon::Client (the "shared memory audio" thread)
    void characteristicsChanged(IpcConnectionAudioDataCommon* connection, int frames, int latencyFrames) override;
    void audioBlockReceived(IpcConnectionAudioDataCommon* connection, editor_link::SharedMemoryAudioData* block) override;

    // IpcConnectionAsyncData::Client
    void asyncDataReceived(editor_link::IpcConnection* connection, const std::vector<uint8_t>& bytes) override;

    // SafeChangeListener
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    // IpcAsyncOutputStream::AsyncInterface
    bool write(const void* data, int length) override;

    // RemoteIpcMessageConnectionIfc::Listener
    void deviceAttached(uint64_t uid) override;
    void deviceDetached(uint64_t uid) override;
    void deviceDescriptionUpdated(uint64_t uid) override;
    void engineValueReceived(int32_t) override {}
    void connected(bool protocolOk) override;
    void connectionLost() override {}

private:
    // Restarts the shared-memory audio when the unit's buffer size changes;
    // the audio thread only records the change and wakes it.
    class CharacteristicsChangedHandler
    {
    public:
        explicit CharacteristicsChangedHandler(RemoteDeviceClient& owner);
        ~CharacteristicsChangedHandler();

        void start();
        void stop(int timeOutMs);
        // From the audio thread: no allocation, no wait.
        void report(int frames, int latencyFrames);
        bool hasPendingChanges() const { return pendingChanges.load() != 0; }

    private:
        void loop();

        RemoteDeviceClient& owner;
        std::atomic<int> pendingChanges{0};
        // Frames in the low 32 bits, latency in the high 32 bits.
        std::atomic<uint64_t> lastReported{0};
        editor_link::InternalThread::EvenMoreInternalThread thread;
    };

    // The shutdown job's work: listeners off, threads and connections
    // stopped, the unit closed, no more jobs.
    void runShutdownSteps();
    void postDeviceListUpdate();
    void updateDeviceList();
    void runSelection();
    std::optional<uint64_t> autoSelect();
    void writeSelectedUid(uint64_t uid);

    // Declared first: destroyed last.
    juce::ThreadPool jobQueue{1};
    std::atomic<bool> acceptingJobs{true};
    // A shutdown job has been posted (it may not have run yet).
    std::atomic<bool> shutdownPosted{false};
    std::atomic<int> productType{0};
    std::atomic<int> privateBytesPerFrame{0};
    std::shared_ptr<PluginState> pluginState;
    std::unique_ptr<editor_link::IpcAudioConnectionSignalling> signalling;
    std::unique_ptr<editor_link::IpcConnectionAsyncData> asyncData;
    std::unique_ptr<SharedMemoryAudioConnection> sharedMemoryAudio;
    std::atomic<int> bufferSize;
    std::atomic<int> latencySamples{0};
    std::shared_ptr<LinqoraDeviceList> deviceList;
    std::shared_ptr<RemoteIpcMessageConnectionIfc> messageConnection;
    std::atomic<uint64_t> wantedDeviceUid{0};
    std::atomic<bool> started{false};
    std::atomic<float> inputGain{1.0f};
    std::atomic<DeviceListener*> deviceListener{nullptr};
    // Calls to the listener in flight, on any of the client's threads.
    std::atomic<int> listenerCalls{0};

    // One call to the listener: counted from before the listener is read
    // until the call has returned.
    class ListenerCall
    {
    public:
        explicit ListenerCall(RemoteDeviceClient& client);
        ~ListenerCall();
        ListenerCall(const ListenerCall&) = delete;
        ListenerCall& operator=(const ListenerCall&) = delete;
        DeviceListener* get() const noexcept { return listener; }

    private:
        RemoteDeviceClient& owner;
        DeviceListener* listener;
        // The thread's call it is inside, given back when it ends.
        const void* outerClient;
        int outerDepth;
    };
    const juce::String host{kDefaultHost};
    std::unique_ptr<CharacteristicsChangedHandler> characteristicsHandler;
    const std::string clientName;

    // Refilled from the shared block on every cycle.
    float* inputPointers[editor_link::SharedMemoryAudioData::kInputSlots] = {};
    float* outputPointers[editor_link::SharedMemoryAudioData::kOutputSlots] = {};

    JUCE_DECLARE_NON_COPYABLE(RemoteDeviceClient)
};
} // namespace linqora::editor_core
