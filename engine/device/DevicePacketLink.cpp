#include "engine/device/DevicePacketLink.h"

#include "editor/core/link/ThreadStop.h"
#include "foundation/VostrelLogger.h"
#include "platform/os/ThreadScheduling.h"

#include <chrono>
#include <thread>

namespace linqora::engine_device
{
namespace
{
// Marks the zero-length write in its completion, so that a data write that
// completes with 0 bytes (a failure) still frees its place in the window.
char zeroLengthWriteContext = 0;

std::string_view resultName(uint32_t result)
{
    return DeviceDriverIfc::getIoResultName(result);
}
} // namespace

const std::array<uint8_t, AsyncPacketHeader::kSize>& DevicePacketLink::heartbeatPacket()
{
    static const std::array<uint8_t, AsyncPacketHeader::kSize> packet = [] {
        std::array<uint8_t, AsyncPacketHeader::kSize> p{};
        p[0] = 0xE0;
        p[1] = AsyncPacketHeader::kVersion;
        for (size_t i = 2; i < 10; ++i)
            p[i] = 0xFF;
        return p;
    }();
    return packet;
}

DevicePacketLink::DevicePacketLink(bool isTestMode, bool isGeneration2, Hooks linkHooks)
    : testMode(isTestMode), generation2(isGeneration2), hooks(std::move(linkHooks)), chunkReader(isTestMode),
      reader(*this), writer(*this)
{
}

DevicePacketLink::~DevicePacketLink()
{
    writer.stop();
    reader.stop();
}

int64_t DevicePacketLink::now() const
{
    if (hooks.nowMs)
        return hooks.nowMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool DevicePacketLink::driverReady() const
{
    return ! asyncStopped.load() && driver != nullptr && driver->isOpen();
}

uint64_t DevicePacketLink::connectionKey(const editor_link::IpcConnection* connection) noexcept
{
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(connection));
}

bool DevicePacketLink::startAsync()
{
    foundation::getGlobalLogger()->debug("LinqoraDeviceClient::startAsync()");
    if (driver == nullptr)
        return false;
    const auto result = driver->asyncOpen();
    if (result != DeviceDriverIfc::Success)
    {
        foundation::getGlobalLogger()->error("asyncOpen() Failed! res={}", resultName(result));
        return false;
    }

    lastReceptionMs = now();
    asyncStopped = false;
    driver->abortAsync();  // drops stale requests

    for (int i = 0; i < kNumReadBuffers; ++i)
    {
        {
            const std::lock_guard lock(readBufferLock);
            readBuffers[static_cast<size_t>(i)].length = 0;
            readBuffers[static_cast<size_t>(i)].inUse = false;
        }
        submitRead(i);
    }

    if (! reader.isThreadRunning())
        reader.startThread(juce::Thread::Priority::high);
    if (! writer.isThreadRunning())
        writer.startThread(juce::Thread::Priority::high);
    return true;
}

void DevicePacketLink::stopAsync()
{
    foundation::getGlobalLogger()->debug("LinqoraDeviceClient::stopAsync()");
    writer.stop();
    reader.stop();
    asyncStopped = true;
    if (driver != nullptr)
    {
        driver->abortAsync();
        foundation::getGlobalLogger()->debug("asyncClose()");
        driver->asyncClose();
        foundation::getGlobalLogger()->debug("asyncClose() done");
    }
}

bool DevicePacketLink::submitRead(int index)
{
    if (! driverReady())
        return false;

    ReadBuffer* buffer = nullptr;
    {
        const std::lock_guard lock(readBufferLock);
        if (index >= 0 && index < kNumReadBuffers)
        {
            buffer = &readBuffers[static_cast<size_t>(index)];
            buffer->length = 0;
            buffer->inUse = false;
        }
        else
        {
            for (auto& candidate : readBuffers)
                if (! candidate.inUse)
                {
                    buffer = &candidate;
                    break;
                }
        }
        if (buffer == nullptr)
        {
            foundation::getGlobalLogger()->error("No free buffer");
            return false;
        }
        buffer->inUse = true;
        buffer->length = 0;
    }

    const auto result = driver->asyncRead(buffer->data.data(), kReadRequestBytes, buffer);
    if (result == DeviceDriverIfc::Success || result == DeviceDriverIfc::Pending)
        return true;

    foundation::getGlobalLogger()->error("Async Read error! res={}, x={}", resultName(result), index);
    const std::lock_guard lock(readBufferLock);
    buffer->length = 0;
    buffer->inUse = false;
    return false;
}

void DevicePacketLink::onAsyncReadCompleted(void* context, DeviceDriverIfc::IoResult result, uint64_t length)
{
    // The reads outstanding when the link stops end aborted: the stop's own
    // doing, not a failure to report.
    const bool endedByStop = result == DeviceDriverIfc::Aborted && asyncStopped.load();
    const bool failed = result != DeviceDriverIfc::Success && result != DeviceDriverIfc::TransactionTimeout && ! endedByStop;
    if (failed)
        foundation::getGlobalLogger()->error("Error reading vendor data! ioResult = {}", resultName(result));

    const auto offset = reinterpret_cast<uintptr_t>(context) - reinterpret_cast<uintptr_t>(readBuffers.data());
    const auto index = static_cast<int64_t>(offset / sizeof(ReadBuffer));
    if (reinterpret_cast<uintptr_t>(context) < reinterpret_cast<uintptr_t>(readBuffers.data())
        || offset % sizeof(ReadBuffer) != 0 || index >= kNumReadBuffers)
    {
        foundation::getGlobalLogger()->error("bufferIndex {} out of range!!!", index);
        return;
    }

    auto& buffer = readBuffers[static_cast<size_t>(index)];
    {
        const std::lock_guard lock(readBufferLock);
        if (! buffer.inUse)
        {
            buffer.length = 0;
            foundation::getGlobalLogger()->warn("Async read callback for a buffer that is unused. Discarding this callback!");
            return;
        }

        const auto copied = static_cast<uint32_t>(std::min<uint64_t>(length, kReadBufferBytes));
        if (result == DeviceDriverIfc::Success && copied > 0)
        {
            reader.push(buffer.data.data(), copied);  // a full queue drops the chunk
            reader.wake();
        }
        else if (failed)
        {
            foundation::getGlobalLogger()->warn("Strange result: ioResult={}, length={}", resultName(result), length);
        }

        buffer.length = 0;
        buffer.inUse = false;
    }
    if (length > 0)
        ++rxCount;
    submitRead(static_cast<int>(index));
}

void DevicePacketLink::handleReceivedData(const std::vector<uint8_t>& chunk)
{
    std::unique_lock lock(routingLock);

    // Routes each packet by its channel byte, without the routing lock while
    // it is sent.
    struct Router : AsyncChunkReader::Handler
    {
        Router(DevicePacketLink& owner, std::unique_lock<std::recursive_mutex>& routingLock)
            : link(owner), lock(routingLock)
        {
        }

        void heartbeatReceived() override { link.lastReceptionMs = link.now(); }

        void packetReceived(const AsyncPacketHeader& header, const std::vector<uint8_t>& bytes) override
        {
            if (header.command == 0)
                link.lastReceptionMs = link.now();

            std::shared_ptr<editor_link::IpcConnectionAsyncData> target;
            if (const auto it = link.channelMap.find(header.channel); it != link.channelMap.end())
                target = it->second.lock();
            if (target == nullptr)
                target = link.pluginConnection;
            if (target == nullptr)
                return;

            const std::vector<uint8_t> packet = bytes;
            lock.unlock();
            link.sendToConnection(*target, packet);
            lock.lock();
        }

        DevicePacketLink& link;
        std::unique_lock<std::recursive_mutex>& lock;
    } router(*this, lock);
    chunkReader.read(chunk, router);
}

void DevicePacketLink::sendToConnection(editor_link::IpcConnectionAsyncData& target, const std::vector<uint8_t>& packet)
{
    auto socket = target.getSocket();
    if (socket == nullptr || socket->send(packet))
        return;
    // A connection already closed is on its way out (its tear-down is queued).
    if (! socket->isConnected())
        return;
    // The send failed, or could not finish within the sockets' bound: the
    // editor stopped reading. Its frame is broken on the wire either way, and
    // waiting on it would stop every other connection's packets. Closing the
    // socket ends its connection (the editor reconnects).
    foundation::getGlobalLogger()->warn(
        "A packet of {} bytes could not be sent to an editor within {} ms; closing its connection", packet.size(),
        kEditorSendTimeout.count());
    // The handler hears of it while the connection is still routed.
    StalledConnectionHandler handler;
    {
        const std::lock_guard lock(stalledHandlerMutex);
        handler = stalledHandler;
    }
    if (handler)
        handler(&target);
    socket->disconnect();
}

void DevicePacketLink::setStalledConnectionHandler(StalledConnectionHandler handler)
{
    const std::lock_guard lock(stalledHandlerMutex);
    stalledHandler = std::move(handler);
}

bool DevicePacketLink::asyncDataReceived(editor_link::IpcConnection* connection, const std::vector<uint8_t>& bytes)
{
    return enqueueWrite(bytes, WriteTag{connectionKey(connection), 1});
}

bool DevicePacketLink::forwardFromEditor(editor_link::IpcConnection* connection, const std::vector<uint8_t>& bytes)
{
    const int64_t start = now();
    while (! asyncDataReceived(connection, bytes))
    {
        const bool closing = juce::Thread::currentThreadShouldExit()
                             || (connection != nullptr && ! connection->isConnected());
        if (closing)
        {
            foundation::getGlobalLogger()->error(
                "A packet of {} bytes from an editor is dropped: the queue to the unit was full as its connection closed",
                bytes.size());
            return false;
        }
        if (now() - start >= kFullQueueWaitMs)
        {
            foundation::getGlobalLogger()->error(
                "A packet of {} bytes from an editor is dropped: the queue to the unit stayed full for {} ms",
                bytes.size(), kFullQueueWaitMs);
            return false;
        }
        juce::Thread::sleep(kFullQueuePollMs);
    }
    return true;
}

bool DevicePacketLink::enqueueWrite(const std::vector<uint8_t>& bytes, WriteTag tag)
{
    return writer.enqueue(bytes, tag, false);
}

DevicePacketLink::WriteOutcome DevicePacketLink::writeToDevice(const uint8_t* bytes, uint32_t length)
{
    if (! driverReady())
        return WriteOutcome::Failed;

    if (length > 0)
    {
        if (pendingWrites.load() > kMaxPendingWrites - 1)
            return WriteOutcome::Busy;
        ++pendingWrites;
    }

    const auto result = driver->asyncWrite(bytes, length, length > 0 ? nullptr : &zeroLengthWriteContext);
    if (result == DeviceDriverIfc::Success || result == DeviceDriverIfc::Pending)
        return WriteOutcome::Written;

    if (length > 0)
        --pendingWrites;
    if (result == DeviceDriverIfc::Busy)
        return WriteOutcome::Busy;

    foundation::getGlobalLogger()->error("ERROR: Async Write error! res={}, bufLen={}", resultName(result), length);
    if (result == DeviceDriverIfc::InvalidDeviceState)
    {
        foundation::getGlobalLogger()->info("Restarting async communication since the device has entered an invalid state");
        // Never on the writer thread: stopAsync waits for it.
        if (hooks.addJob)
            hooks.addJob([this] {
                stopAsync();
                startAsync();
            });
    }
    return WriteOutcome::Failed;
}

bool DevicePacketLink::isZeroLengthWrite(const void* context) noexcept
{
    return context == &zeroLengthWriteContext;
}

void DevicePacketLink::onAsyncWriteCompleted(void* context, DeviceDriverIfc::IoResult result, uint64_t /*length*/)
{
    if (context == &zeroLengthWriteContext)
        return;
    if (result != DeviceDriverIfc::Success)
        foundation::getGlobalLogger()->error("Error sending vendor data! ioResult = {}", resultName(result));
    else
        ++txCount;
    --pendingWrites;
}

void DevicePacketLink::onLinkHeartbeatTimer()
{
    if (asyncStopped.load())
        return;

    const auto& packet = heartbeatPacket();
    // A full queue has the writer busy already; the next period tries again.
    writer.enqueue(std::vector<uint8_t>(packet.begin(), packet.end()), WriteTag{0, 0}, true);

    if (now() - lastReceptionMs.load() > kReceptionTimeoutMs)
    {
        foundation::getGlobalLogger()->error("Device heartbeat timeout. Restarting slave process.");
        if (hooks.quitApplication)
            hooks.quitApplication();
    }
}

void DevicePacketLink::setPluginConnection(std::shared_ptr<editor_link::IpcConnectionAsyncData> connection)
{
    const std::lock_guard lock(routingLock);
    pluginConnection = std::move(connection);
}

bool DevicePacketLink::allocateChannel(const std::shared_ptr<editor_link::IpcConnectionAsyncData>& connection)
{
    const std::lock_guard lock(routingLock);
    for (int channel = kFirstChannel; channel <= kLastChannel; ++channel)
    {
        const auto byte = static_cast<uint8_t>(channel);
        if (channelMap.count(byte) != 0)
            continue;
        channelMap[byte] = connection;
        keyMap[connectionKey(connection.get())] = byte;
        return true;
    }
    return false;
}

void DevicePacketLink::releaseChannel(uint64_t key)
{
    const std::lock_guard lock(routingLock);
    if (const auto it = keyMap.find(key); it != keyMap.end())
    {
        channelMap.erase(it->second);
        keyMap.erase(it);
    }
}

bool DevicePacketLink::stampChannel(WriteEntry& entry)
{
    const std::lock_guard lock(routingLock);
    // The plug-in connection's packets keep their own channel byte.
    if (pluginConnection != nullptr && entry.tag.sourceKey == connectionKey(pluginConnection.get()))
        return true;
    const auto it = keyMap.find(entry.tag.sourceKey);
    if (it == keyMap.end())
    {
        foundation::getGlobalLogger()->warn("The connection has no allocated channel!");
        return false;
    }
    if (! entry.bytes.empty())
        entry.bytes[0] = it->second;
    return true;
}

void DevicePacketLink::checkTestSequence(const std::vector<uint8_t>& packet)
{
    if (packet.size() < 4 || packet[0] != 0xFF || packet[1] != 0xAA)
        return;
    const auto seq = static_cast<uint16_t>((packet[2] << 8) | packet[3]);
    const auto expected = static_cast<uint16_t>(lastWrittenTestSeq + 1);
    if (seq != expected)
        foundation::getGlobalLogger()->debug("A Unexpected TX HB seqNr={}, expected={}", seq, expected);
    lastWrittenTestSeq = seq;
}

// --- reader thread ---------------------------------------------------------

DevicePacketLink::ReadDataHandlerThread::ReadDataHandlerThread(DevicePacketLink& owner)
    : juce::Thread("ReadDataHandlerThread"), link(owner), slots(static_cast<size_t>(kChunkQueueSlots))
{
}

bool DevicePacketLink::ReadDataHandlerThread::push(const uint8_t* bytes, uint32_t length)
{
    const auto scope = fifo.write(1);
    if (scope.blockSize1 + scope.blockSize2 == 0)
        return false;
    const int slot = scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2;
    slots[static_cast<size_t>(slot)].assign(bytes, bytes + length);  // reuses the slot's capacity
    return true;
}

void DevicePacketLink::ReadDataHandlerThread::stop()
{
    // A send to an editor is bounded, so the reader ends within those bounds.
    // Told to end before it is woken, so that it cannot go back to sleep.
    editor_link::askToStop(*this);
    wakeEvent.signal();
    editor_link::stopBeforeFreeing(*this, editor_link::StopDeadline(kReaderStopMs));
}

void DevicePacketLink::ReadDataHandlerThread::run()
{
    os::setCurrentThreadName(getThreadName().toStdString());
    std::vector<uint8_t> chunk;
    while (! threadShouldExit())
    {
        bool taken = false;
        {
            const auto scope = fifo.read(1);
            if (scope.blockSize1 + scope.blockSize2 > 0)
            {
                const int slot = scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2;
                chunk.swap(slots[static_cast<size_t>(slot)]);
                taken = true;
            }
        }
        if (taken)
            link.handleReceivedData(chunk);
        else
            wakeEvent.wait(-1);
    }
}

// --- writer thread ---------------------------------------------------------

DevicePacketLink::WriterThread::WriterThread(DevicePacketLink& owner) : juce::Thread("WriterThread"), link(owner)
{
}

bool DevicePacketLink::WriterThread::enqueue(const std::vector<uint8_t>& bytes, WriteTag tag, bool atFront)
{
    {
        const std::lock_guard lock(queueMutex);
        if (queuedBytes + bytes.size() > kMaxQueuedWriteBytes)
        {
            // The unit takes less than the editors give it: the packet is
            // refused to its sender, and the log says so once per run.
            if (! overflowing)
                foundation::getGlobalLogger()->warn(
                    "The queue of packets to the unit holds {} bytes, its limit: packets are refused until it drains",
                    queuedBytes);
            overflowing = true;
            return false;
        }
        if (overflowing)
            foundation::getGlobalLogger()->info("The queue of packets to the unit takes packets again");
        overflowing = false;
        queuedBytes += bytes.size();
        if (atFront)
            queue.push_front(WriteEntry{bytes, tag});
        else
            queue.push_back(WriteEntry{bytes, tag});
    }
    wakeEvent.signal();
    return true;
}

void DevicePacketLink::WriterThread::stop()
{
    // A write's first answer from the driver is bounded (30 s).
    // Told to end before it is woken, so that it cannot go back to sleep.
    editor_link::askToStop(*this);
    wakeEvent.signal();
    editor_link::stopBeforeFreeing(*this, editor_link::StopDeadline(kWriterStopMs));
}

size_t DevicePacketLink::WriterThread::getQueuedBytes()
{
    const std::lock_guard lock(queueMutex);
    return queuedBytes;
}

bool DevicePacketLink::WriterThread::takeFront(WriteEntry& entry)
{
    const std::lock_guard lock(queueMutex);
    if (queue.empty())
        return false;
    entry = std::move(queue.front());
    queue.pop_front();
    queuedBytes -= entry.bytes.size();
    return true;
}

// Retries only while the driver or the window is busy; any other failure has
// been logged by writeToDevice and drops the packet.
bool DevicePacketLink::WriterThread::writeWhileBusy(const uint8_t* bytes, uint32_t length)
{
    for (;;)
    {
        const auto outcome = link.writeToDevice(bytes, length);
        if (outcome == WriteOutcome::Written)
            return true;
        if (outcome == WriteOutcome::Failed || threadShouldExit())
            return false;
        wait(1);
    }
}

void DevicePacketLink::WriterThread::run()
{
    os::setCurrentThreadName(getThreadName().toStdString());
    const uint32_t usbPacketSize = link.generation2 ? 512u : 64u;
    while (! threadShouldExit())
    {
        bool empty = false;
        {
            const std::lock_guard lock(queueMutex);
            empty = queue.empty();
        }
        if (empty)
        {
            wakeEvent.wait(-1);
            continue;
        }
        if (link.pendingWrites.load() >= kMaxPendingWrites)
        {
            wait(10);
            continue;
        }

        WriteEntry entry;
        if (! takeFront(entry))
            continue;
        if (entry.tag.stamp != 0 && ! link.stampChannel(entry))
            continue;
        if (entry.bytes.empty())
            continue;

        link.checkTestSequence(entry.bytes);

        const auto length = static_cast<uint32_t>(entry.bytes.size());
        if (! writeWhileBusy(entry.bytes.data(), length))
            continue;
        if (length % usbPacketSize == 0)
            writeWhileBusy(entry.bytes.data(), 0);
    }
}
} // namespace linqora::engine_device
