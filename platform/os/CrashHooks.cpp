/*
 * Catches the fatal signals, describes each to one registered hook, and supplies the output calls
 * a hook builds its report from. installFatalSignalHooks keeps the hook and the earlier handlers
 * in globals that onSignal reads; removeFatalSignalHooks restores from the same globals, so it
 * must follow an install. Report text collects in SignalSafeWriter's buffer, while the backtrace
 * and memory map go straight to its descriptor, so both flush the buffer first to keep the output
 * in order. isDebuggerAttached uses streams and strings, which allocate, so it has no place in a
 * handler.
 */
#include "platform/os/CrashHooks.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <fstream>
#include <pthread.h>
#include <sstream>
#include <string>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

namespace linqora::os
{
// Everything a crash needs is prepared when the hooks are installed (the
// alternate signal stack, the unwinder), so that what runs in a signal handler
// only uses async-signal-safe calls: open, write, read, close,
// backtrace_symbols_fd, sigaction, raise.

struct CrashContext
{
    ucontext_t context;
};

namespace
{
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kNumCrashSignals = static_cast<int>(sizeof(kCrashSignals) / sizeof(kCrashSignals[0]));
constexpr int kMaxFrames = 128;
constexpr size_t kAltStackSize = 64 * 1024;

// The handlers that were installed before ours, kept for restoring.
struct PreviousHandlers
{
    // Parallel to kCrashSignals: entry i is the earlier action for kCrashSignals[i].
    struct sigaction signals[kNumCrashSignals];
    stack_t altStack{};
    bool altStackReplaced = false;
    pthread_t installingThread{};
};

PreviousHandlers gPrevious;
// Atomic because a signal may arrive on one thread while another installs or removes the hook.
// Null skips the report, but the earlier handler still gets its turn.
std::atomic<FatalSignalHook> gHook{nullptr};
alignas(16) char gAltStack[kAltStackSize];

const char* signalName(int sig)
{
    switch (sig)
    {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        case SIGABRT: return "SIGABRT";
        default: return "signal";
    }
}

int signalIndex(int sig)
{
    for (int i = 0; i < kNumCrashSignals; ++i)
        if (kCrashSignals[i] == sig)
            return i;
    return -1;
}

void onSignal(int sig, siginfo_t* info, void* context)
{
    // The hook's system calls may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    if (const auto hook = gHook.load())
    {
        FatalSignal signal;
        signal.number = sig;
        signal.name = signalName(sig);
        signal.hasCode = info != nullptr;
        // For SIGABRT, siginfo_t keeps the sender's details where a fault keeps its address, so
        // the value is not offered as one.
        signal.hasAddress = info != nullptr && sig != SIGABRT;
        if (info != nullptr)
        {
            signal.code = info->si_code;
            signal.address = reinterpret_cast<uintptr_t>(info->si_addr);
        }
        // The kernel's own fault codes are positive, those of sent signals zero or negative: a
        // read of an unmapped page brings SEGV_MAPERR (1), raise brings SI_TKILL (-6).
        signal.raisedByFault = info != nullptr && info->si_code > 0 && sig != SIGABRT;
        // A ucontext_t is the whole of a CrashContext.
        signal.context = static_cast<const CrashContext*>(context);
        hook(signal);
    }

    // Let the handler that was there before end the process in its usual way.
    if (const int index = signalIndex(sig); index >= 0)
        ::sigaction(sig, &gPrevious.signals[index], nullptr);
    errno = savedErrno;

    // A fault raised by the kernel happens again when the handler returns, now
    // with the previous handler and the real details; a sent signal (abort,
    // kill) is sent again and delivered once this handler has returned.
    if (info == nullptr || info->si_code <= 0 || sig == SIGABRT)
        ::raise(sig);
}

// write may accept only part: if 200 of 512 bytes go out, p moves on by 200 and 312 remain. An
// interrupted call is retried; another error drops the rest silently.
void writeAll(int fd, const char* p, size_t left)
{
    while (left > 0)
    {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        p += n;
        left -= static_cast<size_t>(n);
    }
}
} // namespace

void installFatalSignalHooks(FatalSignalHook hook)
{
    // Set before the handlers go in, so even the first signal finds the hook.
    gHook = hook;

    // The first backtrace loads the unwinder, which allocates: do it now.
    void* frames[4];
    ::backtrace(frames, 4);

    // An alternate stack belongs to one thread; this call gives none to the others.
    stack_t spare{};
    spare.ss_sp = gAltStack;
    spare.ss_size = kAltStackSize;
    spare.ss_flags = 0;
    gPrevious.installingThread = pthread_self();
    gPrevious.altStackReplaced = ::sigaltstack(&spare, &gPrevious.altStack) == 0;

    for (int i = 0; i < kNumCrashSignals; ++i)
    {
        struct sigaction action{};
        action.sa_sigaction = onSignal;
        // Without SA_ONSTACK the handler would run on the overflowed stack and fault again.
        // SA_NODEFER is left out, so a signal stays blocked during its own handler and the raise
        // in onSignal waits for the return.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(kCrashSignals[i], &action, &gPrevious.signals[i]);
    }
}

void removeFatalSignalHooks()
{
    for (int i = kNumCrashSignals; --i >= 0;)
        ::sigaction(kCrashSignals[i], &gPrevious.signals[i], nullptr);

    // The spare stack belongs to the thread that installed it.
    if (gPrevious.altStackReplaced && pthread_equal(gPrevious.installingThread, pthread_self()))
    {
        // Restore only if our stack is still the registered one; a stack set since then stays.
        stack_t current{};
        if (::sigaltstack(nullptr, &current) == 0 && current.ss_sp == gAltStack)
            ::sigaltstack(&gPrevious.altStack, nullptr);
    }
    gPrevious.altStackReplaced = false;
    gHook = nullptr;
}

void withCurrentContext(void (*use)(const CrashContext* context, void* argument), void* argument)
{
    // getcontext fills only what a call preserves; the rest reads as zero.
    CrashContext context;
    std::memset(&context, 0, sizeof(context));
    const bool haveContext = ::getcontext(&context.context) == 0;
    // The context lives in this frame, so the pointer is good only until use returns.
    use(haveContext ? &context : nullptr, argument);
}

SignalSafeWriter& SignalSafeWriter::text(const char* s)
{
    while (*s != '\0')
        put(*s++);
    return *this;
}

SignalSafeWriter& SignalSafeWriter::decimal(long long value)
{
    char digits[24];
    int n = 0;
    // Negated as unsigned, because -value would overflow for the smallest long long.
    unsigned long long v =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do
    {
        // Digits come lowest first: 405 is stored as 5, 0, 4 and written out backwards. The do
        // loop makes zero print one digit.
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (value < 0)
        put('-');
    while (n > 0)
        put(digits[--n]);
    return *this;
}

// Keeps leading zeros and drops digits above width: 0x1f at width 4 gives 0x001f. Width must not
// exceed 16, or the shift reaches the 64 bits of the type.
SignalSafeWriter& SignalSafeWriter::hex(unsigned long long value, int width)
{
    static const char kDigits[] = "0123456789abcdef";
    put('0');
    put('x');
    for (int shift = (width - 1) * 4; shift >= 0; shift -= 4)
        put(kDigits[(value >> shift) & 0xF]);
    return *this;
}

// Empties the buffer even when the write failed. The destructor flushes too, so the descriptor
// must stay open until the writer is gone.
void SignalSafeWriter::flush()
{
    writeAll(fd, buffer, used);
    used = 0;
}

void SignalSafeWriter::put(char c)
{
    // Making room before storing keeps used within the buffer.
    if (used == sizeof(buffer))
        flush();
    buffer[used++] = c;
}

void writeRegisters(SignalSafeWriter& out, const CrashContext* crashContext)
{
    out.text("registers:\n");
    if (crashContext == nullptr)
    {
        out.text("  (none)\n");
        return;
    }
    const ucontext_t* context = &crashContext->context;
#if defined(__x86_64__)
    struct Register
    {
        const char* name;
        int index;
    };
    static const Register kRegisters[] = {
        {"rip", REG_RIP}, {"rsp", REG_RSP}, {"rbp", REG_RBP}, {"rax", REG_RAX}, {"rbx", REG_RBX},
        {"rcx", REG_RCX}, {"rdx", REG_RDX}, {"rsi", REG_RSI}, {"rdi", REG_RDI}, {"r8", REG_R8},
        {"r9", REG_R9},   {"r10", REG_R10}, {"r11", REG_R11}, {"r12", REG_R12}, {"r13", REG_R13},
        {"r14", REG_R14}, {"r15", REG_R15}, {"eflags", REG_EFL}, {"err", REG_ERR}, {"trapno", REG_TRAPNO},
        {"cr2", REG_CR2}};
    for (const auto& r : kRegisters)
    {
        out.text("  ").text(r.name).text(" ");
        out.hex(static_cast<unsigned long long>(context->uc_mcontext.gregs[r.index])).text("\n");
    }
#elif defined(__aarch64__)
    for (int i = 0; i < 31; ++i)
        out.text("  x").decimal(i).text(" ").hex(context->uc_mcontext.regs[i]).text("\n");
    out.text("  sp ").hex(context->uc_mcontext.sp).text("\n");
    out.text("  pc ").hex(context->uc_mcontext.pc).text("\n");
    out.text("  pstate ").hex(context->uc_mcontext.pstate).text("\n");
#else
    static_cast<void>(context);
    out.text("  (not available on this architecture)\n");
#endif
}

void writeBacktrace(SignalSafeWriter& out)
{
    out.flush();
    void* frames[kMaxFrames];
    // Innermost frames come first, so a runaway recursion loses its outermost callers past
    // kMaxFrames.
    const int count = ::backtrace(frames, kMaxFrames);
    ::backtrace_symbols_fd(frames, count, out.handle());
}

void writeMemoryMap(SignalSafeWriter& out)
{
    const int in = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return;
    out.flush();
    // Kept small because it may sit on the 64 KiB signal stack; the map passes through in pieces.
    char buffer[1024];
    for (;;)
    {
        const ssize_t n = ::read(in, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        writeAll(out.handle(), buffer, static_cast<size_t>(n));
    }
    ::close(in);
}

int openReportFile(const char* path)
{
    return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

void closeReportFile(int fileHandle)
{
    ::close(fileHandle);
}

bool isDebuggerAttached()
{
    std::ifstream file("/proc/self/status");
    std::stringstream text;
    text << file.rdbuf();
    const auto status = text.str();
    const auto index = status.find("TracerPid:");
    if (index == std::string::npos)
        return false;
    // 10 is the length of "TracerPid:", and atol skips the blank after it. The value is 0 when
    // nothing traces the process.
    return std::atol(status.c_str() + index + 10) != 0;
}

long long wallClockSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

void pauseMilliseconds(int milliseconds)
{
    // tv_nsec must stay below one billion, hence the split: 1500 gives 1 s and 500,000,000 ns. A
    // signal can end the pause early, as the remainder is not slept.
    timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1000L * 1000L};
    ::nanosleep(&pause, nullptr);
}
} // namespace linqora::os
