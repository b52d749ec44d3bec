#pragma once

// What the unit last said about total recall: the session state (or the
// state the processor set when it asked for a recall), the session id and the
// project image read from the unit. The model's device interface owns it and
// sets it from the unit's notifications and update jobs; the total recall
// manager listens.
//
// Threads: the setters run on the async worker (state notifications), a job
// thread (session id, project, the processor's recall request). Listeners are
// called on the setter's thread with `lock` held and may read back through
// the getters (the lock is recursive); they must not wait for another thread
// that takes the lock.

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>

namespace linqora::editor_core
{
// The session states of the unit's total recall protocol.
enum TotalRecallSessionState : uint8_t
{
    kTotalRecallUnknownState = 0,
    kTotalRecallNoSession = 1,
    kTotalRecallSessionActive = 2,
    kTotalRecallSessionAbort = 3,
    kTotalRecallCreateNewSessionRequest = 4,
    kTotalRecallCreateNewSessionWaitingUserInput = 5,
    kTotalRecallCreateNewSessionAccepted = 6,
    kTotalRecallRecallSessionRequest = 7,
    kTotalRecallRecallSessionWaitingUserInput = 8,
    kTotalRecallHostIsMaster = 9,
    kTotalRecallDeviceIsMaster = 10,
    kTotalRecallSyncHostToDevice = 11,
    kTotalRecallSyncDeviceToHost = 12
};

// "UNKNOWN_STATE" .. "SYNC_IN_PROGRESS_DEVICE_TO_HOST"; "error" for any other value.
const char* totalRecallStateName(uint8_t state);

class TotalRecallState
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // Each reads the new value back from the holder.
        virtual void totalRecallStateChanged() = 0;
        virtual void totalRecallSessionIdChanged() = 0;
        virtual void totalRecallDataChanged() = 0;
        // The session is gone with the unit; the holder never calls it, its
        // owner does (through forEachListener).
        virtual void totalRecallReset() = 0;
    };

    TotalRecallState() = default;

    // Each logs, stores and tells every listener, under the lock; a value
    // equal to the one held is told again.
    void setState(uint8_t state);
    void setSessionId(uint32_t id);
    void setProjectData(const juce::MemoryBlock& data);

    uint8_t getState() const;
    uint32_t getSessionId() const;
    juce::MemoryBlock getProjectData() const;

    void addListener(Listener* listener);
    void removeListener(Listener* listener);
    // Calls `call` for every listener under the lock (the owner's own events).
    void forEachListener(const std::function<void(Listener&)>& call);

    const juce::CriticalSection& getLock() const noexcept { return lock; }

private:
    juce::CriticalSection lock;
    uint8_t state = kTotalRecallUnknownState;
    uint32_t sessionId = 0;
    juce::MemoryBlock projectData;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE(TotalRecallState)
};
} // namespace linqora::editor_core
