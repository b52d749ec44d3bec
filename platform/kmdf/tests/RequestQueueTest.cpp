/*
 * Tests the life of a request and the two kinds of queue that hold it: a manual queue, from which
 * a driver takes requests itself, and a sequential one, which presents them to a handler one at a
 * time. Requests carry a completion handler that counts, so a test sees both a lost completion and
 * a double one. Several tests let cancelling, completing and forwarding meet on different threads.
 */
#include "platform/kmdf/IoQueue.h"
#include "platform/kmdf/ManualQueue.h"
#include "platform/kmdf/Semaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace linqora::kmdf
{
using namespace linqora::kmdf;
using namespace std::chrono_literals;

namespace
{
// Collects completions, which may arrive on any thread, hence the atomics. The handler keeps a
// pointer to the recorder, so the recorder must live until its requests have completed.
struct Recorder
{
    std::atomic<int> completions{0};
    std::atomic<NtStatus> lastStatus{STATUS_PENDING};

    Request::CompletionHandler handler()
    {
        return [this](Request& r) {
            // The status is stored before the count goes up, so a thread that sees the new count
            // also sees a status at least that recent.
            lastStatus = r.status();
            ++completions;
        };
    }
};

RequestPtr makeRequest(uint32_t code, Recorder& recorder, size_t outputLength = 16, std::vector<uint8_t> input = {})
{
    return Request::createDeviceControl(nullptr, code, std::move(input), outputLength, recorder.handler());
}

TEST(Request, BuffersCompletionAndDoubleCompletion)
{
    Recorder recorder;
    auto request = makeRequest(0x222030, recorder, 16, {7});
    std::span<const uint8_t> in;
    std::span<uint8_t> out;
    // The first argument is the least length the driver accepts: 2 fails on the one-byte input,
    // and 17 fails below on the 16-byte output.
    EXPECT_EQ(request->retrieveInputBuffer(2, in), STATUS_BUFFER_TOO_SMALL);
    EXPECT_EQ(request->retrieveInputBuffer(1, in), STATUS_SUCCESS);
    EXPECT_EQ(in[0], 7);
    EXPECT_EQ(request->retrieveOutputBuffer(17, out), STATUS_BUFFER_TOO_SMALL);
    ASSERT_EQ(request->retrieveOutputBuffer(16, out), STATUS_SUCCESS);
    EXPECT_EQ(out.size(), 16u);
    out[0] = 0xAB;

    // The arguments are the status, the information (bytes returned) and the priority boost.
    request->complete(STATUS_SUCCESS, 16, 16);
    EXPECT_TRUE(request->isCompleted());
    EXPECT_EQ(request->information(), 16u);
    EXPECT_EQ(request->priorityBoost(), 16);
    EXPECT_EQ(request->outputBuffer()[0], 0xAB);
    request->complete(STATUS_UNSUCCESSFUL); // ignored
    EXPECT_EQ(recorder.completions, 1);
    EXPECT_EQ(request->status(), STATUS_SUCCESS);

    // Mapped output: the driver writes straight into the sender's memory.
    std::vector<uint8_t> mapped(8, 0);
    Request::Parameters parameters;
    // With mapped output the retrieved span is the sender's own memory, so a write shows there
    // before any completion.
    parameters.mappedOutput = mapped;
    auto direct = Request::create(std::move(parameters));
    ASSERT_EQ(direct->retrieveOutputBuffer(8, out), STATUS_SUCCESS);
    out[3] = 5;
    EXPECT_EQ(mapped[3], 5);
    EXPECT_TRUE(direct->hasMappedOutput());
}

// A sender's own request used again: only once its completion is over and
// no one else holds it, and then as new (not completed, not cancelled, a
// zeroed output, the new input) with the same completion handler; it waits
// in a queue and completes as any request does.
TEST(Request, ReuseMakesAFinishedRequestNewAgain)
{
    Recorder recorder;
    auto request = makeRequest(0x222030, recorder, 16, {7});
    const uint8_t three = 3;
    EXPECT_FALSE(Request::reuse(request, {&three, 1})) << "not completed";
    auto queue = ManualQueue::create();
    ASSERT_EQ(queue->forward(request), STATUS_SUCCESS);
    EXPECT_FALSE(Request::reuse(request, {&three, 1})) << "waiting in a queue";
    auto taken = queue->retrieveNextRequest();
    ASSERT_EQ(taken, request);
    // The request has left the queue, so this just marks it. The mark and the 0xAB below are
    // traces that a later reuse has to clear.
    taken->cancel();
    taken->outputBuffer()[0] = 0xAB;
    taken->complete(STATUS_SUCCESS, 16);
    EXPECT_FALSE(Request::reuse(request, {&three, 1})) << "still held by the driver";
    // Gives up the second reference; from here on the test is the sole holder, and the next
    // refusal can come from the input length alone.
    taken.reset();
    // The request was made with one byte of input, so two do not fit.
    const std::vector<uint8_t> tooLong{1, 2};
    EXPECT_FALSE(Request::reuse(request, tooLong)) << "an input larger than the request's";
    EXPECT_TRUE(request->isCompleted()) << "a refused reuse changes nothing";

    ASSERT_TRUE(Request::reuse(request, {&three, 1}));
    EXPECT_FALSE(request->isCompleted());
    EXPECT_FALSE(request->isCancelled());
    EXPECT_EQ(request->status(), STATUS_PENDING);
    EXPECT_EQ(request->information(), 0u);
    EXPECT_EQ(request->ioControlCode(), 0x222030u);
    ASSERT_EQ(request->inputBufferLength(), 1u);
    EXPECT_EQ(request->inputBuffer()[0], 3);
    EXPECT_EQ(request->outputBuffer()[0], 0);
    ASSERT_EQ(queue->forward(request), STATUS_SUCCESS);
    EXPECT_TRUE(request->isQueued());
    queue->retrieveNextRequest()->complete(STATUS_UNSUCCESSFUL);
    // One completion from each use: the handler given at creation is still in place after the
    // reuse.
    EXPECT_EQ(recorder.completions, 2);
    EXPECT_EQ(recorder.lastStatus, STATUS_UNSUCCESSFUL);
    EXPECT_EQ(request->status(), STATUS_UNSUCCESSFUL);
}

// Takes one request out of the middle, then the oldest, and leaves the third to the queue's
// destruction.
TEST(ManualQueue, OldestFirstFoundRequestsAndWhatRemainsAtDestruction)
{
    Recorder recorder;
    auto queue = ManualQueue::create();
    ASSERT_TRUE(queue);
    auto a = makeRequest(1, recorder), b = makeRequest(2, recorder), c = makeRequest(3, recorder);
    for (auto& r : {a, b, c})
        ASSERT_EQ(queue->forward(r), STATUS_SUCCESS);
    EXPECT_EQ(queue->forward(a), STATUS_INVALID_DEVICE_REQUEST); // already waiting
    EXPECT_EQ(queue->size(), 3u);
    EXPECT_TRUE(b->isQueued());

    // Taking b out leaves the order of the others as it was, so the next request retrieved is a.
    EXPECT_EQ(queue->retrieveFoundRequest(*b), b);
    EXPECT_EQ(queue->retrieveFoundRequest(*b), nullptr); // taken already
    EXPECT_FALSE(b->isQueued());
    EXPECT_EQ(queue->retrieveNextRequest(), a);
    b->complete(STATUS_SUCCESS);
    a->complete(STATUS_SUCCESS);
    EXPECT_EQ(recorder.completions, 2);

    auto other = ManualQueue::create();
    EXPECT_EQ(other->forward(a), STATUS_INVALID_DEVICE_REQUEST); // completed already
    EXPECT_EQ(other->retrieveFoundRequest(*c), nullptr);         // waits elsewhere

    // A queue that goes away completes what still waits in it as cancelled, so c makes the third
    // completion.
    queue.reset();
    EXPECT_EQ(recorder.completions, 3);
    EXPECT_EQ(c->status(), STATUS_CANCELLED);
}

TEST(ManualQueue, CancelledRequestsLeaveTheQueue)
{
    Recorder recorder;
    auto queue = ManualQueue::create();
    auto waiting = makeRequest(1, recorder);
    queue->forward(waiting);
    // Cancelling a waiting request takes it out of the queue and completes it before cancel()
    // returns.
    waiting->cancel();
    EXPECT_EQ(waiting->status(), STATUS_CANCELLED);
    EXPECT_EQ(queue->size(), 0u);

    auto early = makeRequest(2, recorder);
    early->cancel(); // not in a queue: only marked
    EXPECT_TRUE(early->isCancelled());
    EXPECT_FALSE(early->isCompleted());
    // Forwarding succeeds, yet the request is completed as cancelled at once instead of waiting.
    // The return value says that the queue accepted it; its fate is in its status.
    EXPECT_EQ(queue->forward(early), STATUS_SUCCESS);
    EXPECT_EQ(early->status(), STATUS_CANCELLED);
    EXPECT_EQ(queue->retrieveNextRequest(), nullptr);
    EXPECT_EQ(recorder.completions, 2);
}

// Every request must complete exactly once, whichever thread reaches it first. The total shows a
// double completion, and the loop at the end a missing one.
TEST(ManualQueue, CancelRacingRetrieveAndDestructionCompletesEachRequestOnce)
{
    constexpr int kRequests = 2000;
    std::atomic<int> completions{0};
    std::vector<RequestPtr> requests;
    for (int i = 0; i < kRequests; ++i)
        requests.push_back(Request::createDeviceControl(nullptr, 1, {}, 16, [&](Request&) { ++completions; }));
    auto queue = ManualQueue::create();
    for (auto& r : requests)
        queue->forward(r);

    // Cancels from the newest request down while the other thread retrieves from the oldest up, so
    // the two can meet in the middle.
    std::thread canceller([&] {
        for (int i = kRequests - 1; i >= 0; --i)
            requests[static_cast<size_t>(i)]->cancel();
    });
    // A request retrieved just before its cancel is merely marked by it, and this thread completes
    // it. The queue may run empty early, hence the null check.
    std::thread retriever([&] {
        for (int i = 0; i < kRequests / 2; ++i)
            if (auto r = queue->retrieveNextRequest())
                r->complete(STATUS_SUCCESS);
    });
    canceller.join();
    retriever.join();
    queue.reset();
    EXPECT_EQ(completions, kRequests);
    for (auto& r : requests)
        EXPECT_TRUE(r->isCompleted());
}

// A request that the handler keeps holds up those behind it until it completes. The handler runs
// inside forward() or complete(), so the list can be checked right after them.
TEST(SequentialQueue, PresentsOneRequestAtATimeInOrder)
{
    std::vector<uint32_t> presented;
    RequestPtr held;
    auto queue = IoQueue::createSequential([&](IoQueue&, const RequestPtr& r, size_t, size_t, uint32_t code) {
        presented.push_back(code);
        if (code == 1)
            held = r; // kept: the queue waits for it
        else
            r->complete(STATUS_SUCCESS);
    });
    Recorder recorder;
    auto first = makeRequest(1, recorder), second = makeRequest(2, recorder), third = makeRequest(3, recorder);
    queue->forward(first);
    queue->forward(second);
    queue->forward(third);
    EXPECT_EQ(presented, std::vector<uint32_t>{1});
    EXPECT_EQ(queue->size(), 2u);

    // Cancelled while waiting, the second request completes without ever reaching the handler.
    second->cancel(); // waiting, not yet presented
    EXPECT_EQ(second->status(), STATUS_CANCELLED);

    // Completing the held request on another thread presents the third one there, before
    // complete() returns. The join makes that visible to the checks, which find codes 1 and 3
    // presented and three completions.
    std::thread([&] { held->complete(STATUS_SUCCESS); }).join();
    EXPECT_EQ(presented, (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(recorder.completions, 3);
}

TEST(SequentialQueue, AForwardedRequestFreesTheQueueWhileItsNewQueueIsBusy)
{
    // The shape of a unit's two queues: the default queue parks arm requests in
    // a manual queue and passes everything else to the control queue, whose
    // handler may block for a long time.
    auto armed = ManualQueue::create();
    // Both are notification events and stay set, so once releaseControl is set the second read
    // passes its wait without stopping.
    Event controlEntered, releaseControl;
    std::unique_ptr<IoQueue> control = IoQueue::createSequential(
        [&](IoQueue&, const RequestPtr& r, size_t, size_t, uint32_t) {
            controlEntered.set();
            // The limit keeps a failing test from hanging.
            releaseControl.wait(5s);
            r->complete(STATUS_SUCCESS);
        });
    // Forwarding a request to another queue ends this queue's hold on it, so the next can be
    // presented although the first is not completed.
    auto defaultQueue = IoQueue::createSequential([&](IoQueue&, const RequestPtr& r, size_t, size_t, uint32_t code) {
        if (code == 0x30)
            armed->forward(r);
        else
            control->forward(r);
    });

    Recorder recorder;
    auto slowRead = makeRequest(0x10, recorder);
    // The control handler runs inside this forward() and blocks there, so the first read needs a
    // thread of its own.
    std::thread reader([&] { defaultQueue->forward(slowRead); });
    ASSERT_TRUE(controlEntered.wait(5s));

    auto arm = makeRequest(0x30, recorder);
    defaultQueue->forward(arm); // not held up by the blocked read
    EXPECT_TRUE(arm->isQueued());
    EXPECT_EQ(armed->size(), 1u);

    auto secondRead = makeRequest(0x14, recorder);
    defaultQueue->forward(secondRead); // waits behind the first read
    EXPECT_FALSE(secondRead->isCompleted());

    releaseControl.set();
    // The reader also serves the second read before its forward() returns, so after the join both
    // are complete.
    reader.join();
    EXPECT_TRUE(slowRead->isCompleted());
    EXPECT_TRUE(secondRead->isCompleted());
    // The parked request is still waiting, and the queue's end cancels it.
    armed.reset();
    EXPECT_EQ(arm->status(), STATUS_CANCELLED);
}

// Four threads send 200 requests each; the handler counts how many calls are inside it at once.
TEST(SequentialQueue, ManySendersAreServedOneAtATime)
{
    std::atomic<int> inside{0};
    std::atomic<int> maxInside{0};
    auto queue = IoQueue::createSequential([&](IoQueue&, const RequestPtr& r, size_t, size_t, uint32_t) {
        const int now = ++inside;
        maxInside = std::max(maxInside.load(), now);
        // Gives other senders a chance to run while this call is inside, so that an overlap would
        // show as a count of 2.
        std::this_thread::yield();
        // Must come before the completion, which lets the queue present the next request: counted
        // down later, that one could find this call still inside.
        --inside;
        r->complete(STATUS_SUCCESS);
    });
    std::atomic<int> completions{0};
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t)
        senders.emplace_back([&] {
            for (int i = 0; i < 200; ++i)
                queue->forward(Request::createDeviceControl(nullptr, 1, {}, 0, [&](Request&) { ++completions; }));
        });
    for (auto& s : senders)
        s.join();
    // 4 x 200 = 800 right after the joins, so no request is left waiting once the last sender has
    // returned.
    EXPECT_EQ(completions, 800);
    EXPECT_EQ(maxInside, 1);
}
} // namespace
} // namespace linqora::kmdf
