#pragma once

// The scheduling of threads: read it, put a thread at a realtime priority
// (RealtimePriorities.h), put what was there before back. Every call answers
// 0 or the system's error number (a system that refuses realtime scheduling to
// an unprivileged process answers EPERM); none of them throws or ends anything.

#include <cstdint>
#include <string>

namespace linqora::os
{
// A thread's scheduling as the system names it: its policy's number and the
// priority within it. The default is ordinary time-sharing.
struct ThreadScheduling
{
    int policy = 0;
    int priority = 0;
};

// The calling thread's system id (what the system's thread tools show).
uint64_t currentThreadId();

int getCurrentThreadScheduling(ThreadScheduling& scheduling);

// Puts a thread of this or another process (one the caller may change) back
// to a scheduling read before.
int setThreadScheduling(uint64_t threadId, const ThreadScheduling& scheduling);

// Puts a thread at a fixed realtime priority, kept within the system's range.
int setThreadRealtimePriority(uint64_t threadId, int priority);

// The same for the calling thread.
int setCurrentThreadRealtimePriority(int priority);

// Gives the calling thread the name the system's tools show (top, perf,
// /proc). The system keeps 15 bytes of it: a longer name is cut there (at a
// character's start) rather than refused, which would leave the thread with
// its creator's name.
int setCurrentThreadName(const std::string& name);
} // namespace linqora::os
