#pragma once

// EventObject: a manual-reset or auto-reset event.

#include "platform/win32io/HandleTable.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace linqora::win32io
{
class EventObject : public KernelObject
{
public:
    EventObject(bool manualReset, bool initialState) : manualReset_(manualReset), signalled_(initialState) {}

    void set();
    void reset();
    // True when signalled within the time (kInfinite: no limit); an
    // auto-reset event is taken by the one waiter that sees it.
    bool wait(uint32_t milliseconds);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    const bool manualReset_;
    bool signalled_;
};

// The event of an overlapped record (its marker bit cleared), or null.
std::shared_ptr<EventObject> eventOf(Handle event);
// The marker: a completion of this request goes to no port.
inline bool skipsCompletionPort(Handle event) { return (reinterpret_cast<uintptr_t>(event) & 1u) != 0; }
} // namespace linqora::win32io
