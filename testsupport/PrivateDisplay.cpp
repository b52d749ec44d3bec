#include "PrivateDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace linqora::testsupport
{
namespace
{
pid_t serverPid = -1;

// How long a server may take to accept connections; generous, for a loaded
// machine.
constexpr int kStartTimeoutMs = 20000;
constexpr int kFirstNumber = 200;
constexpr int kNumbers = 800;
constexpr int kTries = 64;

bool waitForExit(pid_t pid, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;)
    {
        const pid_t done = ::waitpid(pid, nullptr, WNOHANG);
        if (done == pid || (done < 0 && errno == ECHILD))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void end(pid_t pid)
{
    ::kill(pid, SIGTERM);
    if (! waitForExit(pid, std::chrono::seconds(5)))
    {
        ::kill(pid, SIGKILL);
        waitForExit(pid, std::chrono::seconds(5));
    }
}

// Starts Xvfb on display `number`; its pid, with the number it reports once
// it accepts connections in `ready`, or -1 when it ended first (the number
// is taken) or never became ready.
pid_t startOn(int number, bool& ready, std::string& error)
{
    ready = false;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
    {
        error = "pipe failed";
        return -1;
    }
    const std::string display = ":" + std::to_string(number);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0)
    {
        ::close(fds[0]);
        ::close(fds[1]);
        error = "fork failed";
        return -1;
    }
    if (pid == 0)
    {
        // Ends with the test process, even one that crashed or was killed.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
        ::setpgid(0, 0);
        const int devnull = ::open("/dev/null", O_RDWR);
        if (devnull >= 0)
        {
            ::dup2(devnull, 0);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        // -displayfd writes the number to fd 3 once the server accepts
        // connections; -noreset keeps what clients made (atoms) when the
        // last one leaves.
        ::dup2(fds[1], 3);
        const char* argv[] = {"Xvfb", display.c_str(), "-displayfd", "3", "-screen", "0", "1280x1024x24",
                              "-nolisten", "tcp", "-noreset", nullptr};
        ::execvp("Xvfb", const_cast<char* const*>(argv));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string said;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline
                                                                                - std::chrono::steady_clock::now());
        if (left.count() <= 0)
        {
            error = "Xvfb " + display + " did not accept connections within "
                    + std::to_string(kStartTimeoutMs / 1000) + " s";
            break;
        }
        pollfd wait{fds[0], POLLIN, 0};
        const int polled = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            continue;
        char buffer[32];
        const ssize_t got = ::read(fds[0], buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // ended: the number is taken (or Xvfb is missing)
        said.append(buffer, static_cast<size_t>(got));
        if (said.find('\n') != std::string::npos)
        {
            ready = true;
            break;
        }
    }
    ::close(fds[0]);
    if (! ready)
    {
        end(pid);
        return -1;
    }
    return pid;
}
} // namespace

std::string PrivateDisplay::start(std::string& error)
{
    const int first = kFirstNumber + static_cast<int>(::getpid() % kNumbers);
    for (int attempt = 0; attempt < kTries; ++attempt)
    {
        const int number = kFirstNumber + (first - kFirstNumber + attempt * 7) % kNumbers;
        bool ready = false;
        error.clear();
        const pid_t pid = startOn(number, ready, error);
        if (pid > 0)
        {
            serverPid = pid;
            return ":" + std::to_string(number);
        }
        if (! error.empty())
            return "";
    }
    error = "no free display number for Xvfb after " + std::to_string(kTries) + " tries (is Xvfb installed?)";
    return "";
}

void PrivateDisplay::stop()
{
    if (serverPid > 0)
        end(serverPid);
    serverPid = -1;
}
} // namespace linqora::testsupport
