/*
 * Runs work on detached threads and keeps one process-wide count of those that have not finished.
 * The caller's thread raises the count before the start, and the new thread lowers it once its
 * work is done and released. The waits sleep on a condition variable until the count is zero or
 * their time is over.
 */
#include "editor/core/link/BackgroundRead.h"

#include "platform/os/ThreadScheduling.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace linqora::editor_link
{
namespace
{
struct Running
{
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};

// Never destroyed: a read may end while the program's statics go.
Running& running()
{
    static auto* reads = new Running;
    return *reads;
}
} // namespace

bool runOnOwnThread(const std::string& threadName, std::function<void()> work)
{
    auto& reads = running();
    {
        const std::lock_guard lock(reads.mutex);
        // Counted before the thread exists, so a wait that begins right after this call cannot
        // miss it.
        ++reads.count;
    }
    try
    {
        std::thread([threadName, work = std::move(work)]() mutable {
            os::setCurrentThreadName(threadName);
            work();
            // What the work held goes before the thread counts as ended.
            work = nullptr;
            auto& all = running();
            const std::lock_guard lock(all.mutex);
            --all.count;
            all.ended.notify_all();
        }).detach();
        return true;
    }
    catch (const std::system_error&)
    {
        // No thread started, so nothing else would take the count back.
        const std::lock_guard lock(reads.mutex);
        --reads.count;
        reads.ended.notify_all();
        return false;
    }
}

bool waitForAllBackgroundReads(std::chrono::milliseconds timeout)
{
    auto& reads = running();
    std::unique_lock lock(reads.mutex);
    return reads.ended.wait_for(lock, timeout, [&reads] { return reads.count == 0; });
}

void waitForReadsBeforeExit(std::chrono::milliseconds bound, const std::function<void()>& late)
{
    constexpr std::chrono::milliseconds kQuickEnd{1000};
    // A bound of 5000 ms is split into 1000 before the late call and 4000 after it; a bound of 600
    // is used up here and leaves 0.
    if (waitForAllBackgroundReads(std::min(bound, kQuickEnd)))
        return;
    if (late)
        late();
    waitForAllBackgroundReads(bound - std::min(bound, kQuickEnd));
}
} // namespace linqora::editor_link
