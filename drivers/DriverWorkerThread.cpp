/*
 * Runs operations one at a time on a dedicated thread, fed through a fixed ring of operation and
 * argument pairs. Producers share producerLock_ and move writeIndex_, while the worker alone moves
 * readIndex_ as long as it runs; the semaphore wakes it once per post. runSynchronously builds on
 * post by queuing a wrapper and waiting for its event. stop ends the thread without draining the
 * ring and then releases waiting callers.
 */
#include "drivers/DriverWorkerThread.h"

#include "foundation/VostrelLogger.h"

#include <new>

namespace linqora::driver
{
namespace
{
// The wrapper of a synchronous run: lives on the waiting caller's stack.
struct SynchronousWork
{
    DriverWorkerThread::Operation operation;
    void* argument;
    linqora::kmdf::Event done;
    bool ran = false;

    static void run(void* self)
    {
        auto* work = static_cast<SynchronousWork*>(self);
        work->operation(work->argument);
        // Set before the event, because the waiting caller reads ran as soon as it wakes and its
        // stack frame may then be gone.
        work->ran = true;
        work->done.set();
    }
};
} // namespace

DriverWorkerThread::DriverWorkerThread(std::string name) : name_(std::move(name)) {}

std::unique_ptr<DriverWorkerThread> DriverWorkerThread::create(std::string name)
{
    try
    {
        return std::unique_ptr<DriverWorkerThread>(new DriverWorkerThread(std::move(name)));
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

DriverWorkerThread::~DriverWorkerThread() { stop(); }

// Refuses a second start while a thread exists. After stop it can be started again, since stop
// drops the thread object and empties the ring.
bool DriverWorkerThread::start(uint32_t priority)
{
    if (priority > kHighestPriority || thread_)
        return false;
    priority_ = priority;
    stopRequested_ = false;
    thread_ = linqora::kmdf::SystemThread::create(name_, [this] { run(); });
    if (!thread_)
    {
        foundation::getGlobalLogger()->error("driver: cannot start the worker thread {}", name_);
        return false;
    }
    return true;
}

bool DriverWorkerThread::post(Operation operation, void* argument)
{
    bool queued = false;
    {
        std::lock_guard lock(producerLock_);
        const uint32_t write = writeIndex_.load(std::memory_order_relaxed);
        // One slot stays free so that equal indices mean empty and not full: a ring of 8 slots
        // would hold at most 7 pairs.
        const uint32_t next = (write + 1) % kRingSlots;
        if (next != readIndex_.load(std::memory_order_acquire) && !stopRequested_.load())
        {
            ring_[write] = Work{operation, argument};
            // The release store publishes the slot filled just before it; the worker's acquire
            // load of writeIndex_ pairs with it.
            writeIndex_.store(next, std::memory_order_release);
            queued = true;
        }
    }
    // Released even for a dropped pair; the worker finds the ring empty then.
    posted_.release();
    return queued;
}

bool DriverWorkerThread::runSynchronously(Operation operation, void* argument)
{
    // On the worker itself the operation runs directly; queued, it would wait for the very thread
    // that is waiting.
    if (isWorkerThread())
    {
        operation(argument);
        return true;
    }
    if (!isRunning())
        return false;
    SynchronousWork work{operation, argument, {}, false};
    if (!post(&SynchronousWork::run, &work))
        return false;
    work.done.wait();
    return work.ran;
}

void DriverWorkerThread::run()
{
    threadId_ = std::this_thread::get_id();
    linqora::kmdf::setCurrentThreadPriority(static_cast<int>(priority_));
    for (;;)
    {
        posted_.wait();
        if (stopRequested_.load())
            break;
        const uint32_t read = readIndex_.load(std::memory_order_relaxed);
        if (read == writeIndex_.load(std::memory_order_acquire))
            continue; // the pair of this release was dropped
        // Copied before readIndex_ moves on, because a producer may refill the slot from then on.
        const Work work = ring_[read];
        readIndex_.store((read + 1) % kRingSlots, std::memory_order_release);
        work.operation(work.argument);
    }
}

// Must be called from another thread, since it waits for the worker to end. An operation already
// running finishes first.
void DriverWorkerThread::stop()
{
    if (!thread_)
        return;
    {
        // Taking the lock means that a post either finished before the flag or sees it and drops
        // its pair, so nothing is added afterwards.
        std::lock_guard lock(producerLock_);
        stopRequested_ = true;
    }
    posted_.release();
    thread_->wait();
    thread_.reset();
    // Pairs left in the ring never run; a synchronous caller waiting for one
    // is told so instead of waiting for ever.
    std::lock_guard lock(producerLock_);
    uint32_t read = readIndex_.load();
    const uint32_t write = writeIndex_.load();
    while (read != write)
    {
        // The event is set while ran stays false, so runSynchronously returns false to that
        // caller.
        if (ring_[read].operation == &SynchronousWork::run)
            static_cast<SynchronousWork*>(ring_[read].argument)->done.set();
        read = (read + 1) % kRingSlots;
    }
    readIndex_ = read;
}

bool DriverWorkerThread::isWorkerThread() const { return threadId_.load() == std::this_thread::get_id(); }

uint32_t DriverWorkerThread::pendingCount() const
{
    const uint32_t read = readIndex_.load(std::memory_order_acquire);
    const uint32_t write = writeIndex_.load(std::memory_order_acquire);
    // Adding kRingSlots keeps the difference from going below zero after a wrap: with 8 slots,
    // write 1 and read 6 give 3. The indices are loaded separately, so the count is a snapshot.
    return (write + kRingSlots - read) % kRingSlots;
}
} // namespace linqora::driver
