#include "engine/device/WindowsAudioClient.h"

#include "foundation/BigEndian.h"
#include "foundation/RealtimeThreadCharacteristics.h"
#include "foundation/VostrelLogger.h"
#include "platform/win32io/SharedMemory.h"
#include "platform/win32io/Win32Io.h"

#include <atomic>
#include <chrono>
#include <cstring>

namespace linqora::engine_device
{
namespace
{
uint32_t fromBigEndian(uint32_t value)
{
    return foundation::readBigEndian32(reinterpret_cast<const uint8_t*>(&value));
}
} // namespace

WindowsAudioClient::WindowsAudioClient(win32io::Handle audioHandle) : handle(audioHandle)
{
    if (!win32io::setProcessWorkingSetSize(kWorkingSetBytes, kWorkingSetBytes))
        foundation::getGlobalLogger()->error("Setting minimum working set failed!");

    port = win32io::createIoCompletionPort(handle, nullptr, 0, 0);
    if (port == nullptr)
    {
        port = win32io::kInvalidHandleValue;
        foundation::getGlobalLogger()->error("CreateIoCompletionPort failed with error {}",
                                 getWindowsErrorMessage(win32io::getLastError()));
    }
}

WindowsAudioClient::~WindowsAudioClient()
{
    if (running)
        stopStreaming();
    stop();
    // The handle is closed: the driver holds none of the buffers any more.
    createContexts.clear();
    armContexts.clear();
    for (auto& holder : holders)
        freeHolder(holder);
    holders.clear();
    for (auto& entry : rejected)
        freeHolder(entry.holder);
    rejected.clear();
}

std::unique_ptr<WindowsAudioClient::AudioBufferHolder> WindowsAudioClient::allocateLockedAudioBuffers()
{
    auto holder = std::make_unique<AudioBufferHolder>();
    holder->client = client;
    holder->owner = this;
    // Zeroed by the allocator.
    holder->buffer = static_cast<driver_interface::DriverAudioBuffer*>(win32io::allocateSharedMemory(sizeof(driver_interface::DriverAudioBuffer)));
    if (holder->buffer == nullptr)
        return nullptr;

    driver_interface::DriverAudioBuffer& buffer = *holder->buffer;
    for (auto& gain : buffer.outputGains)
        gain = driver_interface::kDriverAudioUnityGain;
    holder->fromDevice = {buffer.fromDevice, &buffer.fromDeviceSize};
    holder->toDevice = {buffer.toDevice, &buffer.toDeviceSize};

    if (!win32io::virtualLock(holder->buffer, sizeof(driver_interface::DriverAudioBuffer)))
        foundation::getGlobalLogger()->error("Failed to lock memory. {}", getWindowsErrorMessage(win32io::getLastError()));
    return holder;
}

void WindowsAudioClient::freeHolder(std::unique_ptr<AudioBufferHolder>& holder)
{
    if (holder == nullptr)
        return;
    win32io::virtualUnlock(holder.get(), sizeof(AudioBufferHolder));
    if (holder->buffer != nullptr)
        win32io::freeSharedMemory(holder->buffer);
    holder.reset();
}

bool WindowsAudioClient::failOpen()
{
    open.store(false);
    return false;
}

bool WindowsAudioClient::openForStreaming()
{
    bool expected = false;
    if (!open.compare_exchange_strong(expected, true))
    {
        foundation::getGlobalLogger()->error("Already started");
        return false;
    }
    if (client == nullptr)
    {
        foundation::getGlobalLogger()->error("Client is not set");
        return failOpen();
    }

    for (int i = 0; i < kNumBuffers; ++i)
    {
        // An earlier open that failed left indexes registered with the
        // driver, which numbers buffers in creation order and keeps them for
        // the handle's life: they are used again, armed where they are not.
        if (static_cast<size_t>(i) < holders.size())
        {
            holders[static_cast<size_t>(i)]->client = client;
            if (!holders[static_cast<size_t>(i)]->armed.load() && !armAudioCallback(i))
            {
                foundation::getGlobalLogger()->error("Failed to arm callback {} when opening for streaming", i);
                return failOpen();
            }
            continue;
        }

        auto armContext = std::make_unique<ArmContext>();
        auto holder = allocateLockedAudioBuffers();
        if (holder == nullptr)
        {
            foundation::getGlobalLogger()->error("Failed to create audio buffer {}", getWindowsErrorMessage(win32io::getLastError()));
            return failOpen();
        }
        if (!win32io::virtualLock(holder.get(), sizeof(AudioBufferHolder)))
            foundation::getGlobalLogger()->error("Failed to lock buffer. {}", getWindowsErrorMessage(win32io::getLastError()));

        armContext->callback = &WindowsAudioClient::onBufferFilled;
        armContext->onFailed = &WindowsAudioClient::onArmFailed;
        armContext->argument = holder.get();
        auto createContext = std::make_unique<RequestContext>();
        createContext->callback = &ignoreCompletion;
        createContext->argument = nullptr;

        createContext->resetOverlapped();
        const bool created = win32io::deviceIoControl(handle, driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER, nullptr, 0, holder->buffer,
                                                      sizeof(driver_interface::DriverAudioBuffer), nullptr, &createContext->overlapped);
        if (created || win32io::getLastError() != win32io::kErrorIoPending)
        {
            foundation::getGlobalLogger()->error("Failed to create audio buffer {}", getWindowsErrorMessage(win32io::getLastError()));
            if (created)
            {
                // Ended at once: the driver does not hold the buffer, but the
                // request's packet may still reach the port; keep its record.
                rejected.push_back({std::move(holder), std::move(createContext)});
            }
            else
            {
                freeHolder(holder);
            }
            return failOpen();
        }

        holder->index = i;
        holders.push_back(std::move(holder));
        armContexts.push_back(std::move(armContext));
        createContexts.push_back(std::move(createContext));

        if (!armAudioCallback(i))
        {
            foundation::getGlobalLogger()->error("Failed to arm callback {} when opening for streaming", i);
            return failOpen();
        }
    }
    return true;
}

bool WindowsAudioClient::armAudioCallback(int index)
{
    uint32_t error = 0;
    if (tryArmAudioCallback(index, error))
        return true;
    if (index >= 0 && static_cast<size_t>(index) < armContexts.size())
        foundation::getGlobalLogger()->error("Failed to arm audio callback with index {}. GetLastError(): {}, return value {}",
                                             index, getWindowsErrorMessage(error), false);
    return false;
}

bool WindowsAudioClient::tryArmAudioCallback(int index, uint32_t& error)
{
    if (index < 0 || static_cast<size_t>(index) >= armContexts.size())
        return false;

    ArmContext& context = *armContexts[static_cast<size_t>(index)];
    AudioBufferHolder& holder = *holders[static_cast<size_t>(index)];
    const uint8_t input = static_cast<uint8_t>(index);
    context.resetOverlapped();
    const bool result = win32io::deviceIoControl(handle, driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK, &input, 1, &context.record,
                                                 sizeof(driver_interface::CompletionRecord), nullptr, &context.overlapped);
    // An arm answered at once still reaches the port and the handler.
    if (result || win32io::getLastError() == win32io::kErrorIoPending)
    {
        holder.armed.store(true);
        return true;
    }
    error = win32io::getLastError();
    holder.armed.store(false);
    return false;
}

bool WindowsAudioClient::onBufferFilled(void* argument, driver_interface::CompletionRecord record)
{
    auto& holder = *static_cast<AudioBufferHolder*>(argument);
    if (record.status != driver_interface::CompletionRecord::Success)
    {
        // Abandoned (the handle closed) or failed: this index stays idle.
        holder.armed.store(false);
        return true;
    }

    driver_interface::DriverAudioBuffer& buffer = *holder.buffer;
    // The header comes from another process: never let it reach past the
    // buffer's areas.
    const uint32_t numFrames = std::min<uint32_t>(buffer.numFrames, driver_interface::kDriverAudioMaxFrames);
    const uint32_t numInputs = std::min<uint32_t>(buffer.numInputs, driver_interface::kDriverAudioMaxInputs);
    const uint32_t numOutputs = std::min<uint32_t>(buffer.numOutputs, driver_interface::kDriverAudioMaxOutputs);

    uint32_t gain = static_cast<uint32_t>(driver_interface::kDriverAudioUnityGain);
    if (holder.client != nullptr)
        holder.client->onAudioBuffer(numFrames, numInputs, buffer.input, numOutputs, buffer.output, buffer.timeStamp,
                                     holder.fromDevice, holder.toDevice, gain);
    buffer.outputGains[0] = static_cast<int32_t>(gain);
    buffer.outputGains[1] = static_cast<int32_t>(gain);
    // The driver takes the output once it sees the flag; everything above
    // must be visible to it first.
    std::atomic_ref<uint8_t>(buffer.ready).store(1, std::memory_order_release);

    // The audio thread logs nothing itself: the client passes the failure
    // on to the realtime logger.
    uint32_t error = 0;
    if (!holder.owner->tryArmAudioCallback(holder.index, error) && holder.client != nullptr)
        holder.client->onRearmFailed(static_cast<uint32_t>(holder.index), error);
    return true;
}

void WindowsAudioClient::onArmFailed(void* argument, uint32_t error)
{
    auto& holder = *static_cast<AudioBufferHolder*>(argument);
    holder.armed.store(false);
    if (holder.client != nullptr)
        holder.client->onRearmFailed(static_cast<uint32_t>(holder.index), error);
}

bool WindowsAudioClient::startStreaming(uint32_t bufferSizeInFrames)
{
    uint32_t threadId = 0;
    if (!worker.joinable())
    {
        struct StartRecord
        {
            std::mutex mutex;
            std::condition_variable condition;
            bool ready = false;
            uint32_t threadId = 0;
        } start;

        worker = std::thread([this, &start] {
            foundation::RealtimeThreadCharacteristics characteristics(foundation::RealtimeThreadCharacteristics::ProAudio,
                                                          foundation::RealtimeThreadCharacteristics::Critical);
            const uint32_t ownId = win32io::getCurrentThreadId();
            foundation::getGlobalLogger()->debug("Audio thread started");
            {
                // Signalled under the lock: the starter's record lives on its
                // stack and is gone as soon as the starter sees the flag.
                std::lock_guard lock(start.mutex);
                start.threadId = ownId;
                start.ready = true;
                start.condition.notify_all();
            }
            runCompletionPort(port);
            foundation::getGlobalLogger()->debug("Audio thread stopped");
        });

        std::unique_lock lock(start.mutex);
        start.condition.wait(lock, [&start] { return start.ready; });
        threadId = start.threadId;
    }

    if (stopFailed)
    {
        // The driver may still have this client running; starting it again
        // would add it a second time.
        foundation::getGlobalLogger()->warn("The last audio stop failed; stopping audio before starting it");
        stopStreaming();
        if (stopFailed)
        {
            foundation::getGlobalLogger()->error("Audio not started with buffer size {}: the previous stream could not be stopped",
                                     bufferSizeInFrames);
            return false;
        }
    }

    const driver_interface::AudioStartRecord request{bufferSizeInFrames, threadId};
    if (!callDeviceIoControl(handle, driver_interface::IOCTL_LQ_AUDIO_START, &request, sizeof(request), nullptr, 0))
    {
        foundation::getGlobalLogger()->error("DeviceIoControl failed when starting audio with buffer size {}. {}",
                                 bufferSizeInFrames, getWindowsErrorMessage(win32io::getLastError()));
        return false;
    }
    running = true;
    return true;
}

void WindowsAudioClient::stopStreaming()
{
    PendingRequestContext* request = addPendingRequest(pendingRequests, &WindowsAudioClient::onStopConfirmation, this);
    {
        std::lock_guard lock(stopMutex);
        stopped = false;
        stopStatus = driver_interface::CompletionRecord::Failed;
    }

    request->resetOverlapped();
    const bool result = win32io::deviceIoControl(handle, driver_interface::IOCTL_LQ_AUDIO_STOP, nullptr, 0, &request->record,
                                                 sizeof(driver_interface::CompletionRecord), nullptr, &request->overlapped);
    const bool sent = result || win32io::getLastError() == win32io::kErrorIoPending;
    if (!sent)
    {
        const uint32_t error = win32io::getLastError();
        foundation::getGlobalLogger()->error("DeviceIoControl failed when stopping audio. last error {} {}", error,
                                 getWindowsErrorMessage(error));
    }

    bool confirmed = false;
    uint32_t status = driver_interface::CompletionRecord::Failed;
    {
        std::unique_lock lock(stopMutex);
        confirmed = stopDone.wait_for(lock, std::chrono::seconds(1), [this] { return stopped; });
        status = stopStatus;
    }
    if (!confirmed)
        foundation::getGlobalLogger()->warn("Not sure if audio was stopped");

    // A refused stop, or one the driver answered with a failure, leaves the
    // client running at the driver. A confirmation that merely came late is
    // taken as a stop, as before.
    stopFailed = !sent || (confirmed && status != driver_interface::CompletionRecord::Success);
    if (confirmed && status != driver_interface::CompletionRecord::Success)
        foundation::getGlobalLogger()->error("Audio stop failed with status {}", status);
    running = false;
}

void WindowsAudioClient::onStopConfirmation(void* argument, const driver_interface::CompletionRecord& record)
{
    auto* self = static_cast<WindowsAudioClient*>(argument);
    {
        std::lock_guard lock(self->stopMutex);
        self->stopped = true;
        self->stopStatus = record.status;
    }
    self->stopDone.notify_all();
}

std::optional<driver_interface::AudioStatisticsRecord> WindowsAudioClient::getAudioStatistics()
{
    driver_interface::AudioStatisticsRecord record{};
    if (!callDeviceIoControl(handle, driver_interface::IOCTL_LQ_AUDIO_GET_STATISTICS, nullptr, 0, &record, sizeof(record),
                             kPendingCallTimeout, &statisticsLog))
    {
        const uint32_t error = win32io::getLastError();
        if (statisticsLog.failed())
            foundation::getGlobalLogger()->error("DeviceIoControl failed when trying to get statistics. {}",
                                                 getWindowsErrorMessage(error));
        win32io::setLastError(error);
        return std::nullopt;
    }
    statisticsLog.succeeded();
    return record;
}

std::optional<driver_interface::FirmwareUsbErrorsRecord> WindowsAudioClient::getFirmwareUsbErrors()
{
    driver_interface::FirmwareUsbErrorsRecord record{};
    if (!callDeviceIoControl(handle, driver_interface::IOCTL_LQ_AUDIO_GET_FIRMWARE_USB_ERRORS, nullptr, 0, &record, sizeof(record)))
    {
        foundation::getGlobalLogger()->error("DeviceIoControl failed when trying to get firmware usb errors. {}",
                                 getWindowsErrorMessage(win32io::getLastError()));
        return std::nullopt;
    }
    // The unit sends its counters big-endian.
    for (auto& counter : record.counters)
        counter = fromBigEndian(counter);
    return record;
}

void WindowsAudioClient::stop()
{
    cancelThreadIo(worker, "audio thread");
    stopCompletionPortThread(handle, port, worker);
    closeHandle(handle);
    closeHandle(port);
}
} // namespace linqora::engine_device
