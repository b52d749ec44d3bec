/*
 * Runs audio clients without a device by feeding mixChunk blocks of at most 32 frames. Input is
 * gathered into the buffer being filled; when a period is full, that buffer's oldest waiting
 * callback is answered and the next ready buffer starts to play into the bus accumulator. A client
 * replies by writing output, setting `ready` and arming the buffer again, which the helper clients
 * here do promptly or with a delay. Buffers are added first, then resetForStart sets up the
 * silence ahead, and chunks follow. The tests check the contents of the buffers, the sums on the
 * bus and the counts of missed and skipped periods.
 */
#include "drivers/AudioClientState.h"

#include "platform/kmdf/ManualQueue.h"
#include "platform/kmdf/Request.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace linqora::driver
{
using linqora::kmdf::ManualQueue;
using linqora::kmdf::Request;
using linqora::kmdf::RequestPtr;
using linqora::kmdf::STATUS_CANCELLED;
using linqora::kmdf::STATUS_SUCCESS;
using linqora::kmdf::STATUS_UNSUCCESSFUL;

namespace
{
constexpr uint32_t kChunk = AudioMixBus::kChunkFrames;
constexpr uint32_t kArmCode = 0x222030;
constexpr uint32_t kCreateBufferCode = 0x22202E;

// Copies the record out of the byte buffer, so alignment does not matter. The request must have an
// output buffer of at least the record's size; the callback armed with 8 bytes must not be passed
// here.
driver_interface::CompletionRecord recordOf(const Request& request)
{
    driver_interface::CompletionRecord record{};
    std::memcpy(&record, request.outputBuffer().data(), sizeof(record));
    return record;
}

// One audio client with its buffers, as the buffer-creation requests leave it.
class Client
{
public:
    explicit Client(uint32_t bufferCount, uint32_t periodFrames = 128)
    {
        state = AudioClientState::create();
        state->setPeriodFrames(periodFrames);
        for (uint32_t i = 0; i < bufferCount; ++i)
            add();
    }

    // Makes one buffer with its held creation request and its two queues. Returns the index the
    // state gave it, or nothing if it was refused; the lists grow only on success, so their
    // positions equal the state's indexes.
    std::optional<uint32_t> add()
    {
        auto memory = std::make_shared<driver_interface::DriverAudioBuffer>();
        // The filler makes the reset test meaningful: a field that reads zero afterwards was
        // really cleared.
        std::memset(static_cast<void*>(memory.get()), 0xCC, sizeof(driver_interface::DriverAudioBuffer));  // what the client left
        Request::Parameters parameters;
        parameters.ioControlCode = kCreateBufferCode;
        parameters.mappedOutput = std::span<uint8_t>(reinterpret_cast<uint8_t*>(memory.get()), sizeof(driver_interface::DriverAudioBuffer));
        // Once add() returns, the request owns the memory. This class keeps a raw and a weak
        // pointer, so buffer() can be used only while the request still holds the memory.
        parameters.mappedOutputKeepAlive = memory;
        auto held = Request::create(std::move(parameters));
        auto heldQueue = ManualQueue::create();
        EXPECT_EQ(heldQueue->forward(held), STATUS_SUCCESS);
        auto callbacks = ManualQueue::create();
        auto index = state->addBuffer(std::move(callbacks), std::move(heldQueue), memory.get());
        if (index)
        {
            buffers.push_back(memory.get());
            memoryAlive.push_back(memory);
            heldRequests.push_back(held);
        }
        return index;
    }

    // Queues one callback request on the buffer's own queue. The returned request may already be
    // complete, if a fill of that buffer has not been announced yet. The index must be that of an
    // existing buffer, as callbackQueue gives null beyond the count and the result is dereferenced
    // here.
    RequestPtr arm(uint32_t index, size_t outputLength = sizeof(driver_interface::CompletionRecord))
    {
        auto request = Request::createDeviceControl(nullptr, kArmCode, {uint8_t(index)}, outputLength);
        EXPECT_TRUE(state->armCallback(index, *state->callbackQueue(index), request));
        return request;
    }

    driver_interface::DriverAudioBuffer& buffer(uint32_t index) { return *buffers.at(index); }

    // One chunk of `frames` frames; the accumulator starts from zero, as each
    // format object block does.
    void chunk(uint32_t inputChannels, uint32_t outputChannels, uint64_t timeStamp = 0,
               const std::vector<uint8_t>& privateIn = {}, uint32_t privateOutBytesPerFrame = 4,
               uint32_t frames = kChunk)
    {
        bus.accumulator.fill(0);
        bus.privateOut.fill(0);
        // Cleared with the rest so that a chunk which stages no private bytes reads as length 0
        // and not as the previous chunk's length.
        bus.privateOutLength = 0;
        state->mixChunk(input.data(), frames, inputChannels, outputChannels, timeStamp, privateIn.data(),
                        static_cast<uint32_t>(privateIn.size()), privateOutBytesPerFrame, bus);
    }

    std::unique_ptr<AudioClientState> state;
    std::vector<driver_interface::DriverAudioBuffer*> buffers;
    std::vector<std::weak_ptr<driver_interface::DriverAudioBuffer>> memoryAlive;
    std::vector<RequestPtr> heldRequests;
    // Sized for a full chunk with the maximum number of inputs. Samples are packed by the channel
    // count passed to chunk(), so with 5 inputs frame 1 starts at index 5.
    std::vector<int32_t> input = std::vector<int32_t>(kChunk * driver_interface::kDriverAudioMaxInputs, 0);
    AudioMixBus bus;
};

// Which buffers reset marks ready, and which one it fills first.
TEST(AudioClientState, ResetQueuesSilenceAheadAndKeepsABufferToFill)
{
    // The expected count is transferFrames / period + 1, but at most one less than the number of
    // buffers. For 8 buffers, period 32 and 144 frames that is 4 + 1 = 5; for 3 buffers it would
    // also be 5 and is held at 2.
    struct Case
    {
        uint32_t buffers;
        uint32_t period;
        uint32_t transferFrames;
        uint32_t expectedReady;  // buffers 0 .. expectedReady-1; the next one is filled
    };
    const std::vector<Case> cases{
        {4, 128, 144, 2},  // 144 / 128 + 1
        {8, 32, 144, 5},
        {6, 64, 63, 1},
        {2, 128, 144, 1},  // double-buffered: one stays to be filled
        {3, 32, 144, 2},   // too few for all the silence: still one to fill
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.buffers << " buffers, period " << c.period << ", " << c.transferFrames
                                        << " frames per output transfer");
        Client client(c.buffers, c.period);
        client.state->resetForStart(c.transferFrames);
        for (uint32_t i = 0; i < c.buffers; ++i)
        {
            const driver_interface::DriverAudioBuffer& b = client.buffer(i);
            EXPECT_EQ(b.ready, i < c.expectedReady ? 1 : 0) << "buffer " << i;
            EXPECT_EQ(b.numFrames, 0) << "cleared";
            EXPECT_EQ(b.output[100], 0);
            EXPECT_EQ(b.toDevice[0], 0);
            // Gains start at unity, so a client that does not set them is heard unchanged.
            for (int32_t gain : b.outputGains)
                ASSERT_EQ(gain, driver_interface::kDriverAudioUnityGain);
        }
        // The first buffer not marked ready is the one being filled, so its index equals the
        // number of ready buffers.
        const uint32_t fill = c.expectedReady;
        auto armed = client.arm(fill);
        // The periods in the table are multiples of the chunk, so the division is exact: a period
        // of 128 takes 4 chunks.
        for (uint32_t n = 0; n < c.period / kChunk; ++n)
            client.chunk(2, 2);
        EXPECT_TRUE(armed->isCompleted()) << "buffer " << fill << " was filled first";
        EXPECT_EQ(client.buffer(fill).numFrames, c.period);
    }
}

// Fills one buffer from two chunks and checks that the second continues where the first ended, for
// samples and for private bytes.
TEST(AudioClientState, FilledBufferGetsHeaderInputPrivateBytesAndItsOldestCallback)
{
    Client client(3, 64);
    client.state->resetForStart(0);  // buffer 0 silent, buffer 1 filled first
    // Two requests wait on buffer 1 and one on buffer 2, so the test can tell whether a fill
    // answers the oldest request of the right buffer, and just that one.
    auto first = client.arm(1);
    auto second = client.arm(1);
    auto other = client.arm(2);

    for (uint32_t chunk = 0; chunk < 2; ++chunk)
    {
        // Each sample encodes its place in the period: the frame in the upper bits, the channel in
        // the low byte. Frame 0 of the second chunk, channel 2, is 32 * 256 + 2 = 8194, so a
        // swapped channel or a wrong offset shows up in the value.
        for (uint32_t f = 0; f < kChunk; ++f)
            for (uint32_t c = 0; c < 5; ++c)
                client.input[f * 5 + c] = int32_t(((chunk * kChunk + f) << 8) | c);
        // Checked before each chunk, so it also proves that a half-filled buffer answers nobody.
        EXPECT_FALSE(first->isCompleted());
        client.chunk(5, 3, 1000 + chunk, std::vector<uint8_t>(10, uint8_t(0xA0 + chunk)), 4);
    }

    const driver_interface::DriverAudioBuffer& b = client.buffer(1);
    EXPECT_EQ(b.numFrames, 64);
    EXPECT_EQ(b.numInputs, 5);
    EXPECT_EQ(b.numOutputs, 3);
    EXPECT_EQ(b.timeStamp, 1001u) << "the time of the block that completed the buffer";
    for (uint32_t f = 0; f < 64; ++f)
        for (uint32_t c = 0; c < 5; ++c)
            ASSERT_EQ(b.input[f * 5 + c], int32_t((f << 8) | c));
    // Two chunks brought 10 bytes each. Offsets 9 and 10 are the two sides of the seam between
    // them.
    EXPECT_EQ(b.fromDeviceSize, 20u);
    EXPECT_EQ(b.fromDevice[9], 0xA0);
    EXPECT_EQ(b.fromDevice[10], 0xA1);
    EXPECT_EQ(b.toDeviceSize, 4u * 64) << "what the unit can take with this buffer";

    ASSERT_TRUE(first->isCompleted());
    EXPECT_EQ(first->status(), STATUS_SUCCESS);
    EXPECT_EQ(first->information(), 16u);
    EXPECT_EQ(first->priorityBoost(), 16);
    EXPECT_EQ(recordOf(*first).status, 0u);
    EXPECT_EQ(recordOf(*first).value, 0u);
    EXPECT_FALSE(second->isCompleted()) << "one callback per filled buffer";
    EXPECT_FALSE(other->isCompleted());
}

// A client whose re-arm comes after its buffer was filled (it stalled, or the
// request was still on its way) hears of that buffer at once; otherwise the
// buffer would never become ready and the stream would stop for that client.
TEST(AudioClientState, AnArmThatComesAfterTheFillIsAnsweredAtOnce)
{
    Client client(4, 64);
    client.state->resetForStart(0);  // buffer 0 silent, buffer 1 filled first
    for (int i = 0; i < 2; ++i)
        client.chunk(2, 2);  // buffer 1 filled, nobody waits for it

    auto late = client.arm(1);
    // No chunk runs between the arm and this check, so the answer must come from armCallback
    // itself.
    ASSERT_TRUE(late->isCompleted());
    EXPECT_EQ(late->status(), STATUS_SUCCESS);
    EXPECT_EQ(recordOf(*late).status, 0u);
    EXPECT_EQ(late->priorityBoost(), 16);
    // The late request used up the announcement of the fill, so this one has to wait for the next
    // fill of buffer 1.
    auto next = client.arm(1);
    EXPECT_FALSE(next->isCompleted()) << "one answer per fill";

    auto waiting = client.arm(2);
    client.chunk(2, 2);
    EXPECT_FALSE(waiting->isCompleted()) << "buffer 2 is half filled";
    client.chunk(2, 2);
    EXPECT_TRUE(waiting->isCompleted()) << "a request that waits is answered by the fill";
    EXPECT_FALSE(client.arm(2)->isCompleted()) << "that fill was announced already";

    // A new stream forgets fills of the last one.
    client.state->resetForStart(0);
    EXPECT_FALSE(client.arm(2)->isCompleted());
}

// The result is sample * gain / 0x7FFFFFFF, cut toward zero. Replacing the division by a shift of
// 31 would break the first row: 12345 at unity would give 12344. It would also round -1.5 down to
// -2.
TEST(AudioClientState, GainsScaleWithUnityAt7FFFFFFFAndTruncateTowardZero)
{
    struct Case
    {
        int32_t gain;
        int32_t sample;
        int64_t expected;
    };
    const std::vector<Case> cases{
        {driver_interface::kDriverAudioUnityGain, 12345, 12345},
        {driver_interface::kDriverAudioUnityGain, INT32_MIN, INT32_MIN},
        {driver_interface::kDriverAudioUnityGain, INT32_MAX, INT32_MAX},
        {0, 12345, 0},
        {0x40000000, 1000, 500},                      // 500.0000002
        {0x40000000, 3, 1},                           // 1.5
        {0x40000000, -3, -1},                         // -1.5: toward zero, not down
        {0x40000000, INT32_MIN, -1073741824},         // -1073741824.5
        {0x40000000, INT32_MAX, 0x40000000},
        {-driver_interface::kDriverAudioUnityGain, 7, -7},
        {1, INT32_MAX, 1},
        {1, INT32_MAX - 1, 0},
    };
    // Each row is played on an output channel of its own, so the number of rows must not exceed
    // the outputs a buffer has.
    ASSERT_LE(cases.size(), driver_interface::kDriverAudioMaxOutputs);
    const auto channels = static_cast<uint32_t>(cases.size());

    // With a period of one chunk, a single chunk both completes a fill and starts a playback.
    Client client(3, kChunk);
    client.state->resetForStart(0);  // buffer 0 is played first
    driver_interface::DriverAudioBuffer& played = client.buffer(0);
    for (uint32_t c = 0; c < channels; ++c)
    {
        // Written after the reset, which clears the output and sets the gains to unity. Buffer 0
        // is already marked ready by the reset, so there is no need to set it here.
        played.outputGains[c] = cases[c].gain;
        for (uint32_t f = 0; f < kChunk; ++f)
            played.output[f * channels + c] = cases[c].sample;
    }

    client.chunk(2, channels);  // completes buffer 1 and takes buffer 0
    EXPECT_EQ(played.ready, 0) << "cleared when the driver takes the buffer";
    for (uint32_t c = 0; c < channels; ++c)
        for (uint32_t f = 0; f < kChunk; ++f)
            ASSERT_EQ(client.bus.accumulator[f * channels + c], cases[c].expected)
                << "gain " << cases[c].gain << ", sample " << cases[c].sample;
}

// mixChunk adds to what the accumulator holds, without clipping. Two full-scale samples give
// 4294967294, which no longer fits in 32 bits, hence the 64-bit sums.
TEST(AudioClientState, TwoClientsAddIntoOneAccumulator)
{
    Client a(3, kChunk);
    Client b(3, kChunk);
    a.state->resetForStart(0);
    b.state->resetForStart(0);
    for (uint32_t i = 0; i < 2 * kChunk; ++i)
    {
        a.buffer(0).output[i] = INT32_MAX;
        b.buffer(0).output[i] = INT32_MAX;
    }
    a.buffer(0).outputGains[1] = 0;  // silences this client's channel 1 only

    // One bus shared by both clients. The helper chunk() would not do here, as it clears and uses
    // the bus of its own client.
    AudioMixBus bus;
    for (auto* client : {&a, &b})
        client->state->mixChunk(client->input.data(), kChunk, 2, 2, 0, nullptr, 0, 4, bus);
    for (uint32_t f = 0; f < kChunk; ++f)
    {
        ASSERT_EQ(bus.accumulator[f * 2], 2 * int64_t{INT32_MAX}) << "twice full scale, clipped later";
        ASSERT_EQ(bus.accumulator[f * 2 + 1], int64_t{INT32_MAX});
    }
}

// A client that answers every callback at once: it writes its output, marks the
// buffer ready and arms it again.
struct PromptClient
{
    // Held by reference, so the Client must outlive this helper.
    Client& client;
    std::vector<RequestPtr> armed;
    // Raised before each answer, so the samples written are above zero and a test can tell them
    // from silence.
    int32_t value = 0;
    // While set, completed callbacks are left alone. They stay in `armed` and are answered
    // together by the first serve() after it is cleared.
    bool stalled = false;
    std::vector<uint32_t> delivered;

    // Arms one request per buffer. The tests do this after resetForStart, so the requests wait for
    // fills of the new stream.
    explicit PromptClient(Client& c) : client(c)
    {
        for (uint32_t i = 0; i < c.buffers.size(); ++i)
            armed.push_back(c.arm(i));
    }

    // One round of client work, called after a chunk. It looks at the buffers in index order, so
    // after a stall they are answered by index, not by the time they were filled.
    void serve()
    {
        for (uint32_t i = 0; i < armed.size(); ++i)
        {
            if (!armed[i]->isCompleted() || stalled)
                continue;
            delivered.push_back(i);
            driver_interface::DriverAudioBuffer& b = client.buffer(i);
            ++value;
            for (uint32_t s = 0; s < b.numFrames * b.numOutputs; ++s)
                b.output[s] = value;
            // Set once the output is complete, since a ready buffer may be taken for playback; the
            // buffer is armed again last.
            b.ready = 1;
            armed[i] = client.arm(i);
        }
    }
};

// The tightest case: 144 / 64 + 1 would be 3 silent buffers, but with two buffers one is silent
// and the other is filled.
TEST(AudioClientState, DoubleBufferedClientGetsCallbacksAndIsHeard)
{
    Client client(2, 64);
    client.state->resetForStart(144);
    PromptClient user(client);

    int heard = 0;
    for (int n = 0; n < 60; ++n)
    {
        client.chunk(2, 2);
        // chunk() clears the accumulator each time, so a value above zero is output heard in this
        // very chunk.
        heard += client.bus.accumulator[0] > 0 ? 1 : 0;
        user.serve();
    }
    // 60 chunks of 32 frames are 30 periods of 64; at least half of them must have brought a
    // callback.
    EXPECT_GE(user.delivered.size(), 15u);
    EXPECT_GT(heard, 0) << "the client's output reaches the accumulator";
    for (size_t i = 1; i < user.delivered.size(); ++i)
        ASSERT_NE(user.delivered[i], user.delivered[i - 1]) << "the two buffers alternate";
}

TEST(AudioClientState, MissedPeriodsAreCountedAndWonBackWhileTheClientIsAhead)
{
    // Ten buffers leave enough free ones during the stall, so this test sees late output but no
    // lack of buffers to fill.
    Client client(10, kChunk);
    client.state->resetForStart(0);
    PromptClient user(client);

    // The silent buffer plays, then the client is three periods late.
    user.stalled = true;
    // The first chunk completes buffer 1 and plays the silent buffer 0. The other three find
    // nothing ready, which makes 3 misses, and buffers 1 to 4 are filled by then.
    for (int n = 0; n < 4; ++n)
        client.chunk(2, 2);
    EXPECT_EQ(client.state->totalMisses(), 3);
    EXPECT_EQ(client.state->pendingMisses(), 3);
    EXPECT_EQ(client.state->skippedBuffers(), 0);

    // It answers the four buffers it was given at once and keeps up from then
    // on. Each period one buffer is dropped while two or more are ready ahead:
    // first three, then two; after that it is one ahead and the last miss stays.
    user.stalled = false;
    user.serve();
    // Holds the running count after each chunk: 1, 2, 2 means one drop in each of the first two
    // periods and none in the third.
    std::vector<int32_t> skipped;
    for (int n = 0; n < 30; ++n)
    {
        client.chunk(2, 2);
        user.serve();
        skipped.push_back(client.state->skippedBuffers());
    }
    EXPECT_EQ(std::vector<int32_t>(skipped.begin(), skipped.begin() + 3), (std::vector<int32_t>{1, 2, 2}));
    EXPECT_EQ(skipped.back(), 2);
    EXPECT_EQ(client.state->totalMisses(), 3) << "no misses once the client keeps up";
    // Each dropped buffer pays for one miss: 3 missed less 2 skipped leaves 1.
    EXPECT_EQ(client.state->pendingMisses(), 1);
}

// A client in another process: it answers a callback a chunk after it came,
// and every seventh one three chunks after.
struct LaggingClient
{
    Client& client;
    std::vector<RequestPtr> armed;
    // The round in which a completed callback was first noticed, or -1 while there is none.
    std::vector<int> seenAt;
    int now = 0;
    int answered = 0;
    bool stalled = false;

    explicit LaggingClient(Client& c) : client(c)
    {
        for (uint32_t i = 0; i < c.buffers.size(); ++i)
            armed.push_back(c.arm(i));
        seenAt.assign(c.buffers.size(), -1);
    }

    void serve()
    {
        ++now;
        for (uint32_t i = 0; i < armed.size(); ++i)
        {
            if (!armed[i]->isCompleted())
                continue;
            // Noted even during a stall, so the wait counts from when the callback came. After a
            // long stall the delay has passed already and the buffers are answered in the first
            // round.
            if (seenAt[i] < 0)
                seenAt[i] = now;
            // Counts answers, not buffers. While the count stands at 6, 13 and so on, three rounds
            // are asked of whichever buffer is looked at, so the others wait as well until one
            // answer is given.
            const int lag = answered % 7 == 6 ? 3 : 1;
            if (stalled || now - seenAt[i] < lag)
                continue;
            seenAt[i] = -1;
            ++answered;
            // The output is left as it is, because the test using this client looks at the
            // counters and not at the sound.
            client.buffer(i).ready = 1;
            armed[i] = client.arm(i);
        }
    }
};

// Winning back the latency of a stall stops at the depth the stream started
// with: below it a client whose answers now and then take a few periods
// misses again after a drop, and the stream goes on dropping and missing
// periods for as long as it runs.
TEST(AudioClientState, CatchingUpAfterAStallKeepsTheLeadTheStreamStartedWith)
{
    Client client(16, kChunk);
    // 96 / 32 + 1 = 4 buffers, enough to bridge the three rounds that a slow answer takes.
    client.state->resetForStart(3 * kChunk);  // four silent buffers ahead
    LaggingClient user(client);
    for (int n = 0; n < 50; ++n)
    {
        client.chunk(2, 2);
        user.serve();
    }
    ASSERT_EQ(client.state->totalMisses(), 0) << "the lead covers the client's turnaround";

    user.stalled = true;
    // 40 periods are more than the 16 buffers, so the client falls behind by its whole set before
    // it resumes.
    for (int n = 0; n < 40; ++n)
    {
        client.chunk(2, 2);
        user.serve();
    }
    user.stalled = false;
    for (int n = 0; n < 100; ++n)
    {
        client.chunk(2, 2);
        user.serve();
    }
    // Taken after 100 chunks of recovery. Both counts must then stand still for another 200, which
    // would fail if drops went below the starting depth and caused new misses.
    const int32_t misses = client.state->totalMisses();
    const int32_t skipped = client.state->skippedBuffers();
    EXPECT_GT(skipped, 0) << "the stall's latency is won back";
    for (int n = 0; n < 200; ++n)
    {
        client.chunk(2, 2);
        user.serve();
    }
    EXPECT_EQ(client.state->totalMisses(), misses) << "no misses once caught up";
    EXPECT_EQ(client.state->skippedBuffers(), skipped) << "no drops once caught up";
}

// A client that falls behind by all its buffers (every one filled and waiting
// for it, none free) must be heard again once it catches up: the periods go on
// passing for the output side while there is no buffer to fill.
TEST(AudioClientState, AClientBehindByAllItsBuffersIsHeardAgainWhenItCatchesUp)
{
    // A period of two chunks: the periods without a buffer are counted across chunks.
    Client client(10, 2 * kChunk);
    client.state->resetForStart(0);
    PromptClient user(client);

    user.stalled = true;
    // 50 chunks are 25 periods of 64 frames. The first plays the silent buffer and the other 24
    // are missed, though the buffers to fill run out long before.
    for (int n = 0; n < 50; ++n)
        client.chunk(2, 2);
    EXPECT_EQ(client.state->totalMisses(), 24) << "one miss per period after the silent buffer";

    user.stalled = false;
    user.serve();
    const size_t deliveredWhileBehind = user.delivered.size();
    EXPECT_EQ(deliveredWhileBehind, 10u) << "every buffer was filled and handed over";
    int heard = 0;
    for (int n = 0; n < 80; ++n)
    {
        client.chunk(2, 2);
        heard += client.bus.accumulator[0] > 0 ? 1 : 0;
        user.serve();
    }
    // Playback must return for more than 60 of the 80 chunks; a stream that stayed silent after
    // running out of buffers would give 0.
    EXPECT_GT(heard, 60);
    EXPECT_GT(user.delivered.size(), deliveredWhileBehind + 30) << "filling goes on";
}

// The played buffer hands over up to 4 bytes per frame, 128 for a chunk of 32 frames, until its
// toDeviceSize is used up. A size of 150 therefore gives 128 and then 22.
TEST(AudioClientState, PrivateBytesToTheUnitFollowToDeviceSize)
{
    struct Case
    {
        const char* what;
        std::optional<uint32_t> toDeviceSize;  // none: the client keeps the driver's value
        // The number of bytes on the bus after the first and the second chunk of playback.
        std::vector<uint32_t> stagedPerChunk;
    };
    const std::vector<Case> cases{
        {"the driver's value, 4 bytes per frame", std::nullopt, {128, 128}},
        {"lowered to what the client placed", 150u, {128, 22}},
        {"lowered below one chunk", 10u, {10, 0}},
        {"nothing placed", 0u, {0, 0}},
        {"beyond the field", 100000u, {128, 128}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Client client(3, 64);
        client.state->resetForStart(0);
        driver_interface::DriverAudioBuffer& played = client.buffer(0);
        // Buffer 0 is played without having been filled, so the size a fill would have left there,
        // 4 * 64 = 256, is put in by hand.
        played.toDeviceSize = 4 * 64;
        for (uint32_t i = 0; i < driver_interface::kDriverAudioPrivateBytes; ++i)
            played.toDevice[i] = uint8_t(i);
        client.chunk(2, 2);  // buffer 1 is not complete yet: nothing plays
        EXPECT_EQ(client.bus.privateOutLength, 0u);
        // Changed after a chunk has already run, to show that the size is read when the buffer
        // starts to play and not earlier.
        if (c.toDeviceSize)
            played.toDeviceSize = *c.toDeviceSize;

        client.chunk(2, 2);  // buffer 1 complete: buffer 0 starts playing
        EXPECT_EQ(client.bus.privateOutLength, c.stagedPerChunk[0]);
        // Offset 5 holds the value 5 if it was staged. Otherwise the zero from chunk() must still
        // be there.
        EXPECT_EQ(client.bus.privateOut[5], c.stagedPerChunk[0] > 5 ? 5 : 0);
        client.chunk(2, 2);
        EXPECT_EQ(client.bus.privateOutLength, c.stagedPerChunk[1]);
        if (c.stagedPerChunk[1] > 0)
        {
            EXPECT_EQ(client.bus.privateOut[0], 128) << "continues where the first chunk ended";
        }
    }
}

// Offers more private bytes than a buffer can hold. The surplus must be dropped, with the reported
// size held at the field's length.
TEST(AudioClientState, PrivateBytesFromTheUnitStopAtTheirField)
{
    Client client(3, 512);
    client.state->resetForStart(0);
    driver_interface::DriverAudioBuffer& filled = client.buffer(1);
    // 200 bytes in each of 16 chunks make 3200 for one buffer.
    std::vector<uint8_t> privateIn(200);
    for (uint32_t n = 0; n < 512 / kChunk; ++n)
    {
        // The values run on from chunk to chunk, modulo 256, so the stored field can be checked as
        // one unbroken sequence.
        for (uint32_t i = 0; i < privateIn.size(); ++i)
            privateIn[i] = uint8_t(n * 200 + i);
        client.chunk(2, 2, 0, privateIn);
    }
    ASSERT_EQ(filled.numFrames, 512);
    EXPECT_EQ(filled.fromDeviceSize, driver_interface::kDriverAudioPrivateBytes);
    for (uint32_t i = 0; i < driver_interface::kDriverAudioPrivateBytes; ++i)
        ASSERT_EQ(filled.fromDevice[i], uint8_t(i)) << i;
    // The room toward the device is reckoned from the frames, 4 * 512 = 2048, and does not depend
    // on how much came in.
    EXPECT_EQ(filled.toDeviceSize, 4u * 512);
    for (uint8_t byte : filled.toDevice)
        ASSERT_EQ(byte, 0) << "the fields after the private data are untouched";
}

TEST(AudioClientState, PeriodsOffTheChunkGridNeverRunPastTheBuffer)
{
    constexpr int32_t kCanary = 0x5A5A5A5A;
    // 100 frames: a period that ends inside a chunk.
    {
        Client client(3, 100);
        client.state->resetForStart(0);  // buffer 0 silent, buffer 1 filled
        driver_interface::DriverAudioBuffer& filled = client.buffer(1);
        driver_interface::DriverAudioBuffer& played = client.buffer(0);
        // Marks the input from sample 400 on, just past 100 frames of 4 channels, to catch writes
        // beyond the period.
        for (uint32_t i = 100 * 4; i < 512 * 4; ++i)
            filled.input[i] = kCanary;
        // The 100 frames to be played hold 1 and the rest 1000, so reading past the period would
        // show as a much larger sum.
        for (uint32_t i = 0; i < 512 * 2; ++i)
            played.output[i] = i < 100 * 2 ? 1 : 1000;
        std::fill(client.input.begin(), client.input.end(), 7);
        auto armed = client.arm(1);

        std::vector<int64_t> firstFrameSums;
        std::vector<int64_t> lastFrameSums;
        for (int n = 0; n < 8; ++n)
        {
            client.chunk(4, 2);
            firstFrameSums.push_back(client.bus.accumulator[0]);
            // Index 62 is channel 0 of the chunk's last frame. Compared with the first frame, it
            // shows when playback ends inside a chunk.
            lastFrameSums.push_back(client.bus.accumulator[31 * 2]);
            // Three chunks give 96 frames, so the period ends 4 frames into the fourth.
            if (n == 3)
            {
                EXPECT_TRUE(armed->isCompleted()) << "the buffer completes at 100 frames";
            }
        }
        EXPECT_EQ(filled.numFrames, 100);
        EXPECT_EQ(filled.input[99 * 4 + 3], 7);
        for (uint32_t i = 100 * 4; i < 512 * 4; ++i)
            ASSERT_EQ(filled.input[i], kCanary) << "input written past the period at " << i;
        // Buffer 0 plays from the chunk that completed buffer 1: 32 + 32 + 32 + 4 frames.
        EXPECT_EQ(firstFrameSums, (std::vector<int64_t>{0, 0, 0, 1, 1, 1, 1, 0}));
        EXPECT_EQ(lastFrameSums, (std::vector<int64_t>{0, 0, 0, 1, 1, 1, 0, 0}));
    }
    // A period beyond 512 frames is held at 512.
    {
        Client client(3, 4096);
        EXPECT_EQ(client.state->periodFrames(), 512u);
        client.state->resetForStart(0);
        driver_interface::DriverAudioBuffer& filled = client.buffer(1);
        // The output of the buffer being filled serves as a guard area: filling may write the
        // input but not this field.
        for (int32_t& sample : filled.output)
            sample = kCanary;
        std::fill(client.input.begin(), client.input.end(), 7);
        for (int n = 0; n < 16; ++n)
            client.chunk(driver_interface::kDriverAudioMaxInputs, 2);
        EXPECT_EQ(filled.numFrames, 512);
        // 512 * 42 - 1 = 21503 is the last input sample of a full buffer, so the period really
        // reaches its end.
        EXPECT_EQ(filled.input[512 * 42 - 1], 7);
        for (int32_t sample : filled.output)
            ASSERT_EQ(sample, kCanary);
    }
}

// Destroying the state ends the open requests. Waiting callbacks succeed with record status 1,
// where a fill gives 0, so a client can tell closing from a period.
TEST(AudioClientState, ClosingAnswersWaitingCallbacksAndReleasesTheBuffers)
{
    Client client(2, 64);
    auto a = client.arm(0);
    auto b = client.arm(0);
    // Arming accepts the 8-byte output; the size shows when the request is answered, which then
    // fails because the 16-byte record does not fit.
    auto wrongLength = client.arm(1, 8);
    // Keeps the creation requests at hand so their final status can be read after the state is
    // gone.
    const auto held = client.heldRequests;
    client.state.reset();

    for (const auto& request : {a, b})
    {
        ASSERT_TRUE(request->isCompleted());
        EXPECT_EQ(request->status(), STATUS_SUCCESS);
        EXPECT_EQ(request->information(), 16u);
        EXPECT_EQ(request->priorityBoost(), 0) << "answers at close carry no boost";
        EXPECT_EQ(recordOf(*request).status, 1u);
    }
    ASSERT_TRUE(wrongLength->isCompleted());
    EXPECT_EQ(wrongLength->status(), STATUS_UNSUCCESSFUL);
    for (const auto& request : held)
    {
        ASSERT_TRUE(request->isCompleted()) << "the creation request ends with its buffer";
        EXPECT_EQ(request->status(), STATUS_CANCELLED);
    }
}

TEST(AudioClientState, TakesAtMostSixtyBuffers)
{
    Client client(0);
    // Indexes are given out in order from 0, so the last accepted buffer has index 59.
    for (uint32_t i = 0; i < AudioClientState::kMaxBuffers; ++i)
        ASSERT_EQ(client.add(), i);

    auto callbacks = ManualQueue::create();
    auto held = ManualQueue::create();
    driver_interface::DriverAudioBuffer extra{};
    // std::move here merely offers the queues. addBuffer takes them over on success, so the
    // caller's pointers must still be set after a refusal.
    EXPECT_FALSE(client.state->addBuffer(std::move(callbacks), std::move(held), &extra));
    EXPECT_TRUE(callbacks && held) << "a refused buffer's queues stay with the caller";
    EXPECT_EQ(client.state->bufferCount(), 60u);
    // 60 is one past the last index, where the lookup gives null.
    EXPECT_EQ(client.state->callbackQueue(60), nullptr);
}
} // namespace
} // namespace linqora::driver
