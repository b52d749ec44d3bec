#pragma once

#include "platform/os/ThreadScheduling.h"

#include <cstdint>

namespace linqora::foundation
{
// Gives the calling thread realtime scheduling for the lifetime of the object
// (fixed realtime priority, best effort) and puts its previous scheduling back when the
// object is destroyed. A system that refuses realtime scheduling is logged and
// otherwise ignored: the thread runs on as before. Create and destroy the
// object on the thread it registers.
class RealtimeThreadCharacteristics
{
public:
    enum TaskType : int
    {
        Audio = 0,
        ProAudio = 1
    };

    enum Priority : int
    {
        Low = 0,
        Normal = 1,
        High = 2,
        Critical = 3
    };

    // Throws std::invalid_argument ("Unknown task type.", "Unknown priority.")
    // before changing anything.
    RealtimeThreadCharacteristics(int taskType, int priority);
    ~RealtimeThreadCharacteristics();

    RealtimeThreadCharacteristics(const RealtimeThreadCharacteristics&) = delete;
    RealtimeThreadCharacteristics& operator=(const RealtimeThreadCharacteristics&) = delete;

    // Whether the thread was registered (the system accepted the scheduling).
    bool isRegistered() const noexcept { return registered; }
    // The registered thread's kernel id, the "index" of the log lines.
    uint32_t getTaskIndex() const noexcept { return taskIndex; }

    // The realtime priority a task runs at before its relative priority is
    // applied (platform/os/RealtimePriorities.h).
    static int basePriority(int taskType) noexcept;
    // -1, 0, 1 or 2 for low, normal, high and critical.
    static int relativePriority(int priority) noexcept;

private:
    bool registered = false;
    uint32_t taskIndex = 0;
    linqora::os::ThreadScheduling previous{};
};
} // namespace linqora::foundation
