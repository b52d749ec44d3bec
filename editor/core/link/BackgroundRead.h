#pragma once

// A read that may wait long (a driver request to a host that stopped
// answering) made on a thread of its own, so that the thread that wants its
// result, a window's or a watchdog's timer, never waits for it. One at a
// time: while a read is out no other is sent, and its result waits until the
// asker's next look takes it.
//
//   statistics.send([driver] { return driver->getAudioStatistics(); });
//   if (auto result = statistics.take()) ...   // a later tick
//
// The read's thread holds the read's state by shared ownership, and the read
// function holds what it uses (capture shared pointers), so the owner may be
// destroyed while a read is out: it does not wait, and nothing the thread
// still uses is freed. A program waits for the reads still out before it
// ends (waitForAllBackgroundReads), as each read is bounded by the calls it
// makes.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace linqora::editor_link
{
// Runs a read's work; the default starts a named thread of its own for it.
// A test may run the work at once, on the asking thread.
using BackgroundReadRunner = std::function<void(const std::string& threadName, std::function<void()> work)>;

// The default runner: a detached thread with the name, counted until its work
// has returned. False when no thread could be started.
bool runOnOwnThread(const std::string& threadName, std::function<void()> work);

// Waits until no read of the process runs on its own thread any more, at most
// the timeout; true when none does.
bool waitForAllBackgroundReads(std::chrono::milliseconds timeout);

// What a program does before it ends: waits for the reads still out, each
// bounded by the calls it makes, at most `bound`; `late` is called once
// (for a log line) when they take longer than a second.
void waitForReadsBeforeExit(std::chrono::milliseconds bound, const std::function<void()>& late);

template <typename Result>
class BackgroundRead
{
public:
    explicit BackgroundRead(std::string threadName, BackgroundReadRunner runner = {})
        : name(std::move(threadName)), run(std::move(runner))
    {
    }
    BackgroundRead(const BackgroundRead&) = delete;
    BackgroundRead& operator=(const BackgroundRead&) = delete;

    // Sends the read unless one is out; true when it was sent.
    bool send(std::function<Result()> read)
    {
        {
            const std::lock_guard lock(state->mutex);
            if (state->out)
                return false;
            state->out = true;
        }
        auto work = [held = state, read = std::move(read)]() mutable {
            std::optional<Result> result;
            try
            {
                result.emplace(read());
            }
            catch (...)
            {
            }
            // What the read held goes before it counts as ended: whoever waits
            // for that may then free it.
            read = nullptr;
            const std::lock_guard lock(held->mutex);
            if (result.has_value())
                held->result = std::move(result);
            held->out = false;
            held->ended.notify_all();
        };
        if (run)
        {
            run(name, std::move(work));
            return true;
        }
        if (runOnOwnThread(name, std::move(work)))
            return true;
        const std::lock_guard lock(state->mutex);
        state->out = false;
        return false;
    }

    bool isOut() const
    {
        const std::lock_guard lock(state->mutex);
        return state->out;
    }

    // The result of the last read that ended since the last take.
    std::optional<Result> take()
    {
        const std::lock_guard lock(state->mutex);
        return std::exchange(state->result, std::nullopt);
    }

    // Waits until no read is out, at most the timeout; true when none is.
    bool waitUntilIdle(std::chrono::milliseconds timeout) const
    {
        std::unique_lock lock(state->mutex);
        return state->ended.wait_for(lock, timeout, [this] { return ! state->out; });
    }
    // The same without a bound of its own: for a read whose calls are bounded.
    void waitUntilIdle() const
    {
        std::unique_lock lock(state->mutex);
        state->ended.wait(lock, [this] { return ! state->out; });
    }

private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable ended;
        bool out = false;
        std::optional<Result> result;
    };

    const std::string name;
    const BackgroundReadRunner run;
    const std::shared_ptr<State> state = std::make_shared<State>();
};
} // namespace linqora::editor_link
