// Handles of the driver host through the client layer, against the echo
// driver: opens, answers at once and later, completion ports and events,
// synchronous calls, cancellation, shared out-direct buffers, the end of a
// handle, and the thread lookup of an audio start.

#include "platform/driverhost/tests/HostTestSupport.h"
#include "platform/win32io/SharedMemory.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TestDirs.h"
#include "platform/driverhost/RuntimeFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <thread>

namespace linqora::driverhost
{
using namespace linqora;
using namespace testing;
using namespace linqora::win32io;
using ::testing::Contains;
using ::testing::IsEmpty;

namespace
{
// The cast keeps the bit pattern, so the value is negative as a signed status. A held request
// released with it fails at the client with kErrorGenFailure.
constexpr int32_t kStatusUnsuccessful = static_cast<int32_t>(0xC0000001u);

// What one wait on a port brought. ok is false both for the packet of a failed request and for a
// wait that ran out, so tests tell the two apart by error: kErrorWaitTimeout means that no packet
// came.
struct Completion
{
    bool ok = false;
    uint32_t error = 0;
    uint32_t bytes = 0;
    uintptr_t key = 0;
    Overlapped* overlapped = nullptr;
};

// Takes at most one packet off the port, so each call uses up a completion and later calls see the
// next one. The default of five seconds is for packets that must come; tests that expect none pass
// a short wait such as 20 or 50 ms.
Completion nextCompletion(Handle port, uint32_t milliseconds = 5000)
{
    Completion c;
    c.ok = getQueuedCompletionStatus(port, &c.bytes, &c.key, &c.overlapped, milliseconds);
    // The error is read straight after the wait, before another call can replace it, and is set to
    // 0 on success so that a stale error is not taken for this packet's.
    c.error = c.ok ? 0 : getLastError();
    return c;
}

// Each test gets its own host with one unit, 0x1234. The log is declared before the host, so it is
// constructed first and destroyed last and covers the host's start and stop.
class TransportTest : public ::testing::Test
{
protected:
    void SetUp() override { path = unit.addUnit(0x1234); }

    LogCapture log;
    EchoHost unit;
    std::string path;
};
} // namespace

TEST_F(TransportTest, OpensFollowTheDriversCreateAndClosesRunCleanupBeforeTheyReturn)
{
    Handle file = openFile(path + "\\stream");
    ASSERT_NE(file, kInvalidHandleValue) << getLastError();
    // No wait is needed here: the driver's create has run by the time openFile returns.
    EXPECT_EQ(EchoDriverState::instance().count("create \\stream"), 1u);

    struct Case
    {
        std::string name;
        uint32_t error;
    };
    const Case failures[] = {
        {path, kErrorGenFailure},              // no file name: the driver refuses it
        {path + "\\fail", kErrorGenFailure},   // the driver's create fails
        {unitPath(0x9999) + "\\stream", kErrorFileNotFound}, // no such unit
        {"\\\\?\\usb#nothing\\stream", kErrorFileNotFound},
    };
    for (const auto& c : failures)
    {
        EXPECT_EQ(openFile(c.name), kInvalidHandleValue) << c.name;
        // Read before any other client call, since a later one could replace the error of the
        // failed open.
        EXPECT_EQ(getLastError(), c.error) << c.name;
    }

    // An interface with a reference string opens under it; case does not matter.
    Handle probe = openFile(toLowerAscii(unitPath(0x1234, kProbeInterfaceGuid.toString())) + "\\more");
    ASSERT_NE(probe, kInvalidHandleValue);
    // The reference string becomes the first part of the file name, so the driver sees \probe\more
    // although the client added only \more to the interface path.
    EXPECT_EQ(EchoDriverState::instance().count("create \\probe\\more"), 1u);

    EXPECT_TRUE(closeHandle(file));
    // The snapshot is taken right after the close without polling. That is what shows that cleanup
    // and close ran before closeHandle returned.
    const auto events = EchoDriverState::instance().snapshot();
    EXPECT_THAT(events, Contains("cleanup \\stream"));
    EXPECT_THAT(events, Contains("close \\stream"));
    EXPECT_FALSE(closeHandle(file));
    EXPECT_EQ(getLastError(), kErrorInvalidHandle);
    EXPECT_TRUE(closeHandle(probe));
    EXPECT_EQ(EchoDriverState::instance().openFiles.load(), 0);
    // The driver's own count is 0 at once, but the host's list of handles may empty a little
    // later, so it is polled.
    EXPECT_TRUE(linqora::testsupport::waitFor([this] { return unit.host->openHandles().empty(); }));
}

TEST_F(TransportTest, RequestsAreAnsweredAtOnceOrLaterThroughThePortAndTheRecord)
{
    Handle file = openFile(path + "\\stream");
    ASSERT_NE(file, kInvalidHandleValue);
    // The key 42 is tied to the file here and comes back in the packets of its requests.
    Handle port = createIoCompletionPort(file, nullptr, 42, 0);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(createIoCompletionPort(file, nullptr, 1, 0), nullptr); // one port per file

    // At once: true, output copied, and a packet for the success.
    const std::array<uint8_t, 5> input{1, 2, 3, 4, 5};
    std::array<uint8_t, 8> output{};
    Overlapped echo{};
    uint32_t bytes = 0;
    ASSERT_TRUE(deviceIoControl(file, kEcho, input.data(), 5, output.data(), 8, &bytes, &echo));
    // The count is what the driver wrote, not the room offered: 5 bytes into a buffer of 8.
    EXPECT_EQ(bytes, 5u);
    EXPECT_EQ(output[4], 5);
    EXPECT_TRUE(hasOverlappedIoCompleted(&echo));
    auto completion = nextCompletion(port);
    EXPECT_TRUE(completion.ok);
    EXPECT_EQ(completion.overlapped, &echo);
    EXPECT_EQ(completion.key, 42u);
    EXPECT_EQ(completion.bytes, 5u);

    // The marked event: done at once, the event set, no packet.
    Handle event = createEvent(true, false);
    Overlapped quiet{};
    // The mark is the lowest bit of the handle value. Only the record's copy carries it; the wait
    // and the close below use the plain handle.
    quiet.event = reinterpret_cast<Handle>(reinterpret_cast<uintptr_t>(event) | 1);
    ASSERT_TRUE(deviceIoControl(file, kEcho, input.data(), 5, output.data(), 8, &bytes, &quiet));
    EXPECT_EQ(waitForSingleObject(event, 0), kWaitObject0);
    // An unwanted packet would not only fail here but also shift every later nextCompletion of
    // this test by one.
    EXPECT_EQ(nextCompletion(port, 20).error, kErrorWaitTimeout);

    // Later: pending, then one packet each in the order the driver completes them.
    std::array<Overlapped, 3> held{};
    std::array<std::array<uint8_t, 16>, 3> heldOutput{};
    for (size_t i = 0; i < held.size(); ++i)
    {
        // Each request has its own record and output buffer, and both must live until its
        // completion, because the answer is written there after this call has returned. The byte
        // count is left out since it is not known yet.
        EXPECT_FALSE(deviceIoControl(file, kHold, nullptr, 0, heldOutput[i].data(), 16, nullptr, &held[i]));
        EXPECT_EQ(getLastError(), kErrorIoPending);
        EXPECT_FALSE(hasOverlappedIoCompleted(&held[i]));
    }
    EXPECT_FALSE(getOverlappedResult(file, &held[0], &bytes, false));
    EXPECT_EQ(getLastError(), kErrorIoIncomplete);

    // Releases the two oldest of the three held requests. The third stays in the driver for the
    // failure below.
    ASSERT_TRUE(release(file, 2));
    for (size_t i = 0; i < 2; ++i)
    {
        completion = nextCompletion(port);
        EXPECT_TRUE(completion.ok);
        EXPECT_EQ(completion.overlapped, &held[i]);
        EXPECT_EQ(completion.bytes, 16u);
        // The driver fills a held answer with 0xA5; checking index 15, the last of 16 bytes, shows
        // that the whole length was copied.
        EXPECT_EQ(heldOutput[i][15], 0xA5);
        // Taking the packet off the port does not use up the record: the result can still be read
        // from it.
        EXPECT_TRUE(getOverlappedResult(file, &held[i], &bytes, false));
        EXPECT_EQ(bytes, 16u);
    }

    // A failure that comes later still comes through the port.
    std::thread releaser([file] { release(file, 1, kStatusUnsuccessful); });
    // This call blocks until the request ends, so the release has to come from another thread.
    // Waiting on the record does not consume the packet, which is still fetched below.
    EXPECT_FALSE(getOverlappedResult(file, &held[2], &bytes, true));
    EXPECT_EQ(getLastError(), kErrorGenFailure);
    releaser.join();
    completion = nextCompletion(port);
    EXPECT_FALSE(completion.ok);
    EXPECT_EQ(completion.error, kErrorGenFailure);
    EXPECT_EQ(completion.overlapped, &held[2]);

    EXPECT_TRUE(closeHandle(event));
    EXPECT_TRUE(closeHandle(file));
    EXPECT_TRUE(closeHandle(port));
}

TEST_F(TransportTest, SynchronousCallsWaitAndCanBeCancelledFromAnotherThread)
{
    // The second argument false opens the file for synchronous calls: they pass no record and
    // return only when the request has ended.
    Handle file = openFile(path + "\\sync", false);
    ASSERT_NE(file, kInvalidHandleValue);
    const std::array<uint8_t, 3> input{7, 8, 9};
    std::array<uint8_t, 3> output{};
    uint32_t bytes = 0;
    ASSERT_TRUE(deviceIoControl(file, kEcho, input.data(), 3, output.data(), 3, &bytes, nullptr));
    EXPECT_EQ(output, input);

    // This thread has no synchronous call in progress, so there is nothing to cancel.
    EXPECT_FALSE(cancelSynchronousIo(pthread_self()));
    EXPECT_EQ(getLastError(), kErrorNotFound);

    uint32_t error = 0;
    std::thread blocked([&] {
        std::array<uint8_t, 4> out{};
        uint32_t moved = 0;
        EXPECT_FALSE(deviceIoControl(file, kHold, nullptr, 0, out.data(), 4, &moved, nullptr));
        // Each thread has to read its own last error, so it is stored here and compared only after
        // the join.
        error = getLastError();
    });
    // The held request waits in the driver's queue, so the cancel ends it.
    EXPECT_TRUE(linqora::testsupport::waitFor([&] { return cancelSynchronousIo(blocked.native_handle()); }));
    blocked.join();
    EXPECT_EQ(error, kErrorOperationAborted);

    // A synchronous call that the driver answers later returns with its answer.
    std::atomic<bool> answered{false};
    std::thread later([&] {
        std::array<uint8_t, 4> out{};
        uint32_t moved = 0;
        EXPECT_TRUE(deviceIoControl(file, kHold, nullptr, 0, out.data(), 4, &moved, nullptr));
        EXPECT_EQ(moved, 4u);
        EXPECT_EQ(out[0], 0xA5);
        // Set only after the call has returned. The loop below may therefore send more releases
        // after the one that ended the hold; they find nothing held and do no harm to the result.
        answered = true;
    });
    // A release before the hold arrived releases nothing; so until it is answered.
    EXPECT_TRUE(linqora::testsupport::waitFor([&] { return release(file, 1) && answered; }));
    later.join();
    closeHandle(file);
}

TEST_F(TransportTest, CancelEndsTheRequestsItNames)
{
    Handle file = openFile(path + "\\stream");
    Handle port = createIoCompletionPort(file, nullptr, 0, 0);
    ASSERT_NE(port, nullptr);
    std::array<Overlapped, 3> held{};
    // The three requests share one output buffer because all of them are cancelled and no output
    // is checked.
    std::array<uint8_t, 4> out{};
    for (auto& overlapped : held)
        EXPECT_FALSE(deviceIoControl(file, kHold, nullptr, 0, out.data(), 4, nullptr, &overlapped));

    // The middle request is chosen so that a cancel that went by age, first or last, instead of by
    // record would be noticed.
    ASSERT_TRUE(cancelIoEx(file, &held[1]));
    auto completion = nextCompletion(port);
    EXPECT_FALSE(completion.ok);
    EXPECT_EQ(completion.error, kErrorOperationAborted);
    EXPECT_EQ(completion.overlapped, &held[1]);

    // cancelIo cancels only the calling thread's requests.
    std::thread([file] { EXPECT_TRUE(cancelIo(file)); }).join();
    // The other thread issued none of the requests, so held[0] and held[2] must still be pending
    // after its cancelIo.
    EXPECT_EQ(nextCompletion(port, 50).error, kErrorWaitTimeout);
    EXPECT_TRUE(cancelIo(file));
    // Collected in a set because the test does not depend on the order in which the two cancelled
    // requests complete.
    std::set<Overlapped*> cancelled;
    for (int i = 0; i < 2; ++i)
    {
        completion = nextCompletion(port);
        EXPECT_EQ(completion.error, kErrorOperationAborted);
        cancelled.insert(completion.overlapped);
    }
    EXPECT_EQ(cancelled, (std::set<Overlapped*>{&held[0], &held[2]}));
    // A null record stands for every request of the file. None is left, so the call reports that
    // it found nothing.
    EXPECT_FALSE(cancelIoEx(file, nullptr));
    EXPECT_EQ(getLastError(), kErrorNotFound);
    closeHandle(file);
    closeHandle(port);
}

TEST_F(TransportTest, OutDirectBuffersAreTheSamePagesForClientAndDriver)
{
    // Taken before the file, the port and the shared memory exist, so that whatever of them
    // remains at the end shows up as a difference.
    const auto before = linqora::testsupport::ResourceSnapshot::take();
    Handle file = openFile(path + "\\stream");
    Handle port = createIoCompletionPort(file, nullptr, 0, 0);
    // Not a multiple of 4096: 28 such pages hold 114688 bytes, and the last 80 bytes lie in a
    // 29th. The poke below writes there and so covers a partly used last page.
    constexpr uint32_t kBytes = 114768;
    auto* buffer = static_cast<uint8_t*>(allocateSharedMemory(kBytes));
    ASSERT_NE(buffer, nullptr);
    // Written before the buffer is lent, and at offset 100, clear of the first six bytes that the
    // driver overwrites when it gets the buffer.
    std::memcpy(buffer + 100, "client", 6);

    Overlapped lend{};
    EXPECT_FALSE(deviceIoControl(file, kLend, nullptr, 0, buffer, kBytes, nullptr, &lend));
    ASSERT_EQ(getLastError(), kErrorIoPending);
    // The request is still pending, yet the driver's text is already visible. It was written into
    // the shared pages and not copied back on completion.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 6), "driver");

    // Two 32-bit values, offset 100 and length 6, which make the 8 input bytes passed below.
    const auto peek = u32Bytes({100, 6});
    std::array<char, 6> seen{};
    uint32_t bytes = 0;
    Overlapped peekRecord{};
    ASSERT_TRUE(deviceIoControl(file, kPeek, peek.data(), 8, seen.data(), 6, &bytes, &peekRecord));
    EXPECT_EQ(std::string(seen.data(), 6), "client");
    // Drops the peek's own packet; otherwise it would be taken for the lent request's at the end.
    // The poke's packet is dropped for the same reason.
    nextCompletion(port);

    // The input is a 4-byte offset followed by the data. The offset is 114768 - 7 = 114761, so the
    // seven letters end exactly on the buffer's last byte.
    auto poke = u32Bytes({kBytes - 7});
    poke.insert(poke.end(), {'f', 'r', 'o', 'm', 'd', 'r', 'v'});
    Overlapped pokeRecord{};
    ASSERT_TRUE(deviceIoControl(file, kPoke, poke.data(), static_cast<uint32_t>(poke.size()), nullptr, 0, &bytes,
                                &pokeRecord));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer) + kBytes - 7, 7), "fromdrv");
    nextCompletion(port);

    // Memory the allocator did not give cannot be lent.
    std::vector<uint8_t> ordinary(kBytes);
    Overlapped refused{};
    EXPECT_FALSE(deviceIoControl(file, kLend, nullptr, 0, ordinary.data(), kBytes, nullptr, &refused));
    // The refusal happens in the call itself and leaves no packet, so the next one on the port is
    // still that of the lent request.
    EXPECT_EQ(getLastError(), kErrorInvalidUserBuffer);

    // The close's cleanup ends the lent request, and its answer still arrives.
    EXPECT_TRUE(closeHandle(file));
    auto completion = nextCompletion(port);
    EXPECT_TRUE(completion.ok);
    EXPECT_EQ(completion.overlapped, &lend);
    // Freed only after the lent request's packet has arrived, because until then the driver still
    // holds these pages.
    EXPECT_TRUE(freeSharedMemory(buffer));
    closeHandle(port);
    // The host's end of the connection (in this process too) closes just after.
    std::vector<std::string> left;
    // Polled until nothing is left. The last difference is kept outside the lambda so that a
    // failure can print it.
    EXPECT_TRUE(linqora::testsupport::waitFor([&] {
        left = linqora::testsupport::leftBehind(before, linqora::testsupport::ResourceSnapshot::take());
        return left.empty();
    })) << ::testing::PrintToString(left);
}

TEST_F(TransportTest, TheAudioStartsThreadIsLookedUpForTheDriver)
{
    Handle file = openFile(path + "\\audio", false);
    ASSERT_NE(file, kInvalidHandleValue);
    // Starts at 7, a value the test does not expect, so the 0 checked below must have come from
    // the driver. Thread id 0 in the input names no thread.
    uint32_t raised = 7;
    uint32_t bytes = 0;
    const auto none = u32Bytes({256, 0});
    ASSERT_TRUE(deviceIoControl(file, kStartWithThread, none.data(), 8, &raised, 4, &bytes, nullptr));
    EXPECT_EQ(raised, 0u);

    // A thread of this process, not the calling one: still the client's own.
    std::atomic<uint32_t> workerId{0};
    std::atomic<bool> stop{false};
    // The worker publishes its id and then idles, so that the thread still exists while the host
    // looks it up. It may stop only after the request has returned.
    std::thread worker([&] {
        workerId = getCurrentThreadId();
        while (!stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // 0 means that the worker has not stored its id yet.
    ASSERT_TRUE(linqora::testsupport::waitFor([&] { return workerId != 0; }));
    const auto named = u32Bytes({256, workerId.load()});
    ASSERT_TRUE(deviceIoControl(file, kStartWithThread, named.data(), 8, &raised, 4, &bytes, nullptr))
        << getLastError();
    // Best effort: either way the outcome is logged.
    EXPECT_TRUE(log.contains("client thread " + std::to_string(workerId.load())));
    stop = true;
    worker.join();
    closeHandle(file);
}

TEST_F(TransportTest, ARequestBehindAnotherHandlesSlowDispatchIsPending)
{
    Handle slow = openFile(path + "\\slow", false);
    Handle quick = openFile(path + "\\quick");
    Handle port = createIoCompletionPort(quick, nullptr, 0, 0);
    std::thread slowCall([slow] {
        const auto ms = u32Bytes({300});
        uint32_t bytes = 0;
        EXPECT_TRUE(deviceIoControl(slow, kSlow, ms.data(), 4, nullptr, 0, &bytes, nullptr));
    });
    // The slow request must already be in the driver. Otherwise the echo could get there first and
    // be answered at once instead of pending.
    ASSERT_TRUE(linqora::testsupport::waitFor([] { return EchoDriverState::instance().count("slow") == 1; }));
    const std::array<uint8_t, 2> input{4, 2};
    std::array<uint8_t, 2> output{};
    Overlapped echo{};
    EXPECT_FALSE(deviceIoControl(quick, kEcho, input.data(), 2, output.data(), 2, nullptr, &echo));
    EXPECT_EQ(getLastError(), kErrorIoPending); // the device's queue presents one request at a time
    auto completion = nextCompletion(port);
    EXPECT_TRUE(completion.ok);
    EXPECT_EQ(completion.overlapped, &echo);
    // The echo's output arrives only with its packet, so it is checked after nextCompletion.
    EXPECT_EQ(output[1], 2);
    slowCall.join();
    closeHandle(slow);
    closeHandle(quick);
    closeHandle(port);
}

TEST_F(TransportTest, AHostThatGoesAwayEndsEveryRequestAndLaterCall)
{
    Handle file = openFile(path + "\\stream");
    Handle port = createIoCompletionPort(file, nullptr, 0, 0);
    Handle sync = openFile(path + "\\sync", false);
    std::array<uint8_t, 4> out{};
    Overlapped held{};
    EXPECT_FALSE(deviceIoControl(file, kHold, nullptr, 0, out.data(), 4, nullptr, &held));
    uint32_t blockedError = 0;
    std::thread blocked([&] {
        std::array<uint8_t, 4> o{};
        uint32_t moved = 0;
        EXPECT_FALSE(deviceIoControl(sync, kHold, nullptr, 0, o.data(), 4, &moved, nullptr));
        blockedError = getLastError();
    });
    // This waits for the two opens, not for the blocked thread's request. Whether that request is
    // held or not yet sent when the host stops, it ends with the same error, as the late call
    // below shows.
    ASSERT_TRUE(linqora::testsupport::waitFor([] { return EchoDriverState::instance().openFiles.load() == 2; }));

    unit.host->stop();
    blocked.join();
    EXPECT_EQ(blockedError, kErrorDeviceNotConnected);
    // The held request's packet reaches the port although the host has stopped.
    auto completion = nextCompletion(port);
    EXPECT_EQ(completion.overlapped, &held);
    EXPECT_EQ(completion.error, kErrorDeviceNotConnected);
    Overlapped after{};
    EXPECT_FALSE(deviceIoControl(file, kEcho, nullptr, 0, nullptr, 0, nullptr, &after));
    EXPECT_EQ(getLastError(), kErrorDeviceNotConnected);
    // The host ran every handle's cleanup and close on its way out.
    EXPECT_EQ(EchoDriverState::instance().openFiles.load(), 0);
    // The handles still have to be closed by the client after the host has gone.
    closeHandle(file);
    closeHandle(sync);
    closeHandle(port);
}

TEST(DriverHostLifecycle, OneHostPerFolderAndOnlyAPrivateFolderIsUsed)
{
    const auto folder = defaultRuntimeFolder();
    {
        EchoHost first;
        DriverHost::Options options;
        options.driverEntry = &echoDriverEntry;
        // Built with the same default folder as the first host, which is what makes the two
        // collide.
        DriverHost second(options);
        std::string error;
        EXPECT_FALSE(second.start(error));
        EXPECT_THAT(error, ::testing::HasSubstr("another driver host serves"));
        // The refused start must leave the first host's socket in place.
        EXPECT_TRUE(std::filesystem::exists(first.host->socketPath()));
    }
    EXPECT_FALSE(std::filesystem::exists(folder)); // removed with the host

    // A folder others may enter is narrowed to its owner; a link is refused.
    std::filesystem::create_directory(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_exec);
    {
        // Starting this host narrows the folder. Its end at the close of the block removes the
        // folder again, which frees the name for the link below.
        EchoHost narrowed;
        EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
    }
    const auto elsewhere = linqora::testsupport::TestDirs::current().temp / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    // The folder's name becomes a link to a real directory. A check that followed the link would
    // accept it, so the refusal shows that the link itself is examined.
    std::filesystem::create_directory_symlink(elsewhere, folder);
    DriverHost::Options options;
    options.driverEntry = &echoDriverEntry;
    DriverHost linked(options);
    std::string error;
    EXPECT_FALSE(linked.start(error));
    EXPECT_THAT(error, ::testing::HasSubstr("is not a directory"));
    // Removes the link only; the directory it points to stays.
    std::filesystem::remove(folder);
}
} // namespace linqora::driverhost
