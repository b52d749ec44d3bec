/*
 * Drives a unit's stream through a fake USB target on which the tests complete transfers by hand.
 * A completed input sends the next input and one output at once, while the audio worker later
 * mixes the received samples in 32-frame blocks and packs further outputs. Tests therefore call
 * settle() before they read what the worker produced, and hold the worker to make it fall behind.
 * Outputs circulate through idle, ready and busy rings, inputs through free and busy ones, and
 * constant sums show that none is lost. Starts and stops are run on the audio worker.
 */
#include "StreamTestSupport.h"

#include "drivers/AudioClientState.h"
#include "drivers/ParkedRequest.h"
#include "drivers/StreamTransfers.h"
#include "drivers/UnitStreamEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

namespace linqora::driver
{
using namespace linqora;
using namespace linqora::kmdf;
using namespace testing;
using usb::FakeUsbDevice;

namespace
{
constexpr uint32_t kArmCode = 0x222030;
constexpr uint32_t kSettingsCode = 0x222050;

// An audio client with its buffers, as its buffer-creation requests leave it.
struct Client
{
    // Each buffer gets an empty queue for its arming requests and a second queue that already
    // holds one request.
    explicit Client(uint32_t buffers, uint32_t period = 128)
    {
        state = AudioClientState::create();
        state->setPeriodFrames(period);
        for (uint32_t i = 0; i < buffers; ++i)
        {
            // Allocated one by one because the state is given the raw pointer: when the vector
            // grows, only the owners move and the buffers stay where they are.
            memory.push_back(std::make_unique<driver_interface::DriverAudioBuffer>());
            auto held = Request::createDeviceControl(nullptr, 0x22202E, {}, 0);
            auto heldQueue = ManualQueue::create();
            EXPECT_EQ(heldQueue->forward(held), STATUS_SUCCESS);
            EXPECT_TRUE(state->addBuffer(ManualQueue::create(), std::move(heldQueue), memory.back().get()));
            arms.emplace_back();
        }
    }

    void arm(uint32_t index)
    {
        // The new Answer brings a fresh event, so isDone() is false again until this request is
        // answered. Arm an index again only after reading its last answer, which is overwritten
        // here.
        arms[index] = Answer::deviceControl(kArmCode, {static_cast<uint8_t>(index)});
        ASSERT_EQ(state->callbackQueue(index)->forward(arms[index].request), STATUS_SUCCESS);
    }

    std::unique_ptr<AudioClientState> state;
    std::vector<std::unique_ptr<driver_interface::DriverAudioBuffer>> memory;
    std::vector<Answer> arms;
};

// The samples of channel 0 in the output packets of a generation-3 transfer.
std::vector<int32_t> gen3OutputChannel0(const usb::Transfer& transfer)
{
    std::vector<int32_t> samples;
    for (const auto& packet : transfer.packets)
    {
        // Byte 0 of a packet is its frame count, and the samples start after 102 bytes. Channel 0
        // repeats every 2 × 4 = 8 bytes, so frame 1 is at 110.
        const uint8_t* bytes = transfer.buffer.data() + packet.offset;
        for (uint32_t f = 0; f < bytes[0]; ++f)
        {
            int32_t sample = 0;
            // Copied rather than read through an int32_t pointer, as an offset of 102 is not a
            // multiple of 4.
            std::memcpy(&sample, bytes + 102 + 4 * f * kGen3Outputs, 4);
            samples.push_back(sample);
        }
    }
    return samples;
}

TEST(StreamTransfers, StartPreparesAndSendsThenStopReleasesEverything)
{
    StreamUnit unit;
    // A known bus frame makes the start frames below predictable.
    unit.usb->setFrameNumber(5000);
    ASSERT_TRUE(unit.addHold());
    UnitStreamEngine& engine = unit.engine();

    // The defaults (3 ms, 3 transfers, 4 prepared): 28 output and 200 input
    // transfers, 7 packed, 3 of each sent.
    EXPECT_EQ(engine.outputTransfers.size(), 28u);
    EXPECT_EQ(engine.inputTransfers.size(), 200u);
    EXPECT_EQ(unit.usb->pendingTransfers(kGen3In), 3u);
    EXPECT_EQ(unit.usb->pendingTransfers(kGen3Out), 3u);
    const RingFills fills = unit.fills();
    // 28 transfers less the 4 ready and 3 busy ones. In the same way, 200 inputs less 3 busy ones
    // leave 197 free.
    EXPECT_EQ(fills.idleOutput, 21u);
    EXPECT_EQ(fills.readyOutput, 4u);
    EXPECT_EQ(fills.busyOutput, 3u);
    EXPECT_EQ(fills.freeInput, 197u);
    EXPECT_EQ(fills.busyInput, 3u);
    EXPECT_EQ(unit.usb->alternateSetting(0), 1);
    EXPECT_EQ(unit.usb->alternateSetting(1), 1);

    // Each direction's transfers follow each other frame by frame, starting 10
    // frames after the bus's frame; packets are laid out at packet-size steps.
    for (uint8_t endpoint : {kGen3In, kGen3Out})
    {
        SCOPED_TRACE(int(endpoint));
        const uint32_t packetBytes = endpoint == kGen3In ? 1024 : 158;
        for (uint32_t k = 0; k < 3; ++k)
        {
            // A taken transfer is in the test's hands and must be finished below, since the stop
            // later expects nothing outstanding. Finished inputs send new transfers, but those
            // queue up behind, so the three rounds still see the three from the start.
            auto transfer = unit.usb->takeTransfer(endpoint);
            ASSERT_TRUE(transfer);
            // A transfer covers one frame number per packet, so the starts are 5010, 5034 and
            // 5058, with no number skipped or used twice.
            EXPECT_EQ(transfer->startFrame, 5010 + 24 * k);
            ASSERT_EQ(transfer->packets.size(), 24u);
            EXPECT_EQ(transfer->packets[5].offset, 5 * packetBytes);
            EXPECT_EQ(transfer->length, 24 * packetBytes);
            if (endpoint == kGen3Out)
            {
                EXPECT_EQ(transfer->buffer[0], kGen3Frames); // packed from the start's silence
            }
            FakeUsbDevice::finish(*transfer, STATUS_SUCCESS);
        }
    }
    unit.settle();

    unit.removeHold();
    // The stop empties both pools, so a pointer to a transfer must not be kept across it. The next
    // start builds new ones.
    EXPECT_TRUE(engine.outputTransfers.empty());
    EXPECT_TRUE(engine.inputTransfers.empty());
    EXPECT_EQ(unit.usb->pendingTransfers(), 0u);
    const RingFills after = unit.fills();
    EXPECT_EQ(after.idleOutput + after.readyOutput + after.busyOutput + after.freeInput + after.busyInput, 0u);
    EXPECT_EQ(unit.usb->alternateSetting(0), 0);
    EXPECT_EQ(unit.usb->alternateSetting(1), 0);
}

TEST(StreamTransfers, EachInputTransferSendsOneInputAndOneOutput)
{
    StreamUnit unit;
    ASSERT_TRUE(unit.addHold());

    // An output completing sends nothing: only inputs clock the stream.
    ASSERT_TRUE(unit.usb->completeNext(kGen3Out));
    unit.settle();
    EXPECT_EQ(unit.usb->pendingTransfers(kGen3Out), 2u);
    EXPECT_EQ(unit.usb->pendingTransfers(kGen3In), 3u);
    EXPECT_EQ(unit.fills().idleOutput, 22u);

    // No further output is completed, so each round leaves one more of them pending: 3 after the
    // first round and 12 after the tenth.
    for (uint32_t k = 1; k <= 10; ++k)
    {
        SCOPED_TRACE(k);
        ASSERT_TRUE(unit.usb->completeNext(kGen3In, fillSilentGen3Input));
        unit.settle();
        EXPECT_EQ(unit.usb->pendingTransfers(kGen3In), 3u);
        EXPECT_EQ(unit.usb->pendingTransfers(kGen3Out), 2u + k);
        // After an odd round only 3 outputs are ready: 144 new frames hold four whole blocks, and
        // their 128 frames do not fill a transfer of 144. The next round brings the sum to 288
        // frames, or nine blocks, which fill exactly two.
        const RingFills fills = unit.fills();
        EXPECT_EQ(fills.busyOutput, 2u + k);
        EXPECT_EQ(fills.idleOutput + fills.readyOutput + fills.busyOutput, 28u);
        EXPECT_EQ(fills.freeInput, 197u);
        // Every two inputs (2 × 144 frames, whole 32-frame blocks) pack two
        // transfers: what the unit delivers is what goes back.
        if (k % 2 == 0)
        {
            EXPECT_EQ(fills.readyOutput, 4u);
        }
    }
    EXPECT_EQ(unit.statistic(StreamStatistic::OutputMissCount), 0u);
    EXPECT_EQ(unit.statistic(StreamStatistic::InputSlotMissCount), 0u);
}

TEST(StreamTransfers, TheClientHearsTheUnitAndTheUnitHearsTheClient)
{
    StreamUnit unit;
    Client client(4);
    // All buffers are armed before the start, so that the first filled period already finds a
    // request to answer.
    for (uint32_t i = 0; i < 4; ++i)
        client.arm(i);
    bool started = false;
    unit.onAudioWorker([&] { started = startClient(unit.engine(), *client.state); });
    ASSERT_TRUE(started);
    ASSERT_EQ(unit.usb->pendingTransfers(kGen3In), 3u);

    // Each input channel adds its number to this value, so a shifted channel shows up at
    // input[35]. The client's value lies outside that range, so input looped back to the output
    // cannot pass for it.
    constexpr int32_t kFromUnit = 0x01020304;
    constexpr int32_t kFromClient = 0x00400000;
    bool heard = false;
    uint32_t callbacks = 0;
    // The start packs seven transfers of silence, three sent and four ready, and each round sends
    // one more, so the client's samples can only appear after several rounds. The limit of 30
    // turns a lost signal into a failed test instead of an endless loop.
    for (int k = 0; k < 30 && !heard; ++k)
    {
        ASSERT_TRUE(unit.usb->completeNext(kGen3In, [&](usb::Transfer& t) {
            fillGen3Input(t, kGen3Frames, [&](uint32_t, uint32_t c) { return kFromUnit + int32_t(c); });
        }));
        unit.settle();
        // The client answers each filled buffer with its output and re-arms.
        for (uint32_t i = 0; i < 4; ++i)
        {
            if (!client.arms[i].isDone())
                continue;
            // A transfer brings 144 frames but a period takes 128, so rounds and buffers do not
            // line up. That is why all four buffers are polled in each round.
            ++callbacks;
            EXPECT_EQ(client.arms[i].request->status(), STATUS_SUCCESS);
            EXPECT_EQ(client.arms[i].record().status, driver_interface::CompletionRecord::Success);
            driver_interface::DriverAudioBuffer& buffer = *client.memory[i];
            EXPECT_EQ(buffer.numFrames, 128);
            EXPECT_EQ(buffer.numInputs, kGen3Inputs);
            EXPECT_EQ(buffer.numOutputs, kGen3Outputs);
            EXPECT_EQ(buffer.input[0], kFromUnit);
            EXPECT_EQ(buffer.input[35], kFromUnit + 35);
            for (uint32_t s = 0; s < 128 * kGen3Outputs; ++s)
                buffer.output[s] = kFromClient;
            // The flag is stored after the samples and with release order, so that a thread which
            // reads 1 with acquire order also sees the complete output. Arming comes last, because
            // it offers the buffer for another period.
            std::atomic_ref<uint8_t>(buffer.ready).store(1, std::memory_order_release);
            client.arm(i);
        }
        // This loop ends because a completed output sends no new one. Draining in every round also
        // returns transfers to the idle ring, so packing does not run short.
        while (unit.usb->pendingTransfers(kGen3Out) > 0)
            unit.usb->completeNext(kGen3Out, [&](usb::Transfer& t) {
                for (int32_t sample : gen3OutputChannel0(t))
                    heard = heard || sample == kFromClient;
            });
        unit.settle();
    }
    EXPECT_GE(callbacks, 3u);
    EXPECT_TRUE(heard) << "the client's output never reached an output transfer";
    // The only client leaves and there is no settings hold, so this also stops the stream.
    unit.onAudioWorker([&] { stopClient(unit.engine(), *client.state); });
    EXPECT_EQ(unit.usb->pendingTransfers(), 0u);
}

TEST(StreamTransfers, PackingBehindSendsOneIdleTransferAndRepaysTheDebtLater)
{
    StreamUnit unit;
    ASSERT_TRUE(unit.addHold());
    {
        // The worker falls behind: five inputs complete before it packs.
        WorkerHold hold(*unit.context().audioWorker);
        // Completions are handled even though the worker is held. The first four inputs send the
        // four ready outputs; the fifth finds none and sends an idle transfer, which makes one
        // miss and a debt of one.
        for (int k = 0; k < 5; ++k)
            ASSERT_TRUE(unit.usb->completeNext(kGen3In, fillSilentGen3Input));
        EXPECT_EQ(unit.statistic(StreamStatistic::OutputMissCount), 1u);
        EXPECT_EQ(streamOutputDebt(unit.engine()), 1u);
        EXPECT_EQ(unit.usb->pendingTransfers(kGen3Out), 3u + 5u); // exactly one of them idle
        EXPECT_EQ(unit.fills().readyOutput, 0u);
    }
    // The hold was released at the end of its scope. Calling settle() inside it would have to wait
    // for the held worker.
    unit.settle();
    // Five inputs bring 720 frames, of which 22 whole blocks or 704 frames are mixed. Four
    // transfers take 576 of them, and 128 wait for the next input.
    EXPECT_EQ(unit.fills().readyOutput, 4u); // 5 × 144 frames: four whole transfers
    EXPECT_EQ(streamDebtRepaidCount(unit.engine()), 0u);

    // Two ready transfers exist: the older is dropped, the next one sent.
    ASSERT_TRUE(unit.usb->completeNext(kGen3In, fillSilentGen3Input));
    unit.settle();
    EXPECT_EQ(streamOutputDebt(unit.engine()), 0u);
    EXPECT_EQ(streamDebtRepaidCount(unit.engine()), 1u);
    EXPECT_EQ(unit.statistic(StreamStatistic::OutputMissCount), 1u);
    // One more than before, although two transfers left the ready ring: the dropped one is never
    // sent.
    EXPECT_EQ(unit.usb->pendingTransfers(kGen3Out), 9u);
    // The dropped transfer has to return to the idle ring; if it were lost, the sum would be 27.
    const RingFills fills = unit.fills();
    EXPECT_EQ(fills.idleOutput + fills.readyOutput + fills.busyOutput, 28u);

    // Repaid only once.
    ASSERT_TRUE(unit.usb->completeNext(kGen3In, fillSilentGen3Input));
    unit.settle();
    EXPECT_EQ(streamDebtRepaidCount(unit.engine()), 1u);
}

TEST(StreamTransfers, CountsStarvedOutputAndMissedInputSlotsAndClearsThemAtAnIdleStart)
{
    StreamUnit unit;
    ASSERT_TRUE(unit.addHold());

    // Outputs never come back: after 22 inputs no idle transfer is left to
    // pack the next input's output into.
    for (int k = 0; k < 22; ++k)
    {
        ASSERT_TRUE(unit.usb->completeNext(kGen3In, fillSilentGen3Input));
        unit.settle(); // the worker keeps up: every output is packed in time
    }
    EXPECT_EQ(unit.fills().idleOutput, 0u);
    EXPECT_EQ(unit.statistic(StreamStatistic::OutputStarvedCount), 0u);
    ASSERT_TRUE(unit.usb->completeNext(kGen3In, fillSilentGen3Input));
    unit.settle();
    EXPECT_EQ(unit.statistic(StreamStatistic::OutputStarvedCount), 1u);
    // Ends when the fake has no output left, since completing one sends nothing new. The transfers
    // become idle again, which ends the shortage before the input side is tested.
    while (unit.usb->completeNext(kGen3Out))
    {
    }
    unit.settle();

    // The worker holds every completed input: after the 197 free ones are
    // out, the next completion finds none and one slot stays empty.
    {
        WorkerHold hold(*unit.context().audioWorker);
        for (int k = 0; k < 197; ++k)
            ASSERT_TRUE(unit.usb->completeNext(kGen3In));
        EXPECT_EQ(unit.statistic(StreamStatistic::InputSlotMissCount), 0u);
        EXPECT_EQ(unit.fills().freeInput, 0u);
        ASSERT_TRUE(unit.usb->completeNext(kGen3In));
        EXPECT_EQ(unit.statistic(StreamStatistic::InputSlotMissCount), 1u);
    }
    unit.settle();
    // The empty slot is not filled again: an input is sent only when another one completes, so the
    // stream goes on with two in flight. 198 free and 2 busy inputs still make 200.
    EXPECT_EQ(unit.usb->pendingTransfers(kGen3In), 2u);
    EXPECT_EQ(unit.fills().busyInput, 2u);
    EXPECT_EQ(unit.fills().freeInput, 198u);

    // The statistics record carries the unit's counters and the fills it took.
    auto nobody = AudioClientState::create();
    const driver_interface::AudioStatisticsRecord record = readAudioStatistics(unit.engine(), *nobody);
    EXPECT_EQ(record.outputStarvedCount, 1u);
    EXPECT_EQ(record.inputSlotMissCount, 1u);
    // Only a lower bound. The held worker packed nothing while 198 inputs completed, and the exact
    // number of late outputs does not matter here.
    EXPECT_GE(record.outputMissCount, 1u);
    EXPECT_EQ(record.busyInputFill, 2u);
    EXPECT_EQ(unit.statistic(StreamStatistic::BusyInputFill), 2u);
    EXPECT_EQ(unit.statistic(StreamStatistic::FreeInputFill), 198u);

    // A start from idle clears them; the repaid count is never cleared.
    const uint64_t repaid = streamDebtRepaidCount(unit.engine());
    // Removing the only hold stops the stream, so the next hold is a start from idle and not a
    // second hold on a running stream.
    unit.removeHold();
    ASSERT_TRUE(unit.addHold());
    for (auto which : {StreamStatistic::OutputStarvedCount, StreamStatistic::InputSlotMissCount,
                       StreamStatistic::OutputMissCount})
        EXPECT_EQ(unit.statistic(which), 0u);
    EXPECT_EQ(streamDebtRepaidCount(unit.engine()), repaid);
    EXPECT_EQ(streamOutputDebt(unit.engine()), 0u);
    EXPECT_EQ(unit.usb->pendingTransfers(kGen3In), 3u);
}

TEST(StreamTransfers, FailedTransfersGoStraightBackIntoCirculation)
{
    StreamUnit unit;
    ASSERT_TRUE(unit.addHold());
    // More failures than there are input transfers: none may be lost.
    for (int k = 0; k < 250; ++k)
    {
        // If failed transfers were dropped, 250 rounds would use up all 200 inputs, and the 28
        // outputs much sooner. The counts and sums below would then fall short.
        ASSERT_TRUE(unit.usb->completeNext(kGen3In, {}, STATUS_UNSUCCESSFUL));
        ASSERT_TRUE(unit.usb->completeNext(kGen3Out, {}, STATUS_UNSUCCESSFUL));
    }
    unit.settle();
    EXPECT_EQ(unit.usb->pendingTransfers(kGen3In), 3u);
    EXPECT_EQ(unit.usb->pendingTransfers(kGen3Out), 3u);
    RingFills fills = unit.fills();
    EXPECT_EQ(fills.freeInput + fills.busyInput, 200u);
    EXPECT_EQ(fills.idleOutput + fills.readyOutput + fills.busyOutput, 28u);
    EXPECT_EQ(unit.statistic(StreamStatistic::InputSlotMissCount), 0u);

    // The stream still moves audio afterwards.
    ASSERT_TRUE(unit.usb->completeNext(kGen3In, fillSilentGen3Input));
    unit.settle();
    fills = unit.fills();
    EXPECT_EQ(fills.freeInput, 197u);
    EXPECT_EQ(fills.idleOutput + fills.readyOutput + fills.busyOutput, 28u);
}

TEST(StreamTransfers, RestartsAfterAStartWhoseSubmitsFailed)
{
    StreamUnit unit;
    unit.usb->failSubmits(STATUS_UNSUCCESSFUL);
    // Adding the hold succeeds even though no transfer could be sent, so success here does not
    // prove that data is flowing.
    ASSERT_TRUE(unit.addHold());
    EXPECT_EQ(unit.usb->pendingTransfers(), 0u);
    const RingFills failed = unit.fills();
    EXPECT_EQ(failed.busyInput + failed.busyOutput, 0u);
    // Inputs that could not be sent go back to the free ring, all 200 of them.
    EXPECT_EQ(failed.freeInput, 200u);

    // The hold must go first. The stream counts as held even with nothing in flight, and a further
    // hold would not start it again.
    unit.removeHold();
    // Passing STATUS_SUCCESS switches the failure off.
    unit.usb->failSubmits(STATUS_SUCCESS);
    ASSERT_TRUE(unit.addHold());
    EXPECT_EQ(unit.usb->pendingTransfers(kGen3In), 3u);
    EXPECT_EQ(unit.usb->pendingTransfers(kGen3Out), 3u);
    EXPECT_EQ(unit.fills().readyOutput, 4u);
}

TEST(StreamTransfers, PoolsPreparedAndInFlightCountsFollowThePerformanceMode)
{
    struct Case
    {
        // The output pool is four times the sum of transfers in flight and prepared: 4 × (3 + 4) =
        // 28 and 4 × (2 + 0) = 8. With 3 and 6 it would be 36 and is cut to 32. A quarter of the
        // pool, 8, is then packed at the start, which leaves 5 ready once 3 are sent.
        uint32_t ms, transfers, prepare;
        size_t outputs;
        uint64_t ready, inFlight;
    } cases[] = {
        {3, 3, 4, 28, 4, 3}, {1, 2, 0, 8, 0, 2}, {5, 4, 4, 32, 4, 4}, {2, 2, 3, 20, 3, 2},
        // More prepared transfers than the 32-slot output rings hold are not made.
        {3, 3, 6, 32, 5, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.ms << " ms, " << c.transfers << " transfers, " << c.prepare);
        StreamUnit unit;
        unit.onAudioWorker([&] {
            // Set before the hold, because the start uses it. reconfigureTransfers does nothing
            // when both values equal the current 3 and 3, so in those rows this field alone makes
            // the difference.
            unit.engine().initialPrepareCount = c.prepare;
            ASSERT_TRUE(reconfigureTransfers(unit.engine(), c.ms, c.transfers));
        });
        ASSERT_TRUE(unit.addHold());
        EXPECT_EQ(unit.engine().outputTransfers.size(), c.outputs);
        EXPECT_EQ(unit.engine().inputTransfers.size(), 200u);
        EXPECT_EQ(unit.usb->pendingTransfers(kGen3In), c.inFlight);
        EXPECT_EQ(unit.usb->pendingTransfers(kGen3Out), c.inFlight);
        EXPECT_EQ(unit.fills().readyOutput, c.ready);
        auto input = unit.usb->takeTransfer(kGen3In);
        ASSERT_TRUE(input);
        EXPECT_EQ(input->packets.size(), 8u * c.ms);
        // The taken transfer has to be ended by the test. Finishing it as cancelled gives it back
        // before the unit is torn down.
        FakeUsbDevice::finish(*input, STATUS_CANCELLED);
        unit.settle();
    }
}

TEST(StreamTransfers, APerformanceModeChangeWhileStreamingRestartsWithTheNewCounts)
{
    StreamUnit unit;
    ASSERT_TRUE(unit.addHold());
    ASSERT_TRUE(unit.usb->completeNext(kGen3In, fillSilentGen3Input));
    unit.settle();
    const size_t selections = unit.usb->setInterfaceLog().size();
    unit.onAudioWorker([&] { ASSERT_TRUE(reconfigureTransfers(unit.engine(), 1, 2)); });
    EXPECT_EQ(unit.usb->setInterfaceLog().size(), selections + 4); // stopped, then started
    // The pool is rebuilt for two transfers in flight and the unchanged four prepared: 4 × (2 + 4)
    // = 24 instead of 28.
    EXPECT_EQ(unit.engine().outputTransfers.size(), 24u);
    EXPECT_EQ(unit.usb->pendingTransfers(kGen3In), 2u);
    EXPECT_EQ(unit.usb->pendingTransfers(kGen3Out), 2u);
    EXPECT_EQ(unit.fills().readyOutput, 4u);
    auto input = unit.usb->takeTransfer(kGen3In);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->packets.size(), 8u);
    FakeUsbDevice::finish(*input, STATUS_CANCELLED);
    unit.settle();
}

TEST(StreamTransfers, ClientsAndSettingsHoldsKeepTheStreamRunning)
{
    StreamUnit unit;
    Client first(4), second(4);
    UnitStreamEngine& engine = unit.engine();
    auto selections = [&] { return unit.usb->setInterfaceLog().size(); };
    const size_t idle = selections();

    unit.onAudioWorker([&] { ASSERT_TRUE(startClient(engine, *first.state)); });
    EXPECT_EQ(selections(), idle + 2); // the start's two alternate settings
    // A restart would build new pools, so finding the same first transfer later shows that the
    // second client joined the running stream.
    StreamTransfer* running = engine.inputTransfers.front().get();
    unit.onAudioWorker([&] { ASSERT_TRUE(startClient(engine, *second.state)); });
    EXPECT_EQ(selections(), idle + 2) << "a second client must not restart the stream";
    EXPECT_EQ(engine.inputTransfers.front().get(), running);
    EXPECT_EQ(engine.mixBus.clients.size(), 2u);

    unit.onAudioWorker([&] { stopClient(engine, *first.state); });
    EXPECT_EQ(selections(), idle + 2);
    EXPECT_EQ(unit.usb->pendingTransfers(kGen3In), 3u);
    unit.onAudioWorker([&] { stopClient(engine, *second.state); });
    EXPECT_EQ(selections(), idle + 4); // one stop: both interfaces back at 0
    EXPECT_EQ(unit.usb->pendingTransfers(), 0u);

    // A settings hold keeps it running after its last client stops.
    unit.onAudioWorker([&] { ASSERT_TRUE(startClient(engine, *first.state)); });
    ASSERT_TRUE(unit.addHold());
    unit.onAudioWorker([&] { stopClient(engine, *first.state); });
    EXPECT_EQ(unit.usb->pendingTransfers(kGen3In), 3u);
    // Holds are counted, so after this second one a single removal must leave the stream running.
    ASSERT_TRUE(unit.addHold());
    unit.removeHold();
    EXPECT_EQ(unit.usb->pendingTransfers(kGen3In), 3u);
    unit.removeHold();
    EXPECT_EQ(unit.usb->pendingTransfers(), 0u);
    // The count has to stop at 0. At -1, the next hold would only bring it back to 0 and the
    // stream would have no holder.
    unit.removeHold(); // nothing held: nothing happens
    EXPECT_EQ(engine.settingsHolds, 0);
}

TEST(StreamTransfers, SecondGenerationStreamsWholeBufferPipeTransfers)
{
    StreamUnit unit(33); // 20 in, 8 out: 592- and 256-byte packets, 21 per transfer
    ASSERT_TRUE(unit.addHold());
    ASSERT_EQ(unit.usb->pendingTransfers(0x83), 3u);
    ASSERT_EQ(unit.usb->pendingTransfers(0x03), 3u);
    for (int k = 0; k < 3; ++k)
    {
        // These transfers have no packet list: one buffer holds 21 packets at steps of 592 bytes,
        // and the first byte of each is its frame count. The test therefore writes 7 at every step
        // and reports the whole length as received.
        ASSERT_TRUE(unit.usb->completeNext(0x83, [](usb::Transfer& t) {
            EXPECT_TRUE(t.packets.empty());
            EXPECT_EQ(t.length, 592u * 21);
            for (uint32_t i = 0; i < 21; ++i)
                t.buffer[i * 592] = 7;
            t.bytesTransferred = t.length;
        }));
        unit.settle();
    }
    // 3 × 147 frames in: 13 whole 32-frame blocks mixed, two transfers packed.
    const RingFills fills = unit.fills();
    // Three inputs send three of the four ready outputs, and the 416 mixed frames fill two
    // transfers of 147. That makes 4 - 3 + 2 = 3 ready, 21 - 2 = 19 idle and 3 + 3 = 6 busy.
    EXPECT_EQ(fills.idleOutput, 19u);
    EXPECT_EQ(fills.readyOutput, 3u);
    EXPECT_EQ(fills.busyOutput, 6u);
    ASSERT_TRUE(unit.usb->completeNext(0x03, [](usb::Transfer& t) {
        EXPECT_EQ(t.length, 256u * 21);
        for (uint32_t i = 0; i < 21; ++i)
            EXPECT_EQ(t.buffer[i * 256], 7);
    }));
}

TEST(StreamTransfers, FirstGenerationSettingsChangeStopsAppliesAndRestarts)
{
    struct Case
    {
        // The first four characters are the version number, here 200 and 163. The two adjacent
        // literals are joined into one text.
        const char* version;
        bool extraRequests;
    } cases[] = {{"0200" "2.00", true}, {"0163" "1.63", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        StreamUnit unit(2, [&](FakeUsbDevice& usb) {
            usb.withUnit([&](FakeUsbDevice::UnitState& s) { s.osVersion = FakeUsbDevice::osVersionText(c.version); });
        });
        ASSERT_TRUE(unit.addHold());
        ASSERT_EQ(unit.usb->pendingTransfers(0x83), 3u);
        // Counted once the stream runs, so that the start's own requests are left out of the
        // search below.
        const size_t logged = unit.usb->controlLog().size();

        StreamSettings settings = defaultStreamSettings();
        // Four inputs at the default 16 bit call for alternate setting 4, where the default two
        // inputs use 2. The change is therefore visible on the interface itself.
        settings.inChannelMap = {0xA0, 0xA1, 0x80, 0x81, 0xFF, 0xFF, 0xFF, 0xFF};
        auto answer = Answer::deviceControl(kSettingsCode);
        unit.onAudioWorker([&] {
            EXPECT_TRUE(addStreamSettingsChange(unit.engine(), settings, ParkedRequest::park(answer.request)));
        });
        // The request is parked and answered once the change is through, so the test waits for the
        // answer with a deadline. By then the stream must be running again, as the checks below do
        // not settle first.
        ASSERT_TRUE(answer.wait());
        EXPECT_EQ(answer.record().status, driver_interface::CompletionRecord::Success);
        EXPECT_EQ(unit.engine().inChannels, 4u);
        EXPECT_EQ(unit.engine().inAltSetting, 4u);
        EXPECT_EQ(unit.usb->alternateSetting(0), 4); // restarted with the new setting
        EXPECT_EQ(unit.usb->pendingTransfers(0x83), 3u);

        const auto log = unit.usb->controlLog();
        size_t extra = 0;
        // Counts requests 2 and 3, which go out in addition to the maps and depths. Version 200
        // gets six of them and version 163 none.
        for (size_t i = logged; i < log.size(); ++i)
            if (log[i].setup.bmRequestType == 0x41 && (log[i].setup.bRequest == 2 || log[i].setup.bRequest == 3))
                ++extra;
        EXPECT_EQ(extra, c.extraRequests ? 6u : 0u);
    }
}

TEST(StreamTransfers, SettingsChangesThatAreRefusedLeaveTheStreamAlone)
{
    struct Case
    {
        int productType;
        // Both maps would otherwise be plausible: the first fails because of its order, the second
        // only because of the product type.
        ChannelMap input;
    } cases[] = {
        {2, {0xA0, 0xFE, 0xA1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, // a channel after a filler
        {33, {0xA0, 0xA1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, // not a first-generation unit
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.productType);
        StreamUnit unit(c.productType);
        ASSERT_TRUE(unit.addHold());
        const size_t selections = unit.usb->setInterfaceLog().size();
        StreamSettings settings = defaultStreamSettings();
        settings.inChannelMap = c.input;
        auto answer = Answer::deviceControl(kSettingsCode);
        unit.onAudioWorker([&] {
            // The request has been handed over, so a refusal must answer it as well. Returning
            // false without an answer would leave the sender waiting.
            EXPECT_FALSE(addStreamSettingsChange(unit.engine(), settings, ParkedRequest::park(answer.request)));
        });
        ASSERT_TRUE(answer.wait());
        EXPECT_EQ(answer.record().status, driver_interface::CompletionRecord::Failed);
        // No interface selection at all means that the refusal came before the stream was stopped,
        // not after a stop and restart.
        EXPECT_EQ(unit.usb->setInterfaceLog().size(), selections);
        EXPECT_GT(unit.usb->pendingTransfers(), 0u);
    }
}

TEST(StreamTransfers, RemovingTheUnitWhileItStreamsEndsEveryTransfer)
{
    StreamUnit unit;
    ASSERT_TRUE(unit.addHold());
    // There is no settle() after this completion, so the worker may still be busy with the input
    // when the unit is removed.
    ASSERT_TRUE(unit.usb->completeNext(kGen3In, fillSilentGen3Input));
    ASSERT_GT(unit.usb->pendingTransfers(), 0u);
    // The hold is still in place, so the removal itself has to stop the stream and end the pending
    // transfers.
    unit.device->remove();
    EXPECT_TRUE(unit.device->isDestroyed());
    EXPECT_EQ(unit.usb->pendingTransfers(), 0u);
}
} // namespace
} // namespace linqora::driver
