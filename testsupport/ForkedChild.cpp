/*
 * Runs a function in a forked copy of the process and hands its result back as the exit code. The
 * constructor forks, poll() and wait() reap the child and keep its code, and the destructor kills
 * a child that was not reaped. Once reaped is set, the pid is neither waited for nor signalled
 * again.
 */
#include "linqora/testing/ForkedChild.h"
#include "linqora/testing/WaitFor.h"
#include "platform/os/Processes.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

namespace linqora::testsupport
{
ForkedChild::ForkedChild(const std::function<int()>& body)
{
    pid = ::fork();
    if (pid == 0)
    {
        int result = 99;
        try
        {
            result = body();
        }
        catch (...)
        {
            // A throwing body ends as code 98, so its exception does not unwind into the parent's
            // frames that the fork copied.
            result = 98;
        }
        ::_exit(result);
    }
}

ForkedChild::~ForkedChild()
{
    if (pid > 0 && ! reaped)
        kill();
}

int ForkedChild::poll()
{
    if (reaped)
        return exitCode;
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, WNOHANG) != pid)
        return -1;
    reaped = true;
    exitCode = os::exitCodeOfWaitStatus(status);
    return exitCode;
}

int ForkedChild::wait(std::chrono::milliseconds limit)
{
    int code = -1;
    if (!waitFor([&] { return (code = poll()) >= 0; }, limit, std::chrono::milliseconds(1)))
        return -1;
    return code;
}

void ForkedChild::kill()
{
    if (pid <= 0 || reaped)
        return;
    ::kill(pid, SIGKILL);
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid)
        exitCode = os::exitCodeOfWaitStatus(status);
    reaped = true;
}
} // namespace linqora::testsupport
