/*
 * Turns SIGTERM into a callback on the message loop through a process-wide pipe.
 */
#include "engine/program/TerminationSignal.h"

#include <juce_events/juce_events.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace
{
int terminationPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    // The pipe does not block, so a full one loses the byte but does not stall the handler; the
    // unread bytes already announce the signal.
    const auto written = ::write(terminationPipe[1], &byte, 1);
    static_cast<void>(written);
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}
} // namespace

TerminationSignalWatcher::TerminationSignalWatcher(std::function<void()> callback)
    : onTermination(std::move(callback))
{
    // An open read end means another watcher exists; this one then stays inactive.
    if (terminationPipe[0] >= 0 || ::pipe2(terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    juce::LinuxEventLoop::registerFdCallback(terminationPipe[0], [this](int fd) {
        char bytes[16];
        // Emptying the pipe merges signals that arrived together into one call.
        while (::read(fd, bytes, sizeof(bytes)) > 0)
        {
        }
        if (onTermination)
            onTermination();
    });
    setHandler(onTerminationSignal);
    watching = true;
}

TerminationSignalWatcher::~TerminationSignalWatcher()
{
    if (! watching)
        return;
    // First, so that no signal makes the handler write to a closed pipe.
    setHandler(SIG_DFL);
    juce::LinuxEventLoop::unregisterFdCallback(terminationPipe[0]);
    ::close(terminationPipe[0]);
    ::close(terminationPipe[1]);
    terminationPipe[0] = terminationPipe[1] = -1;
}
