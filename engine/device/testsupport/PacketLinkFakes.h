/*
 * Lets a test play the unit, the driver and the editor's socket around the packet link. The link
 * submits reads and writes to FakeDriver, which only queues them; the test then completes them
 * with deliver, endRead or completeWrite, and the client's callback runs on the test's own thread.
 * FakeSocket keeps what is sent to it, and FakeClock moves only when the test changes it. The
 * queues are shared between the product's threads and the test's, so they are guarded by a mutex,
 * which is released before any client callback.
 */
#pragma once

// Fakes for the packet link and the device client: a driver whose read and
// write completions the test drives, a socket that records the frames sent on
// it, a controllable clock and a log capture.

#include "engine/device/DeviceDriverIfc.h"
#include "editor/core/link/IpcConnectionAsyncData.h"
#include "editor/core/link/IpcSocketIfc.h"
#include "foundation/VostrelLogger.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/WaitFor.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace linqora::engine_device
{
namespace link_testing
{
// The condition is polled at 1 ms steps; it should read state that is atomic or locked, since
// other threads change it meanwhile.
inline bool waitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5))
{
    return linqora::testsupport::waitFor(condition, timeout, std::chrono::milliseconds(1));
}

using Logs = linqora::foundation::testing::LogCapture;

struct FakeClock
{
    std::atomic<int64_t> ms{1'000'000};
    // How often the product has read the clock: a test sees from it that a
    // thread has got to a wait counted on it.
    std::atomic<int> reads{0};
    // The returned function keeps a pointer to this clock, so the clock must outlive whatever uses
    // it. The count rises before the time is loaded: a reader already counted may still see a time
    // set just afterwards.
    std::function<int64_t()> fn()
    {
        return [this] {
            ++reads;
            return ms.load();
        };
    }
};

class FakeDriver : public DeviceDriverIfc
{
public:
    // The destination belongs to the caller and must stay valid until the read is completed,
    // because deliver copies into it.
    struct Read
    {
        void* destination;
        uint32_t length;
        void* context;
    };
    // Holds its own copy of the bytes, so the caller may reuse its buffer; length is what a
    // successful completion reports.
    struct Write
    {
        std::vector<uint8_t> bytes;
        uint32_t length;
        void* context;
    };

    void setClient(Client* c) override { client = c; }
    bool init() override { return true; }
    void close() override { open = false; }
    void closeHandles() override { open = false; }

    // Attempts are counted whatever the result, so a test can see retries after a failure.
    IoResult asyncOpen() override
    {
        ++asyncOpens;
        return asyncOpenResult;
    }
    void asyncClose() override { ++asyncCloses; }
    // Each attempt takes the next queued result, or Success when none is queued. Success and
    // Pending both record the write, which then waits for completeWrite; any other result only
    // adds to the attempts. With {Pending, Pending} queued, the third write gets Success.
    IoResult asyncWrite(const void* data, uint32_t length, void* context) override
    {
        const std::lock_guard lock(mutex);
        IoResult result = Success;
        if (! writeResults.empty())
        {
            result = writeResults.front();
            writeResults.pop_front();
        }
        ++writeAttempts;
        if (result == Success || result == Pending)
        {
            const auto* bytes = static_cast<const uint8_t*>(data);
            writes.push_back(Write{std::vector<uint8_t>(bytes, bytes + length), length, context});
        }
        return result;
    }
    IoResult asyncRead(void* destination, uint32_t length, void* context) override
    {
        const std::lock_guard lock(mutex);
        reads.push_back(Read{destination, length, context});
        return Pending;
    }
    // Drops the outstanding reads without completing them. A test that wants their completions
    // takes outstandingReads() first and passes each one to endRead.
    bool abortAsync() override
    {
        const std::lock_guard lock(mutex);
        ++aborts;
        reads.clear();
        return true;
    }

    bool isOpenForStreaming() override { return streamingOpen; }
    bool openForStreaming() override { return streamingOpen = true; }
    bool startStreaming(uint32_t frames) override
    {
        // The frame count is kept even when startStreamingResult makes the start fail.
        streamingFrames = frames;
        return streaming = startStreamingResult;
    }
    void stopStreaming() override { streaming = false; }

    bool isOpen() override { return open; }
    std::optional<std::string> getDeviceName() override { return deviceName; }
    std::optional<uint32_t> getStreamingErrorCounter() override
    {
        propertyRead();
        return streamingErrorCounter.load();
    }
    bool getDeviceOsVersion(uint32_t& number, std::string& text) override
    {
        number = 0x0103;
        text = "1.03";
        return true;
    }
    std::optional<ProtocolVersions> getProtocolVersions() override { return versions; }
    std::optional<FirmwareUsbErrors> getFirmwareUsbErrors() override { return std::nullopt; }
    std::optional<AudioStatistics> getAudioStatistics() override
    {
        // Must come before the lock below: propertyRead takes the same mutex, which is not
        // recursive.
        propertyRead();
        const std::lock_guard lock(mutex);
        return audioStatistics;
    }
    // What the driver reports of the stream; none: it does not answer.
    std::optional<AudioStatistics> audioStatistics;
    std::atomic<uint32_t> streamingErrorCounter{0};

    // The statistics and error-counter reads: how many began, and, while
    // held, each waits inside the call as on a host that stopped answering.
    std::atomic<int> propertyReads{0};
    // Affects the error-counter and statistics reads. A held call waits on the condition variable,
    // which frees the mutex, so packet reads and writes go on. Release them before joining a
    // thread that may be inside one.
    void holdPropertyReads()
    {
        const std::lock_guard lock(mutex);
        readsHeld = true;
    }
    void releasePropertyReads()
    {
        const std::lock_guard lock(mutex);
        readsHeld = false;
        readsReleased.notify_all();
    }

    // The unit answers the oldest outstanding read with these bytes.
    bool deliver(const std::vector<uint8_t>& bytes)
    {
        Read read{};
        {
            const std::lock_guard lock(mutex);
            // Nothing outstanding: the bytes are not kept for a later read, and the test learns it
            // from the result.
            if (reads.empty())
                return false;
            read = reads.front();
            reads.pop_front();
        }
        // The bytes must fit the length the read was submitted with; it is not checked here.
        std::memcpy(read.destination, bytes.data(), bytes.size());
        // Called with the mutex free, because a client that submits its next read from this
        // callback enters asyncRead, which locks it.
        client->onAsyncReadCompleted(read.context, Success, bytes.size());
        return true;
    }

    // The reads outstanding now, as the link submitted them.
    std::vector<Read> outstandingReads()
    {
        const std::lock_guard lock(mutex);
        return {reads.begin(), reads.end()};
    }
    // Ends one read with the result and no data, as the driver ends a read
    // it aborts; the read is no longer outstanding.
    void endRead(const Read& read, IoResult result)
    {
        {
            const std::lock_guard lock(mutex);
            // Looked up by context, since the caller holds a copy. A read that abortAsync has
            // already dropped is not found, and its completion is still reported below.
            for (auto it = reads.begin(); it != reads.end(); ++it)
                if (it->context == read.context)
                {
                    reads.erase(it);
                    break;
                }
        }
        client->onAsyncReadCompleted(read.context, result, 0);
    }

    // Completes the oldest written transfer not yet completed.
    void completeWrite(IoResult result = Success)
    {
        Write write;
        {
            const std::lock_guard lock(mutex);
            // Completed writes stay in the list and only the index moves on, so writesSoFar still
            // shows them. With no write waiting, at() throws std::out_of_range.
            write = writes.at(completedWrites++);
        }
        // A failed transfer reports 0 bytes, a successful one its full length.
        client->onAsyncWriteCompleted(write.context, result, result == Success ? write.length : 0);
    }

    std::vector<Write> writesSoFar()
    {
        const std::lock_guard lock(mutex);
        return writes;
    }
    size_t numWrites()
    {
        const std::lock_guard lock(mutex);
        return writes.size();
    }
    // Counts the reads waiting now, not those submitted so far; a delivered, ended or aborted read
    // is gone from it.
    size_t numReads()
    {
        const std::lock_guard lock(mutex);
        return reads.size();
    }
    void queueWriteResults(std::initializer_list<IoResult> results)
    {
        const std::lock_guard lock(mutex);
        writeResults.insert(writeResults.end(), results);
    }
    // Includes refused writes, which numWrites leaves out.
    int attempts()
    {
        const std::lock_guard lock(mutex);
        return writeAttempts;
    }

    // Not owned; it must be set before the test completes a read or write, as the completions call
    // it unchecked.
    Client* client = nullptr;
    std::atomic<bool> open{true};
    IoResult asyncOpenResult = Success;
    std::atomic<int> asyncOpens{0}, asyncCloses{0}, aborts{0};
    bool streamingOpen = false;
    std::atomic<bool> streaming{false};
    bool startStreamingResult = true;
    uint32_t streamingFrames = 0;
    std::optional<std::string> deviceName = std::string("My Unit");
    std::optional<ProtocolVersions> versions = ProtocolVersions{7, 2};

private:
    void propertyRead()
    {
        // Counted before the wait, so a test can see that a thread has entered a held read.
        ++propertyReads;
        std::unique_lock lock(mutex);
        readsReleased.wait(lock, [this] { return ! readsHeld; });
    }

    std::mutex mutex;
    bool readsHeld = false;
    std::condition_variable readsReleased;
    std::deque<Read> reads;
    std::vector<Write> writes;
    // Index into writes of the next one to complete.
    size_t completedWrites = 0;
    std::deque<IoResult> writeResults;
    int writeAttempts = 0;
};

// Records outgoing frames and brings nothing in. connect and disconnect leave the connected flag
// alone; the test sets it directly.
class FakeSocket : public editor_link::IpcSocketIfc
{
public:
    bool connect(const juce::String&, int) override { return true; }
    bool disconnect() override { return false; }
    bool isConnected() const override { return connected; }
    bool isMarkedConnected() const override { return false; }
    // Goes through the vector overload, so frames sent either way end up in one list in order.
    bool send(const void* data, int length) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        return send(std::vector<uint8_t>(bytes, bytes + length));
    }
    bool send(const std::vector<uint8_t>& payload) override
    {
        const std::lock_guard lock(mutex);
        frames.push_back(payload);
        return true;
    }
    // Fails at once instead of blocking, and leaves the buffer untouched.
    int receive(std::vector<uint8_t>&) override { return readFailed; }

    // What isConnected answers; most tests never ask.
    std::atomic<bool> connected{false};

    std::vector<std::vector<uint8_t>> sent() const
    {
        const std::lock_guard lock(mutex);
        return frames;
    }

private:
    mutable std::mutex mutex;
    std::vector<std::vector<uint8_t>> frames;
};

struct FakeConnection
{
    // Declared before the connection, whose initializer uses it; members are initialized in
    // declaration order.
    std::shared_ptr<FakeSocket> socket = std::make_shared<FakeSocket>();
    std::shared_ptr<editor_link::IpcConnectionAsyncData> connection = std::make_shared<editor_link::IpcConnectionAsyncData>(socket);
};

// A packet: header with the given channel, command and payload, version 2.
inline std::vector<uint8_t> makePacket(uint8_t channel, size_t payloadLength, uint8_t command = 1, uint8_t fill = 0x5A)
{
    // The header is 28 bytes. Those not set below keep the fill value, as the payload does, so
    // they are not zero by default. The length is big-endian and holds 16 bits: 300 (0x012C)
    // becomes 0x01, 0x2C, and payloads above 65535 do not fit.
    std::vector<uint8_t> p(28 + payloadLength, fill);
    p[0] = channel;
    p[1] = 2;
    p[14] = command;
    p[22] = static_cast<uint8_t>(payloadLength >> 8);
    p[23] = static_cast<uint8_t>(payloadLength & 0xFF);
    return p;
}
} // namespace link_testing
} // namespace linqora::engine_device
