#pragma once

// Hooks for the fatal signals (segmentation fault, bus error, floating-point
// error, illegal instruction, abort) and what a crash report is written with
// from inside one. Everything here that a hook may call is async-signal-safe:
// it neither allocates nor locks, and writes with plain system calls. What
// allocates (loading the unwinder) is done by installFatalSignalHooks.

#include <cstddef>
#include <cstdint>

namespace linqora::os
{
// The machine state of a crashed thread (a ucontext_t on Linux); opaque.
struct CrashContext;

struct FatalSignal
{
    int number = 0;
    // "SIGSEGV", "SIGBUS", "SIGFPE", "SIGILL", "SIGABRT".
    const char* name = "signal";
    // Whether the system said how it came (code) and, for a fault, where
    // (address; an abort has none).
    bool hasCode = false;
    int code = 0;
    bool hasAddress = false;
    uintptr_t address = 0;
    // Whether the kernel raised it for a fault (false: sent, e.g. by abort).
    bool raisedByFault = false;
    const CrashContext* context = nullptr;
};

using FatalSignalHook = void (*)(const FatalSignal& signal);

// Installs the hook for every fatal signal, on a spare signal stack for the
// calling thread (a stack overflow leaves no stack for a handler). After the
// hook has returned, the handler that was there before is put back and ends
// the process in its usual way: a fault happens again, a sent signal is sent
// again. One set of hooks at a time.
void installFatalSignalHooks(FatalSignalHook hook);
// Puts the previous handlers back; the spare stack too when called on the
// thread that installed the hooks.
void removeFatalSignalHooks();

// Calls use with the calling thread's context as a call preserves it (the
// rest reads as zero), or with null when it cannot be read. For a report
// written outside a signal handler (std::terminate).
void withCurrentContext(void (*use)(const CrashContext* context, void* argument), void* argument);

// Buffered text output to a file handle, async-signal-safe.
class SignalSafeWriter
{
public:
    explicit SignalSafeWriter(int fileHandle) : fd(fileHandle) {}
    ~SignalSafeWriter() { flush(); }

    SignalSafeWriter(const SignalSafeWriter&) = delete;
    SignalSafeWriter& operator=(const SignalSafeWriter&) = delete;

    SignalSafeWriter& text(const char* s);
    SignalSafeWriter& decimal(long long value);
    // "0x" and width hex digits.
    SignalSafeWriter& hex(unsigned long long value, int width = 16);
    void flush();

    int handle() const noexcept { return fd; }

private:
    void put(char c);

    int fd;
    char buffer[512];
    std::size_t used = 0;
};

// "registers:" and one line per register ("  rip 0x..."), "  (none)" for no context.
void writeRegisters(SignalSafeWriter& out, const CrashContext* context);
// The calling thread's frames, one line each with module and offset.
void writeBacktrace(SignalSafeWriter& out);
// The process's memory map (Linux: /proc/self/maps) as the system shows it.
void writeMemoryMap(SignalSafeWriter& out);

// A report file opened for writing, replacing an earlier one; -1 when it
// cannot be (a missing folder).
int openReportFile(const char* path);
void closeReportFile(int fileHandle);

// Whether a tracer (a debugger) is attached to this process. Not for a hook.
bool isDebuggerAttached();

// Seconds since 1970 on the wall clock.
long long wallClockSeconds();
// Sleeps about that long.
void pauseMilliseconds(int milliseconds);
} // namespace linqora::os
