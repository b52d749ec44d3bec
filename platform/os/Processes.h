#pragma once

// Child processes by process id: start, look at, kill, reap. A child is
// started from an executable file (never looked up through PATH, never given
// to a shell) with the null device as standard input, the parent's standard
// output and error and none of its other handles, with no blocked and no
// ignored signals whatever the parent's threads have set for themselves.

#include <string>
#include <vector>

namespace linqora::os
{
using ProcessId = int;

// arguments[0] is the program's name as the child sees it; the child inherits
// the environment. Answers 0 and the child's id, or an error number.
int spawnProcess(const std::string& executablePath, const std::vector<std::string>& arguments,
                 ProcessId& processId);

enum class ChildState
{
    Running,
    // Ended and reaped; exitCode holds its code.
    Ended,
    // No such child any more (reaped elsewhere); exitCode is untouched.
    Gone
};

// Looks without blocking; reaps a child that has ended. The exit code is the
// child's exit status, 128 + the signal's number for a child a signal ended.
ChildState pollChild(ProcessId child, int& exitCode);
// Blocks until the child has ended and reaps it; false when it is no child.
bool waitForChild(ProcessId child, int& exitCode);
// Ends the process at once (it cannot catch it).
void killProcess(ProcessId process);

// The exit code of a status that waitpid gave: the child's exit status, or
// 128 + the signal's number for a child a signal ended; -1 for anything else.
int exitCodeOfWaitStatus(int status);

// The full path of the running program's own executable file; empty when unknown.
std::string ownExecutablePath();

// The calling process's system id.
ProcessId currentProcessId();

// Whether the process runs with the system's full rights (effective uid 0).
bool hasAdministratorRights();

// Asks for the scheduler's nice value (-20 the most favoured). Linux keeps it
// per thread: it reaches the calling thread and the threads it starts later.
// 0 or the error number.
int setNiceValue(int niceValue);
} // namespace linqora::os
