#pragma once

// SystemThread: a kernel system thread of the framework stand-in. The body
// runs on its own named thread; the thread ends when the body returns and is
// joined by wait(). Priorities are kernel priorities 0..31 (16 and above are
// the realtime range): setCurrentThreadPriority() maps them onto SCHED_FIFO
// (by the table in platform/os/RealtimePriorities.h) where the system allows
// it, and logs and goes on where it does not, so a refused priority never
// fails the caller.
//
// Thread lookup (a client names its audio thread by id): lookupThread() asks
// the installed ThreadDirectory; the default one knows the threads of this
// process, the driver host installs one that knows each client's threads.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace linqora::kmdf
{
class SystemThread
{
public:
    // Null when the thread cannot be created. The name is cut to the
    // system's 15 characters.
    static std::unique_ptr<SystemThread> create(std::string name, std::function<void()> body);

    ~SystemThread(); // waits for the thread if nobody did
    SystemThread(const SystemThread&) = delete;
    SystemThread& operator=(const SystemThread&) = delete;

    void wait();
    bool isJoined() const { return joined_; }
    const std::string& name() const { return name_; }

private:
    SystemThread() = default;
    std::string name_;
    std::thread thread_;
    bool joined_ = false;
};

inline constexpr int kLowRealtimePriority = 16;
inline constexpr int kHighRealtimePriority = 31;

// Best effort; true when the system took the priority.
bool setCurrentThreadPriority(int kernelPriority);

// The calling thread's system id (the id a client passes to name its thread).
uint64_t currentThreadId();

class ThreadDirectory
{
public:
    virtual ~ThreadDirectory() = default;
    virtual bool exists(uint64_t threadId) = 0;
    // Best effort, as setCurrentThreadPriority.
    virtual bool setPriority(uint64_t threadId, int kernelPriority) = 0;
};

// The threads of this process.
class ProcessThreadDirectory : public ThreadDirectory
{
public:
    bool exists(uint64_t threadId) override;
    bool setPriority(uint64_t threadId, int kernelPriority) override;
};

ThreadDirectory& threadDirectory();
void installThreadDirectory(std::shared_ptr<ThreadDirectory> directory); // null: the process directory

// Sets a thread's kernel priority by system thread id (any process the
// caller may change); used by the directories.
bool setThreadPriorityById(uint64_t threadId, int kernelPriority);
} // namespace linqora::kmdf
