#pragma once

#include <functional>

namespace linqora::engine_program
{
// Turns a signal into a call on the message thread: the handler only writes a
// byte to a pipe; the message loop reads it and calls the given function. The
// engine uses SIGTERM (what `kill`, service managers and a logout send) to end
// either role through the orderly shutdown, as SIGINT does, and SIGUSR1 as
// the master's resume notice. One watcher per signal at a time; the signal's
// default action is back once the watcher is gone.
class SignalWatcher
{
public:
    SignalWatcher(int signalNumber, std::function<void()> onSignal);
    ~SignalWatcher();

    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

    // False when the pipe could not be made or the signal is watched already.
    bool isWatching() const noexcept { return watching; }

private:
    const int signalNumber;
    std::function<void()> onSignal;
    int readEnd = -1;
    bool watching = false;
};
} // namespace linqora::engine_program
