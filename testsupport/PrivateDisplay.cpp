#include "PrivateDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// The pid in display `number`'s lock file, or -1. The server writes it
// before it listens, and removes it when it ends.
long lockHolder(int number)
{
    const std::string path = "/tmp/.X" + std::to_string(number) + "-lock";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[32] = {};
    const ssize_t got = ::read(fd, text, sizeof(text) - 1);
    ::close(fd);
    return got > 0 ? std::strtol(text, nullptr, 10) : -1;
}

// Whether display `number`'s socket takes a connection.
bool listening(int number)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "/tmp/.X11-unix/X%d", number);
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

// Starts Xvfb on display `number`: its pid once it holds the display's lock
// and takes connections, or -1 when it ended first (the number is taken) or
// never became ready (`error` says so).
pid_t startOn(int number, const PrivateDisplay::Screen& screen, std::string& error)
{
    const std::string display = ":" + std::to_string(number);
    const std::string geometry = "1280x1024x" + std::to_string(screen.depth);
    // Made before the fork: the child of a process with threads allocates
    // nothing.
    // -noreset keeps what clients made (atoms) when the last one leaves.
    std::vector<const char*> argv{"Xvfb", display.c_str(), "-screen", "0", geometry.c_str(), "-nolisten", "tcp",
                                  "-noreset"};
    if (! screen.glx)
    {
        argv.push_back("-extension");
        argv.push_back("GLX");
    }
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0)
    {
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
        ::execvp("Xvfb", const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
        {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
                error = "Xvfb is not installed (scripts/setup.sh installs it)";
            return -1; // ended: another server holds the number
        }
        // The lock names the server that listens on the socket: this one.
        if (lockHolder(number) == pid && listening(number))
            return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    error = "Xvfb " + display + " did not accept connections within " + std::to_string(kStartTimeoutMs / 1000) + " s";
    end(pid);
    return -1;
}
} // namespace

bool PrivateDisplay::parseScreen(const std::string& text, Screen& screen, std::string& error)
{
    screen = {};
    std::istringstream words(text);
    std::string word;
    while (words >> word)
    {
        if (word == "1")
            continue;
        if (word == "glx=no")
        {
            screen.glx = false;
            continue;
        }
        if (word.rfind("depth=", 0) == 0)
        {
            const std::string bits = word.substr(6);
            char* end = nullptr;
            const long depth = std::strtol(bits.c_str(), &end, 10);
            if (! bits.empty() && *end == '\0' && depth > 0 && depth <= 32)
            {
                screen.depth = static_cast<int>(depth);
                continue;
            }
        }
        error = "no screen word: \"" + word + "\" (depth=<bits> or glx=no)";
        return false;
    }
    return true;
}

std::string PrivateDisplay::start(std::string& error, const Screen& screen)
{
    // From a number the pid picks, in steps of 7 (prime to kNumbers, so that
    // every number comes once), so that tests started together seldom meet.
    const int first = static_cast<int>(::getpid() % kNumbers);
    for (int attempt = 0; attempt < kTries; ++attempt)
    {
        const int number = kFirstNumber + (first + attempt * 7) % kNumbers;
        error.clear();
        const pid_t pid = startOn(number, screen, error);
        if (pid > 0)
        {
            serverPid = pid;
            return ":" + std::to_string(number);
        }
        if (! error.empty())
            return "";
    }
    error = "no free display number for Xvfb after " + std::to_string(kTries) + " tries";
    return "";
}

std::string PrivateDisplay::start(std::string& error)
{
    return start(error, Screen{});
}

void PrivateDisplay::stop()
{
    if (serverPid > 0)
        end(serverPid);
    serverPid = -1;
}
} // namespace linqora::testsupport
