#pragma once

namespace linqora::foundation
{
// Crash reports: while a CrashHandlers object lives, a crash of the program (a
// fatal signal: segmentation fault, bus error, floating-point error, illegal
// instruction, abort; or std::terminate: an uncaught exception, a pure virtual
// call) writes "<program>.dmp" into the family folder: the signal or the
// exception, the registers, a backtrace and the memory map. One file per
// program, replaced by the next crash. Nothing is written when the family
// folder does not exist; every failure while writing is silent. The handlers
// are not installed at all while a debugger (a tracer) is attached.
//
// Create one object at program start and keep it until shut-down, when the
// previous handlers are put back. Only the first of several live objects
// installs anything.
class CrashHandlers
{
public:
    CrashHandlers();
    ~CrashHandlers();

    CrashHandlers(const CrashHandlers&) = delete;
    CrashHandlers& operator=(const CrashHandlers&) = delete;

    bool isInstalled() const noexcept { return installed; }

private:
    bool installed = false;
};

// Whether a tracer (a debugger) is attached to this process.
bool isDebuggerPresent();
} // namespace linqora::foundation
