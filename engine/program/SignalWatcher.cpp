#include "engine/program/SignalWatcher.h"

#include <juce_events/juce_events.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>

namespace linqora::engine_program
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
    const auto written = ::write(writeEnds[static_cast<size_t>(signalNumber)], &byte, 1);
    static_cast<void>(written);
}

void setHandler(int signalNumber, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}
} // namespace

SignalWatcher::SignalWatcher(int number, std::function<void()> callback)
    : signalNumber(number), onSignal(std::move(callback))
{
    if (number <= 0 || number >= NSIG)
        return;
    const auto slot = static_cast<size_t>(number);
    int ends[2] = {-1, -1};
    if (readEnds[slot] >= 0 || ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    readEnds[slot] = ends[0];
    writeEnds[slot] = ends[1];
    juce::LinuxEventLoop::registerFdCallback(ends[0], [this](int fd) {
        char bytes[16];
        while (::read(fd, bytes, sizeof(bytes)) > 0)
        {
        }
        if (onSignal)
            onSignal();
    });
    setHandler(number, onAnySignal);
    watching = true;
}

SignalWatcher::~SignalWatcher()
{
    if (! watching)
        return;
    const auto slot = static_cast<size_t>(signalNumber);
    setHandler(signalNumber, SIG_DFL);
    juce::LinuxEventLoop::unregisterFdCallback(readEnds[slot]);
    ::close(readEnds[slot]);
    ::close(writeEnds[slot]);
    readEnds[slot] = writeEnds[slot] = -1;
}
} // namespace linqora::engine_program
