/*
 * Starts children with posix_spawn and collects them with waitpid, passing each collected status
 * through one conversion to an exit code. A child started here stays a zombie after it ends until
 * pollChild or waitForChild reaps it, and only one of them can obtain the code. The remaining
 * calls ask about or adjust the running process itself.
 */
#include "platform/os/Processes.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace linqora::os
{

// A child that exits with 3 gives 3; one ended by SIGKILL, signal 9, gives 137. The status macros
// are valid only after the matching test.
int exitCodeOfWaitStatus(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

int spawnProcess(const std::string& executablePath, const std::vector<std::string>& arguments, ProcessId& processId)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (const int error = posix_spawn_file_actions_init(&actions); error != 0)
        return error;
    if (const int error = posix_spawnattr_init(&attributes); error != 0)
    {
        posix_spawn_file_actions_destroy(&actions);
        return error;
    }

    // From here on the first error skips the remaining setup and the spawn, but still reaches the
    // two destroy calls.
    int error = posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Closes everything from handle 3 upwards in the child; glibc offers this action from 2.34 on.
    if (error == 0)
        error = posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif

    sigset_t noSignals;
    sigset_t allSignals;
    sigemptyset(&noSignals);
    sigfillset(&allSignals);
    if (error == 0)
        error = posix_spawnattr_setsigmask(&attributes, &noSignals);
    if (error == 0)
        error = posix_spawnattr_setsigdefault(&attributes, &allSignals);
    // The mask and default set above take effect only with these flags.
    if (error == 0)
        error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // The pointers borrow the strings in arguments, which outlive the spawn call. The closing null
    // marks the end of the list.
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = -1;
    if (error == 0)
        error = posix_spawn(&child, executablePath.c_str(), &actions, &attributes, argv.data(), environ);

    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);

    // The caller's processId is left untouched on failure.
    if (error == 0)
        processId = child;
    return error;
}

ChildState pollChild(ProcessId child, int& exitCode)
{
    int status = 0;
    const pid_t result = ::waitpid(child, &status, WNOHANG);
    // With WNOHANG, 0 means that the child exists but has not ended.
    if (result == 0)
        return ChildState::Running;
    if (result == child)
    {
        exitCode = exitCodeOfWaitStatus(status);
        return ChildState::Ended;
    }
    // An interrupted look says nothing about the child, so it counts as running and the caller can
    // look again.
    if (errno == EINTR)
        return ChildState::Running;
    return ChildState::Gone;
}

bool waitForChild(ProcessId child, int& exitCode)
{
    int status = 0;
    for (;;)
    {
        if (::waitpid(child, &status, 0) == child)
        {
            exitCode = exitCodeOfWaitStatus(status);
            return true;
        }
        if (errno != EINTR)
            return false;
    }
}

void killProcess(ProcessId process)
{
    // kill reads 0 and negative numbers as process groups, and -1 as every process it may signal,
    // so those are refused here.
    if (process > 0)
        ::kill(process, SIGKILL);
}

std::string ownExecutablePath()
{
    std::error_code error;
    // The error_code form reports a failed read through error, which becomes an empty string.
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

ProcessId currentProcessId()
{
    return ::getpid();
}

bool hasAdministratorRights()
{
    return ::geteuid() == 0;
}

int setNiceValue(int niceValue)
{
    // Who 0 means the caller. A refusal, such as a lower nice value without the right to it, comes
    // back as errno.
    return ::setpriority(PRIO_PROCESS, 0, niceValue) == 0 ? 0 : errno;
}
} // namespace linqora::os
