#include "foundation/CrashReports.h"

#include "foundation/FamilyFolder.h"

#include "platform/os/CrashHooks.h"
#include "platform/os/Processes.h"
#include "platform/os/ThreadScheduling.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <string>

namespace linqora::foundation
{
// Everything a crash needs is prepared when the handlers are installed (the
// dump's path; the signal stack and the unwinder by the crash hooks), so that
// writing the dump from a signal handler only uses async-signal-safe calls.

namespace
{
constexpr size_t kMaxPathBytes = 4096;

std::atomic<bool> gInstalled{false};
std::terminate_handler gPreviousTerminate = nullptr;
char gDumpPath[kMaxPathBytes + 16] = {};
char gProgramPath[kMaxPathBytes] = {};

// The crash lock: recursive in spirit, so that a crash inside the writer on
// the same thread does not block; a second thread waits for the first.
std::atomic<uint64_t> gWriter{0};
std::atomic<bool> gDumpWritten{false};

using DumpWriter = linqora::os::SignalSafeWriter;

// What the dump says about the crash: a signal with its details, or the
// reason std::terminate was called.
struct CrashCause
{
    const linqora::os::FatalSignal* signal = nullptr;
    const char* reason = nullptr;
};

void writeCrashDump(const CrashCause& cause, const linqora::os::CrashContext* context)
{
    if (gDumpPath[0] == '\0')
        return;
    // Replaces an earlier dump; fails (silently) when the family folder is missing.
    const int fd = linqora::os::openReportFile(gDumpPath);
    if (fd < 0)
        return;

    {
        DumpWriter out(fd);
        out.text("Linqora crash report\n");
        out.text("program: ").text(gProgramPath).text("\n");
        out.text("process: ").decimal(linqora::os::currentProcessId()).text("\n");
        out.text("thread: ").decimal(static_cast<long long>(linqora::os::currentThreadId())).text("\n");
        out.text("time: ").decimal(linqora::os::wallClockSeconds()).text(" (seconds since 1970)\n");

        if (const auto* signal = cause.signal)
        {
            out.text("signal: ").decimal(signal->number).text(" ").text(signal->name);
            if (signal->hasCode)
                out.text(" code ").decimal(signal->code);
            if (signal->hasAddress)
                out.text(" address ").hex(signal->address);
            out.text("\n");
        }
        if (cause.reason != nullptr)
            out.text("reason: ").text(cause.reason).text("\n");

        out.text("\n");
        linqora::os::writeRegisters(out, context);

        out.text("\nbacktrace:\n");
        linqora::os::writeBacktrace(out);

        out.text("\nmemory map:\n");
        linqora::os::writeMemoryMap(out);
    }
    linqora::os::closeReportFile(fd);
}

// Runs the dump once per process: the first crash is the informative one (an
// uncaught exception ends in abort, whose signal must not replace its dump).
void handleCrash(const CrashCause& cause, const linqora::os::CrashContext* context)
{
    const uint64_t self = linqora::os::currentThreadId();
    uint64_t expected = 0;
    if (! gWriter.compare_exchange_strong(expected, self))
    {
        if (expected == self)
            return; // a crash inside the writer: leave the half-written dump
        // Another thread is writing; give it a bounded time, then go on dying.
        for (int i = 0; i < 500 && gWriter.load() != 0; ++i)
            linqora::os::pauseMilliseconds(10);
        return;
    }

    if (! gDumpWritten.exchange(true))
        writeCrashDump(cause, context);
    gWriter.store(0);
}

// The crash hooks put the previous handler back and let it end the process.
void onFatalSignal(const linqora::os::FatalSignal& signal)
{
    handleCrash({&signal, nullptr}, signal.context);
}

[[noreturn]] void onTerminate()
{
    // Not in a signal handler: naming the exception may allocate.
    std::string reason = "std::terminate called without an active exception";
    if (auto* type = abi::__cxa_current_exception_type())
    {
        int status = 0;
        char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
        reason = std::string("uncaught exception of type ") + (status == 0 && demangled != nullptr ? demangled : type->name());
        std::free(demangled);
        try
        {
            std::rethrow_exception(std::current_exception());
        }
        catch (const std::exception& e)
        {
            reason += std::string(": ") + e.what();
        }
        catch (...)
        {
        }
    }

    linqora::os::withCurrentContext(
        [](const linqora::os::CrashContext* context, void* text) {
            handleCrash({nullptr, static_cast<const std::string*>(text)->c_str()}, context);
        },
        &reason);

    if (gPreviousTerminate != nullptr && gPreviousTerminate != onTerminate)
        gPreviousTerminate();
    std::abort();
}

bool prepareDumpPath()
{
    const auto exe = linqora::os::ownExecutablePath();
    if (exe.empty() || exe.size() >= sizeof(gProgramPath))
        return false;

    const juce::File program{juce::String(juce::CharPointer_UTF8(exe.c_str()))};
    const auto path = getFamilyFolder().getChildFile(program.getFileNameWithoutExtension() + ".dmp")
                          .getFullPathName()
                          .toStdString();
    if (path.size() >= sizeof(gDumpPath))
        return false;
    std::memcpy(gProgramPath, exe.c_str(), exe.size() + 1);
    std::memcpy(gDumpPath, path.c_str(), path.size() + 1);
    return true;
}
} // namespace

bool isDebuggerPresent()
{
    return linqora::os::isDebuggerAttached();
}

CrashHandlers::CrashHandlers()
{
    if (isDebuggerPresent())
        return;
    bool expected = false;
    if (! gInstalled.compare_exchange_strong(expected, true))
        return; // another live object has installed them

    installed = true;
    gDumpWritten = false;
    if (! prepareDumpPath())
        gDumpPath[0] = '\0';

    linqora::os::installFatalSignalHooks(onFatalSignal);
    gPreviousTerminate = std::set_terminate(onTerminate);
}

CrashHandlers::~CrashHandlers()
{
    if (! installed)
        return;

    linqora::os::removeFatalSignalHooks();
    std::set_terminate(gPreviousTerminate);
    gInstalled = false;
}
} // namespace linqora::foundation
