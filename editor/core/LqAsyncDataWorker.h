#pragma once

#include "editor/core/AsyncIoProcessor.h"
#include "editor/core/IpcAsyncOutputStream.h"
#include "editor/core/LqAsyncDataHeader.h"
#include "foundation/BigEndian.h"

#include <juce_core/juce_core.h>

#include <array>
#include <concepts>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <type_traits>
#include <variant>
#include <vector>

namespace linqora::editor_core
{
// A parameter notification from the unit (command 0x30), in host order.
struct LqAsyncParamData
{
    uint16_t index = 0;   // the track, or the parameter's sub-index
    uint16_t paramId = 0; // the parameter's id on the unit
    uint16_t value = 0;

    static constexpr int kPayloadBytes = 6;
};

// What a typed read request knows of its record type T: the object type it
// asks for, and how the unit's answer becomes the value its waiting side
// gets. Record types name kObjectType, kStoredBytes and fromStored; the total
// recall image and session id are the two others, each under the object type
// its model gives it.
//
// An answer shorter than the record is refused, for every record: padded
// with zeros it would decode as a record the unit never sent (listing
// entries the unit does not hold, since an empty position's status is 255,
// not 0; cleared pattern mutes; session 0) and overwrite the editor's state
// with it. The read stays pending and is asked again. A longer answer is cut
// to the stored size.
template <typename T>
struct ReadResultTraits
{
    static constexpr uint8_t kObjectType = T::kObjectType;
    using Value = std::shared_ptr<T>;
    using ClientValue = std::shared_ptr<T>;

    static std::optional<Value> fromPayload(const uint8_t* payload, int length)
    {
        if (payload == nullptr || length < static_cast<int>(T::kStoredBytes))
            return std::nullopt;
        return std::make_shared<T>(T::fromStored(payload));
    }
    static bool isRecord(const Value& value) { return value != nullptr; }
    static ClientValue forClient(Value value) { return value; }
};

// The two records a read hands over as the unit sends them, not as a stored
// layout: the total recall image (the bytes as they come) and the session id
// (one big-endian 32-bit number), each under the object type its model gives.
enum class LqAsyncPlainKind
{
    projectImage,
    sessionId
};
template <LqAsyncPlainKind Kind, uint8_t ObjectType>
struct LqAsyncPlainRecord
{
    static constexpr uint8_t kObjectType = ObjectType;
};
template <uint8_t ObjectType>
using LqAsyncProjectImage = LqAsyncPlainRecord<LqAsyncPlainKind::projectImage, ObjectType>;
template <uint8_t ObjectType>
using LqAsyncSessionId = LqAsyncPlainRecord<LqAsyncPlainKind::sessionId, ObjectType>;

template <uint8_t ObjectType>
struct ReadResultTraits<LqAsyncProjectImage<ObjectType>>
{
    static constexpr uint8_t kObjectType = ObjectType;
    using Value = std::vector<uint8_t>;
    using ClientValue = std::vector<uint8_t>;

    // An empty answer is not a result.
    static std::optional<Value> fromPayload(const uint8_t* payload, int length)
    {
        if (payload == nullptr || length <= 0)
            return std::nullopt;
        return Value(payload, payload + length);
    }
    static bool isRecord(const Value& value) { return ! value.empty(); }
    static ClientValue forClient(Value value) { return value; }
};

template <uint8_t ObjectType>
struct ReadResultTraits<LqAsyncSessionId<ObjectType>>
{
    static constexpr uint8_t kObjectType = ObjectType;
    using Value = std::shared_ptr<uint32_t>;
    using ClientValue = uint32_t;

    static constexpr int kStoredBytes = 4;

    // As every record: shorter than its four bytes is refused, longer is cut.
    static std::optional<Value> fromPayload(const uint8_t* payload, int length)
    {
        if (payload == nullptr || length < kStoredBytes)
            return std::nullopt;
        return std::make_shared<uint32_t>(foundation::readBigEndian32(payload));
    }
    static bool isRecord(const Value& value) { return value != nullptr; }
    static ClientValue forClient(Value value) { return *value; }
};

// A model's own record type joins the typed reads through two functions
// found by argument-dependent lookup in the record's namespace:
//   constexpr uint8_t readRecordObjectType(std::type_identity<T>);
//   std::shared_ptr<T> receiveReadRecord(std::type_identity<T>, const uint8_t*, size_t);
// The second is the model's reception of the answer; an empty pointer
// refuses it, so the request stays pending and is asked again.
//
// LINQORA_READ_RECORD declares the pair for one record in one line, in the
// record's namespace: its request type and the reception function that
// builds it from a payload (std::shared_ptr<Record>(const uint8_t*, size_t)).
#define LINQORA_READ_RECORD(Record, objectType, receive)                                                               \
    constexpr uint8_t readRecordObjectType(std::type_identity<Record>)                                                 \
    {                                                                                                                  \
        return objectType;                                                                                             \
    }                                                                                                                  \
    inline std::shared_ptr<Record> receiveReadRecord(std::type_identity<Record>, const uint8_t* payload,               \
                                                     size_t length)                                                    \
    {                                                                                                                  \
        return receive(payload, length);                                                                               \
    }

template <typename T>
concept ModelReadRecord = requires(const uint8_t* payload, size_t length) {
    { readRecordObjectType(std::type_identity<T>{}) } -> std::convertible_to<uint8_t>;
    { receiveReadRecord(std::type_identity<T>{}, payload, length) } -> std::same_as<std::shared_ptr<T>>;
};

template <ModelReadRecord T>
struct ReadResultTraits<T>
{
    static constexpr uint8_t kObjectType = readRecordObjectType(std::type_identity<T>{});
    using Value = std::shared_ptr<T>;
    using ClientValue = std::shared_ptr<T>;

    static std::optional<Value> fromPayload(const uint8_t* payload, int length)
    {
        if (payload == nullptr || length <= 0)
            return std::nullopt;
        auto record = receiveReadRecord(std::type_identity<T>{}, payload, static_cast<size_t>(length));
        if (! record)
            return std::nullopt;
        return record;
    }
    static bool isRecord(const Value& value) { return value != nullptr; }
    static ClientValue forClient(Value value) { return value; }
};

// The editor's dispatcher of a unit's asynchronous data, a thread named
// "LqAsyncDataWorker" that owns the AsyncIoProcessor. It hands parameter
// notifications to its listeners, completes read requests with their
// answers, and sends each pending request once the unit accepts requests,
// again 30 s after each transmission without an answer, at most four times.
class LqAsyncDataWorker : public juce::Thread, public AsyncIoProcessor::Listener
{
public:
    static constexpr double kRetryIntervalSeconds = 30.0;
    static constexpr int kMaxReceivedPerPass = 32;
    static constexpr int kPendingWaitMs = 10;
    static constexpr int kStopTimeoutMs = 5000;
    static constexpr int kMaxTransmissions = 4;

    class Listener
    {
    public:
        virtual ~Listener() = default;
        // On the worker's thread: hand longer work elsewhere.
        virtual void handleMachineNotification(uint8_t type, uint16_t index, std::shared_ptr<LqAsyncParamData> data) = 0;
    };

    // Ends a request without a record; 0: the unit finished it without data.
    struct RequestResponse
    {
        int status = 0;
        static constexpr int kFinishedWithoutData = 0;
    };

    class AbstractReadRequest
    {
    public:
        AbstractReadRequest(uint8_t type, uint32_t index, std::array<uint32_t, 2> requestWords)
            : type(type), index(index), requestWords(requestWords)
        {
        }
        virtual ~AbstractReadRequest() = default;

        // The unit's answer (0x21): true when it holds the request's value,
        // which settle() then hands to the waiting side.
        virtual bool handleResponse(const uint8_t* payload, int length) = 0;
        // The unit finished the request without data (0x22); settle() says so.
        virtual void finishWithoutData() = 0;
        // Hands the result taken above to the waiting side. The worker calls
        // it once the request has left its pending list, so that a waiter
        // that wakes on the result never finds its request still pending.
        virtual void settle() = 0;

        const uint8_t type;
        const uint32_t index;
        const std::array<uint32_t, 2> requestWords;
        // Worker thread only, under its pending lock.
        uint32_t seqNr = kNotSent;
        int64_t nextTransmissionMs = 0;
        int transmissions = 0;
        int maxTransmissions = kMaxTransmissions;

        static constexpr uint32_t kNotSent = 0xFFFFFFFFu;
    };

    template <typename T>
    class ReadRequest : public AbstractReadRequest
    {
    public:
        using Traits = ReadResultTraits<T>;
        using Result = std::variant<RequestResponse, typename Traits::Value>;

        ReadRequest(uint32_t index, std::array<uint32_t, 2> requestWords)
            : ReadRequest(Traits::kObjectType, index, requestWords)
        {
        }
        // For a record that answers more than one kind of request: the type
        // byte the request goes out with, which its answer must carry too.
        ReadRequest(uint8_t type, uint32_t index, std::array<uint32_t, 2> requestWords)
            : AbstractReadRequest(type, index, requestWords)
        {
        }

        std::future<Result> getFuture() { return result.get_future(); }

        bool handleResponse(const uint8_t* payload, int length) override
        {
            auto value = Traits::fromPayload(payload, length);
            if (! value)
                return false;
            taken.emplace(std::in_place_index<1>, std::move(*value));
            return true;
        }
        void finishWithoutData() override { taken.emplace(RequestResponse{RequestResponse::kFinishedWithoutData}); }

        // The result is set at most once; a request dropped unsettled breaks
        // its promise, which its waiting side sees as an exception.
        void settle() override
        {
            if (settled || ! taken)
                return;
            settled = true;
            result.set_value(std::move(*taken));
            taken.reset();
        }

    private:
        std::promise<Result> result;
        std::optional<Result> taken;
        bool settled = false;
    };

    // What a test replaces.
    struct Hooks
    {
        // Wall-clock milliseconds since 1970; the system clock when empty.
        std::function<int64_t()> nowMs;
        AsyncIoProcessor::Hooks io;
    };

    // realtimeControllerTracks: the tracks of the model's realtime
    // controller records (AsyncIoProcessor).
    explicit LqAsyncDataWorker(IpcAsyncOutputStream::AsyncInterface& asyncInterface, Hooks hooks = {},
                               int realtimeControllerTracks = AsyncIoProcessor::RealtimeControllerRecord::kTrackSlots);
    // Stops both threads and waits for them, never killing one.
    ~LqAsyncDataWorker() override;

    // Starts the AsyncIoProcessor's thread (high priority) and this one (normal).
    void startThreads();
    // Tells both threads to end and wakes them; returns at once. A thread
    // blocked in a send to an engine that stopped reading ends once the
    // link's connection is closed.
    void askThreadsToStop();
    // Asks, then waits for this thread and the AsyncIoProcessor's against one
    // deadline: a teardown's in scope (ScopedStopDeadline), else 5000 ms.
    // Neither is killed; false (logged) when one still runs then.
    bool stopThreads();
    // Whether both threads have ended within the time (nothing is logged).
    bool threadsEndWithin(int milliseconds) const;

    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    // Job threads; takes only the queue lock and wakes the worker.
    void enqueueRequest(std::shared_ptr<AbstractReadRequest> request);
    // Releases every pending request (their waiting sides fail) and waits for
    // the unit's next 0x00 before sending again.
    void clearPendingRequests();

    void queueModulationSourceValue(int track, uint16_t value, bool pressure, bool modWheel, bool pitchBend,
                                    bool breath)
    {
        ioProcessor.queueModulationSourceValue(track, value, pressure, modWheel, pitchBend, breath);
    }
    void queueNoteEvent(uint8_t note) { ioProcessor.queueNoteEvent(note); }

    AsyncIoProcessor& getIoProcessor() noexcept { return ioProcessor; }

    // AsyncIoProcessor::Listener
    void asyncDataAvailable() override { notify(); }

    void run() override;
    // One pass of the loop; true while work is pending. A test may call it on
    // its own thread instead of starting this one.
    bool runPass();

    bool areRequestsEnabled() const noexcept { return requestsEnabled.load(); }
    size_t pendingRequestCount() const;

private:
    void handleAsyncTransaction(const LqAsyncDataHeader& header, const uint8_t* payload, int length);
    std::shared_ptr<AbstractReadRequest> findPendingRequest(uint32_t seqNr) const;
    // The request the answer ended, taken off the pending list; null when
    // the answer named no request or the request stays for another try.
    std::shared_ptr<AbstractReadRequest> handleReadResponse(uint32_t seqNr, bool success);
    void transmitDueRequest();
    int64_t nowMs() const;

    const Hooks hooks;
    AsyncIoProcessor ioProcessor;
    const double retryIntervalSeconds = kRetryIntervalSeconds;

    juce::CriticalSection requestQueueLock;
    std::deque<std::shared_ptr<AbstractReadRequest>> requestQueue;

    mutable std::shared_mutex pendingLock;
    std::vector<std::shared_ptr<AbstractReadRequest>> pendingRequests;

    std::atomic<bool> requestsEnabled{false};
    juce::ListenerList<Listener, juce::Array<Listener*, juce::CriticalSection>> listeners;
    std::array<uint32_t, 2> lastSeqNr{};

    JUCE_DECLARE_NON_COPYABLE(LqAsyncDataWorker)
};
} // namespace linqora::editor_core
