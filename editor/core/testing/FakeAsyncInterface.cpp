/*
 * Turns each write into a recorded frame or a counted failure. One mutex guards the frames, the
 * counters and the armed failures, so a test can arm failures or take copies while another thread
 * writes.
 */
#include "editor/core/testing/FakeAsyncInterface.h"

namespace linqora::editor_core::testing
{
bool FakeAsyncInterface::write(const void* data, int length)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    Frame frame(bytes, bytes + (length > 0 ? length : 0));
    std::lock_guard lock(mutex);
    ++attemptCount;
    bool fail = false;
    if (failNextCount > 0)
    {
        --failNextCount;
        fail = true;
    }
    // A counted failure is used up first and skips the predicate. The predicate runs with the
    // mutex held, so it must not call back into this object.
    if (!fail && predicate && predicate(frame))
        fail = true;
    if (fail)
    {
        ++failureCount;
        return false;
    }
    sent.push_back(std::move(frame));
    return true;
}

void FakeAsyncInterface::failNext(int count)
{
    std::lock_guard lock(mutex);
    failNextCount = count;
}

void FakeAsyncInterface::failWhen(FailurePredicate newPredicate)
{
    std::lock_guard lock(mutex);
    predicate = std::move(newPredicate);
}

std::vector<FakeAsyncInterface::Frame> FakeAsyncInterface::frames() const
{
    std::lock_guard lock(mutex);
    return sent;
}

int FakeAsyncInterface::attempts() const
{
    std::lock_guard lock(mutex);
    return attemptCount;
}

int FakeAsyncInterface::failures() const
{
    std::lock_guard lock(mutex);
    return failureCount;
}

void FakeAsyncInterface::clear()
{
    std::lock_guard lock(mutex);
    // Failures still armed by failNext or failWhen outlast this.
    sent.clear();
    attemptCount = 0;
    failureCount = 0;
}
} // namespace linqora::editor_core::testing
