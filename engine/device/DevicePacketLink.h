#pragma once

// DevicePacketLink: the slave's side of the unit's asynchronous pipe. It keeps
// 15 reads outstanding on the driver, hands received chunks to its reader
// thread, which recognises the unit's heartbeats, reassembles packets and
// routes each by its channel byte to the connection that owns that channel
// (else to the plug-in connection). Packets from connections go through the
// write queue to the writer thread, which stamps their channel byte and
// writes them, at most 15 at a time, with a zero-length write after a packet
// whose length is a multiple of the unit's USB packet size. The owner's
// 3000 ms timer calls onLinkHeartbeatTimer: heartbeat to the unit and the
// 60 s reception watchdog.
//
// A send to an editor is bounded by its socket (kEditorSendTimeout); one that
// fails or times out closes that editor's connection, so a paused editor
// neither holds the reader nor keeps the next editor out. The write queue
// holds at most kMaxQueuedWriteBytes; a packet past that is refused to its
// sender, an editor's after its reader waited for room (forwardFromEditor).
// Stopping waits for the threads, whose every wait is bounded, and
// never kills one.
//
// Lock order: the writer takes its queue mutex and releases it before it takes
// the routing lock; the reader holds the routing lock and releases it before
// it sends to a connection.

#include "engine/device/DeviceDriverIfc.h"
#include "engine/device/IpcConnectionServerIfc.h"
#include "engine/device/PacketAssembler.h"

#include "editor/core/link/IpcConnectionAsyncData.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace linqora::engine_device
{
class DevicePacketLink
{
public:
    static constexpr int kNumReadBuffers = 15;
    static constexpr uint32_t kReadBufferBytes = 8192;
    static constexpr uint32_t kReadRequestBytes = 4096;
    static constexpr int kMaxPendingWrites = 15;
    static constexpr int kChunkQueueSlots = 16385;  // 16384 usable
    static constexpr int kLinkHeartbeatPeriodMs = 3000;
    static constexpr int64_t kReceptionTimeoutMs = 60000;
    static constexpr uint8_t kFirstChannel = 0xE2;
    static constexpr uint8_t kLastChannel = 0xE7;
    // What the write queue holds at most; a packet past it is refused to its
    // sender (enqueueWrite answers false).
    static constexpr size_t kMaxQueuedWriteBytes = 4 * 1024 * 1024;
    // How long an editor's packet waits for room in a full queue (the
    // editor's sending thread waits on its socket meanwhile), and how often
    // it looks.
    static constexpr int64_t kFullQueueWaitMs = 2000;
    static constexpr int kFullQueuePollMs = 5;
    // What stopping the threads may take: the reader's sends to the editors
    // (each bounded by kEditorSendTimeout, header and payload, to up to seven
    // connections in one chunk), the writer's write whose first answer the
    // driver layer bounds at 30 s.
    static constexpr int kReaderStopMs = 2 * 7 * static_cast<int>(kEditorSendTimeout.count()) + 1000;
    static constexpr int kWriterStopMs = 35000;

    // What the link needs from the device client that owns it.
    struct Hooks
    {
        // Wall-clock milliseconds; the system clock when empty.
        std::function<int64_t()> nowMs;
        // Queues work on the client's one-thread job pool (link restarts).
        std::function<void(std::function<void()>)> addJob;
        // Ends the slave (the unit fell silent); the master starts a new one.
        std::function<void()> quitApplication;
    };

    struct WriteTag
    {
        uint64_t sourceKey = 0;  // 0 for the engine's own packets
        uint8_t stamp = 0;       // 1 for data from an IPC connection
    };

    enum class WriteOutcome
    {
        Written,
        Busy,    // the driver or the write window is full: try again
        Failed   // the packet cannot go: drop it
    };

    DevicePacketLink(bool testMode, bool generation2, Hooks hooks);
    ~DevicePacketLink();

    // The driver is owned by the device client and outlives the running link.
    void setDriver(DeviceDriverIfc* newDriver) noexcept { driver = newDriver; }

    bool startAsync();
    void stopAsync();
    bool isStopped() const noexcept { return asyncStopped.load(); }

    bool submitRead(int index);

    // DeviceDriverIfc::Client's completions, forwarded by the device client.
    void onAsyncReadCompleted(void* context, DeviceDriverIfc::IoResult result, uint64_t length);
    void onAsyncWriteCompleted(void* context, DeviceDriverIfc::IoResult result, uint64_t length);
    // The context of the zero-length writes that follow full-size packets.
    static bool isZeroLengthWrite(const void* context) noexcept;

    // IpcConnectionAsyncData::Client's frames, forwarded by the device client.
    // False when the write queue is full (the packet is not sent).
    bool asyncDataReceived(editor_link::IpcConnection* connection, const std::vector<uint8_t>& bytes);

    // An editor's frame, on that connection's reader thread: while the write
    // queue is full the reader waits for room (so the editor's own sends wait
    // on its socket instead of its packet being lost), at most
    // kFullQueueWaitMs of the link's clock. False, with a log line, when the
    // packet is dropped after all: the queue stayed full, the connection
    // closed or the thread was told to end.
    bool forwardFromEditor(editor_link::IpcConnection* connection, const std::vector<uint8_t>& bytes);

    // False when the packet would take the queue past kMaxQueuedWriteBytes.
    bool enqueueWrite(const std::vector<uint8_t>& bytes, WriteTag tag);
    size_t getQueuedWriteBytes() { return writer.getQueuedBytes(); }
    WriteOutcome writeToDevice(const uint8_t* bytes, uint32_t length);

    // The owner's timer, every kLinkHeartbeatPeriodMs.
    void onLinkHeartbeatTimer();

    // Called on the reader thread, without the routing lock, when the link
    // closes a connection whose editor stopped reading (just before it
    // closes it); must not block.
    using StalledConnectionHandler = std::function<void(editor_link::IpcConnectionAsyncData* connection)>;
    void setStalledConnectionHandler(StalledConnectionHandler handler);

    // Routing. The routing lock is recursive; the device client also guards
    // its connection members with it.
    std::recursive_mutex& getRoutingLock() noexcept { return routingLock; }
    void setPluginConnection(std::shared_ptr<editor_link::IpcConnectionAsyncData> connection);
    bool allocateChannel(const std::shared_ptr<editor_link::IpcConnectionAsyncData>& connection);
    void releaseChannel(uint64_t connectionKey);
    static uint64_t connectionKey(const editor_link::IpcConnection* connection) noexcept;

    // Only called on the reader thread while the link runs; public so that the
    // reassembly and routing can be driven directly.
    void handleReceivedData(const std::vector<uint8_t>& chunk);

    uint32_t getTxCount() const noexcept { return txCount.load(); }
    uint32_t getRxCount() const noexcept { return rxCount.load(); }
    int getPendingWrites() const noexcept { return pendingWrites.load(); }
    static const std::array<uint8_t, AsyncPacketHeader::kSize>& heartbeatPacket();

private:
    struct ReadBuffer
    {
        std::array<uint8_t, kReadBufferBytes> data{};
        std::atomic<uint32_t> length{0};
        std::atomic<bool> inUse{false};
    };

    struct WriteEntry
    {
        std::vector<uint8_t> bytes;
        WriteTag tag;
    };

    class ReadDataHandlerThread : public juce::Thread
    {
    public:
        explicit ReadDataHandlerThread(DevicePacketLink& owner);
        bool push(const uint8_t* bytes, uint32_t length);
        void wake() { wakeEvent.signal(); }
        void stop();
        void run() override;

    private:
        DevicePacketLink& link;
        juce::AbstractFifo fifo{kChunkQueueSlots};
        std::vector<std::vector<uint8_t>> slots;
        juce::WaitableEvent wakeEvent;
    };

    class WriterThread : public juce::Thread
    {
    public:
        explicit WriterThread(DevicePacketLink& owner);
        bool enqueue(const std::vector<uint8_t>& bytes, WriteTag tag, bool atFront);
        void stop();
        size_t getQueuedBytes();
        void run() override;

    private:
        bool takeFront(WriteEntry& entry);
        bool writeWhileBusy(const uint8_t* bytes, uint32_t length);

        DevicePacketLink& link;
        std::recursive_mutex queueMutex;
        std::deque<WriteEntry> queue;
        size_t queuedBytes = 0;   // under queueMutex
        bool overflowing = false; // under queueMutex
        juce::WaitableEvent wakeEvent;
    };

    int64_t now() const;
    // On the reader thread, without the routing lock.
    void sendToConnection(editor_link::IpcConnectionAsyncData& target, const std::vector<uint8_t>& packet);
    bool stampChannel(WriteEntry& entry);
    void checkTestSequence(const std::vector<uint8_t>& packet);
    bool driverReady() const;

    const bool testMode;
    const bool generation2;
    Hooks hooks;
    DeviceDriverIfc* driver = nullptr;

    std::array<ReadBuffer, kNumReadBuffers> readBuffers;
    std::mutex readBufferLock;

    std::atomic<int> pendingWrites{0};
    std::atomic<bool> asyncStopped{true};
    std::atomic<int64_t> lastReceptionMs{0};
    std::atomic<uint32_t> txCount{0};
    std::atomic<uint32_t> rxCount{0};
    uint16_t lastWrittenTestSeq = 0xFFFF; // writer thread only

    std::mutex stalledHandlerMutex;
    StalledConnectionHandler stalledHandler; // under stalledHandlerMutex

    std::recursive_mutex routingLock;
    AsyncChunkReader chunkReader; // under the routing lock
    std::shared_ptr<editor_link::IpcConnectionAsyncData> pluginConnection;
    std::unordered_map<uint8_t, std::weak_ptr<editor_link::IpcConnectionAsyncData>> channelMap;
    std::unordered_map<uint64_t, uint8_t> keyMap;

    ReadDataHandlerThread reader;
    WriterThread writer;
};
} // namespace linqora::engine_device
