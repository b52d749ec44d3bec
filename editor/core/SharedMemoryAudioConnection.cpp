/*
 * Runs the editor's side of a shared audio block, from mapping it to giving it back. open maps the
 * block and publishes its address in an atomic pointer; start launches the thread whose loop waits
 * for a buffer, lets the client process it in place and signals it as done. stop aborts that wait,
 * lets the thread end and only then unmaps. The restarting flag, read by both the loop and
 * stopAndRelease, decides whether the block outlives the thread.
 */
#include "editor/core/SharedMemoryAudioConnection.h"

#include "foundation/RealtimeThreadCharacteristics.h"
#include "foundation/VostrelLogger.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

namespace linqora::editor_core
{
SharedMemoryAudioConnection::SharedMemoryAudioConnection(std::unique_ptr<SharedMemoryUserIfc<editor_link::SharedMemoryAudioData>> owned)
    : user(std::move(owned)), audioThread(kThreadName, [this] { exchangeLoop(); })
{
    // The user object is called without a null check from here on, so the caller must supply one.
    jassert(user != nullptr);
}

SharedMemoryAudioConnection::~SharedMemoryAudioConnection()
{
    // Listeners may already be gone: nobody is told.
    stopAndRelease(false);
}

bool SharedMemoryAudioConnection::isConnected() const
{
    return block.load() != nullptr;
}

bool SharedMemoryAudioConnection::isRunning() const
{
    return audioThread.isThreadRunning();
}

bool SharedMemoryAudioConnection::open(const juce::String& sharedMemoryId)
{
    if (isConnected())
        return false;

    try
    {
        user->open(sharedMemoryId.toStdString());
        block = user->getData();
    }
    catch (const std::exception& e)
    {
        // "Execption" as spelled in the log text that readers search for.
        foundation::getGlobalLogger()->error("Execption while trying to connect: {}", e.what());
        block = nullptr;
        return false;
    }

    if (block.load() == nullptr)
        return false;

    // Called after the pointer is set, so a listener that asks isConnected gets true.
    callIpcConnected();
    return true;
}

void SharedMemoryAudioConnection::start(double period)
{
    const std::lock_guard<std::recursive_mutex> lock(controlMutex);
    if (audioThread.isThreadRunning())
        return;

    // Done before the thread exists, so that the abort of an earlier stop cannot end the new
    // loop's first wait.
    user->resetAbortFlags();
    restarting = false;
    periodSeconds = period;

    juce::Thread::RealtimeOptions options;
    options.priority = kThreadPriority;
    // Rounded to whole milliseconds: 512 frames at 48 kHz, 0.01067 s, give 11. The lower bound
    // matters because converting a negative double to an unsigned integer is undefined.
    options.workDurationMs = static_cast<uint32_t>(std::max(0.0, std::round(period * 1000.0)));
    if (! audioThread.startRealtimeThread(options))
    {
        // A system that grants no real-time scheduling still gets its audio.
        foundation::getGlobalLogger()->warn("Could not start the shared memory audio thread as a realtime thread");
        audioThread.startThread(juce::Thread::Priority::highest);
    }
}

void SharedMemoryAudioConnection::stop()
{
    stopAndRelease(true);
}

void SharedMemoryAudioConnection::stopAndRelease(bool notifyListeners)
{
    const std::lock_guard<std::recursive_mutex> lock(controlMutex);
    if (audioThread.isThreadRunning())
    {
        user->abortInputWait();
        // The mapping must outlast the loop, which keeps a raw pointer into it, so nothing below
        // may run before the thread has ended.
        while (audioThread.isThreadRunning())
            juce::Thread::sleep(kStopPollMs);
    }

    // A stop for good also gives the mapping and the semaphores back, also
    // when the loop had already ended by itself.
    if (! restarting)
    {
        // Asks the user object and not the block pointer, because a loop that ended by itself has
        // already cleared that pointer while the mapping still exists.
        const bool wasMapped = user->getData() != nullptr;
        block = nullptr;
        user->close();
        if (wasMapped && notifyListeners)
            callIpcDisconnected();
    }
}

bool SharedMemoryAudioConnection::restart(double period)
{
    const std::lock_guard<std::recursive_mutex> lock(controlMutex);
    if (! audioThread.isThreadRunning())
        return false;

    // Must precede stop, since the ending loop and stopAndRelease both check it before letting go
    // of the block; start clears it again. The recursive mutex lets both calls lock it a second
    // time.
    restarting = true;
    stop();
    start(period);
    return true;
}

void SharedMemoryAudioConnection::exchangeLoop()
{
    std::optional<foundation::RealtimeThreadCharacteristics> characteristics;
    try
    {
        characteristics.emplace(foundation::RealtimeThreadCharacteristics::ProAudio, foundation::RealtimeThreadCharacteristics::Critical);
    }
    catch (const std::exception&)
    {
        // Constant arguments: never thrown.
    }

    auto* shared = block.load();
    if (shared == nullptr)
        return;

    editor_link::storeClientPresent(*shared, 1);

    while (user->waitForInputAvailable())
    {
        const int frames = shared->numFrames;
        const int latencyFrames = shared->latencySamples;
        const bool changed = frames != lastFrames || latencyFrames != lastLatencyFrames;
        lastFrames = frames;
        lastLatencyFrames = latencyFrames;

        // Loaded once per buffer, so the check and both calls use the same client. Without a
        // client the buffer is still handed back below.
        if (auto* current = client.load())
        {
            if (changed)
                current->characteristicsChanged(this, frames, latencyFrames);
            current->audioBlockReceived(this, shared);
        }

        user->signalOutputAvailable();
    }

    user->finish();

    // During a restart the block stays mapped and the slave keeps seeing a client.
    if (! restarting)
    {
        editor_link::storeClientPresent(*shared, 0);
        block = nullptr;
        // Zeroed so that the first buffer after a new connection counts as changed when its size
        // or latency is not zero. A restart keeps the old values, so the client is told only of a
        // real difference.
        lastFrames = 0;
        lastLatencyFrames = 0;
    }
}
} // namespace linqora::editor_core
