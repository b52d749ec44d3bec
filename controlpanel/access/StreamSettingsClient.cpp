/*
 * Reads and writes a unit's stream settings through an overlapped handle tied to a completion
 * port. Reads are waited for in the calling thread, whereas a write may be answered later by a
 * packet that the worker thread takes from the port. That answer reaches the waiting writer
 * through replyReceived and replySucceeded, guarded by replyMutex and signalled by replyArrived.
 * There is one such reply slot for the client, so writes must follow one another and not overlap.
 * Bit depths travel as indices inside the program and as plain bit counts in the driver's records.
 */
#include "controlpanel/access/StreamSettingsClient.h"

#include "drivers/IoctlCodes.h"
#include "foundation/VostrelLogger.h"
#include "platform/win32io/Win32Io.h"

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>

namespace linqora::controlpanel_access
{
namespace di = linqora::driver_interface;
using engine_device::callDeviceIoControl;
using engine_device::getWindowsErrorMessage;

// A write's record; the owner and the write's number travel with it, so that
// a packet of an earlier write (a late answer, or the packet that follows an
// answer given at once) never counts as the answer of the current one.
struct StreamSettingsClient::Request : engine_device::RequestContext
{
    StreamSettingsClient* owner = nullptr;
    uint64_t sequence = 0;
};

// Throws for a depth outside the three known ones, which getStreamSettings passes on to its
// caller.
uint32_t bitDepthToIndex(int64_t bitDepth)
{
    switch (bitDepth)
    {
        case 16: return 0;
        case 24: return 1;
        case 32: return 2;
        default: throw std::runtime_error("Unknown bit depth: " + std::to_string(bitDepth));
    }
}

// The way back from bitDepthToIndex, so 24 becomes 1 and then 24 again. It does not throw: any
// index other than 0 and 1 gives 32.
uint32_t toRequestBitDepths(uint32_t index)
{
    switch (index)
    {
        case 0: return 16;
        case 1: return 24;
        default: return 32;
    }
}

StreamSettingsClient::StreamSettingsClient(win32io::Handle settingsHandle, Hooks clientHooks)
    : hooks(std::move(clientHooks)), handle(settingsHandle)
{
    // Creates a new port and binds the handle to it in one step, so completions of overlapped
    // requests on this handle can be queued there.
    port = win32io::createIoCompletionPort(handle, nullptr, 0, 0);
    if (port == nullptr)
        foundation::getGlobalLogger()->error("CreateIoCompletionPort failed with error {}",
                                             getWindowsErrorMessage(win32io::getLastError()));
    // Started last, because the worker reads port as soon as it runs.
    thread = std::thread([this] { engine_device::runCompletionPort(port); });
}

// The worker must have ended before the handles are closed, since it waits on the port. The
// Request objects are members' property and are freed only after this body, so a packet handled
// during shutdown still points at a live one.
StreamSettingsClient::~StreamSettingsClient()
{
    engine_device::cancelThreadIo(thread, "settings thread");
    foundation::getGlobalLogger()->debug("joining thread");
    engine_device::stopCompletionPortThread(handle, port, thread);
    // Without a port the worker ended at once; it may not have been joined.
    if (thread.joinable())
        thread.join();
    engine_device::closeHandle(handle);
    engine_device::closeHandle(port);
}

std::optional<uint32_t> StreamSettingsClient::getInputBitDepth()
{
    uint32_t bits = 0;
    if (! callDeviceIoControl(handle, di::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_BIT_DEPTH, nullptr, 0, &bits, sizeof(bits)))
    {
        foundation::getGlobalLogger()->error("DeviceIoControl failed when getting input bit depth. {}",
                                             getWindowsErrorMessage(win32io::getLastError()));
        return std::nullopt;
    }
    return bits;
}

std::optional<uint32_t> StreamSettingsClient::getOutputBitDepth()
{
    uint32_t bits = 0;
    if (! callDeviceIoControl(handle, di::IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_BIT_DEPTH, nullptr, 0, &bits,
                              sizeof(bits)))
    {
        foundation::getGlobalLogger()->error("DeviceIoControl failed  when getting output bit depth. {}",
                                             getWindowsErrorMessage(win32io::getLastError()));
        return std::nullopt;
    }
    return bits;
}

std::optional<StreamSettingsIndices> StreamSettingsClient::getStreamSettings()
{
    auto logger = foundation::getGlobalLogger();
    StreamSettingsIndices settings;
    // All four reads are made before the result is judged, so every one that fails leaves its own
    // line in the log.
    const bool inputMap = callDeviceIoControl(handle, di::IOCTL_LQ_AUDIO_SETTINGS_GET_INPUT_CHANNEL_MAP, nullptr, 0,
                                              settings.inputMap.data(), 8);
    if (! inputMap)
        logger->error("DeviceIoControl failed when settings input channel map. {}",
                      getWindowsErrorMessage(win32io::getLastError()));
    const bool outputMap = callDeviceIoControl(handle, di::IOCTL_LQ_AUDIO_SETTINGS_GET_OUTPUT_CHANNEL_MAP, nullptr, 0,
                                               settings.outputMap.data(), 8);
    if (! outputMap)
        logger->error("DeviceIoControl failed with error {}", getWindowsErrorMessage(win32io::getLastError()));
    const auto inputBits = getInputBitDepth();
    const auto outputBits = getOutputBitDepth();
    if (! inputMap || ! outputMap || ! inputBits || ! outputBits)
        return std::nullopt;
    // The driver reports bits and the result carries indices. A depth other than 16, 24 or 32
    // throws here, although all reads succeeded.
    settings.inputBitDepthIndex = bitDepthToIndex(*inputBits);
    settings.outputBitDepthIndex = bitDepthToIndex(*outputBits);
    return settings;
}

bool StreamSettingsClient::setStreamSettings(const StreamSettingsIndices& settings)
{
    di::StreamSettingsRecord record{};
    std::memcpy(record.inputChannelMap, settings.inputMap.data(), 8);
    std::memcpy(record.outputChannelMap, settings.outputMap.data(), 8);
    // The driver's record wants the depth in bits, so index 1 is written as 24.
    record.inputBitDepth = toRequestBitDepths(settings.inputBitDepthIndex);
    record.outputBitDepth = toRequestBitDepths(settings.outputBitDepthIndex);

    uint64_t sequence = 0;
    {
        std::lock_guard lock(replyMutex);
        // The flag is cleared and the new number taken under one lock and before the request is
        // sent. An answer can therefore not be wiped by a late reset, and a packet of the previous
        // write no longer matches currentSequence.
        replyReceived = false;
        sequence = ++currentSequence;
    }
    Request* request = nullptr;
    {
        std::lock_guard lock(listMutex);
        // The request lives in the list and not on the stack because the driver may still write
        // its record and OVERLAPPED after this method has given up waiting. Being allocated on its
        // own, it also keeps its address as the list grows.
        requests.push_back(std::make_unique<Request>());
        request = requests.back().get();
    }
    request->resetOverlapped();
    request->callback = &StreamSettingsClient::onStreamSettingsReply;
    // Has to be the Request itself, since onStreamSettingsReply casts the argument straight back
    // to that type.
    request->argument = request;
    request->owner = this;
    request->sequence = sequence;

    uint32_t bytesReturned = 0;
    const bool returned = win32io::deviceIoControl(handle, di::IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS, &record,
                                                   sizeof(record), &request->record, sizeof(request->record),
                                                   &bytesReturned, &request->overlapped);
    // Fetched directly after the request, before locking or logging can replace the thread's last
    // error.
    const uint32_t error = win32io::getLastError();
    // This system's driver takes the settings within its dispatch while the
    // unit does not stream, and then answers at once: its record is the answer.
    if (returned && bytesReturned == sizeof(request->record))
        return request->record.status == driver_interface::CompletionRecord::Success;
    // Two cases end here: the call returned at once with a record of the wrong size, logged with
    // error 0, or it was refused outright. Only a pending request goes on to wait.
    if (returned || error != win32io::kErrorIoPending)
    {
        foundation::getGlobalLogger()->error("Failed to set audio stream setting. GetLastError(): {}, return value {}",
                                             getWindowsErrorMessage(returned ? 0 : error), returned);
        return false;
    }

    // The answer may arrive before this lock is taken. That is harmless, because replyReceived is
    // then already set and the wait looks at it before sleeping.
    std::unique_lock lock(replyMutex);
    if (! waitForReply(lock))
    {
        foundation::getGlobalLogger()->error("Did not receive audio stream settings callback");
        return false;
    }
    return replySucceeded;
}

// Expects replyMutex to be held through lock and returns with it held, so the caller can read
// replySucceeded directly. The result is false only if the time ran out without an answer.
bool StreamSettingsClient::waitForReply(std::unique_lock<std::mutex>& lock)
{
    if (! hooks.nowMs)
        return replyArrived.wait_until(lock, std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyTimeoutMs),
                                       [this] { return replyReceived; });
    // An injected clock may move without a wake-up: look at it again now and then.
    const int64_t deadline = hooks.nowMs() + kReplyTimeoutMs;
    // nowMs is called with replyMutex held, so it must not call wakeReplyWait, which takes the
    // same mutex. Each pass sleeps for at most 20 ms of real time.
    while (! replyReceived && hooks.nowMs() < deadline)
        replyArrived.wait_for(lock, std::chrono::milliseconds(20));
    // Returns the flag and not the state of the clock, so an answer that arrives just as the
    // deadline passes still counts.
    return replyReceived;
}

// Reports no answer; it only makes a waiting write check its condition again, for instance after
// an injected clock was moved.
void StreamSettingsClient::wakeReplyWait()
{
    std::lock_guard lock(replyMutex);
    replyArrived.notify_all();
}

// Runs on the settings thread, called through the function pointer stored in the request, and
// finds its client through the request's owner.
bool StreamSettingsClient::onStreamSettingsReply(void* argument, driver_interface::CompletionRecord record)
{
    const auto* request = static_cast<const Request*>(argument);
    StreamSettingsClient* client = request->owner;
    {
        std::lock_guard lock(client->replyMutex);
        // With write 5 current, a late packet of write 4 stops here and leaves the flags for write
        // 5 untouched.
        if (request->sequence != client->currentSequence)
            return true;
        client->replyReceived = true;
        // Both flags are set under one lock, so a writer that sees replyReceived also sees the
        // matching result.
        client->replySucceeded = record.status == driver_interface::CompletionRecord::Success;
    }
    // Signalled after the mutex is released, so the woken writer can take it without waiting for
    // this thread.
    client->replyArrived.notify_all();
    return true;
}
} // namespace linqora::controlpanel_access
