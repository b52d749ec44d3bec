#pragma once

#include <functional>

// SIGTERM (what `kill`, service managers and a logout send) ends the engine
// as SIGINT does: through the application's orderly shutdown, so a master
// stops its slaves and a slave closes its unit and removes its shared block.
// The handler only writes a byte to a pipe; the message thread reads it and
// calls the given function. One watcher per process.
class TerminationSignalWatcher
{
public:
    explicit TerminationSignalWatcher(std::function<void()> onTermination);
    ~TerminationSignalWatcher();

    TerminationSignalWatcher(const TerminationSignalWatcher&) = delete;
    TerminationSignalWatcher& operator=(const TerminationSignalWatcher&) = delete;

    bool isWatching() const noexcept { return watching; }

private:
    std::function<void()> onTermination;
    bool watching = false;
};
