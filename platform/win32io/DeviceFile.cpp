#include "platform/win32io/DeviceFile.h"

#include "foundation/VostrelLogger.h"
#include "platform/driverhost/DevicePaths.h"
#include "platform/driverhost/WireProtocol.h"
#include "platform/os/RealtimePriorities.h"
#include "platform/os/ThreadScheduling.h"
#include "platform/win32io/EventObject.h"
#include "platform/win32io/HostConnection.h"
#include "platform/win32io/SharedMemory.h"
#include "platform/win32io/StatusCodes.h"
#include "platform/win32io/Win32Io.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

namespace linqora::win32io
{
namespace wire = driverhost::wire;

namespace
{
// The driver's create may itself wait (bounded at 30 s by the framework).
constexpr auto kOpenAnswerTimeout = std::chrono::seconds(40);
// How long an overlapped call waits for the host to say "at once" or "pending".
constexpr auto kFirstAnswerTimeout = std::chrono::seconds(30);
constexpr auto kCloseTimeout = std::chrono::seconds(10);
// How long a call on a handle opened without overlapped I/O waits for its
// request to end (setSynchronousCallTimeout changes it).
std::atomic<int64_t> gSynchronousCallTimeoutMs{
    std::chrono::duration_cast<std::chrono::milliseconds>(kSynchronousCallTimeout).count()};
constexpr uint32_t kSlotIndexBits = 16;
constexpr uint32_t kSlotIndexMask = (1u << kSlotIndexBits) - 1;

uintptr_t loadInternal(Overlapped* overlapped)
{
    return std::atomic_ref<uintptr_t>(overlapped->internal).load(std::memory_order_acquire);
}

void storeInternal(Overlapped* overlapped, int32_t status)
{
    std::atomic_ref<uintptr_t>(overlapped->internal)
        .store(static_cast<uintptr_t>(static_cast<uint32_t>(status)), std::memory_order_release);
}

int32_t statusOfInternal(uintptr_t internal) { return static_cast<int32_t>(static_cast<uint32_t>(internal)); }

// Threads blocked in a synchronous call, for cancelSynchronousIo.
struct BlockedCall
{
    std::weak_ptr<DeviceFile> file;
};
std::mutex gBlockedMutex;
std::map<pthread_t, BlockedCall> gBlocked;

class BlockedCallScope
{
public:
    explicit BlockedCallScope(const std::shared_ptr<DeviceFile>& file) : thread_(pthread_self())
    {
        std::lock_guard lock(gBlockedMutex);
        gBlocked[thread_] = BlockedCall{file};
    }
    ~BlockedCallScope()
    {
        std::lock_guard lock(gBlockedMutex);
        gBlocked.erase(thread_);
    }
    BlockedCallScope(const BlockedCallScope&) = delete;
    BlockedCallScope& operator=(const BlockedCallScope&) = delete;

private:
    pthread_t thread_;
};

std::vector<uint8_t>& sendBuffer()
{
    thread_local std::vector<uint8_t> buffer = [] {
        std::vector<uint8_t> b;
        b.reserve(256);
        return b;
    }();
    return buffer;
}
} // namespace

std::chrono::milliseconds setSynchronousCallTimeout(std::chrono::milliseconds timeout)
{
    return std::chrono::milliseconds(gSynchronousCallTimeoutMs.exchange(std::max<int64_t>(timeout.count(), 0)));
}

bool hasOverlappedIoCompleted(const Overlapped* overlapped)
{
    return std::atomic_ref<const uintptr_t>(overlapped->internal).load(std::memory_order_acquire) != kStatusPending;
}

bool cancelSynchronousIo(std::thread::native_handle_type thread)
{
    std::shared_ptr<DeviceFile> file;
    {
        std::lock_guard lock(gBlockedMutex);
        if (auto it = gBlocked.find(thread); it != gBlocked.end())
            file = it->second.file.lock();
    }
    if (!file || !file->cancelBlockedCall(thread))
        return fail(kErrorNotFound);
    return true;
}

std::shared_ptr<DeviceFile> DeviceFile::open(std::string_view fileName, bool overlapped, uint32_t& error)
{
    auto name = driverhost::splitDeviceFileName(fileName);
    if (name.interfacePath.rfind("\\\\?\\", 0) != 0)
    {
        error = kErrorFileNotFound;
        return nullptr;
    }
    if (name.interfacePath.size() > wire::kMaxInterfacePathBytes || name.fileName.size() > wire::kMaxFileNameBytes ||
        name.interfacePath.find('\0') != std::string::npos || name.fileName.find('\0') != std::string::npos)
    {
        error = kErrorInvalidParameter;
        return nullptr;
    }
    auto fd = connectToDriverHost(error);
    if (!fd.valid())
        return nullptr;
    std::vector<uint8_t> buffer;
    wire::encode(wire::OpenMessage{name.interfacePath, name.fileName}, buffer);
    if (!driverhost::sendMessage(fd.get(), buffer))
    {
        error = kErrorFileNotFound;
        return nullptr;
    }
    const auto length = receiveReply(fd.get(), buffer, kOpenAnswerTimeout);
    wire::OpenedMessage opened;
    std::string reason;
    if (!length || !wire::decode(std::span<const uint8_t>(buffer.data(), *length), opened, reason))
    {
        foundation::getGlobalLogger()->warn("win32io: no answer from the driver host to the open of {}", fileName);
        error = kErrorGenFailure;
        return nullptr;
    }
    if (!status::succeeded(opened.status))
    {
        error = errorFromStatus(opened.status);
        return nullptr;
    }
    std::shared_ptr<DeviceFile> file(new DeviceFile(std::move(fd), overlapped, opened.handleId));
    try
    {
        file->receiver_ = std::thread([raw = file.get()] { raw->receiverLoop(); });
    }
    catch (const std::exception&)
    {
        error = kErrorNoSystemResources;
        return nullptr; // the connection's end closes the handle at the host
    }
    return file;
}

DeviceFile::DeviceFile(driverhost::UniqueFd fd, bool overlapped, uint64_t handleId)
    : fd_(std::move(fd)), overlapped_(overlapped), handleId_(handleId)
{
}

DeviceFile::~DeviceFile()
{
    close();
    if (receiver_.joinable())
    {
        if (receiver_.get_id() == std::this_thread::get_id())
            receiver_.detach();
        else
            receiver_.join();
    }
    if (ringMemory_ != nullptr)
        ::munmap(ringMemory_, driverhost::kAudioRingBytes);
}

DeviceFile::Slot* DeviceFile::acquireSlot()
{
    if (freeSlots_.empty())
    {
        if (slots_.size() >= wire::kMaxOutstandingRequests)
            return nullptr;
        const auto index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        slots_.back().tag = (1u << kSlotIndexBits) | index;
        freeSlots_.push_back(index);
    }
    Slot& slot = slots_[freeSlots_.back()];
    freeSlots_.pop_back();
    return &slot;
}

DeviceFile::Slot* DeviceFile::findSlot(uint32_t tag)
{
    const uint32_t index = tag & kSlotIndexMask;
    if (index >= slots_.size())
        return nullptr;
    Slot& slot = slots_[index];
    return slot.tag == tag && slot.phase != Phase::Free ? &slot : nullptr;
}

void DeviceFile::releaseSlot(Slot& slot)
{
    const uint32_t index = slot.tag & kSlotIndexMask;
    uint32_t generation = (slot.tag >> kSlotIndexBits) + 1;
    if ((generation & 0xFFFF) == 0)
        generation = 1;
    slot = Slot{};
    slot.tag = ((generation & 0xFFFF) << kSlotIndexBits) | index;
    freeSlots_.push_back(index);
}

void DeviceFile::completeLater(Slot& slot, int32_t status, uint64_t information, std::vector<Deferred>& deferred)
{
    deferred.push_back(completeSlot(slot, status, information));
}

DeviceFile::Deferred DeviceFile::completeSlot(Slot& slot, int32_t status, uint64_t information)
{
    if (slot.viaRing && ringOutstanding_ > 0)
        --ringOutstanding_;
    Overlapped* overlapped = slot.overlapped;
    overlapped->internalHigh = static_cast<uintptr_t>(information);
    storeInternal(overlapped, status);
    Deferred action;
    action.overlapped = overlapped;
    action.event = overlapped->event;
    if (port_ && !skipsCompletionPort(overlapped->event))
    {
        action.port = port_;
        action.packet = CompletionPacket{static_cast<uint32_t>(information), key_, overlapped, status};
    }
    releaseSlot(slot);
    return action;
}

void DeviceFile::runDeferred(Deferred& action)
{
    if (auto event = eventOf(action.event))
        event->set();
    if (action.port)
        action.port->post(action.packet);
    action = Deferred{};
}

void DeviceFile::runDeferred(std::vector<Deferred>& deferred)
{
    for (auto& action : deferred)
        runDeferred(action);
    deferred.clear();
}

bool DeviceFile::ensureAudioRing()
{
    if (ringActive_.load(std::memory_order_acquire))
        return true;
    {
        std::lock_guard lock(mutex_);
        if (ringActive_.load(std::memory_order_relaxed))
            return true;
        if (ringTried_ || !port_ || closing_ || lost_)
            return false;
        ringTried_ = true;
    }
    return attachAudioRing();
}

bool DeviceFile::attachAudioRing()
{
    auto logger = foundation::getGlobalLogger();
    driverhost::UniqueFd fd(::memfd_create("linqora-audio-ring", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (!fd.valid() || ::ftruncate(fd.get(), static_cast<off_t>(driverhost::kAudioRingBytes)) != 0 ||
        ::fcntl(fd.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0)
    {
        logger->warn("win32io: handle {}: no audio ring ({}); arms go by message", handleId_, std::strerror(errno));
        return false;
    }
    void* memory = ::mmap(nullptr, driverhost::kAudioRingBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE,
                          fd.get(), 0);
    if (memory == MAP_FAILED)
    {
        logger->warn("win32io: handle {}: no audio ring ({}); arms go by message", handleId_, std::strerror(errno));
        return false;
    }
    std::shared_ptr<CompletionPort> port;
    {
        std::lock_guard lock(mutex_);
        ringMemory_ = memory;
        ring_.emplace(new (memory) driverhost::AudioRingLayout);
        port = port_;
    }
    // The port must take this file's completions itself, or nobody would.
    if (!port || !port->attachSource(std::weak_ptr<CompletionSource>(shared_from_this())))
        return false;

    std::unique_lock lock(mutex_);
    Slot* slot = acquireSlot();
    if (slot == nullptr)
        return false;
    const uint32_t tag = slot->tag;
    slot->phase = Phase::AwaitingAnswer;
    lock.unlock();
    std::vector<uint8_t> bytes;
    wire::encode(wire::AttachAudioRingMessage{tag}, bytes);
    const bool sent = driverhost::sendMessage(fd_.get(), bytes, fd.get());
    lock.lock();
    if (!sent)
    {
        releaseSlot(*slot);
        return false;
    }
    if (!changed_.wait_for(lock, kFirstAnswerTimeout, [&] { return slot->phase != Phase::AwaitingAnswer; }))
    {
        slot->phase = Phase::Abandoned;
        return false;
    }
    const int32_t result = slot->status;
    releaseSlot(*slot);
    if (!status::succeeded(result))
    {
        logger->warn("win32io: handle {}: the driver host refused an audio ring (0x{:08X}); arms go by message",
                     handleId_, static_cast<uint32_t>(result));
        return false;
    }
    ringActive_.store(true, std::memory_order_release);
    return true;
}

bool DeviceFile::armThroughRing(const void* in, void* out, Overlapped* overlapped)
{
    std::unique_lock lock(mutex_);
    if (closing_)
        return fail(kErrorInvalidHandle);
    if (lost_)
        return fail(kErrorDeviceNotConnected);
    if (ringOutstanding_ >= driverhost::kAudioRingEntries)
        return fail(kErrorNoSystemResources);
    Slot* slot = acquireSlot();
    if (slot == nullptr)
        return fail(kErrorNoSystemResources);
    // Outside a stream the caller hears the driver's first answer, as on the
    // message path (an arm refused at once fails here, with no packet); the
    // re-arms of a running stream do not wait for the host at all.
    const bool answered = !streaming_;
    const uint32_t tag = slot->tag;
    slot->phase = answered ? Phase::AwaitingAnswer : Phase::Pending;
    slot->viaRing = true;
    slot->overlapped = overlapped;
    slot->output = static_cast<uint8_t*>(out);
    slot->outputSize = driverhost::kAudioRingOutputBytes;
    slot->issuer = pthread_self();
    overlapped->internalHigh = 0;
    storeInternal(overlapped, status::kPending);
    if (auto event = eventOf(overlapped->event))
        event->reset();
    if (!ring_->pushArm(driverhost::AudioRingArm{tag, *static_cast<const uint8_t*>(in), answered ? 1u : 0u}))
    {
        releaseSlot(*slot);
        storeInternal(overlapped, status::kInsufficientResources);
        return fail(kErrorNoSystemResources);
    }
    ++ringOutstanding_;
    if (!answered)
        return fail(kErrorIoPending);

    const auto deadline = std::chrono::steady_clock::now() + kFirstAnswerTimeout;
    while (slot->tag == tag && slot->phase == Phase::AwaitingAnswer && !lost_)
    {
        if (std::chrono::steady_clock::now() >= deadline)
        {
            slot->phase = Phase::Abandoned;
            lock.unlock();
            foundation::getGlobalLogger()->error("win32io: the driver host did not take an audio arm within {} s",
                                                 std::chrono::duration_cast<std::chrono::seconds>(kFirstAnswerTimeout).count());
            sendCancel(tag);
            storeInternal(overlapped, status::kIoTimeout);
            return fail(kErrorSemTimeout);
        }
        // This caller takes the answer itself (a getter of the port may too).
        lock.unlock();
        if (!takeCompletions())
            ring_->waitForCompletions(std::chrono::milliseconds(2));
        lock.lock();
    }
    if (slot->tag != tag || slot->phase != Phase::Done)
        return fail(kErrorIoPending); // held by the driver, or completed later already

    return finishAnsweredAtOnce(*slot, overlapped, lock, nullptr);
}

bool DeviceFile::takeCompletions()
{
    if (!ringActive_.load(std::memory_order_acquire))
        return false;
    // A fixed batch, so that the getter's path never allocates.
    std::array<Deferred, 16> batch;
    bool any = false;
    size_t count = 0;
    do
    {
        count = 0;
        bool answered = false;
        {
            std::lock_guard lock(mutex_);
            driverhost::AudioRingCompletion completion;
            while (count < batch.size() && ring_->popCompletion(completion))
            {
                any = true;
                Slot* slot = findSlot(completion.tag);
                if (slot == nullptr || !slot->viaRing)
                    continue; // answered already (the handle was lost meanwhile)
                if (completion.kind == driverhost::AudioRingCompletion::Dispatched)
                {
                    if (slot->phase == Phase::AwaitingAnswer)
                    {
                        slot->phase = Phase::Pending;
                        answered = true;
                    }
                    continue;
                }
                if (ringOutstanding_ > 0 && slot->phase != Phase::Pending)
                    --ringOutstanding_;
                if (slot->phase == Phase::Abandoned)
                {
                    releaseSlot(*slot);
                    continue;
                }
                if (slot->output != nullptr)
                    std::memcpy(slot->output, completion.output,
                                std::min<size_t>({completion.information, slot->outputSize,
                                                  driverhost::kAudioRingOutputBytes}));
                if (slot->phase == Phase::AwaitingAnswer)
                {
                    // Completed during the dispatch: the waiting caller answers.
                    slot->status = completion.status;
                    slot->information = completion.information;
                    slot->phase = Phase::Done;
                    answered = true;
                    continue;
                }
                batch[count++] = completeSlot(*slot, completion.status, completion.information);
            }
        }
        if (count > 0 || answered)
            changed_.notify_all();
        for (size_t i = 0; i < count; ++i)
            runDeferred(batch[i]);
    } while (count == batch.size());
    return any;
}

bool DeviceFile::hasCompletions() { return ring_ && ring_->hasCompletions(); }

driverhost::AudioRingSide& DeviceFile::doorbell() { return ring_->completionSide(); }

bool DeviceFile::sendCancel(uint32_t tag)
{
    std::vector<uint8_t> bytes;
    wire::encode(wire::CancelMessage{tag, false}, bytes);
    return driverhost::sendMessage(fd_.get(), bytes);
}

bool DeviceFile::ioControl(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
                           uint32_t* bytesReturned, Overlapped* overlapped)
{
    if (overlapped_ && overlapped == nullptr)
        return fail(kErrorInvalidParameter);
    if ((inSize > 0 && in == nullptr) || (outSize > 0 && out == nullptr) || inSize > wire::kMaxInputBytes)
        return fail(kErrorInvalidParameter);
    const bool direct = wire::carriesDescriptor(code, outSize);
    if (outSize > (direct ? wire::kMaxDirectOutputBytes : wire::kMaxBufferedOutputBytes))
        return fail(kErrorInvalidParameter);
    std::optional<SharedRegion> region;
    if (direct)
    {
        region = findSharedRegion(out, outSize);
        if (!region)
            return fail(kErrorInvalidUserBuffer);
    }
    if (code == driverhost::kAudioRingStartCode || code == driverhost::kAudioRingStopCode)
    {
        std::lock_guard lock(mutex_);
        streaming_ = code == driverhost::kAudioRingStartCode;
    }
    if (code == driverhost::kAudioRingArmCode && overlapped_ && inSize == 1 &&
        outSize == driverhost::kAudioRingOutputBytes && ensureAudioRing())
        return armThroughRing(in, out, overlapped);

    std::unique_lock lock(mutex_);
    if (closing_)
        return fail(kErrorInvalidHandle);
    if (lost_)
        return fail(kErrorDeviceNotConnected);
    Slot* slot = acquireSlot();
    if (slot == nullptr)
        return fail(kErrorNoSystemResources);
    const uint32_t tag = slot->tag;
    slot->phase = Phase::AwaitingAnswer;
    slot->overlapped = overlapped_ ? overlapped : nullptr;
    slot->output = static_cast<uint8_t*>(out);
    slot->outputSize = direct ? 0 : outSize; // the shared memory needs no copy
    slot->synchronous = !overlapped_;
    slot->issuer = pthread_self();
    if (overlapped_)
    {
        overlapped->internalHigh = 0;
        storeInternal(overlapped, status::kPending);
        if (auto event = eventOf(overlapped->event))
            event->reset();
    }

    // Sent without the lock: a send that waits for room must not keep the
    // receiver from taking answers.
    lock.unlock();
    auto& buffer = sendBuffer();
    wire::IoControlMessage message;
    message.tag = tag;
    message.ioControlCode = code;
    message.outputLength = outSize;
    message.sharedOffset = region ? region->offset : 0;
    message.input = std::span<const uint8_t>(static_cast<const uint8_t*>(in), inSize);
    wire::encode(message, buffer);
    const bool sent = driverhost::sendMessage(fd_.get(), buffer, region ? region->fd.get() : -1);
    lock.lock();
    if (!sent)
    {
        releaseSlot(*slot);
        if (overlapped_)
            storeInternal(overlapped, status::kDeviceNotConnected);
        return fail(kErrorDeviceNotConnected);
    }

    if (!overlapped_)
    {
        lock.unlock();
        BlockedCallScope blocked(shared_from_this());
        lock.lock();
        // A host that stops answering (paused, busy) must not hold the caller
        // for ever: past the bound the call fails, the request is cancelled,
        // and its answer, should it still come, is dropped (the caller's
        // buffer is not written any more).
        const auto bound = std::chrono::milliseconds(gSynchronousCallTimeoutMs.load());
        if (!changed_.wait_for(lock, bound, [&] { return slot->phase == Phase::Done; }))
        {
            slot->phase = Phase::Abandoned;
            lock.unlock();
            foundation::getGlobalLogger()->error("win32io: request 0x{:X} on handle {} did not end within {} ms", code,
                                                 handleId_, bound.count());
            sendCancel(tag);
            return fail(kErrorSemTimeout);
        }
        const int32_t result = slot->status;
        const uint64_t information = slot->information;
        releaseSlot(*slot);
        if (bytesReturned != nullptr)
            *bytesReturned = static_cast<uint32_t>(information);
        return status::succeeded(result) ? true : fail(errorFromStatus(result));
    }

    if (!changed_.wait_for(lock, kFirstAnswerTimeout, [&] { return slot->phase != Phase::AwaitingAnswer; }))
    {
        slot->phase = Phase::Abandoned;
        lock.unlock();
        foundation::getGlobalLogger()->error("win32io: the driver host did not answer request 0x{:X} within {} s", code,
                                 std::chrono::duration_cast<std::chrono::seconds>(kFirstAnswerTimeout).count());
        sendCancel(tag);
        storeInternal(overlapped, status::kIoTimeout);
        return fail(kErrorSemTimeout);
    }
    // Pending, or already completed later (record written, packet queued)
    // before this thread woke up.
    if (slot->tag != tag || slot->phase != Phase::Done)
        return fail(kErrorIoPending);

    return finishAnsweredAtOnce(*slot, overlapped, lock, bytesReturned);
}

bool DeviceFile::finishAnsweredAtOnce(Slot& slot, Overlapped* overlapped, std::unique_lock<std::mutex>& lock,
                                      uint32_t* bytesReturned)
{
    // Answered at once: the result is the caller's now, and the packet (on
    // success) still reaches the port, as for a request answered later.
    const int32_t result = slot.status;
    const uint64_t information = slot.information;
    releaseSlot(slot);
    overlapped->internalHigh = static_cast<uintptr_t>(information);
    storeInternal(overlapped, result);
    std::shared_ptr<CompletionPort> port = status::succeeded(result) && !skipsCompletionPort(overlapped->event)
                                               ? port_
                                               : nullptr;
    const uintptr_t key = key_;
    lock.unlock();
    changed_.notify_all();
    if (auto event = eventOf(overlapped->event))
        event->set();
    if (!status::succeeded(result))
        return fail(errorFromStatus(result));
    if (port)
        port->post(CompletionPacket{static_cast<uint32_t>(information), key, overlapped, result});
    if (bytesReturned != nullptr)
        *bytesReturned = static_cast<uint32_t>(information);
    return true;
}

bool DeviceFile::overlappedResult(Overlapped* overlapped, uint32_t* bytes, bool wait)
{
    if (overlapped == nullptr)
        return fail(kErrorInvalidParameter);
    std::unique_lock lock(mutex_);
    if (loadInternal(overlapped) == kStatusPending)
    {
        if (!wait)
            return fail(kErrorIoIncomplete);
        const bool known = std::any_of(slots_.begin(), slots_.end(), [&](const Slot& slot) {
            return slot.phase != Phase::Free && slot.phase != Phase::Abandoned && slot.overlapped == overlapped;
        });
        if (!known)
            return fail(kErrorInvalidParameter);
        while (loadInternal(overlapped) == kStatusPending)
        {
            if (!ringActive_.load(std::memory_order_acquire))
            {
                changed_.wait(lock, [&] { return loadInternal(overlapped) != kStatusPending; });
                break;
            }
            // Nobody may be taking the ring's completions but this caller.
            lock.unlock();
            takeCompletions();
            lock.lock();
            if (loadInternal(overlapped) != kStatusPending)
                break;
            changed_.wait_for(lock, std::chrono::milliseconds(1));
        }
    }
    const int32_t result = statusOfInternal(loadInternal(overlapped));
    if (bytes != nullptr)
        *bytes = static_cast<uint32_t>(overlapped->internalHigh);
    return status::succeeded(result) ? true : fail(errorFromStatus(result));
}

bool DeviceFile::cancel(const Overlapped* which, bool callingThreadOnly)
{
    std::vector<uint32_t> tags;
    {
        std::lock_guard lock(mutex_);
        const pthread_t self = pthread_self();
        for (const auto& slot : slots_)
        {
            if (slot.phase != Phase::AwaitingAnswer && slot.phase != Phase::Pending)
                continue;
            if (which != nullptr && slot.overlapped != which)
                continue;
            if (callingThreadOnly && !pthread_equal(slot.issuer, self))
                continue;
            tags.push_back(slot.tag);
        }
    }
    if (tags.empty())
        return fail(kErrorNotFound);
    for (uint32_t tag : tags)
        sendCancel(tag);
    return true;
}

bool DeviceFile::cancelBlockedCall(pthread_t thread)
{
    std::optional<uint32_t> tag;
    {
        std::lock_guard lock(mutex_);
        for (const auto& slot : slots_)
            if (slot.synchronous && slot.phase != Phase::Free && slot.phase != Phase::Done &&
                slot.phase != Phase::Abandoned && pthread_equal(slot.issuer, thread))
                tag = slot.tag;
    }
    return tag && sendCancel(*tag);
}

bool DeviceFile::associate(std::shared_ptr<CompletionPort> port, uintptr_t key)
{
    std::lock_guard lock(mutex_);
    if (port_)
        return false;
    port_ = std::move(port);
    key_ = key;
    return true;
}

void DeviceFile::close()
{
    {
        std::unique_lock lock(mutex_);
        if (closing_)
            return;
        closing_ = true;
        if (!lost_)
        {
            std::vector<uint8_t> bytes;
            wire::encodeClose(bytes);
            lock.unlock();
            const bool sent = driverhost::sendMessage(fd_.get(), bytes);
            lock.lock();
            // The host answers once the driver's cleanup and close have run.
            if (sent && !changed_.wait_for(lock, kCloseTimeout, [this] { return closedByHost_ || lost_; }))
                foundation::getGlobalLogger()->warn("win32io: the driver host did not confirm the close of handle {}", handleId_);
        }
    }
    ::shutdown(fd_.get(), SHUT_RDWR);
    if (receiver_.joinable() && receiver_.get_id() != std::this_thread::get_id())
        receiver_.join();
}

void DeviceFile::receiverLoop()
{
    pthread_setname_np(pthread_self(), "win32io-recv");
    // Completions are what the driver's interrupt side delivers on the
    // system this stands for; let them keep up with a realtime audio thread
    // where the system allows it: the priority the driver gives such a
    // thread (kernel priority 31), so that other realtime work does not come
    // first.
    static_cast<void>(os::setCurrentThreadRealtimePriority(os::kDriverCompletionPriority));

    auto logger = foundation::getGlobalLogger();
    std::vector<uint8_t> buffer(wire::kMaxMessageBytes);
    std::vector<Deferred> deferred;
    deferred.reserve(4);
    bool running = true;
    while (running)
    {
        auto received = driverhost::receiveMessage(fd_.get(), buffer);
        if (received.outcome != driverhost::ReceivedMessage::Outcome::Message)
            break;
        const std::span<const uint8_t> packet(buffer.data(), received.length);
        std::string error;
        if (received.truncated || received.descriptorCount != 0 || received.unexpectedControl)
        {
            logger->error("win32io: handle {}: a malformed message from the driver host", handleId_);
            break;
        }
        const auto type = wire::messageTypeOf(packet);
        if (type == wire::MessageType::Pending)
        {
            wire::PendingMessage message;
            if (!wire::decode(packet, message, error))
                running = false;
            std::lock_guard lock(mutex_);
            if (Slot* slot = running ? findSlot(message.tag) : nullptr; slot && slot->phase == Phase::AwaitingAnswer)
                slot->phase = Phase::Pending;
        }
        else if (type == wire::MessageType::Completed)
        {
            wire::CompletedMessage message;
            if (!wire::decode(packet, message, error))
            {
                running = false;
            }
            else
            {
                std::lock_guard lock(mutex_);
                Slot* slot = findSlot(message.tag);
                if (slot == nullptr)
                {
                    logger->warn("win32io: handle {}: an answer for tag {}, which is not outstanding", handleId_,
                                 message.tag);
                }
                else if (slot->phase == Phase::Abandoned)
                {
                    releaseSlot(*slot);
                }
                else
                {
                    if (slot->output != nullptr && !message.output.empty())
                        std::memcpy(slot->output, message.output.data(),
                                    std::min<size_t>(message.output.size(), slot->outputSize));
                    if (slot->phase == Phase::AwaitingAnswer || slot->synchronous)
                    {
                        slot->status = message.status;
                        slot->information = message.information;
                        slot->phase = Phase::Done;
                    }
                    else
                    {
                        completeLater(*slot, message.status, message.information, deferred);
                    }
                }
            }
        }
        else if (type == wire::MessageType::Closed && wire::decodeClosed(packet, error))
        {
            // The cleanup's answers to the ring's arms are in the ring by now:
            // the port sees them before the close returns.
            takeCompletions();
            std::lock_guard lock(mutex_);
            closedByHost_ = true;
        }
        else
        {
            running = false;
            if (error.empty())
                error = "an unexpected message";
        }
        if (!running)
            logger->error("win32io: handle {}: {} from the driver host; the handle is lost", handleId_, error);
        changed_.notify_all();
        runDeferred(deferred);
    }
    connectionEnded();
}

void DeviceFile::connectionEnded()
{
    takeCompletions();
    std::vector<Deferred> deferred;
    {
        std::lock_guard lock(mutex_);
        lost_ = true;
        const int32_t result = closing_ ? status::kCancelled : status::kDeviceNotConnected;
        for (auto& slot : slots_)
        {
            switch (slot.phase)
            {
            case Phase::AwaitingAnswer:
                slot.status = result;
                slot.information = 0;
                slot.phase = Phase::Done;
                break;
            case Phase::Pending:
                if (slot.synchronous)
                {
                    slot.status = result;
                    slot.information = 0;
                    slot.phase = Phase::Done;
                }
                else
                {
                    completeLater(slot, result, 0, deferred);
                }
                break;
            case Phase::Abandoned:
                releaseSlot(slot);
                break;
            case Phase::Free:
            case Phase::Done:
                break;
            }
        }
    }
    changed_.notify_all();
    runDeferred(deferred);
}
} // namespace linqora::win32io
