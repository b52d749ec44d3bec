#include "editor/core/TotalRecallState.h"

#include "foundation/VostrelLogger.h"

namespace linqora::editor_core
{
const char* totalRecallStateName(uint8_t state)
{
    static constexpr const char* kNames[] = {"UNKNOWN_STATE",
                                             "NO_SESSION",
                                             "SESSION_ACTIVE",
                                             "SESSION_ABORT",
                                             "CREATE_NEW_SESSION_REQUEST",
                                             "CREATE_NEW_SESSION_WAITING_USER_INPUT",
                                             "CREATE_NEW_SESSION_ACCEPTED_WAITING_FOR_SYNC",
                                             "RECALL_SESSION_REQUEST",
                                             "RECALL_SESSION_WAITING_USER_INPUT",
                                             "RECALL_SESSION_ACCEPTED_HOST_IS_MASTER_WAITING_FOR_SYNC",
                                             "RECALL_SESSION_ACCEPTED_DEVICE_IS_MASTER_WAITING_FOR_SYNC",
                                             "SYNC_IN_PROGRESS_HOST_TO_DEVICE",
                                             "SYNC_IN_PROGRESS_DEVICE_TO_HOST"};
    return state < std::size(kNames) ? kNames[state] : "error";
}

void TotalRecallState::setState(uint8_t newState)
{
    const juce::ScopedLock scoped(lock);
    foundation::getGlobalLogger()->info("New total recall state received from machine: state={}",
                                        totalRecallStateName(newState));
    state = newState;
    listeners.call([](Listener& l) { l.totalRecallStateChanged(); });
}

void TotalRecallState::setSessionId(uint32_t id)
{
    const juce::ScopedLock scoped(lock);
    foundation::getGlobalLogger()->info("New total recall session ID received from machine: id={}", id);
    sessionId = id;
    listeners.call([](Listener& l) { l.totalRecallSessionIdChanged(); });
}

void TotalRecallState::setProjectData(const juce::MemoryBlock& data)
{
    const juce::ScopedLock scoped(lock);
    projectData = data;
    listeners.call([](Listener& l) { l.totalRecallDataChanged(); });
}

uint8_t TotalRecallState::getState() const
{
    const juce::ScopedLock scoped(lock);
    return state;
}

uint32_t TotalRecallState::getSessionId() const
{
    const juce::ScopedLock scoped(lock);
    return sessionId;
}

juce::MemoryBlock TotalRecallState::getProjectData() const
{
    const juce::ScopedLock scoped(lock);
    return projectData;
}

void TotalRecallState::addListener(Listener* listener)
{
    const juce::ScopedLock scoped(lock);
    listeners.add(listener);
}

void TotalRecallState::removeListener(Listener* listener)
{
    const juce::ScopedLock scoped(lock);
    listeners.remove(listener);
}

void TotalRecallState::forEachListener(const std::function<void(Listener&)>& call)
{
    const juce::ScopedLock scoped(lock);
    listeners.call([&call](Listener& l) { call(l); });
}
} // namespace linqora::editor_core
