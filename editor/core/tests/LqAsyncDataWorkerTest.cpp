/*
 * Tests how LqAsyncDataWorker sends read requests, matches answers and passes on notifications,
 * and the read jobs built on it. The fixture feeds raw transactions into the AsyncIoProcessor,
 * calls runPass() itself and looks at the frames captured by Wire, so retries depend on a clock
 * the test moves. A request gets a new sequence number at each transmission, and an answer finds
 * it through replySeqNr. The job tests run readFromMachineAndWait() on a thread pool against this
 * hand-driven worker, while the last test lets the threads run against a scripted unit.
 */
#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/LqAsyncRecords.h"
#include "editor/core/ReadRequests.h"
#include "editor/core/link/ThreadPoolJobExecutor.h"
#include "editor/core/testing/FakeAsyncInterface.h"
#include "editor/core/testing/ModelRecords.h"
#include "editor/core/testing/ScriptedWorker.h"
#include "foundation/BigEndian.h"

#include "foundation/testing/LogCapture.h"
#include "foundation/testing/ManualClock.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <type_traits>
#include <vector>

namespace linqora::editor_core::testing
{
namespace
{
using foundation::testing::LogCapture;
using foundation::testing::ManualClock;
using Bytes = std::vector<uint8_t>;

// The unit's side of the socket: every frame the editor sends.
class Wire : public FakeAsyncInterface
{
public:
    // Empties the capture as it reads it, so each pass reports only the frames sent since the last
    // take().
    std::vector<Bytes> take()
    {
        auto sent = frames();
        clear();
        return sent;
    }
};

// Builds a transaction that fits in one chunk: totalLength and chunkLength both hold the payload
// size, and crc is the byte sum of the payload. The chunk length is cut to 16 bits, so a payload
// above 65535 bytes would get a header that contradicts it.
Bytes transaction(uint8_t connection, uint32_t seqNr, uint32_t replySeqNr, uint8_t cmd, uint8_t type,
                  uint16_t index, const Bytes& payload = {})
{
    LqAsyncDataHeader header;
    header.connection = connection;
    header.version = LqAsyncDataHeader::kVersion;
    header.seqNr = seqNr;
    header.replySeqNr = replySeqNr;
    header.cmd = cmd;
    header.type = type;
    header.index = index;
    header.totalLength = static_cast<uint32_t>(payload.size());
    header.chunkLength = static_cast<uint16_t>(payload.size());
    header.crc = asyncByteSum(payload.data(), payload.size());
    Bytes bytes(LqAsyncDataHeader::kWireBytes);
    header.writeTo(bytes.data());
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

// A read request as it left the editor: the header, then the two words that were given to
// requestRead() as a pair.
struct SentRequest
{
    LqAsyncDataHeader header;
    uint32_t word1 = 0;
    uint32_t word2 = 0;
};

SentRequest parseRequest(const Bytes& frame)
{
    SentRequest sent;
    // EXPECT_EQ records a wrong size but does not leave the function, so the size is tested again
    // before any byte is read. A short frame gives a default SentRequest.
    EXPECT_EQ(frame.size(), 36u);
    if (frame.size() < 36)
        return sent;
    sent.header = LqAsyncDataHeader::readFrom(frame.data());
    // Each shifted byte is widened to uint32_t first; as a plain int, a top byte of 0x80 or more
    // would be shifted into the sign bit. The most significant byte comes first, so 01 02 03 04
    // gives 0x01020304.
    auto word = [&](size_t at) {
        return (uint32_t{frame[at]} << 24) | (uint32_t{frame[at + 1]} << 16) | (uint32_t{frame[at + 2]} << 8)
               | frame[at + 3];
    };
    sent.word1 = word(28);
    sent.word2 = word(32);
    return sent;
}

class RecordingListener : public LqAsyncDataWorker::Listener
{
public:
    struct Call
    {
        uint8_t type;
        uint16_t index;
        LqAsyncParamData data;
    };
    void handleMachineNotification(uint8_t type, uint16_t index, std::shared_ptr<LqAsyncParamData> data) override
    {
        // Stores a copy of the data, so a recorded call stays as it was delivered. No lock is
        // needed, because the fixture runs the delivering passes on the test's own thread.
        calls.push_back({type, index, *data});
    }
    std::vector<Call> calls;
};

constexpr int64_t kStartMs = 1'800'000'000'000;

// The worker's passes run on the test's thread, on a wall clock the test
// moves; the AsyncIoProcessor's thread runs so that it takes received bytes.
class WorkerTest : public ::testing::Test
{
protected:
    WorkerTest() : worker(wire, LqAsyncDataWorker::Hooks{clock.hook(), {}})
    {
        clock.set(kStartMs);
        worker.getIoProcessor().startThread();
        worker.addListener(&listener);
    }
    // listener is declared after worker and is destroyed before it, so it is taken off the worker
    // here while both still exist.
    ~WorkerTest() override { worker.removeListener(&listener); }

    // ASSERT_TRUE requires a function returning void. When it fails it leaves receive() only, and
    // the calling test goes on.
    void receive(const Bytes& bytes)
    {
        ASSERT_TRUE(worker.getIoProcessor().handleReceivedAsyncData(bytes.data(), static_cast<int>(bytes.size())));
    }
    void enable() { receive(transaction(0xE1, 0, 0, AsyncCommand::kRequestsEnabled, 0, 0)); }
    // One pass; the read requests it sent.
    std::vector<SentRequest> pass()
    {
        worker.runPass();
        std::vector<SentRequest> sent;
        for (const auto& frame : wire.take())
            sent.push_back(parseRequest(frame));
        return sent;
    }
    // For tests that expect exactly one transmission and need its number for the answer. If
    // nothing was sent, the failure is recorded and 0 returned, so that the empty vector is not
    // indexed.
    uint32_t sendOne()
    {
        const auto sent = pass();
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? 0 : sent[0].header.seqNr;
    }
    void answer(uint32_t replySeqNr, uint8_t cmd, uint8_t type, const Bytes& payload = {})
    {
        // The unit's own number is 0, which resets the gap check, so answers raise no packet loss
        // warning. The index is 0 even when the request had another one, since answers are matched
        // by sequence number and type.
        receive(transaction(0xE1, 0, replySeqNr, cmd, type, 0, payload));
    }

    LogCapture log;
    // worker is built from wire and the clock's hook, so both are declared before it and destroyed
    // after it.
    ManualClock clock;
    Wire wire;
    LqAsyncDataWorker worker;
    RecordingListener listener;
};

template <typename T>
bool isReady(std::future<T>& future)
{
    // A zero wait only asks for the state. Results are settled inside a pass, so after pass() the
    // answer is final for that pass and no waiting is needed.
    return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

TEST_F(WorkerTest, RequestsWaitForTheUnitsEnableAndLeaveInThePassThatHandlesIt)
{
    // Queued before the enable arrives; the two passes after it must send nothing and must not
    // lose the request either.
    auto future = requestRead<LqAsyncSoundPoolListing>(worker, 0, {0, 0});
    EXPECT_TRUE(pass().empty());
    EXPECT_TRUE(pass().empty());
    EXPECT_FALSE(worker.areRequestsEnabled());

    enable();
    const auto sent = pass();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(worker.areRequestsEnabled());
    EXPECT_EQ(sent[0].header.connection, 0xE1);
    EXPECT_EQ(sent[0].header.cmd, AsyncCommand::kReadRequest);
    EXPECT_EQ(sent[0].header.type, LqAsyncSoundPoolListing::kObjectType);
    EXPECT_EQ(sent[0].header.replySeqNr, LqAsyncDataHeader::kNoReply);
    EXPECT_FALSE(isReady(future));
}

// The request goes out at 0, 30, 60 and 90 seconds after kStartMs. The discard at 120 seconds
// leaves the fourth transmission the same thirty seconds for an answer as the others had.
TEST_F(WorkerTest, UnansweredRequestGoesOutFourTimesThirtySecondsApartAndIsDiscardedAtTwoMinutes)
{
    enable();
    auto future = requestRead<LqAsyncSoundBankListing>(worker, 5, {5, 0});
    std::vector<uint32_t> seqNrs{sendOne()};
    for (int round = 1; round <= 3; ++round)
    {
        // One millisecond short of the interval nothing may go out; at exactly 30 000 ms the
        // request does, so the limit itself counts as elapsed.
        clock.set(kStartMs + round * 30'000 - 1);
        EXPECT_TRUE(pass().empty()) << "round " << round;
        clock.set(kStartMs + round * 30'000);
        const auto sent = pass();
        ASSERT_EQ(sent.size(), 1u) << "round " << round;
        EXPECT_EQ(sent[0].header.index, 5);
        EXPECT_EQ(sent[0].word1, 5u);
        EXPECT_GT(sent[0].header.seqNr, seqNrs.back());
        seqNrs.push_back(sent[0].header.seqNr);
    }
    EXPECT_EQ(log.count("Re-transmitting request! Previous SeqNr (which will now be killed) was:"), 3);
    // seqNrs holds the numbers of all four transmissions. Element 2 is the third one, which the
    // fourth replaced, so it is the last number the log names as previous.
    EXPECT_TRUE(log.has(fmt::format("was: {} ", seqNrs[2])));

    clock.set(kStartMs + 120'000 - 1);
    EXPECT_TRUE(pass().empty());
    EXPECT_EQ(worker.pendingRequestCount(), 1u);
    clock.set(kStartMs + 120'000);
    EXPECT_TRUE(pass().empty());
    EXPECT_EQ(log.count("warning Warning: Read request discarded (too many retries)"), 1);
    EXPECT_EQ(worker.pendingRequestCount(), 0u);
    ASSERT_TRUE(isReady(future));
    // The waiter is woken by an exception instead of a value, so a caller of get() has to be ready
    // for std::future_error.
    EXPECT_THROW(future.get(), std::future_error);

    // An answer to the last transmission now finds nothing.
    answer(seqNrs.back(), AsyncCommand::kReadResponse, LqAsyncSoundBankListing::kObjectType, Bytes(6144, 1));
    pass();
    // With no request left under that number, the 6144 bytes are not offered to a conversion, and
    // no conversion error is logged.
    EXPECT_EQ(log.count("Could not handle"), 0);
}

TEST_F(WorkerTest, AnswerCompletesOnceAndOnlyForTheCurrentTransmission)
{
    enable();
    auto future = requestRead<LqAsyncSoundPoolListing>(worker, 0, {0, 0});
    const uint32_t first = sendOne();
    clock.advance(30'000);
    const uint32_t second = sendOne();

    Bytes listing(3072, 0);
    // One listing entry: status 5, flag 1, position 0x1234, the four byte value 0x00000100, which
    // is 256, and the name from byte 8 on. Entries are 24 bytes long, so entry 7 starts at byte
    // 168, and the rest of its name stays zero.
    const Bytes entry{0x05, 0x01, 0x12, 0x34, 0x00, 0x00, 0x01, 0x00, 'K', 'i', 'c', 'k'};
    std::copy(entry.begin(), entry.end(), listing.begin() + 24 * 7);

    // An answer to the earlier transmission matches nothing.
    answer(first, AsyncCommand::kReadResponse, LqAsyncSoundPoolListing::kObjectType, listing);
    pass();
    EXPECT_FALSE(isReady(future));
    EXPECT_EQ(worker.pendingRequestCount(), 1u);

    answer(second, AsyncCommand::kReadResponse, LqAsyncSoundPoolListing::kObjectType, listing);
    // The same answer twice within one pass: the first completes the request and removes it, and
    // the second must find nothing left to complete.
    answer(second, AsyncCommand::kReadResponse, LqAsyncSoundPoolListing::kObjectType, listing);
    pass();
    ASSERT_TRUE(isReady(future));
    auto result = future.get();
    // Alternative 1 of the result holds the record; alternative 0 is the status of a read that
    // finished without data.
    ASSERT_EQ(result.index(), 1u);
    const auto& record = std::get<1>(result);
    ASSERT_NE(record, nullptr);
    const auto& got = record->entries[7];
    EXPECT_EQ(got.status, 5);
    EXPECT_EQ(got.flag, 1);
    EXPECT_EQ(got.position, 0x1234);
    EXPECT_EQ(got.value, 256u);
    EXPECT_EQ(std::string(got.name.begin(), got.name.begin() + 4), "Kick");
    EXPECT_EQ(got.name[4], 0);
    EXPECT_EQ(worker.pendingRequestCount(), 0u);
    EXPECT_EQ(log.count("Read request successful, but after 2 transmissions."), 1);
}

TEST_F(WorkerTest, ResponsesAreMatchedByTypeAndConvertedAsTheirRecordsSay)
{
    enable();
    auto session = requestRead<SessionIdRead>(worker, 0, {0, 0});
    const uint32_t sessionSeqNr = sendOne();
    auto image = requestRead<ProjectImageRead>(worker, 0, {0, 0});
    const uint32_t imageSeqNr = sendOne();
    auto pattern = requestRead<PatternSettingsSetup>(worker, 0, {0, 0});
    const uint32_t patternSeqNr = sendOne();

    // The wrong type, and an empty image: both stay pending.
    answer(sessionSeqNr, AsyncCommand::kReadResponse, ProjectImageRead::kObjectType, {0, 7});
    answer(imageSeqNr, AsyncCommand::kReadResponse, ProjectImageRead::kObjectType);
    pass();
    EXPECT_EQ(log.count("error Wrong data type in read response!"), 1);
    EXPECT_EQ(log.count("error Could not handle response data!"), 1);
    // Neither refused answer used up its request, so the correct answers below can still arrive
    // under the same sequence numbers without another transmission.
    EXPECT_EQ(worker.pendingRequestCount(), 3u);

    // The session id and the pattern mutes read big-endian, cut to their
    // size; the image is the bytes as they came.
    answer(sessionSeqNr, AsyncCommand::kReadResponse, SessionIdRead::kObjectType, {0x00, 0x07, 0x12, 0x34, 0x56});
    answer(imageSeqNr, AsyncCommand::kReadResponse, ProjectImageRead::kObjectType, {9, 8, 7});
    answer(patternSeqNr, AsyncCommand::kReadResponse, PatternSettingsSetup::kObjectType, {0x80, 0x01, 0x02});
    pass();
    ASSERT_TRUE(isReady(session) && isReady(image) && isReady(pattern));
    // Five bytes came and four are read: 00 07 12 34 gives 0x00071234, and 0x56 is ignored. The
    // pattern answer likewise uses 80 01 and ignores 02.
    EXPECT_EQ(*std::get<1>(session.get()), 0x00071234u);
    EXPECT_EQ(std::get<1>(image.get()), (Bytes{9, 8, 7}));
    EXPECT_EQ(std::get<1>(pattern.get())->patternMuteMask, 0x8001);
}

// A record that answers two kinds of request is asked for under the type
// the caller names; its answer must carry that type, not the record's own.
TEST_F(WorkerTest, ARequestUnderAnExplicitTypeGoesOutAndIsAnsweredUnderThatType)
{
    constexpr uint8_t kOtherType = 77;
    // If the two types were equal, the swapped answers below would be valid ones and the test
    // would show nothing.
    static_assert(kOtherType != PatternSettingsSetup::kObjectType);
    enable();
    auto explicitRead = requestRead<PatternSettingsSetup>(kOtherType, worker, 3, {0x01020304, 9});
    const auto sent = pass();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.type, kOtherType);
    EXPECT_EQ(sent[0].header.index, 3);
    EXPECT_EQ(sent[0].word1, 0x01020304u);
    EXPECT_EQ(sent[0].word2, 9u);
    // The explicit request above is still pending without an answer, so from here two requests for
    // the same record wait side by side under different types.
    auto ownRead = requestRead<PatternSettingsSetup>(worker, 0, {0, 0});
    const uint32_t ownSeqNr = sendOne();

    // The record's own type does not answer the explicit request, nor the
    // explicit type the ordinary one.
    answer(sent[0].header.seqNr, AsyncCommand::kReadResponse, PatternSettingsSetup::kObjectType, {0x12, 0x34});
    answer(ownSeqNr, AsyncCommand::kReadResponse, kOtherType, {0x12, 0x34});
    pass();
    EXPECT_EQ(log.count("error Wrong data type in read response!"), 2);
    EXPECT_EQ(worker.pendingRequestCount(), 2u);
    EXPECT_FALSE(isReady(explicitRead));
    EXPECT_FALSE(isReady(ownRead));

    // Same sequence numbers as before, now with the types the right way round: an answer of the
    // wrong type does not invalidate the transmission it names.
    answer(sent[0].header.seqNr, AsyncCommand::kReadResponse, kOtherType, {0x12, 0x34});
    answer(ownSeqNr, AsyncCommand::kReadResponse, PatternSettingsSetup::kObjectType, {0x56, 0x78});
    pass();
    ASSERT_TRUE(isReady(explicitRead) && isReady(ownRead));
    EXPECT_EQ(std::get<1>(explicitRead.get())->patternMuteMask, 0x1234);
    EXPECT_EQ(std::get<1>(ownRead.get())->patternMuteMask, 0x5678);
    EXPECT_EQ(worker.pendingRequestCount(), 0u);
}

// A short answer, padded, would read as a record the unit never sent; it
// is refused and the read stays for the next transmission. The whole
// answer, however long, completes it with the unit's bytes.
TEST_F(WorkerTest, AShortAnswerLeavesTheReadPendingAndAWholeOneCompletesIt)
{
    enable();
    // record is a std::type_identity value that only carries the type into the generic lambda, so
    // no record has to be constructed. whole is the smallest payload size that converts, and check
    // compares the result with the bytes sent.
    const auto expectOnlyAWholeAnswerCompletes = [this](auto record, size_t whole, auto check) {
        using T = typename decltype(record)::type;
        constexpr uint8_t type = ReadResultTraits<T>::kObjectType;
        SCOPED_TRACE(::testing::Message() << "object type " << int{type});
        auto future = requestRead<T>(worker, 3, {3, 0});
        const uint32_t seqNr = sendOne();
        // One byte longer than whole, so the completing answer also covers a payload with a
        // surplus byte. The bytes start 0x80, 0x85, 0x8A, 0x8F; their set top bits would expose a
        // sign extension in the conversion.
        Bytes bytes(whole + 1);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(0x80 + i * 5);
        // The log is shared by the three calls of this lambda, so refusals are counted from here.
        // The answer one byte short and the empty one add two.
        const int refusedBefore = log.count("error Could not handle response data!");
        answer(seqNr, AsyncCommand::kReadResponse, type,
               Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(whole - 1)));
        answer(seqNr, AsyncCommand::kReadResponse, type);
        pass();
        EXPECT_EQ(log.count("error Could not handle response data!"), refusedBefore + 2);
        EXPECT_FALSE(isReady(future));
        EXPECT_EQ(worker.pendingRequestCount(), 1u);

        answer(seqNr, AsyncCommand::kReadResponse, type, bytes);
        pass();
        ASSERT_TRUE(isReady(future));
        check(std::get<1>(future.get()), bytes);
        EXPECT_EQ(worker.pendingRequestCount(), 0u);
    };
    expectOnlyAWholeAnswerCompletes(std::type_identity<LqAsyncSoundBankListing>{},
                                    LqAsyncSoundBankListing::kStoredBytes, [](const auto& listing, const Bytes& bytes) {
                                        // Byte 255 * 24 = 6120 is the first of the last entry. The
                                        // pattern gives it the value 0x08, so an entry padded with
                                        // zeros would not match.
                                        EXPECT_EQ(listing->entries[255].status, bytes[255 * 24])
                                            << "the last entry is the unit's";
                                    });
    expectOnlyAWholeAnswerCompletes(std::type_identity<PatternSettingsSetup>{}, 2,
                                    [](const auto& pattern, const Bytes& bytes) {
                                        // A two byte record, most significant byte first: 0x80 and
                                        // 0x85 give 0x8085.
                                        EXPECT_EQ(pattern->patternMuteMask, (bytes[0] << 8) | bytes[1]);
                                    });
    expectOnlyAWholeAnswerCompletes(std::type_identity<SessionIdRead>{}, 4, [](const auto& id, const Bytes& bytes) {
        EXPECT_EQ(*id, foundation::readBigEndian32(bytes.data()));
    });
}

TEST_F(WorkerTest, RefusalsKeepTheRequestUntilItsLastTransmission)
{
    enable();
    auto future = requestRead<LqAsyncGlobalSampleBankListing>(worker, 0, {0, 0});
    uint32_t seqNr = sendOne();
    // A refusal neither ends the request nor brings its next transmission forward: the thirty
    // seconds still have to pass. Only the fourth refusal, with no transmission left, ends it, and
    // it does so in the pass that handles the refusal, without waiting for the two minute limit.
    for (int transmission = 1; transmission <= 4; ++transmission)
    {
        answer(seqNr, AsyncCommand::kReadRefused, AsyncObjectType::kGlobalSampleBankListing);
        EXPECT_TRUE(pass().empty());
        if (transmission < 4)
        {
            EXPECT_FALSE(isReady(future)) << transmission;
            EXPECT_EQ(worker.pendingRequestCount(), 1u);
            // Together with the single millisecond below this makes exactly 30 000 ms, with the
            // pass in between showing that nothing leaves early.
            clock.advance(29'999);
            EXPECT_TRUE(pass().empty());
            clock.advance(1);
            seqNr = sendOne();
        }
    }
    EXPECT_EQ(log.count("error Read NAK response! Failure on type=34"), 4);
    EXPECT_EQ(worker.pendingRequestCount(), 0u);
    ASSERT_TRUE(isReady(future));
    EXPECT_THROW(future.get(), std::future_error);

    // A refusal that names no request: the NAK error and the alien warning.
    answer(4242, AsyncCommand::kReadRefused, 31);
    pass();
    EXPECT_EQ(log.count("error Read NAK response! Failure on type=31"), 1);
    EXPECT_EQ(log.count("warning Received alien read response! SeqNr=4242.Probably from a timed out request!"), 1);
}

TEST_F(WorkerTest, FinishedWithoutDataEndsTheRequestWithStatusZero)
{
    enable();
    auto future = requestRead<SessionIdRead>(worker, 0, {0, 0});
    // The answer carries type 0 and not that of SessionIdRead, so unlike a read response this
    // command completes a request whatever type it names.
    answer(sendOne(), AsyncCommand::kReadFinished, 0);
    pass();
    ASSERT_TRUE(isReady(future));
    auto result = future.get();
    ASSERT_EQ(result.index(), 0u);
    EXPECT_EQ(std::get<0>(result).status, 0);
    EXPECT_EQ(worker.pendingRequestCount(), 0u);
}

// A request that looks at the worker's pending list as it hands its result
// to the waiting side, the moment a waiter on another thread wakes.
class WatchingRequest : public LqAsyncDataWorker::ReadRequest<SessionIdRead>
{
public:
    explicit WatchingRequest(LqAsyncDataWorker& worker) : ReadRequest(0, {0, 0}), worker(worker) {}
    void settle() override
    {
        // Has to be read before the base class settles, since a waiter may run from that moment on
        // and could already see the list.
        pendingAtSettle = static_cast<int>(worker.pendingRequestCount());
        ReadRequest::settle();
    }
    // -1 means that settle() never ran, which keeps a missed call from passing for the expected
    // count of 0.
    int pendingAtSettle = -1;

private:
    LqAsyncDataWorker& worker;
};

TEST_F(WorkerTest, AnAnsweredRequestHasLeftThePendingListWhenItsWaiterWakes)
{
    struct Case
    {
        const char* name;
        uint8_t cmd;
        uint8_t type;
        Bytes payload;
    };
    const std::vector<Case> cases{
        {"record", AsyncCommand::kReadResponse, SessionIdRead::kObjectType, {0, 0, 0, 9}},
        {"finished without data", AsyncCommand::kReadFinished, 0, {}},
    };
    enable();
    for (const auto& answered : cases)
    {
        // The test keeps its own shared_ptr, so pendingAtSettle can still be read after the worker
        // has let go of the request.
        auto request = std::make_shared<WatchingRequest>(worker);
        auto future = request->getFuture();
        worker.enqueueRequest(request);
        answer(sendOne(), answered.cmd, answered.type, answered.payload);
        pass();
        ASSERT_TRUE(isReady(future)) << answered.name;
        EXPECT_EQ(request->pendingAtSettle, 0) << answered.name;
        EXPECT_EQ(worker.pendingRequestCount(), 0u) << answered.name;
    }
}

// Three requests are made here. Each of the two sendOne() calls runs a pass that transmits one, so
// two are outstanding at the clearing, while the third has seen no pass yet and is still queued.
TEST_F(WorkerTest, ClearingPendingRequestsFailsTheirWaitersAndWaitsForTheNextEnable)
{
    enable();
    auto sent = requestRead<LqAsyncSoundPoolListing>(worker, 0, {0, 0});
    sendOne();
    auto unsent = requestRead<SessionIdRead>(worker, 0, {0, 0});
    sendOne();
    auto queued = requestRead<PatternSettingsSetup>(worker, 0, {0, 0});

    worker.clearPendingRequests();
    // Clearing also withdraws the unit's permission, so nothing more is sent until the unit
    // enables requests again.
    EXPECT_FALSE(worker.areRequestsEnabled());
    ASSERT_TRUE(isReady(sent) && isReady(unsent));
    EXPECT_THROW(sent.get(), std::future_error);
    EXPECT_THROW(unsent.get(), std::future_error);

    // A request still in the queue stays and goes out after the next enable.
    EXPECT_TRUE(pass().empty());
    // The surviving request counts as pending now although no frame has left for it.
    EXPECT_EQ(worker.pendingRequestCount(), 1u);
    enable();
    const auto after = pass();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].header.type, PatternSettingsSetup::kObjectType);
    EXPECT_FALSE(isReady(queued));
}

// On 0xE0 the numbers run 7, 8, 10, 0, 20, 21 and on 0xE1 they run 3, 4. Only the step from 8 to
// 10 is a gap: the first number of a channel has nothing to follow, and after a 0 the jump to 20
// is accepted. With one counter for both channels, the change from 8 to 3 would upset the check
// too.
TEST_F(WorkerTest, GapsInTheUnitsNumbersAreWarnedPerChannelAndZeroResets)
{
    struct Step
    {
        uint8_t connection;
        uint32_t seqNr;
    };
    const std::vector<Step> steps{{0xE0, 7}, {0xE0, 8},  {0xE1, 3},  {0xE0, 10},
                                  {0xE1, 4}, {0xE0, 0}, {0xE0, 20}, {0xE0, 21}};
    for (const auto& step : steps)
        receive(transaction(step.connection, step.seqNr, LqAsyncDataHeader::kNoReply, AsyncCommand::kWrite, 5, 0));
    worker.runPass();
    EXPECT_EQ(log.count("warning Warning: async packet loss!"), 1);
    EXPECT_EQ(log.count("Warning: async packet loss! SeqNr went from 8 to 10"), 1);
    // The worker has no handling for kWrite and logs each one, so this count also shows that a gap
    // causes no transaction to be dropped.
    EXPECT_EQ(log.count("error Unhandled Async CMD: 16"), static_cast<int>(steps.size()));
}

TEST_F(WorkerTest, NotificationsReachEveryListenerAndOtherCommandsAreLogged)
{
    RecordingListener second;
    worker.addListener(&second);
    // The payload is three big-endian 16-bit numbers: 00 02 is the index in the data, 00 15 is
    // parameter 21 and 40 00 is the value 16384. The 3 before it belongs to the header and reaches
    // listeners as a separate argument.
    receive(transaction(0xE1, 1, LqAsyncDataHeader::kNoReply, AsyncCommand::kNotification, 5, 3,
                        {0x00, 0x02, 0x00, 0x15, 0x40, 0x00}));
    // Without a payload there is nothing to deliver. Neither this one nor the three byte one after
    // it may reach a listener, hence the single recorded call below.
    receive(transaction(0xE1, 2, LqAsyncDataHeader::kNoReply, AsyncCommand::kNotification, 5, 3));
    receive(transaction(0xE1, 3, LqAsyncDataHeader::kNoReply, AsyncCommand::kNotification, 14, 0, {0, 1, 0}));
    receive(transaction(0xE1, 4, LqAsyncDataHeader::kNoReply, 0x31, 0, 0));
    worker.runPass();
    // second is local to this test while the worker lives on in the fixture, so it must be removed
    // before it goes out of scope.
    worker.removeListener(&second);

    for (const auto* recorded : {&listener, &second})
    {
        ASSERT_EQ(recorded->calls.size(), 1u);
        EXPECT_EQ(recorded->calls[0].type, 5);
        EXPECT_EQ(recorded->calls[0].index, 3);
        EXPECT_EQ(recorded->calls[0].data.index, 2);
        EXPECT_EQ(recorded->calls[0].data.paramId, 21);
        EXPECT_EQ(recorded->calls[0].data.value, 16384);
    }
    EXPECT_EQ(log.count("Parameter notification with 3 bytes dropped"), 1);
    EXPECT_EQ(log.count("error Unhandled Async CMD: 49"), 1);
}

TEST_F(WorkerTest, AtMostThirtyTwoReceivedTransactionsAndOneTransmissionPerPass)
{
    enable();
    // Uses up the enable transaction, so that it does not take one of the 32 places in the passes
    // counted below.
    worker.runPass();
    for (uint32_t i = 0; i < 40; ++i)
        receive(transaction(0xE1, 0, LqAsyncDataHeader::kNoReply, AsyncCommand::kNotification, 5, 0,
                            {0, static_cast<uint8_t>(i), 0, 1, 0, 2}));
    auto a = requestRead<SessionIdRead>(worker, 0, {0, 0});
    auto b = requestRead<SessionIdRead>(worker, 0, {0, 0});
    // The first pass handles 32 of the 40 notifications and sends one of the two requests; the
    // second handles the other 8 and sends the remaining request. The limits are separate, so a
    // backlog of received data does not keep requests from going out.
    EXPECT_EQ(pass().size(), 1u);
    EXPECT_EQ(listener.calls.size(), 32u);
    EXPECT_EQ(pass().size(), 1u);
    EXPECT_EQ(listener.calls.size(), 40u);
}

// The update jobs' body on the processor's pool, driven by the worker's passes.
class ReadJobTest : public WorkerTest
{
protected:
    // Jobs run on jobClock and the worker on clock, so a test can move one without setting off the
    // other's delays. The second hook only yields and lets no time pass on jobClock.
    ReadJobTest() : executor(2, editor_link::Job::Hooks{jobClock.hook(), [](int) { std::this_thread::yield(); }})
    {
    }
    // The jobs capture the counters below, which are destroyed before executor. They are therefore
    // interrupted here, with up to five seconds to end, while everything they touch still exists.
    ~ReadJobTest() override { executor.getThreadPool().removeAllJobs(true, 5000); }

    // Passes of the worker until a request goes out.
    SentRequest awaitRequest()
    {
        std::vector<SentRequest> sent;
        // The job enqueues its request on a pool thread, at a moment the test can't know, so
        // passes are repeated until one of them sends something.
        EXPECT_TRUE(testsupport::waitFor([&] {
            sent = pass();
            return ! sent.empty();
        }));
        return sent.empty() ? SentRequest{} : sent[0];
    }

    ManualClock jobClock;
    editor_link::ThreadPoolJobExecutor executor;
    std::atomic<int> clientCalls{0};
    std::atomic<int> failures{0};
    std::atomic<uint32_t> received{0};
    std::atomic<bool> jobEnded{false};
};

TEST_F(ReadJobTest, FinishedWithoutDataRunsTheJobAgainTwoSecondsLaterWithAFreshRequest)
{
    enable();
    ASSERT_TRUE(executor.addJob("UpdateTotalRecallSessionId", [&](juce::ThreadPoolJob* job) {
        return readFromMachineAndWait<SessionIdRead>(
            *job, worker, 0, {0, 0}, [&](uint32_t value) { received = value, ++clientCalls; }, [&] { ++failures; },
            std::chrono::milliseconds(10));
    }));
    const auto first = awaitRequest();
    // Taken before the answer is given, so the clock reading that follows the job's return raises
    // the count however quickly it comes.
    const auto reads = jobClock.readCount();
    answer(first.header.seqNr, AsyncCommand::kReadFinished, 0);
    pass();
    // The job has returned once it has looked at its clock to schedule the next run.
    ASSERT_TRUE(testsupport::waitFor([&] { return jobClock.readCount() > reads; }));

    // Not again before two seconds have passed on the job's clock.
    jobClock.advance(1999);
    // Repeated passes give the pool's thread several chances to send too early: at 1999 ms no
    // request may appear, and the one millisecond below completes the two seconds.
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(pass().empty());
    jobClock.advance(1);
    const auto second = awaitRequest();
    // A higher number alone could also be a retransmission, but the worker's clock has not moved,
    // so this is a new request made by the job's second run.
    EXPECT_GT(second.header.seqNr, first.header.seqNr);
    answer(second.header.seqNr, AsyncCommand::kReadResponse, SessionIdRead::kObjectType,
           {0x12, 0x34, 0x56, 0x78});
    pass();
    EXPECT_TRUE(testsupport::waitFor([&] { return clientCalls.load() == 1; }));
    EXPECT_EQ(received.load(), 0x12345678u);
    // The run that finished without data called neither callback: the one client call comes from
    // the second answer, and there is no failure.
    EXPECT_EQ(failures.load(), 0);
}

TEST_F(ReadJobTest, AStoppedJobReturnsWithoutCallingItsClientOrItsFailureCallback)
{
    enable();
    ASSERT_TRUE(executor.addJob("UpdatePatternSettings", [&](juce::ThreadPoolJob* job) {
        const auto status = readFromMachineAndWait<PatternSettingsSetup>(
            *job, worker, 0, {0, 0}, [&](auto) { ++clientCalls; }, [&] { ++failures; },
            std::chrono::milliseconds(10));
        // Set only after readFromMachineAndWait() has returned, so once it is true neither
        // callback can be called by this job any more.
        jobEnded = true;
        return status;
    }));
    const auto sent = awaitRequest();
    executor.removeJobs([](juce::ThreadPoolJob*) { return true; });
    // Checked without waiting, so removeJobs() is expected to return only after the job's body has
    // ended. As the request has had no answer, the job must notice the stop while it is still
    // waiting for its result.
    EXPECT_TRUE(jobEnded.load());
    // The unit's late answer reaches nobody.
    answer(sent.header.seqNr, AsyncCommand::kReadResponse, PatternSettingsSetup::kObjectType, {0, 1});
    pass();
    EXPECT_EQ(clientCalls.load(), 0);
    EXPECT_EQ(failures.load(), 0);
}

TEST_F(ReadJobTest, ADiscardedRequestFailsTheJobThroughItsFailureCallback)
{
    enable();
    ASSERT_TRUE(executor.addJob("UpdateSoundPool", [&](juce::ThreadPoolJob* job) {
        return readFromMachineAndWait<LqAsyncSoundPoolListing>(
            *job, worker, 0, {0, 0}, [&](auto) { ++clientCalls; }, [&] { ++failures; },
            std::chrono::milliseconds(10));
    }));
    awaitRequest();
    for (int round = 1; round <= 4; ++round)
    {
        // Moves the worker's clock and not jobClock: the job fails because its request is
        // discarded, not through a time limit of its own. Rounds 1 to 3 retransmit, and round 4
        // reaches two minutes and sends nothing.
        clock.advance(30'000);
        EXPECT_EQ(pass().size(), round < 4 ? 1u : 0u);
    }
    // The discard happens in a pass on this thread, but the job wakes on a pool thread, so the
    // callback has to be waited for.
    EXPECT_TRUE(testsupport::waitFor([&] { return failures.load() == 1; }));
    EXPECT_EQ(log.count("error Error: "), 1);
    EXPECT_EQ(clientCalls.load(), 0);
}

TEST_F(ReadJobTest, AJobReadsUnderTheTypeItNames)
{
    constexpr uint8_t kOtherType = 77;
    enable();
    ASSERT_TRUE(executor.addJob("UpdateOther", [&](juce::ThreadPoolJob* job) {
        return readFromMachineAndWait<SessionIdRead>(
            kOtherType, *job, worker, 2, {5, 6}, [&](uint32_t value) { received = value, ++clientCalls; },
            [&] { ++failures; }, std::chrono::milliseconds(10));
    }));
    // Type 77, index 2 and words 5 and 6 all differ, so arguments passed on in the wrong order
    // would show in the checks below.
    const auto sent = awaitRequest();
    EXPECT_EQ(sent.header.type, kOtherType);
    EXPECT_EQ(sent.header.index, 2);
    EXPECT_EQ(sent.word1, 5u);
    EXPECT_EQ(sent.word2, 6u);
    answer(sent.header.seqNr, AsyncCommand::kReadResponse, kOtherType, {0x12, 0x34, 0x56, 0x78});
    pass();
    EXPECT_TRUE(testsupport::waitFor([&] { return clientCalls.load() == 1; }));
    EXPECT_EQ(received.load(), 0x12345678u);
    EXPECT_EQ(failures.load(), 0);
}

// Here notifications arrive on the worker's running thread while the test reads them, so the
// vector is guarded by a mutex and notifications() returns a copy made under the lock. The type,
// parameter id and value are kept; the indices are not.
class CollectingListener : public LqAsyncDataWorker::Listener
{
public:
    void handleMachineNotification(uint8_t type, uint16_t, std::shared_ptr<LqAsyncParamData> data) override
    {
        const std::lock_guard lock(mutex);
        seen.push_back({type, data->paramId, data->value});
    }
    std::vector<std::array<uint16_t, 3>> notifications() const
    {
        const std::lock_guard lock(mutex);
        return seen;
    }

private:
    mutable std::mutex mutex;
    std::vector<std::array<uint16_t, 3>> seen;
};

// Both threads running against a scripted unit: long answers come back
// compressed and in chunks, and whole.
TEST(ScriptedWorkerTest, LongRecordsAndNotificationsComeThroughTheRunningThreads)
{
    ScriptedWorker unit;
    // 200 000 bytes are more than a 16-bit chunk length can count, and pseudo-random bytes hardly
    // compress, so this answer can't arrive in a single chunk. The fixed start value gives the
    // same image in every run.
    Bytes image(200'000);
    uint32_t state = 7;
    for (auto& byte : image)
        byte = static_cast<uint8_t>((state = state * 1103515245u + 12345u) >> 24);
    unit.setRecord(ProjectImageRead::kObjectType, 0, image);
    // In contrast to the image, this is one repeated byte, which compresses very well.
    Bytes listing(3072, 0x20);
    unit.setRecord(LqAsyncSoundPoolListing::kObjectType, 0, listing);
    unit.setEmptyRecord(PatternSettingsSetup::kObjectType, 0);
    CollectingListener listener;
    unit.getWorker().addListener(&listener);

    auto imageRead = requestRead<ProjectImageRead>(unit.getWorker(), 0, {0, 0});
    auto listingRead = requestRead<LqAsyncSoundPoolListing>(unit.getWorker(), 0, {0, 0});
    auto emptyRead = requestRead<PatternSettingsSetup>(unit.getWorker(), 0, {0, 0});
    // No record is set for this type. The read counts among the four the unit answered, yet it
    // stays pending below, as a refused read does until its last transmission.
    auto missingRead = requestRead<LqAsyncGlobalSampleBankListing>(unit.getWorker(), 0, {0, 0});
    // All four reads were requested before the enable, so they wait in the worker until this lets
    // them out.
    unit.enableRequests();
    unit.sendNotification(AsyncObjectType::kSettingsParameter, 0, 1, 77, 300);

    // The twenty seconds are only an upper bound; the wait ends as soon as the result is there.
    ASSERT_EQ(imageRead.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(std::get<1>(imageRead.get()), image);
    ASSERT_EQ(listingRead.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    // Entry 127 starts at byte 3048 and its name at 3056, so name[15] is byte 3071, the last of
    // the 3072. It shows that the listing arrived to its very end.
    EXPECT_EQ(std::get<1>(listingRead.get())->entries[127].name[15], 0x20);
    ASSERT_EQ(emptyRead.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(emptyRead.get().index(), 0u);
    EXPECT_TRUE(testsupport::waitFor([&] { return unit.answeredReads() == 4; }));
    EXPECT_EQ(missingRead.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    EXPECT_EQ(unit.getWorker().pendingRequestCount(), 1u);
    EXPECT_TRUE(testsupport::waitFor([&] { return listener.notifications().size() == 1; }));
    EXPECT_EQ(listener.notifications()[0], (std::array<uint16_t, 3>{25, 77, 300}));
    // listener is declared after unit and is destroyed first, while the unit's threads may still
    // be delivering, so it has to be removed here.
    unit.getWorker().removeListener(&listener);
}
} // namespace
} // namespace linqora::editor_core::testing
