#include "platform/win32io/CompletionPort.h"

namespace linqora::win32io
{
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
    available_.notify_one();
    return true;
}

CompletionPort::Outcome CompletionPort::get(CompletionPacket& packet, uint32_t milliseconds)
{
    std::unique_lock lock(mutex_);
    auto ready = [this] { return closed_ || count_ > 0; };
    if (milliseconds == kInfinite)
        available_.wait(lock, ready);
    else if (!available_.wait_for(lock, std::chrono::milliseconds(milliseconds), ready))
        return Outcome::TimedOut;
    if (closed_)
        return Outcome::Closed;
    packet = ring_[head_];
    head_ = (head_ + 1) % ring_.size();
    --count_;
    return Outcome::Packet;
}

void CompletionPort::close()
{
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        count_ = 0;
    }
    available_.notify_all();
}
} // namespace linqora::win32io
