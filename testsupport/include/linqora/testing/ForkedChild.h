#pragma once

// A forked child process that runs a function and exits with its result
// (98 when it throws, 99 when nothing set one); killed with SIGKILL and
// reaped when the object goes first. For tests that play a second program
// with code of their own (an engine slave, an editor) rather than exec one.

#include <sys/types.h>

#include <chrono>
#include <functional>

namespace linqora::testsupport
{
class ForkedChild
{
public:
    explicit ForkedChild(const std::function<int()>& body);
    ~ForkedChild();
    ForkedChild(const ForkedChild&) = delete;
    ForkedChild& operator=(const ForkedChild&) = delete;

    // The exit code (128 + signal for a killed child), or -1 when the child
    // did not end within the limit.
    int wait(std::chrono::milliseconds limit = std::chrono::seconds(10));
    // The exit code when the child has ended, else -1; never blocks.
    int poll();
    // SIGKILL and reap.
    void kill();

    pid_t pid = -1;

private:
    bool reaped = false;
    int exitCode = -1;
};
} // namespace linqora::testsupport
