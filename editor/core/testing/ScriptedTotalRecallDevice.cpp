/*
 * Records what is sent to the unit, both by kind and as text in one shared log that keeps the
 * order across kinds. A project request is answered at once when the test has set an image;
 * otherwise its event is kept unsignalled.
 */
#include "editor/core/testing/ScriptedTotalRecallDevice.h"

#include <fmt/format.h>

namespace linqora::editor_core::testing
{
void ScriptedTotalRecallDevice::sendTotalRecallCommand(uint8_t state, uint32_t sessionId)
{
    const std::lock_guard<std::mutex> lock(mutex);
    commandLog.emplace_back(state, sessionId);
    // Doubled braces print as single ones: state 2 with id 7 gives "{2, 7}".
    sentLog.push_back(fmt::format("{{{}, {}}}", state, sessionId));
}

void ScriptedTotalRecallDevice::sendTotalRecallProject(const juce::MemoryBlock& project)
{
    const std::lock_guard<std::mutex> lock(mutex);
    projects.push_back(project);
    sentLog.push_back(fmt::format("project {} bytes", project.getSize()));
}

std::shared_ptr<juce::WaitableEvent> ScriptedTotalRecallDevice::requestProjectUpdate()
{
    // Manual reset: once signalled it stays so, and a wait that starts later still returns.
    auto done = std::make_shared<juce::WaitableEvent>(true);
    std::optional<juce::MemoryBlock> image;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        ++updates;
        sentLog.push_back("UpdateProject");
        image = unitProject;
        if (! image)
            pendingUpdates.push_back(done);
    }
    if (image)
    {
        // Done outside the lock, since the mutex is not recursive and code reached from here may
        // call this device. The image is stored before the signal so that a woken waiter finds it.
        holder.setProjectData(*image);
        done->signal();
    }
    return done;
}

void ScriptedTotalRecallDevice::setUnitProject(std::optional<juce::MemoryBlock> image)
{
    const std::lock_guard<std::mutex> lock(mutex);
    // Affects later requests only; events already pending are not signalled.
    unitProject = std::move(image);
}

std::vector<ScriptedTotalRecallDevice::Command> ScriptedTotalRecallDevice::commands() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return commandLog;
}

std::vector<juce::MemoryBlock> ScriptedTotalRecallDevice::projectsSent() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return projects;
}

int ScriptedTotalRecallDevice::projectUpdates() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return updates;
}

std::vector<std::string> ScriptedTotalRecallDevice::sent() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return sentLog;
}

void ScriptedTotalRecallDevice::clear()
{
    const std::lock_guard<std::mutex> lock(mutex);
    commandLog.clear();
    projects.clear();
    sentLog.clear();
    updates = 0;
}
} // namespace linqora::editor_core::testing
