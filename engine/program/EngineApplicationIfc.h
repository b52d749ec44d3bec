#pragma once

namespace linqora::engine_program
{
// The object behind one role of the engine program (slave or master). The
// application forwards its life-cycle events to it.
class EngineApplicationIfc
{
public:
    virtual ~EngineApplicationIfc() = default;
    virtual void shutdown() = 0;
    // The system woke from sleep or hibernation.
    virtual void resumed() {}
};
} // namespace linqora::engine_program
