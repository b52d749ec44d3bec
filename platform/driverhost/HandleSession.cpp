#include "platform/driverhost/HandleSession.h"

#include "foundation/VostrelLogger.h"
#include "platform/driverhost/AudioRing.h"
#include "platform/driverhost/DriverHost.h"
#include "platform/driverhost/SharedOutputMapping.h"
#include "platform/kmdf/Device.h"
#include "platform/os/ThreadScheduling.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <sys/socket.h>
#include <thread>

namespace linqora::driverhost
{
namespace
{
// How long the end of a connection waits for requests of the handle that the
// driver is still being handed (not yet queued or completed).
constexpr auto kPresentationWait = std::chrono::seconds(2);
// While the unit clock collects a streaming ring's arms, how often the ring's
// own thread looks at it: only a backstop, since the clock's thread runs at
// least every 100 ms (and collects the arms then) whether or not a unit
// streams; every look is a wake-up of the host while the unit streams.
constexpr auto kStreamingSweep = std::chrono::milliseconds(1000);

// A client's text as it may appear in a log line: control characters would
// let it forge lines of its own.
std::string printable(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return result;
}

static_assert(kAudioRingArmCode == driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK);
static_assert(kAudioRingStartCode == driver_interface::IOCTL_LQ_AUDIO_START);
static_assert(kAudioRingStopCode == driver_interface::IOCTL_LQ_AUDIO_STOP);
static_assert(kAudioRingOutputBytes == driver_interface::kCompletionRecordBytes);

uint32_t littleEndian32(std::span<const uint8_t> bytes, size_t offset)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}
} // namespace

// One request of the handle between its arrival and its Completed answer.
// Its two answers are nodes of the connection's outbox; while one is queued
// it keeps the record alive.
struct HandleSession::Outstanding : std::enable_shared_from_this<Outstanding>
{
    enum State : int
    {
        Dispatching = 0, // the driver's dispatch has not returned yet
        Announced = 1,   // the client has been told Pending
        Completed = 2,   // the driver completed it
    };

    struct PendingNode final : OutboxNode
    {
        Outstanding* owner = nullptr;
        std::shared_ptr<Outstanding> keepAlive;
        void encode(std::vector<uint8_t>& out) override { wire::encode(wire::PendingMessage{owner->tag}, out); }
        void release() override { keepAlive.reset(); }
    };

    struct CompletedNode final : OutboxNode
    {
        Outstanding* owner = nullptr;
        std::shared_ptr<Outstanding> keepAlive;
        void encode(std::vector<uint8_t>& out) override { owner->encodeCompleted(out); }
        void release() override { keepAlive.reset(); }
    };

    Outstanding(HandleSession& session, uint32_t tag, bool outDirect, uint32_t outputLength)
        : session(&session), tag(tag), outDirect(outDirect), outputLength(outputLength)
    {
        pendingNode.owner = this;
        completedNode.owner = this;
    }

    // Only the writer encodes, and the session outlives its writer.
    void encodeCompleted(std::vector<uint8_t>& out)
    {
        if (auto held = request.lock())
        {
            wire::CompletedMessage message;
            message.tag = tag;
            message.status = held->status();
            message.atOnce = atOnce;
            message.information = held->information();
            if (!outDirect)
            {
                const size_t bytes = std::min<size_t>(held->information(), held->outputBufferLength());
                message.output = std::span<const uint8_t>(held->outputBuffer().data(), bytes);
            }
            wire::encode(message, out);
        }
        session->forget(tag);
    }

    void queuePending(ConnectionOutbox& outbox)
    {
        pendingNode.keepAlive = shared_from_this();
        outbox.push(&pendingNode);
    }

    void queueCompleted(ConnectionOutbox& outbox)
    {
        if (outbox.isClosed())
            return;
        completedNode.keepAlive = shared_from_this();
        outbox.push(&completedNode);
    }

    HandleSession* session;
    const uint32_t tag;
    const bool outDirect;
    const uint32_t outputLength;
    std::weak_ptr<kmdf::Request> request;
    std::atomic<int> state{Dispatching};
    bool atOnce = false; // written before the Completed node is queued
    PendingNode pendingNode;
    CompletedNode completedNode;
};

// The audio ring of a handle: its shared pages, the thread that takes the
// client's arms out of them and the records of the arms the driver holds.
// Arms never allocate a record: there is one per ring entry, and a client
// that keeps at most that many arms outstanding (the client layer does)
// always finds one free. Completions are written by whichever thread
// completes the request, under a priority-inheriting lock held only for the
// copy of one entry; a completion ring that reads full (a client that lied
// about what it took) drops the completion: the driver has already let the
// buffer go, so that client only misses its buffer.
class HandleSession::RingService : public std::enable_shared_from_this<RingService>, public AudioArmCollector
{
public:
    RingService(HandleSession& session, std::shared_ptr<SharedOutputMapping> mapping)
        : session(session), mapping(std::move(mapping)), ring(this->mapping->buffer().data())
    {
        for (auto& arm : arms)
            arm.service = this;
    }

    bool start()
    {
        try
        {
            thread = std::thread([this] { serve(); });
            return true;
        }
        catch (const std::system_error&)
        {
            return false;
        }
    }

    void stop()
    {
        setStreaming(false);
        stopping.store(true, std::memory_order_release);
        ring.ringArmDoorbell();
        if (thread.joinable())
            thread.join();
    }

    // Between the handle's audio start and stop the unit clock's thread
    // collects the arms before every run of the units, which is when the
    // driver fills buffers and takes them for playing: an arm reaches the
    // driver before any completion that needs it, as if the ring's thread
    // had dispatched it at once, and the client's arm wakes no thread. The
    // ring's thread then only sweeps now and then (a unit whose clock does
    // not run). Outside a stream every arm wakes the ring's thread: the
    // client may be waiting for its answer.
    void setStreaming(bool on)
    {
        if (on && !session.host_.audioArmsCollectedOnUnitClock())
            return;
        if (streaming.exchange(on, std::memory_order_acq_rel) == on)
            return;
        if (on)
            session.host_.addAudioArmCollector(this);
        else
            session.host_.removeAudioArmCollector(this);
        // The ring's thread changes how it waits.
        ring.ringArmDoorbell();
    }

    // On the unit clock's thread; never waits (the ring's thread serving the
    // ring at this moment does the same work).
    void collectArms() override
    {
        if (!streaming.load(std::memory_order_acquire) || stopping.load(std::memory_order_acquire))
            return;
        std::unique_lock lock(consumerMutex, std::try_to_lock);
        if (!lock.owns_lock())
            return;
        AudioRingArm entry;
        while (ring.popArm(entry))
            dispatch(entry);
    }

    void cancel(bool all, uint32_t tag)
    {
        std::array<kmdf::RequestPtr, kAudioRingEntries> cancelled;
        size_t count = 0;
        {
            std::lock_guard lock(requestsMutex);
            for (auto& arm : arms)
                if (arm.busy.load(std::memory_order_acquire) && arm.request && (all || arm.tag == tag))
                    cancelled[count++] = arm.request;
        }
        for (size_t i = 0; i < count; ++i)
            cancelled[i]->cancel();
    }

    bool presenting()
    {
        std::lock_guard lock(requestsMutex);
        for (auto& arm : arms)
            if (arm.busy.load(std::memory_order_acquire) && arm.request && !arm.request->isCompleted()
                && !arm.request->isQueued())
                return true;
        return false;
    }

    // The requests' last references go with the session, outside the lock.
    void forgetRequests()
    {
        std::array<kmdf::RequestPtr, kAudioRingEntries> left;
        {
            std::lock_guard lock(requestsMutex);
            for (size_t i = 0; i < arms.size(); ++i)
                left[i] = std::move(arms[i].request);
        }
    }

    uint64_t droppedCompletions() const { return dropped.load(std::memory_order_relaxed); }

    // Once the client has named its audio thread (a valid audio start), as
    // the connection's own thread.
    void serveAtRealtimePriority()
    {
        realtime.store(true, std::memory_order_release);
        ring.ringArmDoorbell();
    }

private:
    struct Arm
    {
        RingService* service = nullptr;
        std::atomic<bool> busy{false};
        uint32_t tag = 0;         // requestsMutex; written before the request is dispatched
        kmdf::RequestPtr request; // requestsMutex; kept until the record is used again
    };

    void serve()
    {
        pthread_setname_np(pthread_self(), "driverd-ring");
        bool raised = false;
        while (!stopping.load(std::memory_order_acquire))
        {
            // Every arm of the client's audio thread passes through here
            // between two of its callbacks: the priority of the connections'
            // writers, but only for a client that streams (one that merely
            // writes arms gets no realtime thread of the host).
            if (!raised && realtime.load(std::memory_order_acquire))
            {
                raised = true;
                static_cast<void>(os::setCurrentThreadRealtimePriority(kRealtimeConnectionPriority));
            }
            {
                std::lock_guard lock(consumerMutex);
                AudioRingArm entry;
                while (!stopping.load(std::memory_order_acquire) && ring.popArm(entry))
                    dispatch(entry);
            }
            if (stopping.load(std::memory_order_acquire))
                break;
            if (streaming.load(std::memory_order_acquire))
                ring.waitForArmsQuietly(kStreamingSweep);
            else
                ring.waitForArms(std::chrono::milliseconds(200));
        }
    }

    Arm* freeArm()
    {
        for (size_t i = 0; i < arms.size(); ++i)
        {
            Arm& arm = arms[(cursor + i) % arms.size()];
            bool expected = false;
            if (arm.busy.compare_exchange_strong(expected, true, std::memory_order_acq_rel))
            {
                cursor = (cursor + i + 1) % arms.size();
                return &arm;
            }
        }
        return nullptr;
    }

    void answer(uint32_t tag, kmdf::NtStatus status)
    {
        AudioRingCompletion completion;
        completion.tag = tag;
        completion.status = status;
        push(completion);
    }

    void push(const AudioRingCompletion& completion)
    {
        bool pushed = false;
        {
            std::lock_guard lock(completionMutex);
            pushed = ring.pushCompletion(completion);
        }
        if (!pushed)
            dropped.fetch_add(1, std::memory_order_relaxed);
    }

    void dispatch(const AudioRingArm& entry)
    {
        // The same request an IoControl message of the arm code makes, to the
        // same dispatch of the device's default queue.
        if (entry.index > 0xFF)
        {
            answer(entry.tag, kmdf::STATUS_INVALID_PARAMETER);
            return;
        }
        Arm* arm = freeArm();
        if (arm == nullptr)
        {
            answer(entry.tag, kmdf::STATUS_INSUFFICIENT_RESOURCES);
            return;
        }
        const uint8_t index = static_cast<uint8_t>(entry.index);
        kmdf::RequestPtr request;
        {
            // The record's request from its last arm, made new again when its
            // completion is over (the usual case: the records take turns);
            // under the lock, so that a cancel sees either the old request
            // or the new one with its tag.
            std::lock_guard lock(requestsMutex);
            if (kmdf::Request::reuse(arm->request, std::span<const uint8_t>(&index, 1)))
            {
                arm->tag = entry.tag;
                request = arm->request;
            }
        }
        if (!request)
        {
            request = makeArmRequest(*arm, index);
            if (!request)
            {
                arm->busy.store(false, std::memory_order_release);
                answer(entry.tag, kmdf::STATUS_INSUFFICIENT_RESOURCES);
                return;
            }
            kmdf::RequestPtr previous;
            {
                std::lock_guard lock(requestsMutex);
                previous = std::exchange(arm->request, request);
                arm->tag = entry.tag;
            }
            previous.reset();
        }
        session.device_->deviceIoControl(request);
        if (entry.answerDispatch != 0 && !request->isCompleted())
        {
            // Completed during the dispatch, the completion is the answer;
            // otherwise this says the driver holds it. A completion after the
            // dispatch returned may come first: the client takes either.
            AudioRingCompletion dispatched;
            dispatched.tag = entry.tag;
            dispatched.kind = AudioRingCompletion::Dispatched;
            push(dispatched);
        }
    }

    // A record's first request, or one whose last use is still held
    // elsewhere (a cancel on its way, the driver letting it go).
    kmdf::RequestPtr makeArmRequest(Arm& arm, uint8_t index)
    {
        kmdf::Request::Parameters parameters;
        parameters.type = kmdf::RequestType::DeviceControl;
        parameters.ioControlCode = driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK;
        parameters.input.assign(1, index);
        parameters.outputLength = kAudioRingOutputBytes;
        parameters.fileObject = session.file_;
        // The ring's pages stay mapped while the driver holds any arm.
        parameters.mappedOutputKeepAlive = shared_from_this();
        Arm* record = &arm;
        parameters.onCompleted = [record](kmdf::Request& request) { record->service->completed(*record, request); };
        return kmdf::Request::create(std::move(parameters));
    }

    // On the completing thread: no allocation, no wait beyond the entry's copy.
    void completed(Arm& arm, kmdf::Request& request)
    {
        AudioRingCompletion completion;
        completion.tag = arm.tag;
        completion.status = request.status();
        completion.information = request.information();
        const size_t bytes = std::min<size_t>({request.information(), request.outputBufferLength(),
                                               static_cast<size_t>(kAudioRingOutputBytes)});
        std::memcpy(completion.output, request.outputBuffer().data(), bytes);
        arm.busy.store(false, std::memory_order_release);
        push(completion);
    }

    HandleSession& session;
    std::shared_ptr<SharedOutputMapping> mapping;
    AudioRing ring;
    std::array<Arm, kAudioRingEntries> arms;
    size_t cursor = 0; // consumerMutex
    // One consumer of the arms at a time: the ring's thread or the unit clock's.
    kmdf::PriorityInheritanceMutex consumerMutex;
    std::atomic<bool> streaming{false};
    kmdf::PriorityInheritanceMutex requestsMutex;
    kmdf::PriorityInheritanceMutex completionMutex;
    std::atomic<bool> stopping{false};
    std::atomic<bool> realtime{false};
    std::atomic<uint64_t> dropped{0};
    std::thread thread;
};

HandleSession::HandleSession(DriverHost& host, int fd, PeerCredentials peer)
    : host_(host), fd_(fd), peer_(peer), outbox_(std::make_shared<ConnectionOutbox>())
{
    buffer_.resize(wire::kMaxMessageBytes);
}

HandleSession::~HandleSession() = default;

void HandleSession::run(const wire::OpenMessage& open)
{
    auto logger = foundation::getGlobalLogger();
    handleId_ = host_.newHandleId();
    label_ = fmt::format("handle {} of process {} ({}{})", handleId_, peer_.pid, printable(open.interfacePath),
                         printable(open.fileName));
    if (!outbox_->start(fd_, label_))
        return;

    kmdf::NtStatus status = kmdf::STATUS_OBJECT_NAME_NOT_FOUND;
    uint64_t uid = 0;
    uint64_t instance = 0;
    std::string fileName = open.fileName;
    if (auto resolved = host_.resolveInterface(open.interfacePath))
    {
        if (resolved->interface.referenceString)
            fileName = "\\" + *resolved->interface.referenceString + fileName;
        device_ = resolved->device;
        uid = resolved->uid;
        instance = resolved->instance;
        file_ = device_->createFile(fileName, status);
        if (!file_ && kmdf::ntSuccess(status))
            status = kmdf::STATUS_UNSUCCESSFUL;
    }
    std::vector<uint8_t> answer;
    wire::encode(wire::OpenedMessage{status, file_ ? handleId_ : 0}, answer);
    if (!file_)
    {
        logger->info("driverhost: {}: the open failed with 0x{:08X}", label_, static_cast<uint32_t>(status));
        outbox_->pushBytes(std::move(answer), true);
        outbox_->join();
        outbox_->close();
        return;
    }
    host_.registerHandle(OpenHandleInfo{handleId_, peer_.pid, uid, instance, open.interfacePath, fileName});
    logger->debug("driverhost: {} opened", label_);
    outbox_->pushBytes(std::move(answer));

    bool closeRequested = false;
    while (true)
    {
        ReceivedMessage received = receiveMessage(fd_, buffer_);
        if (received.outcome != ReceivedMessage::Outcome::Message)
        {
            logger->debug("driverhost: {}: the client has gone", label_);
            break;
        }
        std::string error;
        const std::span<const uint8_t> packet(buffer_.data(), received.length);
        if (!handleMessage(received, packet, closeRequested, error))
        {
            logger->warn("driverhost: {}: {}; closing the connection", label_, error);
            break;
        }
        if (closeRequested)
            break;
    }
    end(closeRequested);
}

bool HandleSession::handleMessage(const ReceivedMessage& received, std::span<const uint8_t> packet,
                                  bool& closeRequested, std::string& error)
{
    if (received.truncated)
    {
        error = fmt::format("a message longer than {} bytes", wire::kMaxMessageBytes);
        return false;
    }
    if (received.unexpectedControl || received.controlTruncated || received.descriptorCount > 1)
    {
        error = "unexpected ancillary data";
        return false;
    }
    const auto type = wire::messageTypeOf(packet);
    if (!type)
    {
        error = fmt::format("a message of {} bytes", packet.size());
        return false;
    }
    switch (*type)
    {
    case wire::MessageType::IoControl:
        return handleIoControl(received, packet, error);
    case wire::MessageType::Cancel:
    {
        wire::CancelMessage message;
        if (received.descriptorCount != 0)
        {
            error = "a descriptor with a cancel";
            return false;
        }
        if (!wire::decode(packet, message, error))
            return false;
        handleCancel(message);
        return true;
    }
    case wire::MessageType::AttachAudioRing:
        return handleAttachAudioRing(received, packet, error);
    case wire::MessageType::Close:
        if (received.descriptorCount != 0)
        {
            error = "a descriptor with a close";
            return false;
        }
        if (!wire::decodeClose(packet, error))
            return false;
        closeRequested = true;
        return true;
    default:
        error = fmt::format("message type {} ({}) on a handle", static_cast<uint32_t>(*type),
                            wire::messageTypeName(static_cast<uint32_t>(*type)));
        return false;
    }
}

bool HandleSession::handleIoControl(const ReceivedMessage& received, std::span<const uint8_t> packet,
                                    std::string& error)
{
    wire::IoControlMessage message;
    if (!wire::decode(packet, message, error))
        return false;
    const bool direct = wire::carriesDescriptor(message.ioControlCode, message.outputLength);
    if (direct && received.descriptorCount == 0)
    {
        error = fmt::format("out-direct request 0x{:X} (tag {}) without its shared memory", message.ioControlCode,
                            message.tag);
        return false;
    }
    if (!direct && received.descriptorCount != 0)
    {
        error = fmt::format("a descriptor with request 0x{:X} (tag {}), which takes none", message.ioControlCode,
                            message.tag);
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        if (requests_.count(message.tag) != 0)
        {
            error = fmt::format("tag {} is already in use", message.tag);
            return false;
        }
        if (requests_.size() >= wire::kMaxOutstandingRequests)
        {
            error = fmt::format("more than {} requests outstanding", wire::kMaxOutstandingRequests);
            return false;
        }
    }
    if (message.ioControlCode == kAudioStartIoControlCode && message.input.size() >= sizeof(driver_interface::AudioStartRecord))
    {
        const uint32_t threadId = littleEndian32(message.input, kAudioStartThreadIdOffset);
        if (threadId != 0)
        {
            if (!isThreadOfProcess(peer_.pid, threadId))
            {
                error = fmt::format("audio start names thread {}, which is not a thread of process {}", threadId,
                                    peer_.pid);
                return false;
            }
            host_.threads().allow(threadId, peer_.pid, handleId_);
            serveAtRealtimePriority();
        }
    }

    std::shared_ptr<SharedOutputMapping> mapping;
    if (direct)
    {
        mapping = SharedOutputMapping::map(received.descriptor.get(), message.sharedOffset, message.outputLength,
                                           error);
        if (!mapping)
        {
            error = fmt::format("request 0x{:X} (tag {}): {}", message.ioControlCode, message.tag, error);
            return false;
        }
    }

    auto record = std::make_shared<Outstanding>(*this, message.tag, direct, message.outputLength);
    kmdf::Request::Parameters parameters;
    parameters.type = kmdf::RequestType::DeviceControl;
    parameters.ioControlCode = message.ioControlCode;
    parameters.input.assign(message.input.begin(), message.input.end());
    if (mapping)
    {
        parameters.mappedOutput = mapping->buffer();
        parameters.mappedOutputKeepAlive = mapping;
    }
    else
    {
        parameters.outputLength = message.outputLength;
    }
    parameters.fileObject = file_;
    parameters.onCompleted = [record, outbox = outbox_](kmdf::Request&) {
        if (record->state.exchange(Outstanding::Completed, std::memory_order_acq_rel) == Outstanding::Announced)
            record->queueCompleted(*outbox);
    };
    auto request = kmdf::Request::create(std::move(parameters));
    if (!request)
    {
        answerAtOnce(message.tag, kmdf::STATUS_INSUFFICIENT_RESOURCES);
        return true;
    }
    record->request = request;
    {
        std::lock_guard lock(mutex_);
        requests_.emplace(message.tag, Entry{request, record});
    }

    if (message.ioControlCode == kAudioRingStartCode || message.ioControlCode == kAudioRingStopCode)
    {
        // Before the dispatch: the first arms after a start may follow at once,
        // and an arm after a stop may wait for its answer.
        audioStarted_ = message.ioControlCode == kAudioRingStartCode;
        if (ring_)
            ring_->setStreaming(audioStarted_);
    }
    device_->deviceIoControl(request);

    if (record->state.load(std::memory_order_acquire) == Outstanding::Completed)
    {
        record->atOnce = true;
        record->queueCompleted(*outbox_);
        return true;
    }
    record->queuePending(*outbox_);
    int expected = Outstanding::Dispatching;
    if (!record->state.compare_exchange_strong(expected, Outstanding::Announced, std::memory_order_acq_rel))
        record->queueCompleted(*outbox_); // completed while Pending was being queued
    return true;
}

bool HandleSession::handleAttachAudioRing(const ReceivedMessage& received, std::span<const uint8_t> packet,
                                          std::string& error)
{
    wire::AttachAudioRingMessage message;
    if (!wire::decode(packet, message, error))
        return false;
    if (received.descriptorCount != 1)
    {
        error = "an audio ring without its shared memory";
        return false;
    }
    if (ring_)
    {
        error = "a second audio ring";
        return false;
    }
    auto mapping = SharedOutputMapping::map(received.descriptor.get(), 0, kAudioRingBytes, error);
    if (!mapping)
    {
        error = fmt::format("the audio ring: {}", error);
        return false;
    }
    auto ring = std::make_shared<RingService>(*this, std::move(mapping));
    if (!ring->start())
    {
        answerAtOnce(message.tag, kmdf::STATUS_INSUFFICIENT_RESOURCES);
        return true;
    }
    ring_ = std::move(ring);
    if (realtime_)
        ring_->serveAtRealtimePriority();
    if (audioStarted_)
        ring_->setStreaming(true);
    foundation::getGlobalLogger()->debug("driverhost: {} hands its audio buffers over through a ring", label_);
    answerAtOnce(message.tag, kmdf::STATUS_SUCCESS);
    return true;
}

void HandleSession::serveAtRealtimePriority()
{
    if (realtime_)
        return;
    realtime_ = true;
    if (ring_)
        ring_->serveAtRealtimePriority();
    // On the system this stands for, a request is dispatched on the thread
    // that sent it; here it is this connection's thread. Once a client has
    // named its audio thread, every re-arm of a buffer passes through here
    // between two of its callbacks, so this thread must not wait behind
    // ordinary work any more than the audio thread does.
    if (const int error = os::setCurrentThreadRealtimePriority(kRealtimeConnectionPriority); error == 0)
        foundation::getGlobalLogger()->debug("driverhost: {} is served at realtime priority", label_);
    else
        foundation::getGlobalLogger()->debug("driverhost: {} keeps its scheduling; realtime refused: {}", label_,
                                 std::strerror(error));
}

void HandleSession::answerAtOnce(uint32_t tag, kmdf::NtStatus status)
{
    wire::CompletedMessage message;
    message.tag = tag;
    message.status = status;
    message.atOnce = true;
    std::vector<uint8_t> bytes;
    wire::encode(message, bytes);
    outbox_->pushBytes(std::move(bytes));
}

void HandleSession::handleCancel(const wire::CancelMessage& message)
{
    std::vector<kmdf::RequestPtr> cancelled;
    {
        std::lock_guard lock(mutex_);
        if (message.all)
        {
            for (const auto& [tag, entry] : requests_)
                cancelled.push_back(entry.request);
        }
        else if (auto it = requests_.find(message.tag); it != requests_.end())
        {
            cancelled.push_back(it->second.request);
        }
    }
    // An unknown tag is a request that completed while the cancel was on its way.
    for (const auto& request : cancelled)
        request->cancel();
    if (ring_)
        ring_->cancel(message.all, message.tag);
}

void HandleSession::forget(uint32_t tag)
{
    Entry entry;
    {
        std::lock_guard lock(mutex_);
        auto it = requests_.find(tag);
        if (it == requests_.end())
            return;
        entry = std::move(it->second);
        requests_.erase(it);
    }
    // The request may end here, outside the lock.
}

void HandleSession::waitWhileRequestsArePresented()
{
    const auto deadline = std::chrono::steady_clock::now() + kPresentationWait;
    while (true)
    {
        bool busy = ring_ && ring_->presenting();
        if (!busy)
        {
            std::lock_guard lock(mutex_);
            for (const auto& [tag, entry] : requests_)
                if (!entry.request->isCompleted() && !entry.request->isQueued())
                {
                    busy = true;
                    break;
                }
        }
        if (!busy || std::chrono::steady_clock::now() >= deadline)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void HandleSession::end(bool closeRequested)
{
    // The driver may hold requests outside its queues for a moment (work it
    // posted); cleanup should not race with them.
    // No arm comes from the ring after this; the cleanup's answers to the
    // arms the driver holds still go into it, ahead of Closed.
    if (ring_)
        ring_->stop();
    waitWhileRequestsArePresented();
    device_->closeFile(file_);
    host_.threads().revokeOwner(handleId_);
    host_.unregisterHandle(handleId_);
    foundation::getGlobalLogger()->debug("driverhost: {} closed{}", label_, closeRequested ? "" : " (connection ended)");

    if (closeRequested && !outbox_->sendFailed())
    {
        std::vector<uint8_t> closed;
        wire::encodeClosed(closed);
        outbox_->pushBytes(std::move(closed), true);
    }
    else
    {
        outbox_->abandon();
    }
    outbox_->join();
    outbox_->close();
    ::shutdown(fd_, SHUT_RDWR);

    std::unordered_map<uint32_t, Entry> left;
    {
        std::lock_guard lock(mutex_);
        left.swap(requests_);
    }
    // Requests the driver still holds keep what they need (their mappings);
    // their answers go nowhere now.
    left.clear();
    if (ring_)
    {
        if (const uint64_t dropped = ring_->droppedCompletions(); dropped != 0)
            foundation::getGlobalLogger()->warn("driverhost: {}: {} completions found its audio ring full", label_,
                                                dropped);
        ring_->forgetRequests();
        ring_.reset();
    }
    file_.reset();
    device_.reset();
}
} // namespace linqora::driverhost
