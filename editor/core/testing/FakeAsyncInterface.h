#pragma once

// For tests: an engine link that records every frame it is given and fails
// the sends it is told to fail, so the writers' retries and packet handling
// can be seen frame by frame. Safe to use from several threads.

#include "editor/core/IpcAsyncOutputStream.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace linqora::editor_core::testing
{
class FakeAsyncInterface : public IpcAsyncOutputStream::AsyncInterface
{
public:
    using Frame = std::vector<uint8_t>;
    // Answers true for a frame whose send is to fail.
    using FailurePredicate = std::function<bool(const Frame& frame)>;

    bool write(const void* data, int length) override;

    // The next n sends fail (on top of the predicate).
    void failNext(int count);
    // Every send for which the predicate answers true fails, until cleared
    // with an empty one.
    void failWhen(FailurePredicate predicate);

    // The frames that went out, in order.
    std::vector<Frame> frames() const;
    // Every call of write, failed ones included.
    int attempts() const;
    int failures() const;
    void clear();

private:
    mutable std::mutex mutex;
    std::vector<Frame> sent;
    int failNextCount = 0;
    FailurePredicate predicate;
    int attemptCount = 0;
    int failureCount = 0;
};
} // namespace linqora::editor_core::testing
