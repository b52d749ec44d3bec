#pragma once

// The pieces that every client of the unit driver shares: the names of the
// I/O control codes, the text of a system error, closing handles and
// cancelling a thread's blocking I/O, the short synchronous-looking
// overlapped call, the record of one outstanding overlapped request, the
// worker loop of an I/O completion port and the way such a worker ends.
//
// Every failed system call is logged at error level with the system's message
// text and reported as false; nothing here throws.

#include "drivers/DriverAudioBuffer.h"
#include "platform/win32io/Win32Types.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace linqora::engine_device
{
namespace win32io = linqora::win32io;

// The name of a code the engine uses, "Unknown" for any other.
std::string_view getIoctlName(uint32_t ioControlCode);

// Empty for 0; otherwise the system's text for the code without its line
// feeds (carriage returns stay).
std::string getWindowsErrorMessage(uint32_t error);

// Closes a handle and sets it to the invalid value; an invalid handle is left
// alone. On failure the handle keeps its value, so a later close tries again.
bool closeHandle(win32io::Handle& handle);

// Cancels the blocking call the thread is in; nothing to cancel is success.
// label names the thread in the log line ("audio thread", ...).
bool cancelThreadIo(std::thread& thread, std::string_view label);

// The log of a request made over and over (a timer's statistics read): its
// failure is logged when the request starts failing, the first success after
// that says so once, and the failures in between are quiet.
class RepeatedCallLog
{
public:
    explicit RepeatedCallLog(std::string what) : name(std::move(what)) {}
    RepeatedCallLog(const RepeatedCallLog&) = delete;
    RepeatedCallLog& operator=(const RepeatedCallLog&) = delete;

    // In a run of failures: a further failure needs no line.
    bool isFailing() const noexcept { return failing.load(); }
    // A failure: true when it starts a run, so the caller logs it.
    bool failed() noexcept { return !failing.exchange(true); }
    // A success: the end of a run of failures is logged once.
    void succeeded();

private:
    const std::string name;
    std::atomic<bool> failing{false};
};

// How long callDeviceIoControl waits for a request that the driver took as
// pending. The driver answers every request sent this way at once, or within
// the 5 s time-out of its control transfer to the unit; a request still
// running after this is cancelled and the call fails.
inline constexpr std::chrono::milliseconds kPendingCallTimeout{5000};
// How long a cancelled request may take to come back before the call gives
// up on it (its record is kept until it does come back).
inline constexpr std::chrono::milliseconds kCancelledCallTimeout{1000};

// One request on a handle opened for overlapped I/O, waited for on the
// calling thread: its completion bypasses the handle's completion port, so
// the port's worker never sees it. True when it ended with success and
// exactly expectedOutputSize bytes. A request the driver keeps pending for
// longer than pendingTimeout fails like any failed wait ("Call failed: {}",
// last error kErrorSemTimeout), and the driver's late answer touches nothing
// of the caller's. With a repeated-call log, the failure lines are left out
// while that request is failing anyway.
bool callDeviceIoControl(win32io::Handle handle, uint32_t ioControlCode, const void* input, uint32_t inputSize,
                         void* output, uint32_t expectedOutputSize,
                         std::chrono::milliseconds pendingTimeout = kPendingCallTimeout,
                         const RepeatedCallLog* repeated = nullptr);
// Calls whose requests timed out and have not come back yet.
size_t abandonedCallCount();

// The engine's record of one outstanding overlapped request; the dequeued
// Overlapped pointer is the context (first member). The callback runs on the
// port's worker with the argument and a copy of the record; false ends the
// worker.
struct RequestContext
{
    using Callback = bool (*)(void* argument, driver_interface::CompletionRecord record);
    // A request that was accepted as pending and then failed: its record was
    // never written. Without this callback such a completion is dropped.
    using FailureCallback = void (*)(void* argument, uint32_t error);

    win32io::Overlapped overlapped{};
    Callback callback = nullptr;
    FailureCallback onFailed = nullptr;
    void* argument = nullptr;
    driver_interface::CompletionRecord record{driver_interface::CompletionRecord::Failed, 0, 0};

    // Zeroes the Overlapped before a submission.
    void resetOverlapped() { overlapped = win32io::Overlapped{}; }
};

// A callback that needs to do nothing: requests kept pending for the life of
// a buffer they lend to the driver.
bool ignoreCompletion(void* argument, driver_interface::CompletionRecord record);

class PendingRequestList;

// The context of a one-off request (an audio stop, a transfer abort); it
// frees itself when its completion has run.
struct PendingRequestContext : RequestContext
{
    using UserCallback = void (*)(void* userArgument, const driver_interface::CompletionRecord& record);

    PendingRequestList* owner = nullptr;
    UserCallback userCallback = nullptr;
    void* userArgument = nullptr;
};

// The one-off requests of a client that are still at the driver. The list
// frees what remains in it when it is destroyed; its owner destroys it only
// after its handle is closed, so no completion can reach a freed context.
class PendingRequestList
{
public:
    PendingRequestList() = default;
    ~PendingRequestList() = default;
    PendingRequestList(const PendingRequestList&) = delete;
    PendingRequestList& operator=(const PendingRequestList&) = delete;

    size_t size() const;

private:
    friend PendingRequestContext* addPendingRequest(PendingRequestList&, PendingRequestContext::UserCallback,
                                                    void*);
    friend bool completePendingRequest(void*, driver_interface::CompletionRecord);

    mutable std::mutex mutex;
    std::vector<std::unique_ptr<PendingRequestContext>> contexts;
};

PendingRequestContext* addPendingRequest(PendingRequestList& list, PendingRequestContext::UserCallback userCallback,
                                         void* userArgument);

// The callback of contexts made by addPendingRequest: the user callback, then
// the context leaves its list and is freed.
bool completePendingRequest(void* context, driver_interface::CompletionRecord record);

// The loop of a client's worker thread: serves the port until a callback
// returns false. Packets of failed requests, packets of 0 bytes and packets
// without a record are skipped.
void runCompletionPort(win32io::Handle port);

// Ends a worker that runs runCompletionPort on the port: posts a quit packet
// and joins the thread. A thread that is not running is left alone.
void stopCompletionPortThread(win32io::Handle handle, win32io::Handle port, std::thread& thread);
} // namespace linqora::engine_device
