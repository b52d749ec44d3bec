/*
 * Ties a watched signal's pipe to JUCE's event loop for the object's lifetime; without a pipe,
 * watching stays false and the destructor undoes nothing.
 */
#include "engine/program/SignalWatcher.h"

#include "platform/os/SignalPipe.h"

#include <juce_events/juce_events.h>

namespace linqora::engine_program
{
SignalWatcher::SignalWatcher(int number, std::function<void()> callback)
    : signalNumber(number), onSignal(std::move(callback))
{
    readEnd = linqora::os::watchSignal(number);
    if (readEnd < 0)
        return;
    juce::LinuxEventLoop::registerFdCallback(readEnd, [this](int fd) {
        linqora::os::drainSignalPipe(fd);
        if (onSignal)
            onSignal();
    });
    watching = true;
}

SignalWatcher::~SignalWatcher()
{
    if (! watching)
        return;
    // The registered callback holds this, so it must go before the object does.
    juce::LinuxEventLoop::unregisterFdCallback(readEnd);
    linqora::os::unwatchSignal(signalNumber);
}
} // namespace linqora::engine_program
