#include "platform/win32io/CompletionPort.h"

#include "platform/os/ThreadFutex.h"

#include "platform/driverhost/AudioRing.h"

namespace linqora::win32io
{
namespace
{
// A getter that waits without a limit still looks at its source this often,
// so that a source whose doorbell was rung before it attached is not missed.
constexpr auto kLongestSleep = std::chrono::milliseconds(500);
} // namespace

CompletionPort::CompletionPort() { ring_.resize(256); }

bool CompletionPort::post(const CompletionPacket& packet)
{
    {
        std::lock_guard lock(mutex_);
        if (closed_)
            return false;
        if (count_ == ring_.size())
        {
            std::vector<CompletionPacket> larger(ring_.size() * 2);
            for (size_t i = 0; i < count_; ++i)
                larger[i] = ring_[(head_ + i) % ring_.size()];
            ring_.swap(larger);
            head_ = 0;
        }
        ring_[(head_ + count_) % ring_.size()] = packet;
        ++count_;
    }
    if (auto held = source())
        driverhost::ringDoorbell(held->doorbell(), false);
    // A getter that went to sleep before the source came waits here.
    available_.notify_one();
    return true;
}

bool CompletionPort::takeLocked(CompletionPacket& packet, Outcome& outcome)
{
    if (closed_)
    {
        outcome = Outcome::Closed;
        return true;
    }
    if (count_ == 0)
        return false;
    packet = ring_[head_];
    head_ = (head_ + 1) % ring_.size();
    --count_;
    outcome = Outcome::Packet;
    return true;
}

std::shared_ptr<CompletionSource> CompletionPort::source()
{
    if (!hasSource_.load(std::memory_order_acquire))
        return nullptr;
    std::lock_guard lock(mutex_);
    return source_.lock();
}

CompletionPort::Outcome CompletionPort::get(CompletionPacket& packet, uint32_t milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    Outcome outcome = Outcome::TimedOut;
    while (true)
    {
        std::shared_ptr<CompletionSource> held = source();
        if (held)
            held->takeCompletions();
        std::unique_lock lock(mutex_);
        if (takeLocked(packet, outcome))
            return outcome;
        if (!held)
        {
            const uint64_t generation = generation_;
            auto ready = [&] { return closed_ || count_ > 0 || generation_ != generation; };
            if (milliseconds == kInfinite)
                available_.wait(lock, ready);
            else if (!available_.wait_until(lock, deadline, ready))
                return Outcome::TimedOut;
            if (takeLocked(packet, outcome))
                return outcome;
            continue;
        }
        lock.unlock();

        // The doorbell's value before the last look: a ring after it (a
        // completion of the host, a post, the close) ends the sleep at once.
        auto& bell = held->doorbell();
        const uint32_t seen = bell.doorbell.load(std::memory_order_seq_cst);
        bell.sleeping.fetch_add(1, std::memory_order_seq_cst);
        bool ready = held->hasCompletions();
        if (!ready)
        {
            lock.lock();
            ready = closed_ || count_ > 0;
            lock.unlock();
        }
        if (!ready)
        {
            auto sleep = kLongestSleep;
            if (milliseconds != kInfinite)
            {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                if (left.count() <= 0)
                {
                    bell.sleeping.fetch_sub(1, std::memory_order_relaxed);
                    return Outcome::TimedOut;
                }
                sleep = std::min(sleep, left + std::chrono::milliseconds(1));
            }
            os::sharedFutexWait(bell.doorbell, seen, sleep);
        }
        bell.sleeping.fetch_sub(1, std::memory_order_relaxed);
    }
}

bool CompletionPort::attachSource(std::weak_ptr<CompletionSource> source)
{
    {
        std::lock_guard lock(mutex_);
        if (hasSource_.load(std::memory_order_relaxed) || closed_)
            return false;
        source_ = std::move(source);
        ++generation_;
        hasSource_.store(true, std::memory_order_release);
    }
    // Getters asleep on the condition variable move to the doorbell.
    available_.notify_all();
    return true;
}

void CompletionPort::close()
{
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        count_ = 0;
    }
    if (auto held = source())
        driverhost::ringDoorbell(held->doorbell(), true);
    available_.notify_all();
}
} // namespace linqora::win32io
