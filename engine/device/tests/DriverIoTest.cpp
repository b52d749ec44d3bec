/*
 * Exercises the helpers around device calls: control code and error names, handle closing, io
 * cancellation, completion port workers and device calls that wait for their answer. The plain
 * tests build bare events, ports and threads, while the fixture tests open device files on a
 * scripted driver that answers, refuses or parks a request by its control code. A call blocks the
 * thread that makes it, so a parked request is taken and answered from a second thread. Several
 * checks read log lines as well as return values, which is why a LogCapture is created before the
 * calls it has to observe.
 */
#include "drivers/IoctlCodes.h"
#include "engine/device/DriverIo.h"
#include "engine/device/tests/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstring>

namespace linqora::engine_device
{
namespace
{
using namespace testing;

TEST(DriverIoNames, IoctlNamesCoverTheEngineCodesOnly)
{
    EXPECT_EQ(getIoctlName(0x222000), "IOCTL_LQ_PROPERTIES_GET_DRIVER_VERSION");
    // The two lowest bits of a control code hold its transfer method: 0x22202E ends in 2 and
    // 0x22202C in 0. The lookup has to match the whole code, so the same function with another
    // method has no name.
    EXPECT_EQ(getIoctlName(0x22202E), "IOCTL_LQ_AUDIO_CREATE_BUFFER");
    EXPECT_EQ(getIoctlName(0x222070), "IOCTL_LQ_AUDIO_GET_FIRMWARE_USB_ERRORS");
    // The next function number after 0x222070, four higher because the method bits sit below it.
    // It lies just past the last named code.
    EXPECT_EQ(getIoctlName(0x222074), "Unknown");
    EXPECT_EQ(getIoctlName(0x22202C), "Unknown");  // create buffer with the buffered method
    EXPECT_EQ(getIoctlName(0), "Unknown");
}

TEST(DriverIoNames, ErrorMessagesDropLineFeedsOnly)
{
    // Code 0 gives an empty text, not the system's own wording for success, so callers can append
    // the result without a check.
    EXPECT_EQ(getWindowsErrorMessage(0), "");
    const std::string text = getWindowsErrorMessage(win32io::kErrorInvalidHandle);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // System messages end in a carriage return and a line feed. Just the line feed is removed, so
    // the carriage return stays as the last character. The assertion above matters because back()
    // on an empty string is undefined.
    EXPECT_EQ(text.back(), '\r');
}

TEST(DriverIoHandles, CloseHandleLeavesInvalidAloneAndKeepsAHandleItCannotClose)
{
    LogCapture log;
    win32io::Handle invalid = win32io::kInvalidHandleValue;
    // An invalid handle counts as closed already: the call reports success, so a cleanup path may
    // close a handle that was not opened.
    EXPECT_TRUE(closeHandle(invalid));

    win32io::Handle event = win32io::createEvent(true, false);
    // closeHandle overwrites the variable it is given on success. The copy keeps the old value so
    // that a second close can be tried on it.
    win32io::Handle copy = event;
    EXPECT_TRUE(closeHandle(event));
    EXPECT_EQ(event, win32io::kInvalidHandleValue);
    EXPECT_EQ(log.count("Got error when calling CloseHandle"), 0);

    EXPECT_FALSE(closeHandle(copy));  // already closed
    // After a failed close the variable keeps its value, unlike after a successful one, and one
    // error line is logged.
    EXPECT_NE(copy, win32io::kInvalidHandleValue);
    EXPECT_EQ(log.count("error Got error when calling CloseHandle. handle: "), 1);
}

TEST(DriverIoHandles, CancellingAThreadWithNothingToCancelSucceedsQuietly)
{
    LogCapture log;
    // Keeps the thread alive during the cancel, so that the call meets a running thread that has
    // no io outstanding.
    std::atomic<bool> release{false};
    std::thread idle([&] {
        while (!release.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    EXPECT_TRUE(cancelThreadIo(idle, "audio thread"));
    // Must come before the join, which would otherwise wait for ever on the polling loop.
    release.store(true);
    idle.join();

    // A default-constructed thread has no thread behind it; cancelling its io is also a quiet
    // success.
    std::thread neverStarted;
    EXPECT_TRUE(cancelThreadIo(neverStarted, "async thread"));
    EXPECT_EQ(log.count("Could not cancel io"), 0);
}

TEST(DriverIoPorts, WorkerSkipsEmptyPacketsAndEndsOnTheQuitPacket)
{
    LogCapture log;
    win32io::Handle port = win32io::createIoCompletionPort(win32io::kInvalidHandleValue, nullptr, 0, 0);
    ASSERT_NE(port, nullptr);

    struct Seen
    {
        // Atomic because the worker writes these while the test thread polls them. The status
        // starts at 99 so that the 7 from the record shows that the callback really ran.
        std::atomic<int> calls{0};
        std::atomic<uint32_t> status{99};
    } seen;
    RequestContext context;
    context.callback = [](void* argument, driver_interface::CompletionRecord record) {
        auto* s = static_cast<Seen*>(argument);
        // The status is stored before the count goes up, so whoever sees a count of 1 also sees
        // the matching status. Returning true below keeps the worker in its loop.
        s->status.store(record.status);
        s->calls.fetch_add(1);
        return true;
    };
    context.argument = &seen;
    // Filled by hand, since no driver writes a record here. The worker has to pass this record to
    // the callback, which then sees status 7.
    context.record = driver_interface::CompletionRecord{7, 0, 0};

    // A zero-byte packet and a packet without a record never reach a callback.
    ASSERT_TRUE(win32io::postQueuedCompletionStatus(port, 0, 0, &context.overlapped));
    ASSERT_TRUE(win32io::postQueuedCompletionStatus(port, 5, 0, nullptr));
    // This packet has both a byte count and a request, so it is the one that reaches the callback.
    // It is queued last: once the count is 1, the two packets before it have been passed over.
    ASSERT_TRUE(win32io::postQueuedCompletionStatus(port, 16, 0, &context.overlapped));

    std::thread worker([port] { runCompletionPort(port); });
    ASSERT_TRUE(waitUntil([&] { return seen.calls.load() == 1; }));
    EXPECT_EQ(seen.status.load(), 7u);

    // A callback that returns false ends the worker.
    RequestContext quit;
    // Both request contexts must outlive the worker, because the queued packets point into them.
    // They are locals of the test, and the join comes before they go out of scope.
    quit.callback = [](void*, driver_interface::CompletionRecord) { return false; };
    // One byte is enough: the packet has to be non-empty, or the worker would skip it and the join
    // would not return.
    ASSERT_TRUE(win32io::postQueuedCompletionStatus(port, 1, 0, &quit.overlapped));
    worker.join();
    EXPECT_EQ(seen.calls.load(), 1);

    std::thread neverStarted;
    stopCompletionPortThread(win32io::kInvalidHandleValue, port, neverStarted);  // returns at once
    // Closing succeeds here, which shows that stopping a thread that was not started leaves the
    // port open and still owned by the caller.
    EXPECT_TRUE(closeHandle(port));
    EXPECT_EQ(log.countLevel("error"), 0);
}

TEST(DriverIoPorts, PendingRequestsRunTheirCallbackAndFreeThemselves)
{
    PendingRequestList list;
    struct Seen
    {
        int calls = 0;
        uint32_t status = 99;
    } seen;
    // The list owns the request and the returned pointer only borrows it. The stored callback
    // wraps the given function: it runs it with the argument and then takes the entry off the
    // list.
    auto* first = addPendingRequest(
        list,
        [](void* argument, const driver_interface::CompletionRecord& record) {
            auto* s = static_cast<Seen*>(argument);
            ++s->calls;
            s->status = record.status;
        },
        &seen);
    auto* second = addPendingRequest(list, nullptr, nullptr);
    // A new request carries status 1 and value 0 until something fills its record. The status 0
    // seen further down comes from the record passed to the callback, not from this one.
    EXPECT_EQ(first->record.status, 1u);
    EXPECT_EQ(first->record.value, 0u);
    EXPECT_EQ(list.size(), 2u);

    // This call frees the request, so first must not be used afterwards. It returns true although
    // the given function returns nothing, so a port worker would carry on.
    EXPECT_TRUE(first->callback(first->argument, driver_interface::CompletionRecord{0, 0, 0}));
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.status, 0u);
    EXPECT_EQ(list.size(), 1u);
    (void)second;  // freed with the list
}

// Adds nothing to the scripted fixture; it gives these tests a suite name of their own.
class CallDeviceIoControlTest : public ScriptedUnitFixture
{
};

TEST_F(CallDeviceIoControlTest, AnAnswerOfTheWrongSizeAtOnceFails)
{
    LogCapture log;
    // 72 bytes for a call that asks for 80. The driver reports success, so the failure comes from
    // comparing the returned count with the requested size.
    driver().setAnswer(driver_interface::IOCTL_LQ_AUDIO_GET_STATISTICS, std::vector<uint8_t>(72, 1));
    win32io::Handle audio = open("audio");
    uint8_t statistics[80] = {};
    EXPECT_FALSE(callDeviceIoControl(audio, driver_interface::IOCTL_LQ_AUDIO_GET_STATISTICS, nullptr, 0, statistics, 80));
    EXPECT_TRUE(log.has("error IOCTL_LQ_AUDIO_GET_STATISTICS completed directly, we expected 80 bytes, got 72"));

    driver().setAnswer(driver_interface::IOCTL_LQ_AUDIO_GET_STATISTICS, std::vector<uint8_t>(80, 2));
    EXPECT_TRUE(callDeviceIoControl(audio, driver_interface::IOCTL_LQ_AUDIO_GET_STATISTICS, nullptr, 0, statistics, 80));
    // The last of the 80 bytes holds the new value, so the full answer arrived in the caller's
    // buffer.
    EXPECT_EQ(statistics[79], 2);
    EXPECT_TRUE(closeHandle(audio));
}

TEST_F(CallDeviceIoControlTest, APendingRequestWaitsAndFailsOnAnErrorEvenWithoutOutput)
{
    LogCapture log;
    win32io::Handle audio = open("audio");
    // Attaching the file means that its completions would normally be queued to this port. The end
    // of the test relies on that to show that a waiting call keeps its completion to itself.
    win32io::Handle port = win32io::createIoCompletionPort(audio, nullptr, 0, 0);
    ASSERT_NE(port, nullptr);

    // The stop code is parked by the scripted driver; answer it from here.
    std::thread answer([&] {
        auto request = driver().takeParked(driver_interface::IOCTL_LQ_AUDIO_STOP);
        ASSERT_TRUE(request);
        request->complete(linqora::kmdf::STATUS_UNSUCCESSFUL);
    });
    // No output is requested, so there is no size to compare; the failure must come from the
    // completion status alone.
    EXPECT_FALSE(callDeviceIoControl(audio, driver_interface::IOCTL_LQ_AUDIO_STOP, nullptr, 0, nullptr, 0));
    answer.join();
    EXPECT_TRUE(log.has("error Call failed: IOCTL_LQ_AUDIO_STOP"));

    std::thread answerShort([&] {
        auto request = driver().takeParked(driver_interface::IOCTL_LQ_AUDIO_STOP);
        ASSERT_TRUE(request);
        ScriptedDriver::completeWithRecord(request, 0, 0);  // 16 bytes
    });
    // The same request again, now with room for a record. The 16 bytes the driver returns match
    // the size asked for, so the call succeeds.
    driver_interface::CompletionRecord record{};
    EXPECT_TRUE(callDeviceIoControl(audio, driver_interface::IOCTL_LQ_AUDIO_STOP, nullptr, 0, &record, sizeof(record)));
    answerShort.join();

    // The completions went to the waiting caller, never to the port.
    uint32_t bytes = 0;
    uintptr_t key = 0;
    win32io::Overlapped* overlapped = nullptr;
    // Waits 50 ms on a port that should be empty. False together with the time-out error means
    // that no packet came, as opposed to a packet for a failed request.
    EXPECT_FALSE(win32io::getQueuedCompletionStatus(port, &bytes, &key, &overlapped, 50));
    EXPECT_EQ(win32io::getLastError(), win32io::kErrorWaitTimeout);

    EXPECT_TRUE(closeHandle(audio));
    EXPECT_TRUE(closeHandle(port));
}

TEST_F(CallDeviceIoControlTest, ARefusedRequestFailsAndAWorkerStopsCleanlyOnAFile)
{
    LogCapture log;
    // A refused request fails at once and is not parked, so no answering thread is needed here.
    driver().refuse(driver_interface::IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION);
    win32io::Handle messages = open("usbmessages");
    EXPECT_FALSE(callDeviceIoControl(messages, driver_interface::IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION, nullptr, 0, nullptr, 0));
    EXPECT_TRUE(log.has("error Call failed: IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION"));

    win32io::Handle port = win32io::createIoCompletionPort(messages, nullptr, 0, 0);
    std::thread worker([port] { runCompletionPort(port); });
    EXPECT_TRUE(cancelThreadIo(worker, "usb message thread"));
    // The file and the port must still be open at this point, as both are used to end the worker.
    // The call also joins the thread, which is why it is no longer joinable afterwards.
    stopCompletionPortThread(messages, port, worker);
    EXPECT_FALSE(worker.joinable());
    EXPECT_FALSE(log.has("GetOverlappedResult failed when shutting down thread"));
    EXPECT_FALSE(log.has("Failed to post quit message"));
    EXPECT_TRUE(closeHandle(messages));
    EXPECT_TRUE(closeHandle(port));
}
TEST_F(CallDeviceIoControlTest, ARequestTheDriverNeverEndsFailsWithinItsBoundAndItsLateAnswerTouchesNothing)
{
    using namespace std::chrono_literals;
    LogCapture log;
    win32io::Handle audio = open("audio");
    constexpr uint32_t kCode = driver_interface::IOCTL_LQ_AUDIO_GET_FIRMWARE_USB_ERRORS;

    // The driver takes the request out of its queue and sits on it: a cancel
    // does not end it either.
    kmdf::RequestPtr held;
    // Takes the request without completing it, so neither an answer nor the cancel can end the
    // call.
    std::thread driverSide([&] { held = driver().takeParked(kCode); });
    std::array<uint8_t, 24> output{};
    // A pattern that differs from the late answer's 0xAA, so a single byte written after the call
    // gave up would show.
    output.fill(0x55);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(callDeviceIoControl(audio, kCode, nullptr, 0, output.data(), 24, 200ms));
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(win32io::getLastError(), win32io::kErrorSemTimeout);
    // The join must come before held is read, since the other thread assigns it.
    driverSide.join();
    ASSERT_TRUE(held);
    EXPECT_GE(took, 200ms);
    // The call first waits its own 200 ms, then up to kCancelledCallTimeout for the cancelled
    // request to end. The two extra seconds allow for a slow machine.
    EXPECT_LT(took, 200ms + kCancelledCallTimeout + 2s);
    EXPECT_EQ(log.count("error Call failed: IOCTL_LQ_AUDIO_GET_FIRMWARE_USB_ERRORS"), 1);
    // The driver may still write to the request, so its record has to stay alive after the call
    // has returned. This counter tells how many such calls are being kept.
    EXPECT_EQ(abandonedCallCount(), 1u);

    // Its answer comes at last: the caller's buffer is left as it was, and
    // the call's record goes once the answer is in.
    std::memset(held->outputBuffer().data(), 0xAA, held->outputBuffer().size());
    held->complete(kmdf::STATUS_SUCCESS, 24);
    held.reset();
    // Polled, because the record may be released a little after the completion.
    EXPECT_TRUE(waitUntil([] { return abandonedCallCount() == 0; }));
    for (const auto byte : output)
        EXPECT_EQ(byte, 0x55);

    // One the cancel ends comes back at the bound, with nothing kept.
    EXPECT_FALSE(callDeviceIoControl(audio, kCode, nullptr, 0, output.data(), 24, 100ms));
    EXPECT_EQ(win32io::getLastError(), win32io::kErrorSemTimeout);
    // No one took this request from the driver's queue, so the cancel could end it. The count is
    // checked without waiting: it must be zero when the call returns.
    EXPECT_EQ(abandonedCallCount(), 0u);
    EXPECT_TRUE(closeHandle(audio));
}

TEST_F(CallDeviceIoControlTest, ACallOnASynchronousHandleEndsWithinItsBoundAndItsLateAnswerIsDropped)
{
    using namespace std::chrono_literals;
    LogCapture log;
    // Shortens the bound for calls without an overlapped structure. The setter returns the former
    // bound, which the last line of the test puts back.
    const auto previous = win32io::setSynchronousCallTimeout(300ms);
    win32io::Handle properties = open("properties", false);
    constexpr uint32_t kCode = driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_NAME;

    kmdf::RequestPtr held;
    std::thread driverSide([&] { held = driver().takeParked(kCode); });
    std::array<uint8_t, 32> name{};
    name.fill(0x55);
    // Starts at 7 so that the 0 expected below shows that the count is written even when the call
    // times out.
    uint32_t bytes = 7;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(win32io::deviceIoControl(properties, kCode, nullptr, 0, name.data(), 32, &bytes, nullptr));
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(win32io::getLastError(), win32io::kErrorSemTimeout);
    driverSide.join();
    ASSERT_TRUE(held);
    EXPECT_GE(took, 300ms);
    // Unlike the overlapped call, there is no extra allowance here for waiting on a cancelled
    // request.
    EXPECT_LT(took, 300ms + 2s);
    EXPECT_EQ(bytes, 0u);
    EXPECT_TRUE(log.has("did not end within 300 ms"));

    std::memset(held->outputBuffer().data(), 'A', held->outputBuffer().size());
    // Completes with 'A' long after the caller has left. Neither the old buffer nor the next
    // call's buffer may receive it.
    held->complete(kmdf::STATUS_SUCCESS, 32);
    held.reset();

    // The handle serves on; the late answer was never written.
    driver().setAnswer(kCode, std::vector<uint8_t>(32, 'B'));
    std::array<uint8_t, 32> again{};
    EXPECT_TRUE(win32io::deviceIoControl(properties, kCode, nullptr, 0, again.data(), 32, &bytes, nullptr));
    EXPECT_EQ(bytes, 32u);
    // 'B' rather than 'A' shows that the second call got its own answer and not the late one.
    EXPECT_EQ(again[0], 'B');
    for (const auto byte : name)
        EXPECT_EQ(byte, 0x55);
    EXPECT_TRUE(closeHandle(properties));
    win32io::setSynchronousCallTimeout(previous);
}

} // namespace
} // namespace linqora::engine_device
