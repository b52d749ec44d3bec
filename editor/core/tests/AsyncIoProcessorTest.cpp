/*
 * Exercises both directions of AsyncIoProcessor over a fake link. The sending tests use Sender,
 * which runs passes on the test's own thread and reads the link's frames back into transactions,
 * so that order, merging, packing and retries can be checked exactly. The receiving tests use
 * Receiver, which starts the processor's thread, hands it raw bytes and pops the finished
 * transactions. Two sending tests add threads of their own, to show that nothing is lost, doubled
 * or reordered under contention.
 */
#include "editor/core/AsyncIoProcessor.h"
#include "editor/core/testing/FakeAsyncInterface.h"
#include "editor/core/testing/WireReader.h"
#include "editor/core/tests/AllocationCounter.h"
#include "foundation/ThreadStop.h"
#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <random>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace linqora::editor_core
{
namespace
{
using Bytes = std::vector<uint8_t>;
using testing::FakeAsyncInterface;
using testing::makeFrame;
using testing::WireReader;

// The count is atomic so that it may be raised on one thread and read on another.
struct CountingListener : AsyncIoProcessor::Listener
{
    std::atomic<int> calls{0};
    void asyncDataAvailable() override { ++calls; }
};

// Reads the high byte first: 0x12, 0x34 gives 0x1234. There is no range check, so at + 1 must lie
// within the bytes.
uint16_t get16(const Bytes& bytes, size_t at)
{
    return static_cast<uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

// A parameter transaction as read back: (type, index, keyA, keyB, value).
using Parameter = std::tuple<uint8_t, uint16_t, uint16_t, uint16_t, uint16_t>;

// Expects a payload of at least six bytes, three big-endian words. Use it only on transactions
// known to carry a parameter change.
Parameter parameterOf(const WireReader::Transaction& t)
{
    return {t.header.type, t.header.index, get16(t.payload, 0), get16(t.payload, 2), get16(t.payload, 4)};
}

// Everything a processor sends while its passes are run on the test's own
// thread; pauses are counted, never waited.
struct Sender
{
    explicit Sender(int controllerTracks = AsyncIoProcessor::RealtimeControllerRecord::kTrackSlots)
        : processor{link, listener, {[this](int ms) {
                                        // The processor calls this in place of sleeping, so a test
                                        // with 499 pauses takes no real time and can check how
                                        // long they would have been.
                                        ++pauses;
                                        pausedMs += ms;
                                        // An empty std::function throws when called, and most
                                        // tests leave onPause unset.
                                        if (onPause)
                                            onPause();
                                    }},
                    controllerTracks}
    {
    }

    // Members are built in this order and destroyed in reverse. The processor comes last because
    // it is handed the link and the listener, which must both outlive it.
    FakeAsyncInterface link;
    CountingListener listener;
    int pauses = 0;
    int pausedMs = 0;
    std::function<void()> onPause;
    AsyncIoProcessor processor;

    std::vector<WireReader::Transaction> readBack(const std::vector<FakeAsyncInterface::Frame>& frames) const
    {
        // Each call decodes the given frames from the beginning with a new reader, so repeated
        // calls return the earlier transactions again along with the later ones.
        WireReader reader;
        reader.readAll(frames);
        return reader.transactions();
    }
    std::vector<WireReader::Transaction> readBack() const { return readBack(link.frames()); }
};

TEST(AsyncIoProcessorSend, MergesRepeatedChangesOfOneParameter)
{
    foundation::testing::LogCapture log;
    Sender s;
    // The merged change keeps the place of its first entry and takes the value of its last: 10, 11
    // and 12 leave as one 12, still ahead of the 99 that was queued between them.
    ASSERT_TRUE(s.processor.queueTransmission(5, 1, 1, 0x20, 10));
    ASSERT_TRUE(s.processor.queueTransmission(5, 1, 1, 0x20, 11));
    ASSERT_TRUE(s.processor.queueTransmission(14, 0, 0, 0x30, 99));
    ASSERT_TRUE(s.processor.queueTransmission(5, 1, 1, 0x20, 12));
    s.processor.runPass();

    const auto sent = s.readBack();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(parameterOf(sent[0]), Parameter(5, 1, 1, 0x20, 12));
    EXPECT_EQ(parameterOf(sent[1]), Parameter(14, 0, 0, 0x30, 99));
    // Consecutive numbers show that the two discarded values used up none.
    EXPECT_EQ(sent[1].header.seqNr, sent[0].header.seqNr + 1);
    EXPECT_EQ(log.count("Merged automation!"), 1);
    EXPECT_TRUE(log.has("debug Merged automation! (2 discarded values)"));
    // Both transactions, 34 bytes each, share one packet.
    EXPECT_EQ(s.link.frames().size(), 1u);
}

TEST(AsyncIoProcessorSend, TakesAtMost201EntriesAndPacks30ToAPacket)
{
    Sender s;
    // Each change has its own second key, so none can be merged and the counts below are those of
    // the queue.
    for (uint16_t i = 0; i < 250; ++i)
        ASSERT_TRUE(s.processor.queueTransmission(25, 0, 0, i, i));
    s.processor.runPass();
    // Taken before the second pass, so that the packets of the first can be checked alone.
    const auto firstFrames = s.link.frames();
    const auto first = s.readBack(firstFrames);
    // Sends the 49 changes that the first pass left in the queue.
    s.processor.runPass();
    const auto all = s.readBack();

    ASSERT_EQ(first.size(), 201u);
    ASSERT_EQ(all.size(), 250u);
    for (uint16_t i = 0; i < 250; ++i)
        EXPECT_EQ(parameterOf(all[i]), Parameter(25, 0, 0, i, i));
    // 201 = 6 packets of 30 and one of 21; 30 fill 1020 of 1023 bytes, so the
    // 31st starts the next packet.
    ASSERT_EQ(firstFrames.size(), 7u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(firstFrames[i].size(), 1020u);
    // The last packet of a pass goes out although it is not full: 21 * 34 = 714 bytes.
    EXPECT_EQ(firstFrames[6].size(), 21u * 34);
}

TEST(AsyncIoProcessorSend, ThirtyFirstChangeStartsANewPacket)
{
    Sender s;
    for (uint16_t i = 0; i < 31; ++i)
        ASSERT_TRUE(s.processor.queueTransmission(5, 3, 3, i, 0x100));
    s.processor.runPass();
    const auto frames = s.link.frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].size(), 1020u);
    EXPECT_EQ(frames[1].size(), 34u);
    // Reads the raw frame: 28 header bytes and the two bytes of the first key come before the
    // second key. Counted from 0, the 31st change has key 30.
    EXPECT_EQ(get16(frames[1], 28 + 2), 30);
}

TEST(AsyncIoProcessorSend, OneControllerRecordAndOneNotePerPassControllerFirst)
{
    Sender s;
    // Notes arrive here in the order 64, 65, 66 but through two entry points, so the order on the
    // wire shows which source is served first.
    s.processor.queueNoteEvent(64);
    s.processor.queueNoteEventFromMessageThread(65);
    s.processor.queueNoteEvent(66);
    s.processor.queueModulationSourceValue(2, 0x1234, false, false, true, false);
    s.processor.queueModulationSourceValue(13, 1, true, false, false, false);
    s.processor.queueModulationSourceValue(-1, 1, true, false, false, false);
    ASSERT_TRUE(s.processor.queueTransmission(8, 12, 12, 4, 7));
    s.processor.runPass();

    auto frames = s.link.frames();
    ASSERT_EQ(frames.size(), 3u); // each transaction its own frame
    const auto sent = s.readBack();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].header.cmd, AsyncCommand::kRealtimeController);
    EXPECT_EQ(sent[0].header.type, AsyncObjectType::kRealtimeController);
    Bytes record(AsyncIoProcessor::RealtimeControllerRecord::kWireBytes, 0);
    record[1] = 0x04;          // track mask: track 2
    record[2 + 2 * 10 + 1] = 4; // track 2's sources: pitch bend
    // Track 2's ten bytes start at 2 + 2 * 10 = 22, and bend is the fourth word in them, so 0x1234
    // lies at bytes 28 and 29, high byte first.
    record[2 + 2 * 10 + 6] = 0x12;
    record[2 + 2 * 10 + 7] = 0x34;
    EXPECT_EQ(sent[0].payload, record);
    EXPECT_EQ(sent[1].header.cmd, AsyncCommand::kNoteEvent);
    EXPECT_EQ(sent[1].payload, Bytes{64});
    // The parameter change was queued last and also leaves last, after the controller record and
    // the note.
    EXPECT_EQ(sent[2].header.cmd, AsyncCommand::kWrite);

    // Tracks 13 and -1 were refused; the audio thread's notes go before the
    // message thread's.
    for (int pass = 0; pass < 4; ++pass)
        s.processor.runPass();
    const auto later = s.readBack();
    ASSERT_EQ(later.size(), 5u);
    // 66 was queued after 65 but goes out before it. With one note to a pass, two of the four
    // passes have nothing left to send.
    EXPECT_EQ(later[3].payload, Bytes{66});
    EXPECT_EQ(later[4].payload, Bytes{65});
}

// A controller record holds the model's tracks: the mask, then ten bytes a
// track (flags, pressure, wheel, bend, breath); a track beyond the count
// sends nothing.
TEST(AsyncIoProcessorSend, ControllerRecordsCarryTheModelsTrackCount)
{
    enum Source
    {
        kPressure,
        kModWheel,
        kPitchBend,
        kBreath
    };
    const struct
    {
        const char* name;
        int tracks;
        int track;
        uint16_t value;
        Source source;
        size_t bytes; // 0: nothing sent
        // Pairs of byte offset and big-endian word. For bend on track 2 the mask at 0 is 1 << 2 =
        // 4, the track's flags are at 2 + 2 * 10 = 22 and its bend value is at 22 + 6 = 28. The
        // flags are 1 for pressure, 2 for wheel, 4 for bend and 8 for breath.
        std::vector<std::pair<size_t, uint16_t>> words; // every other byte is 0
    } cases[]{
        {"six, bend on 2", 6, 2, 0x3FFE, kPitchBend, 62, {{0, 0x0004}, {22, 4}, {28, 0x3FFE}}},
        {"six, pressure on 5", 6, 5, 0x7F00, kPressure, 62, {{0, 0x0020}, {52, 1}, {54, 0x7F00}}},
        {"six, breath on 5", 6, 5, 0xFFFF, kBreath, 62, {{0, 0x0020}, {52, 8}, {60, 0xFFFF}}},
        {"six, wheel on 0", 6, 0, 0x0A00, kModWheel, 62, {{0, 0x0001}, {2, 2}, {6, 0x0A00}}},
        {"six, track 6", 6, 6, 1, kPressure, 0, {}},
        {"six, track -1", 6, -1, 1, kPressure, 0, {}},
        {"thirteen, bend on 2", 13, 2, 0x3FFE, kPitchBend, 132, {{0, 0x0004}, {22, 4}, {28, 0x3FFE}}},
        {"thirteen, wheel on 12", 13, 12, 0xABCD, kModWheel, 132, {{0, 0x1000}, {122, 2}, {126, 0xABCD}}},
        {"thirteen, track 13", 13, 13, 1, kBreath, 0, {}},
        {"sixteen, pressure on 0", 16, 0, 0x4000, kPressure, 162, {{0, 0x0001}, {2, 1}, {4, 0x4000}}},
        {"sixteen, wheel on 15", 16, 15, 0xABCD, kModWheel, 162, {{0, 0x8000}, {152, 2}, {156, 0xABCD}}},
        {"sixteen, track 16", 16, 16, 1, kBreath, 0, {}},
        // More tracks than the record has slots: the slots are what the unit gets.
        {"twenty, breath on 15", 20, 15, 0x0100, kBreath, 162, {{0, 0x8000}, {152, 8}, {160, 0x0100}}},
        {"twenty, track 16", 20, 16, 1, kPressure, 0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sender s(c.tracks);
        {
            // The inner scope holds only the queueing call and its check, which must not allocate
            // on this thread. The pass below lies outside and may.
            editor_core::testing::AllocationCounter allocations;
            s.processor.queueModulationSourceValue(c.track, c.value, c.source == kPressure, c.source == kModWheel,
                                                   c.source == kPitchBend, c.source == kBreath);
            EXPECT_EQ(allocations.count(), 0u);
        }
        s.processor.runPass();
        const auto sent = s.readBack();
        if (c.bytes == 0)
        {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        // Plain numbers rather than the named constants, so a changed constant cannot slip through
        // by changing both sides at once.
        EXPECT_EQ(sent[0].header.cmd, 0x32);
        EXPECT_EQ(sent[0].header.type, 2);
        EXPECT_EQ(sent[0].header.index, 0);
        // Starts from zeros and sets only the listed words, so a stray byte anywhere else in the
        // record fails the comparison.
        Bytes record(c.bytes, 0);
        for (const auto& [at, word] : c.words)
        {
            record[at] = static_cast<uint8_t>(word >> 8);
            record[at + 1] = static_cast<uint8_t>(word);
        }
        EXPECT_EQ(sent[0].payload, record);
    }
}

TEST(AsyncIoProcessorSend, QueuesRefuseWhenFull)
{
    Sender s;
    // No pass runs here, so nothing leaves the queue and all 8192 places fill up.
    for (int i = 0; i < 8192; ++i)
        ASSERT_TRUE(s.processor.queueTransmission(25, 0, 0, static_cast<uint16_t>(i), 0)) << i;
    // These are the same keys and value as the first entry. It is refused all the same, because
    // merging happens in a pass and not while queueing.
    EXPECT_FALSE(s.processor.queueTransmission(25, 0, 0, 0, 0));
}

// With every send failing, each kind of traffic is tried 500 times, 1 ms
// apart, then given up with its message; only parameter transactions stay
// in the packet for the next send that works.
TEST(AsyncIoProcessorSend, GivesUpAfter500Attempts)
{
    const struct
    {
        const char* name;
        std::function<void(AsyncIoProcessor&)> queue;
        const char* message;
        // How many transactions a later pass sends once the link works again: 1 for what stays in
        // the packet, 0 for what was given up.
        size_t sentLater;
    } cases[]{
        {"parameter", [](AsyncIoProcessor& p) { p.queueTransmission(5, 0, 0, 1, 2); },
         "error Automation Queue flush failed!", 1},
        {"controller", [](AsyncIoProcessor& p) { p.queueModulationSourceValue(0, 5, true, false, false, false); },
         "error Realtime controller queue flush failed!", 0},
        {"note", [](AsyncIoProcessor& p) { p.queueNoteEvent(60); }, "error Automation queue flush failed!", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        foundation::testing::LogCapture log;
        Sender s;
        s.link.failWhen([](const FakeAsyncInterface::Frame&) { return true; });
        c.queue(s.processor);
        s.processor.runPass();
        EXPECT_EQ(s.link.attempts(), 500);
        // The pauses lie between the attempts, with none after the last, so there is one fewer
        // than there are attempts.
        EXPECT_EQ(s.pauses, 499);
        EXPECT_EQ(s.pausedMs, 499 * AsyncIoProcessor::kRetryPauseMs);
        // One message for the whole series, not one for each failed attempt.
        EXPECT_EQ(log.count("flush failed!"), 1);
        EXPECT_TRUE(log.has(c.message)) << log.text();

        // Takes the failure rule away, so from here on sends succeed.
        s.link.failWhen(nullptr);
        s.processor.runPass();
        const auto sent = s.readBack();
        ASSERT_EQ(sent.size(), c.sentLater);
        if (c.sentLater == 1)
        {
            // A single 34-byte transaction: the 500 attempts resent the same held bytes and did
            // not append the change again.
            EXPECT_EQ(s.link.frames()[0].size(), 34u);
        }
    }
}

TEST(AsyncIoProcessorSend, StopsRetryingWhenToldToExit)
{
    foundation::testing::LogCapture log;
    Sender s;
    // Runs inside the pause, after it has been counted, so the exit signal comes during the tenth
    // pause.
    s.onPause = [&] {
        if (s.pauses == 10)
            s.processor.signalThreadShouldExit();
    };
    s.link.failWhen([](const FakeAsyncInterface::Frame&) { return true; });
    s.processor.queueTransmission(5, 0, 0, 1, 2);
    s.processor.runPass();
    // Ten attempts come before the tenth pause. The signal given in that pause still lets one more
    // attempt through, then the loop ends.
    EXPECT_EQ(s.link.attempts(), 11);
    // Stopping on request is not a failure, so the give-up message must not appear.
    EXPECT_EQ(log.count("flush failed"), 0);
}

// A randomized run: a quarter of all sends fail, channel 1 is written from
// another thread at the same time, and the wire read back holds every
// transaction once, whole and in order, each with its own number.
TEST(AsyncIoProcessorSend, WireHoldsEveryTransactionOnceWholeAndInOrder)
{
    foundation::testing::LogCapture log;
    // Traced so that a failing run's data can be made again. The interleaving of the two threads
    // is not fixed by the seed.
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    Sender s;
    std::mt19937 failRandom(seed);
    s.link.failWhen([&](const FakeAsyncInterface::Frame&) { return failRandom() % 4 == 0; });

    std::vector<Bytes> records;
    std::thread writer([&] {
        // Each thread draws its data from a generator of its own, since std::mt19937 may not be
        // shared without a lock. The offsets of 1 and 2 give them different sequences.
        std::mt19937 random(seed + 1);
        for (int i = 0; i < 300; ++i)
        {
            // From 1 to 4000 bytes, so both short single chunks and payloads of several chunks
            // occur. It is never 0, since an empty payload sends nothing and would leave a record
            // without its transaction.
            Bytes payload(1 + random() % 4000);
            const bool compressible = random() % 2 == 0;
            // Runs of seven equal bytes compress well, random bytes do not, so both kinds of
            // compressed payload are covered.
            for (size_t k = 0; k < payload.size(); ++k)
                payload[k] = compressible ? static_cast<uint8_t>(k / 7) : static_cast<uint8_t>(random());
            // Retries until the write succeeds, with a new number each time. This holds only if a
            // failed write leaves nothing behind that the reader would take for a whole
            // transaction.
            while (!s.processor.channel(1).writeTransaction(s.processor.nextSeqNr(), AsyncCommand::kWrite, 4,
                                                             static_cast<uint16_t>(i), payload.data(),
                                                             static_cast<int>(payload.size())))
            {
            }
            // Only the writer touches the records until it is joined, so they need no lock.
            records.push_back(std::move(payload));
        }
    });

    // What channel 0 should carry, in order: per pass the controller record,
    // the note, then the parameter changes as queued.
    struct Expected
    {
        uint8_t cmd;
        Bytes payload;
        // Used for parameter changes alone. The other kinds are compared by payload and leave it
        // at its default.
        Parameter parameter;
    };
    std::vector<Expected> expected;
    std::mt19937 random(seed + 2);
    // A new id for every change keeps the pass from merging any. At most 300 * 69 = 20700 are
    // used, so the 16-bit counter does not wrap round.
    uint16_t nextParameter = 0;
    for (int pass = 0; pass < 300; ++pass)
    {
        if (random() % 3 == 0)
        {
            const uint16_t value = static_cast<uint16_t>(random());
            s.processor.queueModulationSourceValue(pass % 13, value, false, true, false, false);
            Bytes record(132, 0);
            const size_t track = static_cast<size_t>(pass % 13);
            record[0] = static_cast<uint8_t>((1u << track) >> 8);
            record[1] = static_cast<uint8_t>(1u << track);
            record[2 + track * 10 + 1] = 2;
            record[2 + track * 10 + 4] = static_cast<uint8_t>(value >> 8);
            record[2 + track * 10 + 5] = static_cast<uint8_t>(value);
            expected.push_back({AsyncCommand::kRealtimeController, record, {}});
        }
        if (random() % 3 == 0)
        {
            const auto note = static_cast<uint8_t>(random() % 128);
            s.processor.queueNoteEvent(note);
            expected.push_back({AsyncCommand::kNoteEvent, {note}, {}});
        }
        // At most 69 changes, well below the 201 that one pass takes, so each pass empties the
        // queue and the expected order stays simple.
        const int changes = static_cast<int>(random() % 70);
        for (int i = 0; i < changes; ++i)
        {
            const uint16_t value = static_cast<uint16_t>(random());
            const uint16_t id = nextParameter++;
            ASSERT_TRUE(s.processor.queueTransmission(5, id % 12, id % 12, id, value));
            expected.push_back({AsyncCommand::kWrite, {}, Parameter(5, id % 12, id % 12, id, value)});
        }
        s.processor.runPass();
    }
    writer.join();

    const auto sent = s.readBack();
    // Without a single failed send the run would say nothing about retrying.
    EXPECT_GT(s.link.failures(), 0);
    // Giving up would need 500 failures in a row, which at one in four does not happen in
    // practice, so any error here is a real one.
    EXPECT_EQ(log.count("error"), 0) << log.text();

    std::vector<uint32_t> numbers;
    std::vector<WireReader::Transaction> channel0, channel1;
    for (const auto& t : sent)
    {
        numbers.push_back(t.header.seqNr);
        (t.channelId == 0 ? channel0 : channel1).push_back(t);
    }
    // Sorting puts equal numbers side by side. Gaps are allowed, because each refused write on
    // channel 1 uses up a number.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end()) << "a number used twice";

    ASSERT_EQ(channel1.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i)
    {
        // The index is the writer's loop counter, so a lost, doubled or swapped record shows here
        // as well as in the bytes.
        EXPECT_EQ(channel1[i].header.index, i);
        EXPECT_EQ(channel1[i].expanded(), records[i]) << "record " << i;
    }
    ASSERT_EQ(channel0.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        // Stops at the first wrong command, since after a shift every later comparison would fail
        // too.
        ASSERT_EQ(channel0[i].header.cmd, expected[i].cmd) << "transaction " << i;
        if (expected[i].cmd == AsyncCommand::kWrite)
            EXPECT_EQ(parameterOf(channel0[i]), expected[i].parameter) << "transaction " << i;
        else
            EXPECT_EQ(channel0[i].payload, expected[i].payload) << "transaction " << i;
    }
}

// Data objects queue from their own threads while the processor drains:
// nothing is lost or sent twice, and each thread's changes keep their order.
TEST(AsyncIoProcessorSend, ParameterChangesFromManyThreads)
{
    Sender s;
    constexpr int kThreads = 4;
    constexpr uint16_t kPerThread = 2000;
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&, t] {
            // Each thread counts its second key up from 0 under its own index, which lets the
            // reader check every thread's order separately. A full queue refuses, and the thread
            // yields until a pass has made room.
            for (uint16_t i = 0; i < kPerThread; ++i)
                while (!s.processor.queueTransmission(25, static_cast<uint32_t>(t), 0, i, i))
                    std::this_thread::yield();
        });
    // Every frame here holds whole 34-byte parameter transactions.
    size_t sentBytes = 0;
    // Ends once 4 * 2000 * 34 = 272000 bytes have gone out. The limit on passes keeps a lost
    // change from making the loop endless.
    for (int pass = 0; pass < 1000000 && sentBytes < size_t{kThreads} * kPerThread * 34; ++pass)
    {
        // Only the frames added by this pass are counted, from the old size on.
        const auto before = s.link.frames().size();
        s.processor.runPass();
        const auto frames = s.link.frames();
        for (size_t i = before; i < frames.size(); ++i)
            sentBytes += frames[i].size();
    }
    for (auto& each : producers)
        each.join();
    // One more pass after the threads have ended, so that anything still queued beyond the
    // expected total would show up below.
    s.processor.runPass();

    std::vector<uint16_t> next(kThreads, 0);
    for (const auto& t : s.readBack())
    {
        const auto [type, index, keyA, keyB, value] = parameterOf(t);
        // Checked first because index is used to address next.
        ASSERT_LT(index, kThreads);
        // next holds the key each thread must show now. A lost change makes the key too high, a
        // repeated one too low, and a swap breaks it as well.
        ASSERT_EQ(keyB, next[index]) << "thread " << index;
        ++next[index];
    }
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(next[static_cast<size_t>(t)], kPerThread);
}

// The receiving side needs the thread running; its passes idle on the
// thread's own event.
struct Receiver
{
    // The processor is declared last, so it is destroyed before the link and the listener it was
    // given.
    FakeAsyncInterface link;
    CountingListener listener;
    AsyncIoProcessor processor{link, listener};
    Receiver() { processor.startThread(); }
    // The thread must have stopped before the members go away. One test stops the processor itself
    // beforehand, so this also runs on a processor that is already stopped.
    ~Receiver() { foundation::stopBeforeFreeing(processor, foundation::StopDeadline(5000)); }
    bool give(const Bytes& bytes)
    {
        return processor.handleReceivedAsyncData(bytes.data(), static_cast<int>(bytes.size()));
    }
};

// Builds the header of a transaction that fits in one chunk, so the total and chunk lengths agree
// and the offset keeps its default. With compressed set, length is that of the compressed bytes,
// and the flag goes into the total length only.
LqAsyncDataHeader notification(uint32_t seqNr, uint32_t length, bool compressed = false)
{
    LqAsyncDataHeader header;
    header.connection = 0xE1;
    header.version = 2;
    header.seqNr = seqNr;
    header.replySeqNr = LqAsyncDataHeader::kNoReply;
    header.cmd = AsyncCommand::kNotification;
    header.type = AsyncObjectType::kSoundParameter;
    header.totalLength = length | (compressed ? LqAsyncDataHeader::kCompressedFlag : 0);
    header.chunkLength = static_cast<uint16_t>(length);
    return header;
}

TEST(AsyncIoProcessorReceive, CutsTheByteStreamIntoTransactions)
{
    Receiver r;
    const Bytes payload{0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6};
    const auto frame = makeFrame(notification(1, 12), payload);
    ASSERT_EQ(frame.size(), 40u);
    AsyncIoProcessor::ReceivedTransaction got;

    // 20 bytes are less than the 28-byte header, so the processor can only hold them. The call
    // still succeeds, and the listener hears nothing yet.
    EXPECT_TRUE(r.give(Bytes(frame.begin(), frame.begin() + 20)));
    EXPECT_FALSE(r.processor.popReceived(got));
    EXPECT_EQ(r.listener.calls, 0);
    // The remaining 20 bytes finish the header and bring all 12 payload bytes.
    EXPECT_TRUE(r.give(Bytes(frame.begin() + 20, frame.end())));
    ASSERT_TRUE(r.processor.popReceived(got));
    EXPECT_EQ(got.header, notification(1, 12));
    EXPECT_EQ(got.payload, payload);
    EXPECT_EQ(r.listener.calls, 1);

    // Two at once: the first now, the second with the next call.
    auto two = makeFrame(notification(2, 12), payload);
    // A transaction of a header alone, the shortest one that can follow in the same bytes.
    const auto second = makeFrame(notification(3, 0), {});
    two.insert(two.end(), second.begin(), second.end());
    EXPECT_TRUE(r.give(two));
    ASSERT_TRUE(r.processor.popReceived(got));
    EXPECT_EQ(got.header.seqNr, 2u);
    EXPECT_FALSE(r.processor.popReceived(got));
    // A call without new bytes is enough to cut the next transaction out of what is held.
    EXPECT_TRUE(r.processor.handleReceivedAsyncData(two.data(), 0));
    ASSERT_TRUE(r.processor.popReceived(got));
    EXPECT_EQ(got.header.seqNr, 3u);
    // Null is refused when a length is claimed.
    EXPECT_FALSE(r.processor.handleReceivedAsyncData(nullptr, 4));
}

TEST(AsyncIoProcessorReceive, ExpandsCompressedPayloads)
{
    foundation::testing::LogCapture log;
    Receiver r;
    // Half random, so that the frame still takes several chunks.
    Bytes record(6000);
    std::mt19937 random(11);
    // Even positions are random, odd ones count up, so the record does shrink but not to a chunk
    // or two.
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<uint8_t>(i % 2 == 0 ? random() : i);
    FakeAsyncInterface wire;
    IpcAsyncOutputStream stream(wire);
    // Plays the unit's side: its channel cuts and compresses the record, and the frames are then
    // handed to the processor one by one.
    AsyncTransactionChannel unit(1, true, stream);
    ASSERT_TRUE(unit.writeTransaction(9, AsyncCommand::kReadResponse, AsyncObjectType::kSound, 2, record.data(),
                                      static_cast<int>(record.size())));
    // Makes sure the test really covers reassembly before expansion.
    ASSERT_GT(wire.frames().size(), 2u);
    for (const auto& frame : wire.frames())
        EXPECT_TRUE(r.give(frame));

    AsyncIoProcessor::ReceivedTransaction got;
    ASSERT_TRUE(r.processor.popReceived(got));
    // The header stays as it came, flag included, although the payload is already expanded. Code
    // that pops transactions must not expand it again.
    EXPECT_TRUE(got.header.isCompressed());
    EXPECT_EQ(got.payload, record);

    // Not an lz4 frame: queued all the same, with nothing in it.
    EXPECT_TRUE(r.give(makeFrame(notification(10, 6, true), {1, 2, 3, 4, 5, 6})));
    ASSERT_TRUE(r.processor.popReceived(got));
    EXPECT_EQ(got.header.seqNr, 10u);
    EXPECT_TRUE(got.payload.empty());
    EXPECT_TRUE(log.has("error Failed to decompress async packet payload"));
    // One call for each queued transaction: the many frames of the first count once, and the one
    // that failed to expand counts too.
    EXPECT_EQ(r.listener.calls, 2);
}

TEST(AsyncIoProcessorReceive, RefusesPayloadsThatExpandBeyondTheLimit)
{
    foundation::testing::LogCapture log;
    Receiver r;
    FakeAsyncInterface wire;
    IpcAsyncOutputStream stream(wire);
    AsyncTransactionChannel unit(1, true, stream);
    // The first payload is exactly at the limit, the second one byte over. Zeros compress so well
    // that both are far smaller on the wire, so only expansion can reveal the size.
    for (const size_t size : {kMaxAsyncPayloadBytes, kMaxAsyncPayloadBytes + 1})
    {
        const Bytes zeros(size, 0);
        // The size doubles as the transaction number, which is how the message below comes to name
        // 16777217.
        ASSERT_TRUE(unit.writeTransaction(static_cast<uint32_t>(size), AsyncCommand::kReadResponse, 27, 0,
                                          zeros.data(), static_cast<int>(zeros.size())));
    }
    // Every frame is accepted, also those of the transaction that is dropped later: the answer
    // says nothing about whether its payload was kept.
    for (const auto& frame : wire.frames())
        EXPECT_TRUE(r.give(frame));

    AsyncIoProcessor::ReceivedTransaction got;
    ASSERT_TRUE(r.processor.popReceived(got));
    EXPECT_EQ(got.payload.size(), kMaxAsyncPayloadBytes);
    EXPECT_FALSE(r.processor.popReceived(got));
    // The dropped transaction does not reach the listener, unlike one whose compressed data is
    // broken.
    EXPECT_EQ(r.listener.calls, 1);
    EXPECT_EQ(log.count("error"), 1) << log.text();
    EXPECT_TRUE(log.has("error Async packet payload expands beyond 16777216 bytes, transaction 16777217 dropped"));
}

TEST(AsyncIoProcessorReceive, FullQueueDropsAndClosedProcessorRefuses)
{
    foundation::testing::LogCapture log;
    Receiver r;
    // One more than the queue holds. The last is dropped, yet its call still returns true.
    for (uint32_t i = 0; i < 4097; ++i)
        ASSERT_TRUE(r.give(makeFrame(notification(i, 0), {})));
    // The listener is called for the dropped transaction too, so the number of calls may exceed
    // what can be popped.
    EXPECT_EQ(r.listener.calls, 4097);
    AsyncIoProcessor::ReceivedTransaction got;
    for (uint32_t i = 0; i < 4096; ++i)
    {
        ASSERT_TRUE(r.processor.popReceived(got));
        // The oldest 4096 remain, in order: a full queue turns away the new one and does not push
        // out an old one.
        ASSERT_EQ(got.header.seqNr, i);
    }
    EXPECT_FALSE(r.processor.popReceived(got));

    foundation::stopBeforeFreeing(r.processor, foundation::StopDeadline(5000));
    // After the stop the bytes are refused outright, which the caller sees from the answer and the
    // log from the warning.
    EXPECT_FALSE(r.give(makeFrame(notification(1, 0), {})));
    EXPECT_TRUE(log.has("warning Received async data after Worker closure!"));
}
} // namespace
} // namespace linqora::editor_core
