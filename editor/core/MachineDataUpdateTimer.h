#pragma once

// The message-thread timer through which the data-object listeners of an open
// editor refresh themselves. Each tick walks the registered clients and calls
// their update(); the walk position is a member, so a client may add or
// remove clients (itself included) from inside update() without the walk
// skipping or repeating one. Clients register from any thread.

#include "foundation/HookableTimer.h"

#include <cstddef>
#include <mutex>
#include <vector>

namespace linqora::editor_core
{
class MachineDataUpdateTimer
{
public:
    class Client
    {
    public:
        virtual ~Client() = default;
        virtual void update() = 0;
    };

    // Implemented by the audio processor that owns the timer.
    class Provider
    {
    public:
        virtual ~Provider() = default;
        virtual MachineDataUpdateTimer& getMachineDataUpdateTimer() = 0;
    };

    // The processor the timer serves, as far as the timer asks it: whether an
    // editor is showing (read under the processor's editor lock).
    class ProcessorIfc
    {
    public:
        virtual ~ProcessorIfc() = default;
        virtual bool hasActiveEditor() const = 0;
    };

    static constexpr int kEditorPeriodMs = 33;

    // Stopped until start(); empty hooks make it a juce::Timer.
    explicit MachineDataUpdateTimer(foundation::TimerHooks hooks = {});
    ~MachineDataUpdateTimer();

    void addClient(Client* client);
    void removeClient(Client* client);

    void start(int periodMs = kEditorPeriodMs);
    void stop();
    // Null detaches the timer: its next tick stops it.
    void setProcessor(ProcessorIfc* processor);

    // One tick; the timer calls it, and so may a test.
    void timerCallback();

private:
    std::vector<Client*> clients;
    size_t walkPosition = 0;
    ProcessorIfc* processor = nullptr;
    std::recursive_mutex mutex;
    foundation::HookableTimer timer;

    MachineDataUpdateTimer(const MachineDataUpdateTimer&) = delete;
    MachineDataUpdateTimer& operator=(const MachineDataUpdateTimer&) = delete;
};
} // namespace linqora::editor_core
