#pragma once

#include "editor/core/IpcConnectionAudioDataCommon.h"
#include "editor/core/SharedMemoryUserIfc.h"
#include "editor/core/link/InternalThread.h"
#include "editor/core/link/IpcConnection.h"
#include "editor/core/link/SharedMemoryAudioData.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace linqora::editor_core
{
// The editor's end of a unit's shared audio block: it maps the block that
// the engine slave named in its connection reply and runs the real-time
// thread "shared memory audio", which waits for each buffer of the slave,
// hands it to the client and hands it back. The loop neither allocates, logs,
// locks nor waits without a bound.
class SharedMemoryAudioConnection : public editor_link::IpcConnection, public IpcConnectionAudioDataCommon
{
public:
    static constexpr const char* kThreadName = "shared memory audio";
    static constexpr int kThreadPriority = 10;
    static constexpr int kStopPollMs = 2;

    explicit SharedMemoryAudioConnection(std::unique_ptr<SharedMemoryUserIfc<editor_link::SharedMemoryAudioData>> user);
    // Stops the thread and releases the block first, telling no listener.
    ~SharedMemoryAudioConnection() override;

    // A block is mapped.
    bool isConnected() const override;
    bool isRunning() const;

    // Maps the block and tells the listeners ipcConnected. False when already
    // connected or when the block cannot be mapped (logged).
    bool open(const juce::String& sharedMemoryId);
    // Starts the audio thread with a period of periodSeconds; nothing while it runs.
    void start(double periodSeconds);
    // Ends the audio thread and waits for it. Without a restart under way the
    // block is unmapped and its semaphores closed (isConnected false), also
    // when the thread was not running, and the listeners hear ipcDisconnected
    // when a block was mapped.
    void stop();

    // The owner's restart after a change of the unit's buffer size: under the
    // control mutex and only while the thread runs, a stop that keeps the
    // block and the slave's view of a present client, then a start with the
    // new period. Answers whether it restarted. Never call it from the client's
    // callbacks (the audio thread cannot wait for itself).
    bool restart(double periodSeconds);

    // Held by start and stop; an owner may hold it around its own stop and start.
    std::recursive_mutex& getControlMutex() { return controlMutex; }
    // Set just before a stop that a start follows at once.
    void setRestarting(bool isRestarting) { restarting = isRestarting; }
    bool isRestarting() const { return restarting; }

    // The period of the running (or last started) thread, in seconds.
    double getPeriodSeconds() const { return periodSeconds; }

private:
    void stopAndRelease(bool notifyListeners);
    void exchangeLoop();

    std::unique_ptr<SharedMemoryUserIfc<editor_link::SharedMemoryAudioData>> user;
    std::atomic<editor_link::SharedMemoryAudioData*> block{nullptr};
    std::atomic<bool> restarting{false};
    std::atomic<double> periodSeconds{0.0};
    std::recursive_mutex controlMutex;
    // Last, so that it is destroyed first, while everything it uses still exists.
    editor_link::InternalThread::EvenMoreInternalThread audioThread;

    JUCE_DECLARE_NON_COPYABLE(SharedMemoryAudioConnection)
};
} // namespace linqora::editor_core
