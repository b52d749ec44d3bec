// Client kinds: what a handle gets when it opens by name, and what its
// cleanup and close do, kind by kind.
#include "ClientTestSupport.h"

#include "drivers/FileCallbacks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace linqora::driver
{
using namespace linqora;
using namespace linqora::kmdf;
using namespace testing;

namespace
{
// Walks through the names of all five kinds, two of them also or only in upper case, and checks
// which context each handle carries. Properties and settings handles have the common ClientContext
// but none of the three special ones.
TEST(ClientKinds, EachKindOpensByNameWithItsOwnState)
{
    ClientFixture unit({.productType = 33});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    struct Case
    {
        const char* name;
        driver_interface::ClientKind kind;
        bool audio, async, messages;
    } cases[] = {
        {"\\audio", driver_interface::ClientKind::Audio, true, false, false},
        {"\\AUDIO", driver_interface::ClientKind::Audio, true, false, false},
        {"\\async", driver_interface::ClientKind::Async, false, true, false},
        {"\\Properties", driver_interface::ClientKind::Properties, false, false, false},
        {"\\settings", driver_interface::ClientKind::Settings, false, false, false},
        {"\\USBMESSAGES", driver_interface::ClientKind::UsbMessages, false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Taken anew in each round, so that the checks measure what this one handle adds and gives
        // back.
        const int referencesBefore = unit.device->referenceCount();
        auto handle = unit.open(c.name);
        ASSERT_TRUE(handle);
        EXPECT_EQ(handle->context<ClientContext>()->kind, c.kind);
        EXPECT_EQ(handle->context<ClientContext>()->device, unit.device.get());
        EXPECT_EQ(unit.device->referenceCount(), referencesBefore + 1);
        auto* audio = handle->context<AudioClientContext>();
        // The flag is compared in both directions: a missing audio context fails for an audio
        // handle, and a surplus one fails for any other kind.
        ASSERT_EQ(audio != nullptr, c.audio);
        if (audio)
        {
            ASSERT_TRUE(audio->state);
            EXPECT_EQ(audio->state->bufferCount(), 0u);
            EXPECT_EQ(audio->started.load(), 0);
            EXPECT_EQ(audio->callbackQueues.count(), 0u);
        }
        auto* async = handle->context<AsyncClientContext>();
        ASSERT_EQ(async != nullptr, c.async);
        if (async)
        {
            EXPECT_EQ(async->readSlots.count() + async->writeSlots.count(), 0u);
        }
        auto* messages = handle->context<UsbMessagesClientContext>();
        ASSERT_EQ(messages != nullptr, c.messages);
        if (messages)
        {
            EXPECT_TRUE(messages->subscriber);
        }

        unit.close(handle);
        EXPECT_EQ(unit.device->referenceCount(), referencesBefore);
        // The handle object itself is still held here and in the fixture's list, so the null
        // pointer shows that closing freed the context, not that the object went away.
        EXPECT_EQ(handle->context<AudioClientContext>(), nullptr); // state freed at close
    }

    // Names of no kind: nothing opens, nothing stays referenced.
    for (const char* name : {"", "\\", "\\unknown", "audio", "\\audio ", "\\asyncx", "\\usb messages"})
    {
        SCOPED_TRACE(name);
        // The names in this list miss a valid one by a missing backslash, a trailing or inner
        // blank, or an extra letter, so a match on only a prefix of the name would be caught here.
        const size_t openBefore = unit.device->openFileCount();
        EXPECT_FALSE(unit.open(name));
        EXPECT_EQ(unit.lastOpenStatus, STATUS_UNSUCCESSFUL);
        EXPECT_EQ(unit.device->openFileCount(), openBefore);
        // An absolute zero is right here because the loop above closed each of its handles.
        EXPECT_EQ(unit.device->referenceCount(), 0);
    }
}

// Settings handles are counted: the first one starts the stream, later ones only raise the count,
// and the stream may stop once the count is back at zero and no audio client runs.
TEST(ClientKinds, SettingsHandlesHoldTheStreamUntilTheLastOneCloses)
{
    ClientFixture unit({.productType = 33});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    EXPECT_EQ(unit.settingsHolds(), 0);
    // The baseline for what follows: without it, the pending transfers seen after the first open
    // could have been there before.
    EXPECT_EQ(unit.usb->pendingTransfers(), 0u);

    auto first = unit.open("\\settings");
    ASSERT_TRUE(first);
    EXPECT_EQ(unit.settingsHolds(), 1);
    EXPECT_GT(unit.usb->pendingTransfers(), 0u) << "an idle unit starts streaming for a settings handle";

    auto second = unit.open("\\settings");
    ASSERT_TRUE(second);
    EXPECT_EQ(unit.settingsHolds(), 2);

    unit.close(first);
    EXPECT_EQ(unit.settingsHolds(), 1);
    EXPECT_GT(unit.usb->pendingTransfers(), 0u) << "one settings handle still holds the stream";

    unit.close(second);
    EXPECT_EQ(unit.settingsHolds(), 0);
    // Polled instead of checked at once, because the transfers may drain some time after the hold
    // count has reached zero.
    EXPECT_TRUE(waitFor([&] { return unit.usb->pendingTransfers() == 0; }));

    // A settings handle that closes while an audio client runs leaves the stream running.
    auto audio = unit.open("\\audio");
    LentBuffer memory(driver_interface::kDriverAudioBufferSize);
    // The creation request stays open as long as the buffer belongs to the handle, so its answer
    // is not checked here but only after the audio handle has closed.
    auto created = unit.sendLent(audio, driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER, memory);
    ASSERT_EQ(unit.send(audio, driver_interface::IOCTL_LQ_AUDIO_START, audioStartInput(128)).status(), STATUS_SUCCESS);
    auto settings = unit.open("\\settings");
    EXPECT_EQ(unit.settingsHolds(), 1);
    unit.close(settings);
    // The count is read on the audio worker, behind the work posted before it. Only then do the
    // next two checks show that the audio client alone keeps the stream up.
    EXPECT_EQ(unit.settingsHolds(), 0);
    EXPECT_EQ(unit.runningClients(), 1u);
    EXPECT_GT(unit.usb->pendingTransfers(), 0u);
    unit.close(audio);
    EXPECT_EQ(unit.runningClients(), 0u);
    EXPECT_TRUE(waitFor([&] { return unit.usb->pendingTransfers() == 0; }));
    EXPECT_TRUE(created.wait()) << "the buffer's creation request ends with its handle";
}

// Compares two audio clients that both own a buffer. Only the second one starts, so a difference
// in what closing does comes from the start and not from the buffer.
TEST(ClientKinds, AudioCleanupStopsOnlyAClientThatRuns)
{
    ClientFixture unit({.productType = 33});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);

    // Never started: the engine is not touched.
    auto idle = unit.open("\\audio");
    LentBuffer idleMemory(driver_interface::kDriverAudioBufferSize);
    auto idleBuffer = unit.sendLent(idle, driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER, idleMemory);
    // Read after the buffer was created, so that only interface selections caused by the close
    // would change the number.
    const size_t selectionsBefore = unit.usb->setInterfaceLog().size();
    unit.close(idle);
    bool noTasks = false;
    // This runs on the audio worker behind everything posted earlier, so a task queued by the
    // close would have had its turn. The flag begins as false, so the check below also fails if
    // the function does not run.
    unit.onAudioWorker([&] { noTasks = unit.engine().tasks.empty(); });
    EXPECT_TRUE(noTasks);
    EXPECT_EQ(unit.usb->setInterfaceLog().size(), selectionsBefore);
    EXPECT_TRUE(idleBuffer.wait());

    // Started: cleanup takes it out of the running clients and the stream stops.
    auto running = unit.open("\\audio");
    LentBuffer memory(driver_interface::kDriverAudioBufferSize);
    auto buffer = unit.sendLent(running, driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER, memory);
    ASSERT_EQ(unit.send(running, driver_interface::IOCTL_LQ_AUDIO_START, audioStartInput(64)).status(), STATUS_SUCCESS);
    EXPECT_EQ(unit.runningClients(), 1u);
    // The counter was 0 when the handle opened, as the first test checks, and one accepted start
    // makes it 1.
    EXPECT_EQ(ClientFixture::audioOf(running).started.load(), 1);
    unit.close(running);
    EXPECT_EQ(unit.runningClients(), 0u);
    EXPECT_TRUE(waitFor([&] { return unit.usb->pendingTransfers() == 0; }));
}

// Covers the gap between accepting a start and carrying it out: the cleanup must also undo a start
// that the worker has not reached yet, or a closed handle would leave a running client behind.
TEST(ClientKinds, AStartStillOnItsWayWhenTheHandleClosesIsUndone)
{
    ClientFixture unit({.productType = 33});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto audio = unit.open("\\audio");
    LentBuffer memory(driver_interface::kDriverAudioBufferSize);
    auto buffer = unit.sendLent(audio, driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER, memory);

    // Hold the audio worker so that the start is still queued when the cleanup
    // looks at the client.
    Event release;
    auto* worker = unit.context().audioWorker.get();
    // The posted function blocks the worker until the event is set, or for ten seconds at most, so
    // that a failing test cannot hang it for good.
    ASSERT_TRUE(worker->post([](void* e) { static_cast<Event*>(e)->wait(std::chrono::seconds(10)); }, &release));
    // Success comes back although the worker is held, so this answer means that the start was
    // accepted, not that the client is running.
    ASSERT_EQ(unit.send(audio, driver_interface::IOCTL_LQ_AUDIO_START, audioStartInput(128)).status(), STATUS_SUCCESS);
    // Closing gets its own thread so that this one stays free to release the worker. A close that
    // waited for the held worker on this thread would last until the ten seconds ran out.
    std::thread closer([&] { unit.close(audio); });
    // An EXPECT and not an ASSERT: leaving the test here would skip the release and the join, and
    // destroying a thread that is still joinable terminates the program.
    EXPECT_TRUE(waitFor([&] { return worker->pendingCount() >= 2; })) << "start and cleanup both queued";
    release.set();
    closer.join();

    EXPECT_EQ(unit.runningClients(), 0u);
    EXPECT_TRUE(waitFor([&] { return unit.usb->pendingTransfers() == 0; }));
    EXPECT_TRUE(buffer.wait());
}

// Two subscribers are needed to tell the cases apart: the one that leaves gets its armed request
// back as cancelled, and the one that stays must still receive messages.
TEST(ClientKinds, UsbMessagesCleanupUnsubscribesAndCloseEndsTheArmedRequests)
{
    ClientFixture unit({.productType = 33});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto leaving = unit.open("\\usbmessages");
    auto staying = unit.open("\\usbmessages");
    ASSERT_EQ(unit.send(leaving, driver_interface::IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION).status(), STATUS_SUCCESS);
    ASSERT_EQ(unit.send(staying, driver_interface::IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION).status(), STATUS_SUCCESS);
    // The four output bytes are room for one 32-bit message code.
    auto armed = unit.send(leaving, driver_interface::IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK, {}, 4);
    EXPECT_FALSE(armed.isDone());

    unit.close(leaving);
    ASSERT_TRUE(armed.wait());
    EXPECT_EQ(armed.status(), STATUS_CANCELLED);

    // The unit's next message reaches only the subscriber that stayed.
    auto next = unit.send(staying, driver_interface::IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK, {}, 4);
    unit.engine().notifyAll(driver_interface::UsbMessageCode::LatencyChanged);
    ASSERT_TRUE(next.wait());
    // LatencyChanged reaches the client as the number 3.
    EXPECT_EQ(next.as<uint32_t>(), 3u);
}

// Unlike an armed message request, which ends as cancelled, an armed audio callback completes with
// STATUS_SUCCESS and a full record, and the failure is told only by the status inside that record.
TEST(ClientKinds, CloseAnswersArmedAudioCallbacksAsAbandoned)
{
    ClientFixture unit({.productType = 33});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto audio = unit.open("\\audio");
    LentBuffer memory(driver_interface::kDriverAudioBufferSize);
    auto buffer = unit.sendLent(audio, driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER, memory);
    auto arm = unit.send(audio, driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK, {0}, driver_interface::kCompletionRecordBytes);
    // Both requests must still be open at this point, otherwise the answers below could not be put
    // down to the close.
    EXPECT_FALSE(arm.isDone());
    EXPECT_FALSE(buffer.isDone());

    unit.close(audio);
    ASSERT_TRUE(arm.wait());
    EXPECT_EQ(arm.status(), STATUS_SUCCESS);
    // The full record length is reported, so a client can rely on the record being filled in even
    // when its handle goes away.
    EXPECT_EQ(arm.information(), driver_interface::kCompletionRecordBytes);
    EXPECT_EQ(arm.record().status, driver_interface::CompletionRecord::Failed);
    EXPECT_EQ(arm.request->priorityBoost(), 0);
    ASSERT_TRUE(buffer.wait());
}
} // namespace

namespace
{
// Transfers are ended for the unit as a whole and not per handle: closing the first handle also
// completes the creation request of the second, which stays open but loses its transfer.
TEST(ClientKinds, CleaningUpOneAsyncHandleEndsTheTransfersOfEveryAsyncHandle)
{
    ClientFixture unit({.productType = 33});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto first = unit.open("\\async");
    auto second = unit.open("\\async");
    LentBuffer readMemory(driver_interface::kAsyncTransferBytes), writeMemory(driver_interface::kAsyncTransferBytes);
    auto readCreated = unit.sendLent(first, driver_interface::IOCTL_LQ_ASYNC_CREATE_READ_TRANSFER, readMemory);
    auto writeCreated = unit.sendLent(second, driver_interface::IOCTL_LQ_ASYNC_CREATE_WRITE_TRANSFER, writeMemory);
    EXPECT_FALSE(readCreated.isDone());
    EXPECT_FALSE(writeCreated.isDone());

    driver_interface::AsyncRequestRecord record{};
    // Index 0 is the first transfer of a handle. The same record serves the read on the first
    // handle and later the write on the second.
    record.transferIndex = 0;
    record.byteCount = 64;
    auto read = unit.send(first, driver_interface::IOCTL_LQ_ASYNC_READ, bytesOf(record), 16);
    EXPECT_FALSE(read.isDone()) << "the read waits for the unit";

    unit.close(first);
    ASSERT_TRUE(read.wait());
    EXPECT_EQ(read.status(), STATUS_SUCCESS);
    // The request itself succeeds, so the aborted read can only be recognised by its record. The
    // check asks for anything but Success and does not fix which failure is reported.
    EXPECT_NE(read.record().status, driver_interface::CompletionRecord::Success);
    EXPECT_TRUE(readCreated.wait());
    EXPECT_TRUE(writeCreated.wait()) << "the other handle's transfer ended too";

    // The handle that stays finds its transfer gone and fails cleanly.
    auto write = unit.send(second, driver_interface::IOCTL_LQ_ASYNC_WRITE, bytesOf(record), 16);
    ASSERT_TRUE(write.wait());
    // The index is not what is refused here: one that is out of range gives
    // STATUS_INVALID_PARAMETER, as the next test shows.
    EXPECT_EQ(write.status(), STATUS_UNSUCCESSFUL);
}

TEST(ClientKinds, AsynchronousIndicesOutOfRangeAreInvalidParameters)
{
    ClientFixture unit({.productType = 33});
    ASSERT_EQ(unit.startStatus, STATUS_SUCCESS);
    auto handle = unit.open("\\async");
    LentBuffer memory(driver_interface::kAsyncTransferBytes);
    auto created = unit.sendLent(handle, driver_interface::IOCTL_LQ_ASYNC_CREATE_WRITE_TRANSFER, memory);
    // The handle has one write transfer, at index 0, so 1 is the first index past the end. The
    // others cover a negative index and values up to the largest that a signed 16-bit field can
    // hold.
    for (int16_t index : {int16_t{-1}, int16_t{1}, int16_t{127}, int16_t{128}, int16_t{0x7FFF}})
    {
        SCOPED_TRACE(index);
        driver_interface::AsyncRequestRecord record{};
        record.transferIndex = index;
        record.byteCount = 8;
        // The handle created no read transfer, yet a read with such an index gets the same answer
        // as a write.
        for (uint32_t code : {driver_interface::IOCTL_LQ_ASYNC_WRITE, driver_interface::IOCTL_LQ_ASYNC_READ})
        {
            auto sent = unit.send(handle, code, bytesOf(record), 16);
            ASSERT_TRUE(sent.wait());
            EXPECT_EQ(sent.status(), STATUS_INVALID_PARAMETER);
        }
    }
}
} // namespace
} // namespace linqora::driver
