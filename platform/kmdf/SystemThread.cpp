/*
 * Starts and joins named threads, turns kernel priorities into the system's scheduling, and keeps
 * the process-wide directory that answers for thread ids. Priority requests from the calling
 * thread and from the process directory both end in setThreadPriorityById(), which logs a refusal
 * and answers false. Readers of the directory take an atomic pointer without a lock; installers
 * take turns under a mutex that also guards the owning pointers.
 */
#include "platform/kmdf/SystemThread.h"

#include "foundation/VostrelLogger.h"
#include "platform/os/RealtimePriorities.h"
#include "platform/os/ThreadScheduling.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <new>
#include <pthread.h>
#include <unistd.h>

namespace linqora::kmdf
{
std::unique_ptr<SystemThread> SystemThread::create(std::string name, std::function<void()> body)
{
    std::unique_ptr<SystemThread> result;
    try
    {
        result.reset(new SystemThread());
        // pthread_setname_np takes 16 bytes with the terminator and refuses a longer name
        // outright, so the cut keeps the thread from staying unnamed.
        result->name_ = name.substr(0, 15);
        // The lambda owns copies of the name and the body, so the new thread does not touch the
        // SystemThread object.
        result->thread_ = std::thread([threadName = result->name_, body = std::move(body)] {
            pthread_setname_np(pthread_self(), threadName.c_str());
            body();
        });
    }
    catch (const std::exception& e)
    {
        foundation::getGlobalLogger()->error("kmdf: cannot create thread {}: {}", name, e.what());
        return nullptr;
    }
    return result;
}

SystemThread::~SystemThread() { wait(); }

void SystemThread::wait()
{
    if (joined_)
        return;
    if (thread_.joinable())
    {
        if (thread_.get_id() == std::this_thread::get_id())
            thread_.detach(); // a thread cannot wait for itself
        else
            thread_.join();
    }
    // Set after a detach too: when the body itself calls wait(), isJoined() is true while the
    // thread still runs.
    joined_ = true;
}

namespace
{
// The clamp below uses this header's range and the mapping uses the os one, so the two must agree.
static_assert(kLowRealtimePriority == os::kLowestKernelRealtimeLevel
              && kHighRealtimePriority == os::kHighestKernelRealtimeLevel);

std::atomic<bool> refusalLogged{false};
} // namespace

// Levels below 16 get the default ThreadScheduling; higher ones are clamped, so 40 is treated as
// 31.
bool setThreadPriorityById(uint64_t threadId, int kernelPriority)
{
    const int error = kernelPriority >= kLowRealtimePriority
                          ? os::setThreadRealtimePriority(
                                threadId, os::realtimePriorityOfKernelLevel(std::min(kernelPriority, kHighRealtimePriority)))
                          : os::setThreadScheduling(threadId, os::ThreadScheduling{});
    if (error == 0)
        return true;
    // Refusals repeat for every thread of an unprivileged process: say it once
    // at warning level, then at debug.
    const bool first = !refusalLogged.exchange(true);
    auto logger = foundation::getGlobalLogger();
    const auto level = first ? spdlog::level::warn : spdlog::level::debug;
    logger->log(level, "kmdf: thread {} keeps its scheduling, priority {} refused: {}", threadId, kernelPriority,
                std::strerror(error));
    return false;
}

uint64_t currentThreadId() { return os::currentThreadId(); }

bool setCurrentThreadPriority(int kernelPriority) { return setThreadPriorityById(currentThreadId(), kernelPriority); }

bool ProcessThreadDirectory::exists(uint64_t threadId)
{
    // Larger ids do not fit a positive pid_t. The error_code overload below makes a failed lookup
    // answer false instead of throwing.
    if (threadId == 0 || threadId > 0x7FFFFFFF)
        return false;
    std::error_code error;
    return std::filesystem::exists("/proc/self/task/" + std::to_string(threadId), error);
}

bool ProcessThreadDirectory::setPriority(uint64_t threadId, int kernelPriority)
{
    // The check comes first because setThreadPriorityById() would also change threads of other
    // processes.
    return exists(threadId) && setThreadPriorityById(threadId, kernelPriority);
}

namespace
{
ProcessThreadDirectory processDirectory;
std::atomic<ThreadDirectory*> installedDirectory{&processDirectory};
std::mutex directoryMutex;
std::shared_ptr<ThreadDirectory> currentDirectory;
// threadDirectory() hands out a plain reference, so the replaced directory is kept for one more
// installation: a reference to A outlives installing B, but not installing C after it.
std::shared_ptr<ThreadDirectory> previousDirectory;
} // namespace

ThreadDirectory& threadDirectory() { return *installedDirectory.load(std::memory_order_acquire); }

void installThreadDirectory(std::shared_ptr<ThreadDirectory> directory)
{
    std::lock_guard lock(directoryMutex);
    previousDirectory = std::move(currentDirectory);
    currentDirectory = std::move(directory);
    installedDirectory.store(currentDirectory ? currentDirectory.get() : &processDirectory,
                             std::memory_order_release);
}
} // namespace linqora::kmdf
