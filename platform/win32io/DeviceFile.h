#pragma once

// DeviceFile: an open handle of a unit's device interface, the client's end
// of one handle connection of the driver host (WireProtocol.h).
//
// Requests live in a fixed pool of slots, so that the steady traffic of a
// stream (an arm after every buffer) allocates nothing: a slot's tag is its
// index with a generation count, and answers are matched by tag. A receiver
// thread reads the host's answers; it completes requests that end later
// (output copied, record written, event set, packet queued to the port) and
// wakes the callers that wait for an answer.
//
// An overlapped handle associated with a completion port sets up an audio
// ring with the host at its first audio buffer arm (AudioRing.h): arms are
// then written into the ring and their completions read from it by the
// port's getters (the file is the port's completion source), with no socket
// message and no receiver thread in between. At most kAudioRingEntries arms
// are outstanding through the ring, so the host always finds room for their
// completions. Outside a stream (before the handle's audio start, after its
// stop) an arm waits for the host's dispatch as any request waits for its
// first answer, so that an arm the driver refuses at once fails in the call;
// between start and stop it returns pending at once.

#include "platform/driverhost/AudioRing.h"
#include "platform/driverhost/SeqPacketSocket.h"
#include "platform/win32io/CompletionPort.h"
#include "platform/win32io/HandleTable.h"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <cstdint>
#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace linqora::win32io
{
class DeviceFile : public KernelObject, public CompletionSource, public std::enable_shared_from_this<DeviceFile>
{
public:
    // Connects, opens and waits for the driver's create status. Null with the
    // error code on failure.
    static std::shared_ptr<DeviceFile> open(std::string_view fileName, bool overlapped, uint32_t& error);

    ~DeviceFile() override;

    // As deviceIoControl; sets the last error.
    bool ioControl(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
                   uint32_t* bytesReturned, Overlapped* overlapped);
    bool overlappedResult(Overlapped* overlapped, uint32_t* bytes, bool wait);
    // which: one record, or null for all; callingThreadOnly: only the
    // calling thread's requests. False with kErrorNotFound when none matched.
    bool cancel(const Overlapped* which, bool callingThreadOnly);
    // Cancels the synchronous call that thread is blocked in, if any.
    bool cancelBlockedCall(pthread_t thread);
    bool associate(std::shared_ptr<CompletionPort> port, uintptr_t key);
    void close() override;

    // CompletionSource: the ring's completions, for the port's getters.
    bool takeCompletions() override;
    bool hasCompletions() override;
    driverhost::AudioRingSide& doorbell() override;

    // Whether arms go through an audio ring (after the first arm).
    bool usesAudioRing() const { return ringActive_.load(std::memory_order_acquire); }
    // The ring's counters, for tests; null without a ring.
    driverhost::AudioRing* audioRing() { return ring_ ? &*ring_ : nullptr; }

    uint64_t handleId() const { return handleId_; }
    bool isOverlapped() const { return overlapped_; }

private:
    enum class Phase
    {
        Free,
        AwaitingAnswer, // sent; neither Pending nor Completed has come
        Pending,        // the host said Pending
        Done,           // completed; the caller that waits takes the result
        Abandoned,      // the caller gave up waiting; the answer is dropped
    };

    struct Slot
    {
        uint32_t tag = 0;
        Phase phase = Phase::Free;
        Overlapped* overlapped = nullptr;
        uint8_t* output = nullptr;
        uint32_t outputSize = 0;
        bool synchronous = false;
        pthread_t issuer{};
        int32_t status = 0;
        uint64_t information = 0;
        bool viaRing = false;
    };

    // What a completion does after the lock is released.
    struct Deferred
    {
        Overlapped* overlapped = nullptr;
        Handle event = nullptr;
        std::shared_ptr<CompletionPort> port;
        CompletionPacket packet;
    };

    DeviceFile(driverhost::UniqueFd fd, bool overlapped, uint64_t handleId);

    Slot* acquireSlot();          // mutex_ held; null when all are in use
    Slot* findSlot(uint32_t tag); // mutex_ held
    void releaseSlot(Slot& slot); // mutex_ held
    // Completes a request that the caller no longer waits for; mutex_ held.
    void completeLater(Slot& slot, int32_t status, uint64_t information, std::vector<Deferred>& deferred);
    Deferred completeSlot(Slot& slot, int32_t status, uint64_t information); // mutex_ held
    static void runDeferred(std::vector<Deferred>& deferred);
    static void runDeferred(Deferred& action);
    // The ring: set up once (false when the host or the system refused);
    // an arm written into it.
    bool ensureAudioRing();
    bool attachAudioRing();
    bool armThroughRing(const void* in, void* out, Overlapped* overlapped);
    // The end of a request whose answer came before the call returned.
    bool finishAnsweredAtOnce(Slot& slot, Overlapped* overlapped, std::unique_lock<std::mutex>& lock,
                              uint32_t* bytesReturned);
    void receiverLoop();
    void connectionEnded();
    bool sendCancel(uint32_t tag);

    driverhost::UniqueFd fd_;
    const bool overlapped_;
    const uint64_t handleId_;
    std::thread receiver_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Slot> slots_; // grows; references stay valid
    std::vector<uint32_t> freeSlots_;
    std::shared_ptr<CompletionPort> port_;
    uintptr_t key_ = 0;
    bool closing_ = false;
    bool closedByHost_ = false; // the host answered Close
    bool lost_ = false;         // the connection has ended

    bool ringTried_ = false;                  // mutex_
    void* ringMemory_ = nullptr;              // mapped once, until the file goes
    std::optional<driverhost::AudioRing> ring_; // set before the port sees the file as its source
    std::atomic<bool> ringActive_{false};
    uint32_t ringOutstanding_ = 0; // mutex_: arms through the ring not yet taken back
    bool streaming_ = false;       // mutex_: between an audio start and stop of this handle
};
} // namespace linqora::win32io
