/*
 * Keeps a pipe for each watched signal in two tables indexed by signal number, where -1 marks an
 * unwatched one. watchSignal fills both slots and then installs the handler; the handler writes to
 * the pipe, the caller drains it, and unwatchSignal undoes the steps in reverse. The tables have
 * no lock.
 */
#include "platform/os/SignalPipe.h"

#include <array>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace linqora::os
{
namespace
{
// The write end of each watched signal's pipe, read by the handler.
std::array<int, NSIG> writeEnds = [] {
    std::array<int, NSIG> ends{};
    ends.fill(-1);
    return ends;
}();
std::array<int, NSIG> readEnds = writeEnds;

void onAnySignal(int signalNumber)
{
    const char byte = 1;
    // The pipe is non-blocking, so a full one drops the byte instead of stalling the handler; the
    // read end is readable by then anyway.
    const auto written = ::write(writeEnds[static_cast<size_t>(signalNumber)], &byte, 1);
    static_cast<void>(written);
}

void setHandler(int signalNumber, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets many interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

bool isSignal(int signalNumber)
{
    return signalNumber > 0 && signalNumber < NSIG;
}
} // namespace

int watchSignal(int signalNumber)
{
    if (! isSignal(signalNumber))
        return -1;
    const auto slot = static_cast<size_t>(signalNumber);
    int ends[2] = {-1, -1};
    // The slot is tested first, so no pipe is made for a signal already watched.
    if (readEnds[slot] >= 0 || ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return -1;
    readEnds[slot] = ends[0];
    writeEnds[slot] = ends[1];
    // Installed last, so the handler finds its write end in place.
    setHandler(signalNumber, onAnySignal);
    return ends[0];
}

void drainSignalPipe(int readHandle)
{
    char bytes[16];
    // Ends when the empty non-blocking pipe answers -1; several signals may be drained as one
    // event.
    while (::read(readHandle, bytes, sizeof(bytes)) > 0)
    {
    }
}

void unwatchSignal(int signalNumber)
{
    if (! isSignal(signalNumber))
        return;
    const auto slot = static_cast<size_t>(signalNumber);
    if (readEnds[slot] < 0)
        return;
    // The default action returns before the handles close, so a signal arriving later does not
    // write to a closed or reused handle.
    setHandler(signalNumber, SIG_DFL);
    ::close(readEnds[slot]);
    ::close(writeEnds[slot]);
    readEnds[slot] = writeEnds[slot] = -1;
}
} // namespace linqora::os
