#include "foundation/CrashReports.h"

#include "foundation/FamilyFolder.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <limits.h>
#include <string>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

namespace linqora::foundation
{
// Everything a crash needs is prepared when the handlers are installed (the
// dump's path, the alternate signal stack, the unwinder), so that writing the
// dump from a signal handler only uses async-signal-safe calls: open, write,
// read, close, backtrace_symbols_fd, sigaction, raise.

namespace
{
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kNumCrashSignals = static_cast<int>(sizeof(kCrashSignals) / sizeof(kCrashSignals[0]));
constexpr int kMaxFrames = 128;
constexpr size_t kAltStackSize = 64 * 1024;

// The handlers that were installed before ours, kept for restoring.
struct PreviousHandlers
{
    struct sigaction signals[kNumCrashSignals];
    std::terminate_handler terminate = nullptr;
    stack_t altStack{};
    bool altStackReplaced = false;
    pthread_t installingThread{};
};

PreviousHandlers gPrevious;
std::atomic<bool> gInstalled{false};
char gDumpPath[PATH_MAX + 16] = {};
char gProgramPath[PATH_MAX] = {};
alignas(16) char gAltStack[kAltStackSize];

// The crash lock: recursive in spirit, so that a crash inside the writer on
// the same thread does not block; a second thread waits for the first.
std::atomic<pid_t> gWriter{0};
std::atomic<bool> gDumpWritten{false};

// ---- async-signal-safe text output -------------------------------------------------

class DumpWriter
{
public:
    explicit DumpWriter(int fd) : fd(fd) {}
    ~DumpWriter() { flush(); }

    DumpWriter& text(const char* s)
    {
        while (*s != '\0')
            put(*s++);
        return *this;
    }

    DumpWriter& decimal(long long value)
    {
        char digits[24];
        int n = 0;
        unsigned long long v = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                         : static_cast<unsigned long long>(value);
        do
        {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0);
        if (value < 0)
            put('-');
        while (n > 0)
            put(digits[--n]);
        return *this;
    }

    DumpWriter& hex(unsigned long long value, int width = 16)
    {
        static const char kDigits[] = "0123456789abcdef";
        put('0');
        put('x');
        for (int shift = (width - 1) * 4; shift >= 0; shift -= 4)
            put(kDigits[(value >> shift) & 0xF]);
        return *this;
    }

    void flush()
    {
        const char* p = buffer;
        while (used > 0)
        {
            const ssize_t n = ::write(fd, p, used);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            p += n;
            used -= static_cast<size_t>(n);
        }
        used = 0;
    }

private:
    void put(char c)
    {
        if (used == sizeof(buffer))
            flush();
        buffer[used++] = c;
    }

    int fd;
    char buffer[512];
    size_t used = 0;
};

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

void writeRegisters(DumpWriter& out, const ucontext_t* context)
{
    out.text("registers:\n");
    if (context == nullptr)
    {
        out.text("  (none)\n");
        return;
    }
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
    out.text("  (not available on this architecture)\n");
#endif
}

void copyFile(DumpWriter& out, int outFd, const char* path)
{
    const int in = ::open(path, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return;
    out.flush();
    char buffer[1024];
    for (;;)
    {
        const ssize_t n = ::read(in, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        const char* p = buffer;
        ssize_t left = n;
        while (left > 0)
        {
            const ssize_t w = ::write(outFd, p, static_cast<size_t>(left));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                break;
            p += w;
            left -= w;
        }
    }
    ::close(in);
}

// What the dump says about the crash: a signal with its details, or the
// reason std::terminate was called.
struct CrashCause
{
    int signal = 0;
    const siginfo_t* info = nullptr;
    const char* reason = nullptr;
};

void writeCrashDump(const CrashCause& cause, const ucontext_t* context)
{
    if (gDumpPath[0] == '\0')
        return;
    // Replaces an earlier dump; fails (silently) when the family folder is missing.
    const int fd = ::open(gDumpPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;

    {
        DumpWriter out(fd);
        out.text("Linqora crash report\n");
        out.text("program: ").text(gProgramPath).text("\n");
        out.text("process: ").decimal(::getpid()).text("\n");
        out.text("thread: ").decimal(::gettid()).text("\n");
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        out.text("time: ").decimal(now.tv_sec).text(" (seconds since 1970)\n");

        if (cause.signal != 0)
        {
            out.text("signal: ").decimal(cause.signal).text(" ").text(signalName(cause.signal));
            if (cause.info != nullptr)
            {
                out.text(" code ").decimal(cause.info->si_code);
                if (cause.signal != SIGABRT)
                    out.text(" address ").hex(reinterpret_cast<uintptr_t>(cause.info->si_addr));
            }
            out.text("\n");
        }
        if (cause.reason != nullptr)
            out.text("reason: ").text(cause.reason).text("\n");

        out.text("\n");
        writeRegisters(out, context);

        out.text("\nbacktrace:\n");
        out.flush();
        void* frames[kMaxFrames];
        const int count = ::backtrace(frames, kMaxFrames);
        ::backtrace_symbols_fd(frames, count, fd);

        out.text("\nmemory map:\n");
        copyFile(out, fd, "/proc/self/maps");
    }
    ::close(fd);
}

// Runs the dump once per process: the first crash is the informative one (an
// uncaught exception ends in abort, whose signal must not replace its dump).
void handleCrash(const CrashCause& cause, const ucontext_t* context)
{
    const pid_t self = ::gettid();
    pid_t expected = 0;
    if (! gWriter.compare_exchange_strong(expected, self))
    {
        if (expected == self)
            return; // a crash inside the writer: leave the half-written dump
        // Another thread is writing; give it a bounded time, then go on dying.
        for (int i = 0; i < 500 && gWriter.load() != 0; ++i)
        {
            timespec pause{0, 10 * 1000 * 1000};
            ::nanosleep(&pause, nullptr);
        }
        return;
    }

    if (! gDumpWritten.exchange(true))
        writeCrashDump(cause, context);
    gWriter.store(0);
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
    const int savedErrno = errno;
    handleCrash({sig, info, nullptr}, static_cast<const ucontext_t*>(context));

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

[[noreturn]] void onTerminate()
{
    // getcontext fills only what a call preserves; the rest reads as zero.
    ucontext_t context;
    std::memset(&context, 0, sizeof(context));
    const bool haveContext = ::getcontext(&context) == 0;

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

    handleCrash({0, nullptr, reason.c_str()}, haveContext ? &context : nullptr);

    if (gPrevious.terminate != nullptr && gPrevious.terminate != onTerminate)
        gPrevious.terminate();
    std::abort();
}

bool prepareDumpPath()
{
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (n <= 0)
        return false;
    exe[n] = '\0';

    const juce::File program{juce::String(juce::CharPointer_UTF8(exe))};
    const auto path = getFamilyFolder().getChildFile(program.getFileNameWithoutExtension() + ".dmp")
                          .getFullPathName()
                          .toStdString();
    if (path.size() >= sizeof(gDumpPath))
        return false;
    std::memcpy(gProgramPath, exe, static_cast<size_t>(n) + 1);
    std::memcpy(gDumpPath, path.c_str(), path.size() + 1);
    return true;
}
} // namespace

bool isDebuggerPresent()
{
    const auto status = juce::File("/proc/self/status").loadFileAsString();
    const auto index = status.indexOf("TracerPid:");
    if (index < 0)
        return false;
    return status.substring(index + 10).trimStart().getIntValue() != 0;
}

CrashHandlers::CrashHandlers()
{
    if (linqora::foundation::isDebuggerPresent())
        return;
    bool expected = false;
    if (! gInstalled.compare_exchange_strong(expected, true))
        return; // another live object has installed them

    installed = true;
    gDumpWritten = false;
    if (! prepareDumpPath())
        gDumpPath[0] = '\0';

    // The first backtrace loads the unwinder, which allocates: do it now.
    void* frames[4];
    ::backtrace(frames, 4);

    // A stack overflow leaves no stack for the handler: give this thread a spare one.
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
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(kCrashSignals[i], &action, &gPrevious.signals[i]);
    }
    gPrevious.terminate = std::set_terminate(onTerminate);
}

CrashHandlers::~CrashHandlers()
{
    if (! installed)
        return;

    for (int i = kNumCrashSignals; --i >= 0;)
        ::sigaction(kCrashSignals[i], &gPrevious.signals[i], nullptr);
    std::set_terminate(gPrevious.terminate);

    // The spare stack belongs to the thread that installed it.
    if (gPrevious.altStackReplaced && pthread_equal(gPrevious.installingThread, pthread_self()))
    {
        stack_t current{};
        if (::sigaltstack(nullptr, &current) == 0 && current.ss_sp == gAltStack)
            ::sigaltstack(&gPrevious.altStack, nullptr);
    }
    gPrevious.altStackReplaced = false;
    gInstalled = false;
}
} // namespace linqora::foundation
