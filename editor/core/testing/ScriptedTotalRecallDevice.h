#pragma once

// A model's total recall face for tests: a real holder, and a record of every
// session command and project image sent. A project update answers at once
// with the image the test set (or, without one, never signals).

#include "editor/core/TotalRecallDevice.h"

#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace linqora::editor_core::testing
{
class ScriptedTotalRecallDevice : public TotalRecallDevice
{
public:
    using Command = std::pair<int, uint32_t>;

    TotalRecallState& getTotalRecallState() override { return holder; }
    void sendTotalRecallCommand(uint8_t state, uint32_t sessionId) override;
    void sendTotalRecallProject(const juce::MemoryBlock& project) override;
    std::shared_ptr<juce::WaitableEvent> requestProjectUpdate() override;

    // The image the next updates deliver; nullopt: an update never ends.
    void setUnitProject(std::optional<juce::MemoryBlock> image);

    std::vector<Command> commands() const;
    std::vector<juce::MemoryBlock> projectsSent() const;
    int projectUpdates() const;
    // Commands and projects in the order sent: "{7, 5}", "project 8 bytes".
    std::vector<std::string> sent() const;
    void clear();

private:
    TotalRecallState holder;
    mutable std::mutex mutex;
    std::vector<Command> commandLog;
    std::vector<juce::MemoryBlock> projects;
    std::vector<std::string> sentLog;
    std::optional<juce::MemoryBlock> unitProject;
    std::vector<std::shared_ptr<juce::WaitableEvent>> pendingUpdates;
    int updates = 0;
};
} // namespace linqora::editor_core::testing
