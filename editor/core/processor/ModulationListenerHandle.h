#pragma once

// The handle a RealtimeModulationStates answers for a registered range
// listener; apart from the states, so that what only passes handles on (the
// editor's parameter interface) needs nothing of the processor layer.

#include <cstdint>

namespace linqora::editor_core
{
// Names one listener of one slot of a RealtimeModulationStates. The default
// handle names none; removing it does nothing.
struct ModulationListenerHandle
{
    int slot = -1;
    uint64_t id = 0;

    bool isValid() const noexcept { return id != 0; }
    friend bool operator==(const ModulationListenerHandle&, const ModulationListenerHandle&) = default;
};
} // namespace linqora::editor_core
