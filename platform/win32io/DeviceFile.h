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

#include "platform/driverhost/SeqPacketSocket.h"
#include "platform/win32io/CompletionPort.h"
#include "platform/win32io/HandleTable.h"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace linqora::win32io
{
class DeviceFile : public KernelObject, public std::enable_shared_from_this<DeviceFile>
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
    static void runDeferred(std::vector<Deferred>& deferred);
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
};
} // namespace linqora::win32io
