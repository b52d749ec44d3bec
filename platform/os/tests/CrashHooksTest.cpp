/*
 * Exercises the crash reporting against real pipes and real signals. Output goes into a pipe held
 * by a Capture and is compared once the writer is out of scope and the capture has closed its own
 * write end. Fatal signals are raised in a forked child, so the test process sees just the child's
 * exit code and the text left in the pipe. The hook finds that pipe through a variable which has
 * to be set before the fork.
 */
#include "platform/os/CrashHooks.h"

#include "linqora/testing/ForkedChild.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace linqora::os
{
namespace
{
// What a writer put into a pipe, read after it is flushed.
class Capture
{
public:
    Capture() { EXPECT_EQ(::pipe(ends), 0); }
    ~Capture()
    {
        ::close(ends[0]);
        // Already -1 once text() has run; closing the old number again could hit a descriptor
        // opened since.
        if (ends[1] >= 0)
            ::close(ends[1]);
    }
    int writeEnd() const { return ends[1]; }
    // Can be called once, after the writer is done. The read ends only when no write end is open,
    // so the own one is closed first or the loop would block. Nothing reads while the writer
    // works, so the text has to fit into the pipe's buffer.
    std::string text()
    {
        ::close(ends[1]);
        ends[1] = -1;
        std::string all;
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(ends[0], buffer, sizeof(buffer))) > 0)
            all.append(buffer, static_cast<size_t>(n));
        return all;
    }

private:
    int ends[2] = {-1, -1};
};

// The hook is given the signal and nothing else, so the pipe reaches it through this variable.
int gHookPipe = -1;

void reportingHook(const FatalSignal& signal)
{
    SignalSafeWriter out(gHookPipe);
    out.text(signal.name).text(signal.raisedByFault ? " fault" : " sent");
    out.text(signal.hasAddress ? " address" : " no-address").text(signal.context != nullptr ? " context\n" : "\n");
}
} // namespace

TEST(CrashHooks, TheWriterFormatsNumbersWithoutTheCLibrary)
{
    struct Case
    {
        long long decimal;
        unsigned long long hex;
        int width;
        const char* expected;
    };
    // The width is the number of hex digits: 0 at width 16 gives sixteen zeros. The last decimal
    // is the smallest long long, built as a subtraction because 9223372036854775808 is no valid
    // signed literal; its magnitude does not fit the signed type either.
    const Case cases[] = {
        {0, 0, 16, "0 0x0000000000000000"},
        {-42, 0xdeadbeef, 8, "-42 0xdeadbeef"},
        {9'223'372'036'854'775'807LL, 0xffffffffffffffffULL, 16, "9223372036854775807 0xffffffffffffffff"},
        {-9'223'372'036'854'775'807LL - 1, 0x1234, 4, "-9223372036854775808 0x1234"},
    };
    for (const auto& c : cases)
    {
        Capture capture;
        {
            // The inner block ends the writer's life before the pipe is read.
            SignalSafeWriter out(capture.writeEnd());
            out.decimal(c.decimal).text(" ").hex(c.hex, c.width);
        }
        EXPECT_EQ(capture.text(), c.expected);
    }

    // More than one buffer's worth arrives whole and in order.
    Capture capture;
    std::string expected;
    {
        SignalSafeWriter out(capture.writeEnd());
        // Makes 3890 bytes: 10 numbers of 2 bytes with their comma, 90 of 3 and 900 of 4.
        for (int i = 0; i < 1000; ++i)
        {
            out.decimal(i).text(",");
            expected += std::to_string(i) + ",";
        }
    }
    EXPECT_EQ(capture.text(), expected);
}

TEST(CrashHooks, RegistersBacktraceAndMemoryMapAreWritten)
{
    Capture none;
    {
        SignalSafeWriter out(none.writeEnd());
        writeRegisters(out, nullptr);
    }
    EXPECT_EQ(none.text(), "registers:\n  (none)\n");

    Capture capture;
    // The lambda below captures nothing, so the descriptor travels by its address as the call's
    // last argument.
    int fd = capture.writeEnd();
    withCurrentContext(
        [](const CrashContext* context, void* fd) {
            SignalSafeWriter out(*static_cast<int*>(fd));
            writeRegisters(out, context);
            out.text("--\n");
            writeBacktrace(out);
            out.text("--\n");
            writeMemoryMap(out);
        },
        &fd);
    const auto text = capture.text();
#if defined(__x86_64__)
    // Register names belong to the processor, so they are checked for this one only.
    EXPECT_NE(text.find("  rip 0x"), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(text.find("  rsp 0x"), std::string::npos);
#endif
    EXPECT_NE(text.find("os_tests"), std::string::npos) << "neither the backtrace nor the map names the program";
    EXPECT_NE(text.find("[stack]"), std::string::npos) << "no memory map";
}

TEST(CrashHooks, AFatalSignalRunsTheHookThenThePreviousHandlerEndsTheProcess)
{
    struct Case
    {
        int signal;
        const char* report;
    };
    // A write through a null pointer is a fault with an address. abort() sends its signal, so
    // there is no fault and no address, but the interrupted context is there in both cases.
    const Case cases[] = {{SIGSEGV, "SIGSEGV fault address context\n"}, {SIGABRT, "SIGABRT sent no-address context\n"}};
    for (const auto& c : cases)
    {
        Capture capture;
        // Set before the fork: the child inherits the variable's value together with the
        // descriptor.
        gHookPipe = capture.writeEnd();
        linqora::testsupport::ForkedChild child([&] {
            installFatalSignalHooks(reportingHook);
            if (c.signal == SIGSEGV)
            {
                // The volatile access keeps the compiler from dropping the write.
                volatile int* nowhere = nullptr;
                *nowhere = 1;
            }
            std::abort();
            return 0;
        });
        // 139 for SIGSEGV (11) and 134 for SIGABRT (6): the hook reports, but the process still
        // has to die of the signal itself.
        EXPECT_EQ(child.wait(), 128 + c.signal) << c.report;
        EXPECT_EQ(capture.text(), c.report);
    }
}

TEST(CrashHooks, RemovingTheHooksPutsThePreviousHandlersBack)
{
    struct sigaction mine{};
    // A handler of the test's own, so that putting it back can be told from a mere reset to the
    // default action.
    mine.sa_handler = [](int) {};
    sigemptyset(&mine.sa_mask);
    ASSERT_EQ(::sigaction(SIGBUS, &mine, nullptr), 0);

    installFatalSignalHooks(reportingHook);
    struct sigaction during{};
    ::sigaction(SIGBUS, nullptr, &during);
    EXPECT_NE(during.sa_handler, mine.sa_handler);
    stack_t spare{};
    ::sigaltstack(nullptr, &spare);
    // A signal caused by an overflowed stack can only be handled on another stack.
    EXPECT_EQ(spare.ss_flags & SS_DISABLE, 0) << "no spare stack";

    removeFatalSignalHooks();
    struct sigaction after{};
    ::sigaction(SIGBUS, nullptr, &after);
    EXPECT_EQ(after.sa_handler, mine.sa_handler);
    ::sigaltstack(nullptr, &spare);
    EXPECT_NE(spare.ss_flags & SS_DISABLE, 0) << "the spare stack stayed";
}
} // namespace linqora::os
