/*
 * Checks WindowsAsyncClient against a scripted driver that parks requests until a test completes
 * or answers them. A test usually opens the client, submits transfers, plays the driver's part and
 * then compares four views: the returned code, the callbacks kept by RecordingClient, the pool
 * counts and the requests the driver saw. Log lines are checked as well, since some outcomes
 * differ only there. Completions arrive on the client's own thread, so the tests wait for them
 * with waitFor or waitUntil before looking at the result.
 */
#include "drivers/IoctlCodes.h"
#include "engine/device/WindowsAsyncClient.h"
#include "engine/device/tests/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <mutex>
#include <vector>

namespace linqora::engine_device
{
namespace
{
using namespace testing;

// One callback as it was received. The records are built by position in add({...}), so the order
// of the fields must stay as it is.
struct Completion
{
    bool read = false;
    void* context = nullptr;
    uint32_t result = 0;
    uint64_t bytes = 0;
};

// Stores callbacks in order of arrival. They come from the async thread while the test thread
// reads, so both sides take the mutex.
class RecordingClient : public WindowsAsyncClient::Client
{
public:
    void onReadCompleted(void* context, uint32_t result, uint64_t bytes) override { add({true, context, result, bytes}); }
    void onWriteCompleted(void* context, uint32_t result, uint64_t bytes) override
    {
        add({false, context, result, bytes});
    }

    // Returns a copy, so a test can index into it while further completions are being added.
    std::vector<Completion> completions() const
    {
        std::lock_guard lock(mutex);
        return seen;
    }
    // Counts everything seen since the fixture was made, not since the last wait; a test with
    // several steps must raise the number each time.
    bool waitFor(size_t count) const
    {
        return waitUntil([&] { return completions().size() >= count; });
    }

private:
    void add(const Completion& completion)
    {
        std::lock_guard lock(mutex);
        seen.push_back(completion);
    }

    mutable std::mutex mutex;
    std::vector<Completion> seen;
};

// Rebuilds the request record from the raw input bytes the driver was sent. The size check does
// not stop the function, so the copy is limited to the bytes there are and the rest of the record
// stays zero.
driver_interface::AsyncRequestRecord requestOf(const std::vector<uint8_t>& input)
{
    driver_interface::AsyncRequestRecord record{};
    EXPECT_EQ(input.size(), sizeof(record));
    std::memcpy(&record, input.data(), std::min(input.size(), sizeof(record)));
    return record;
}

class AsyncClientTest : public ScriptedUnitFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, because open() and driver() work on the unit it sets up.
        ScriptedUnitFixture::SetUp();
        client = std::make_unique<WindowsAsyncClient>(open("async"));
        client->setClient(&recorder);
    }
    void TearDown() override
    {
        // A test may leave the abort refused, failing or unanswered. Both settings are put right
        // before the client is destroyed, so that an abort made on the way out gets its
        // confirmation.
        driver().stopRefusing(driver_interface::IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS);
        driver().answerLater(driver_interface::IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS, 0);
        client.reset();
    }

    // Returns once all 256 registrations are parked at the driver, where they stay pending. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void openClient()
    {
        ASSERT_EQ(client->asyncOpen(), WindowsAsyncClient::ResultSuccess);
        ASSERT_TRUE(driver().waitForParked(driver_interface::IOCTL_LQ_ASYNC_CREATE_READ_TRANSFER, 128));
        ASSERT_TRUE(driver().waitForParked(driver_interface::IOCTL_LQ_ASYNC_CREATE_WRITE_TRANSFER, 128));
    }

    RecordingClient recorder;
    std::unique_ptr<WindowsAsyncClient> client;
};

TEST_F(AsyncClientTest, OpenRegistersThePoolsOnceAndASecondOpenIsRefused)
{
    LogCapture log;
    // Before the open there is no transfer to use, so even a submission with null arguments is
    // answered with ResultNotOpen.
    EXPECT_EQ(client->submitReadTransfer(nullptr, 4, nullptr), WindowsAsyncClient::ResultNotOpen);
    openClient();
    EXPECT_TRUE(waitUntil([&] { return log.has("info Async thread is running"); }));
    EXPECT_EQ(client->numFreeReads(), 128u);
    EXPECT_EQ(client->numFreeWrites(), 128u);

    // The refused second open must leave no trace: the request counts below stay at 128 for each
    // direction.
    EXPECT_EQ(client->asyncOpen(), WindowsAsyncClient::ResultNotOpen);
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_ASYNC_CREATE_READ_TRANSFER), 128u);
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_ASYNC_CREATE_WRITE_TRANSFER), 128u);
}

TEST_F(AsyncClientTest, ReadsAndWritesMoveTheirBytesAndComeBackWithTheirCounts)
{
    openClient();
    std::array<uint8_t, 4096> destination{};
    int readContext = 0;
    ASSERT_EQ(client->submitReadTransfer(destination.data(), 4096, &readContext), WindowsAsyncClient::ResultPending);
    // Taking the parked request puts the test in the driver's place; the read stays pending until
    // it is completed below.
    auto read = driver().takeParked(driver_interface::IOCTL_LQ_ASYNC_READ);
    ASSERT_TRUE(read);
    const auto readRequest = requestOf(driver().inputsOf(driver_interface::IOCTL_LQ_ASYNC_READ).at(0));
    // The first read uses transfer 0, which is why buffer 0 is the one filled next.
    EXPECT_EQ(readRequest.transferIndex, 0);
    EXPECT_EQ(readRequest.byteCount, 4096u);

    // The driver fills the transfer's buffer, then completes with 100 bytes.
    uint8_t* readBuffer = driver().transferBuffers(true).at(0);
    // Byte i holds i + 1, and 200 bytes are written although only 100 are reported. Index 99
    // therefore arrives as 100, while index 100, which holds 101 in the buffer, must stay 0 in the
    // destination.
    for (int i = 0; i < 200; ++i)
        readBuffer[i] = static_cast<uint8_t>(i + 1);
    ScriptedDriver::completeWithRecord(read, 0, 100);
    ASSERT_TRUE(recorder.waitFor(1));
    const auto readDone = recorder.completions().at(0);
    EXPECT_TRUE(readDone.read);
    EXPECT_EQ(readDone.context, &readContext);
    EXPECT_EQ(readDone.result, WindowsAsyncClient::ResultSuccess);
    EXPECT_EQ(readDone.bytes, 100u);
    EXPECT_EQ(destination[99], 100);
    EXPECT_EQ(destination[100], 0);  // no more than the count

    const std::array<uint8_t, 5> packet{0x10, 0x20, 0x30, 0x40, 0x50};
    int writeContext = 0;
    ASSERT_EQ(client->submitWriteTransfer(packet.data(), 5, &writeContext), WindowsAsyncClient::ResultPending);
    auto write = driver().takeParked(driver_interface::IOCTL_LQ_ASYNC_WRITE);
    ASSERT_TRUE(write);
    EXPECT_EQ(requestOf(driver().inputsOf(driver_interface::IOCTL_LQ_ASYNC_WRITE).at(0)).byteCount, 5u);
    // Checked while the write is still parked: the packet is already in the transfer's buffer when
    // the driver gets the request.
    EXPECT_EQ(std::memcmp(driver().transferBuffers(false).at(0), packet.data(), 5), 0);
    ScriptedDriver::completeWithRecord(write, 0, 5);
    ASSERT_TRUE(recorder.waitFor(2));
    const auto writeDone = recorder.completions().at(1);
    EXPECT_FALSE(writeDone.read);
    EXPECT_EQ(writeDone.context, &writeContext);
    EXPECT_EQ(writeDone.bytes, 5u);
    // The callback may be seen before its transfer is back in the pool, so the counts are waited
    // for.
    EXPECT_TRUE(waitUntil([&] { return client->numBusyReads() == 0 && client->numBusyWrites() == 0; }));
}

TEST_F(AsyncClientTest, WithEveryTransferInUseASubmissionIsBusy)
{
    openClient();
    std::array<uint8_t, 16> sink{};
    // None of these reads is completed, so each keeps its transfer and the pool of 128 runs dry.
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(client->submitReadTransfer(sink.data(), 16, nullptr), WindowsAsyncClient::ResultPending) << i;
    // The 129th read is turned down by the client itself; the driver's count stays at 128.
    EXPECT_EQ(client->submitReadTransfer(sink.data(), 16, nullptr), WindowsAsyncClient::ResultNoTransfer);
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_ASYNC_READ), 128u);
    // Writes have a pool of their own.
    EXPECT_EQ(client->submitWriteTransfer(sink.data(), 16, nullptr), WindowsAsyncClient::ResultPending);
}

TEST_F(AsyncClientTest, FailedTransfersReportTheirStatusAndAreFreeAgain)
{
    LogCapture log;
    openClient();
    std::array<uint8_t, 64> sink{};
    struct Case
    {
        uint32_t status;
        uint32_t expected;
        const char* line;
    };
    // Status 2 becomes ResultAborted, while 1 and the unlisted 7 both become ResultError and
    // differ only in the log. The byte count of 3 is passed on even though the transfer failed.
    const Case cases[] = {
        {2, WindowsAsyncClient::ResultAborted, "error Async read error Aborted, bytes transfered: 3"},
        {1, WindowsAsyncClient::ResultError, "error Async read error Error, bytes transfered: 3"},
        {7, WindowsAsyncClient::ResultError, "error Async read error unknown result, bytes transfered: 3"},
    };
    size_t done = 0;
    for (const auto& c : cases)
    {
        ASSERT_EQ(client->submitReadTransfer(sink.data(), 64, nullptr), WindowsAsyncClient::ResultPending);
        auto request = driver().takeParked(driver_interface::IOCTL_LQ_ASYNC_READ);
        ASSERT_TRUE(request);
        ScriptedDriver::completeWithRecord(request, c.status, 3);
        // done is the running total of completions, so the three reads wait for 1, 2 and 3 and the
        // write further down for 4.
        ASSERT_TRUE(recorder.waitFor(++done));
        EXPECT_EQ(recorder.completions().back().result, c.expected) << c.status;
        EXPECT_EQ(recorder.completions().back().bytes, 3u);
        EXPECT_TRUE(log.has(c.line)) << c.line;
        EXPECT_TRUE(waitUntil([&] { return client->numFreeReads() == 128; }));
    }

    ASSERT_EQ(client->submitWriteTransfer(sink.data(), 8, nullptr), WindowsAsyncClient::ResultPending);
    auto write = driver().takeParked(driver_interface::IOCTL_LQ_ASYNC_WRITE);
    ASSERT_TRUE(write);
    ScriptedDriver::completeWithRecord(write, 2, 0);
    ASSERT_TRUE(recorder.waitFor(++done));
    EXPECT_EQ(recorder.completions().back().result, WindowsAsyncClient::ResultAborted);
    EXPECT_TRUE(log.has("error Async write error Aborted, bytes transfered: 0"));
}

TEST_F(AsyncClientTest, ARefusedSubmissionGivesItsTransferBackAndReportsTheError)
{
    LogCapture log;
    openClient();
    driver().refuse(driver_interface::IOCTL_LQ_ASYNC_READ);
    driver().refuse(driver_interface::IOCTL_LQ_ASYNC_WRITE);
    std::array<uint8_t, 32> sink{};
    // More refusals than transfers: none stays busy waiting for a completion
    // that will not come.
    for (int i = 0; i < 130; ++i)
    {
        ASSERT_EQ(client->submitReadTransfer(sink.data(), 32, nullptr), WindowsAsyncClient::ResultError) << i;
        ASSERT_EQ(client->submitWriteTransfer(sink.data(), 32, nullptr), WindowsAsyncClient::ResultError) << i;
    }
    EXPECT_EQ(client->numBusyReads(), 0u);
    EXPECT_EQ(client->numBusyWrites(), 0u);
    EXPECT_EQ(log.count("error Failed to submit async read transfer. GetLastError(): "), 130);
    EXPECT_EQ(log.count("error Failed to submit async write transfer. GetLastError(): "), 130);

    // Only reads are allowed again; one normal round trip shows that the pool still works after
    // the refusals.
    driver().stopRefusing(driver_interface::IOCTL_LQ_ASYNC_READ);
    ASSERT_EQ(client->submitReadTransfer(sink.data(), 32, nullptr), WindowsAsyncClient::ResultPending);
    auto request = driver().takeParked(driver_interface::IOCTL_LQ_ASYNC_READ);
    ASSERT_TRUE(request);
    ScriptedDriver::completeWithRecord(request, 0, 32);
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(recorder.completions().size(), 1u);  // the refused ones reported nothing later
}

TEST_F(AsyncClientTest, AbortWaitsForTheConfirmationThatEndsEveryTransfer)
{
    LogCapture log;
    openClient();
    std::array<uint8_t, 32> sink{};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(client->submitReadTransfer(sink.data(), 32, nullptr), WindowsAsyncClient::ResultPending);
    // The reads must have reached the driver before the abort, or there would be nothing there for
    // it to end.
    ASSERT_TRUE(driver().waitForParked(driver_interface::IOCTL_LQ_ASYNC_READ, 3));

    // The second argument is the status the driver answers with; 0 confirms the abort.
    driver().answerLater(driver_interface::IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS, 0);
    EXPECT_TRUE(client->abort());
    EXPECT_TRUE(log.has("debug Aborting async transfers"));
    EXPECT_TRUE(log.has("debug All async transfers aborted and completed"));
    ASSERT_TRUE(recorder.waitFor(3));
    for (const auto& completion : recorder.completions())
        EXPECT_EQ(completion.result, WindowsAsyncClient::ResultAborted);
    // They end by the abort's own doing: no error of a failed transfer.
    EXPECT_FALSE(log.has("error Async read error")) << log.text();
    // A requested abort is logged at debug level, whereas the unrequested status 2 in the test of
    // failed transfers is logged as an error.
    EXPECT_EQ(log.count("debug Async read aborted"), 3);
}

// A slave whose link never ran closes without waiting for a confirmation
// that no async thread could deliver.
TEST_F(AsyncClientTest, AClosedClientHasNothingToAbort)
{
    LogCapture log;
    // True without sending anything: a client that is not open has no transfers to end.
    EXPECT_TRUE(client->abort());
    openClient();
    driver().answerLater(driver_interface::IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS, 0);
    client->asyncClose();
    EXPECT_TRUE(client->abort());
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS), 1u) << "only the close's own abort";
    EXPECT_FALSE(log.has("Did not get callback"));
}

TEST_F(AsyncClientTest, AnAbortAnsweredWithAFailureTimesOutAfterOneSecond)
{
    LogCapture log;
    openClient();
    // The driver does answer, but with status 1. That does not count as the confirmation, so
    // abort() keeps waiting until its second is over.
    driver().answerLater(driver_interface::IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS, 1);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(client->abort());
    const auto waited = std::chrono::steady_clock::now() - started;
    // The lower bound leaves 10 ms for timer inaccuracy, and the upper one leaves room for a busy
    // machine.
    EXPECT_GE(waited, std::chrono::milliseconds(990));
    EXPECT_LT(waited, std::chrono::milliseconds(3000));
    EXPECT_TRUE(log.has("error Got non succesful result from aborting transfers"));
    EXPECT_TRUE(
        log.has("warning Did not get callback about all async transfers being completed. Waited 1 seconds"));

    // Here the request itself is turned down, a different way to fail with a log line of its own.
    driver().refuse(driver_interface::IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS);
    EXPECT_FALSE(client->abort());
    EXPECT_TRUE(log.has("error Failed to submit abort transfers. GetLastError(): "));
}

TEST_F(AsyncClientTest, CloseLeavesTheClientClosedAndALaterOpenReusesItsTransfers)
{
    LogCapture log;
    client->asyncClose();  // never opened: nothing happens
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS), 0u);

    openClient();
    driver().answerLater(driver_interface::IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS, 0);
    std::array<uint8_t, 32> sink{};
    ASSERT_EQ(client->submitReadTransfer(sink.data(), 32, nullptr), WindowsAsyncClient::ResultPending);
    ASSERT_TRUE(driver().waitForParked(driver_interface::IOCTL_LQ_ASYNC_READ, 1));
    // The close sends the abort itself, and with the answer set above it is confirmed, which ends
    // the parked read.
    client->asyncClose();
    EXPECT_TRUE(log.has("info All transfer cancelled"));
    EXPECT_FALSE(client->isOpen());
    EXPECT_EQ(client->submitReadTransfer(sink.data(), 32, nullptr), WindowsAsyncClient::ResultNotOpen);

    // The second open is the one a restarted link makes: it succeeds on the
    // transfers the driver already holds, registering nothing new.
    EXPECT_EQ(client->asyncOpen(), WindowsAsyncClient::ResultSuccess);
    EXPECT_TRUE(client->isOpen());
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_ASYNC_CREATE_READ_TRANSFER), 128u);
    EXPECT_EQ(driver().requestCount(driver_interface::IOCTL_LQ_ASYNC_CREATE_WRITE_TRANSFER), 128u);
    EXPECT_EQ(client->numFreeReads(), 128u);
    // Counted over both opens: the second one does not report a newly running thread.
    EXPECT_EQ(log.count("info Async thread is running"), 1);

    ASSERT_EQ(client->submitWriteTransfer(sink.data(), 4, nullptr), WindowsAsyncClient::ResultPending);
    auto write = driver().takeParked(driver_interface::IOCTL_LQ_ASYNC_WRITE);
    ASSERT_TRUE(write);
    ScriptedDriver::completeWithRecord(write, 0, 4);
    // The read aborted by the close may already be recorded, so the test looks for a successful
    // write as the last entry instead of counting. One copy serves all three conditions, so they
    // judge the same state.
    ASSERT_TRUE(waitUntil([&] {
        const auto all = recorder.completions();
        return !all.empty() && !all.back().read && all.back().result == WindowsAsyncClient::ResultSuccess;
    }));
}

TEST_F(AsyncClientTest, ACloseWhoseAbortIsNotConfirmedSaysTransfersAreStillActive)
{
    LogCapture log;
    openClient();
    std::array<uint8_t, 32> sink{};
    ASSERT_EQ(client->submitReadTransfer(sink.data(), 32, nullptr), WindowsAsyncClient::ResultPending);
    // No answer was set for the abort, so the confirmation does not come. The close still returns
    // and leaves the client closed, with the read unfinished.
    client->asyncClose();  // the abort stays parked
    EXPECT_TRUE(log.has("error Transfers are still active"));
    EXPECT_FALSE(client->isOpen());
}

TEST_F(AsyncClientTest, ARefusedRegistrationLeavesASmallerPoolWhoseIndexesMatchTheDriver)
{
    LogCapture log;
    // The driver numbers transfers in creation order; the sixth read is refused.
    driver().refuse(driver_interface::IOCTL_LQ_ASYNC_CREATE_READ_TRANSFER, [](size_t nth, auto) { return nth == 5; });
    // Opened directly, since openClient would wait for 128 parked read registrations that do not
    // come here. The open succeeds even with a short pool.
    ASSERT_EQ(client->asyncOpen(), WindowsAsyncClient::ResultSuccess);
    EXPECT_EQ(log.count("error Failed to create async read transfer. GetLastError(): "), 1);
    // Registration of reads ends at the refusal: 5 transfers, not 127. The write pool is not
    // affected.
    EXPECT_EQ(client->numFreeReads(), 5u);
    EXPECT_EQ(client->numFreeWrites(), 128u);

    driver().answerLater(driver_interface::IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS, 0);
    client->asyncClose();
    ASSERT_EQ(client->asyncOpen(), WindowsAsyncClient::ResultSuccess);
    // The second open adds the 123 reads that were missing to the 5 the driver already holds.
    EXPECT_EQ(client->numFreeReads(), 128u);

    std::array<uint8_t, 8> sink{};
    // Six reads reach one past the first five, so the last uses the first transfer registered
    // after the refusal. Its index must be 5: the refused attempt took no number.
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(client->submitReadTransfer(sink.data(), 8, nullptr), WindowsAsyncClient::ResultPending);
    const auto inputs = driver().inputsOf(driver_interface::IOCTL_LQ_ASYNC_READ);
    ASSERT_EQ(inputs.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(requestOf(inputs[static_cast<size_t>(i)]).transferIndex, i);
}
} // namespace
} // namespace linqora::engine_device
