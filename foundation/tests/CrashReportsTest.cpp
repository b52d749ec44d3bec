/*
 * Crashes a helper program in child processes and checks how each child ends and what dump it
 * leaves in the family folder. runChild() forks, executes the helper with a mode argument and
 * collects exit code, signal and standard output; the tests then read the dump as text. The crash
 * has to happen in a child because it ends the process. Only the last test installs CrashHandlers
 * in the test process itself, to compare the signal and terminate handlers before, during and
 * after their life.
 */
#include "foundation/CrashReports.h"
#include "linqora/testing/TestDirs.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace linqora::foundation
{
namespace fs = std::filesystem;

namespace
{
// When finished is false the child could not be started or was killed at the deadline, and the
// other fields keep their defaults. Otherwise either exitCode or signal is set, never both.
struct ChildResult
{
    bool finished = false;
    int exitCode = -1;   // when it exited
    int signal = 0;      // when a signal ended it
    std::string output;  // standard output
};

// Runs the program (optionally under this process as its tracer) to its end,
// killing it after the deadline.
ChildResult runChild(const fs::path& program, const std::string& mode, bool traced = false)
{
    ChildResult result;
    int out[2];
    if (::pipe(out) != 0)
        return result;

    const pid_t pid = ::fork();
    if (pid == 0)
    {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        // No core files from the crashes we cause.
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        // Has to come before exec, which then stops the child with SIGTRAP for the tracer. Exit
        // code 121 means tracing was refused and 120 that exec failed; the helper itself returns
        // 0, 2 or 3, so the codes cannot be confused.
        if (traced && ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(121);
        ::execl(program.c_str(), program.c_str(), mode.c_str(), static_cast<char*>(nullptr));
        ::_exit(120);
    }
    ::close(out[1]);
    if (pid < 0)
    {
        ::close(out[0]);
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    for (;;)
    {
        // WNOHANG returns 0 while the child runs, which lets the loop watch the deadline. Stops
        // are reported only for a traced child, since WUNTRACED is not passed.
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid && WIFSTOPPED(status))
        {
            // As the tracer: let the stop at exec pass and hand every other
            // signal on, as a debugger that does not intervene would.
            const int sig = WSTOPSIG(status);
            ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(sig == SIGTRAP ? 0 : sig)));
            continue;
        }
        if (r == pid)
            break;
        // After 30 seconds the child is killed and then waited for, so that no zombie stays
        // behind; finished remains false.
        if (std::chrono::steady_clock::now() >= deadline)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ::close(out[0]);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    result.finished = true;
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);

    // The loop ends when no write end of the pipe is open, which is why the parent closed its own
    // copy after the fork. Reading starts only after the child has ended, so a mode must not print
    // more than the pipe can buffer.
    char buffer[256];
    ssize_t n;
    while ((n = ::read(out[0], buffer, sizeof(buffer))) > 0)
        result.output.append(buffer, size_t(n));
    ::close(out[0]);
    return result;
}

// A file that cannot be opened gives an empty string, so a check that some text is absent means
// something only once the dump is known to exist.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class CrashReportsTest : public ::testing::Test
{
protected:
    void SetUp() override { fs::create_directories(familyFolder); }

    // The order of these members matters: dump is built from the two above it. The ".dmp" is
    // appended to the whole file name, which fits a helper whose name has no extension.
    const fs::path program = LINQORA_CRASHING_PROGRAM;
    const fs::path familyFolder = linqora::testsupport::familyFolder();
    const fs::path dump = familyFolder / (program.filename().string() + ".dmp");
};
} // namespace

TEST_F(CrashReportsTest, EveryKindOfCrashLeavesADumpInTheFamilyFolder)
{
    struct Case
    {
        const char* mode;
        int signal;
        std::vector<std::string> mentions;
    };
    // An uncaught exception ends in std::terminate and abort, so "throw" shares SIGABRT with
    // "abort"; the reason line tells them apart. The "segv" mode writes to address 0, hence the
    // zero address.
    const Case cases[] = {
        {"segv", SIGSEGV, {"signal: 11 SIGSEGV", "address 0x0000000000000000"}},
        {"abort", SIGABRT, {"signal: 6 SIGABRT"}},
        {"throw", SIGABRT, {"reason: uncaught exception of type std::runtime_error: the child gave up"}},
    };

    for (const auto& c : cases)
    {
        // Without this, the dump of the previous case could pass for this one's.
        fs::remove(dump);
        const auto result = runChild(program, c.mode);
        ASSERT_TRUE(result.finished) << c.mode;
        // A child that died by the signal shows that the handler let the crash take its normal
        // course instead of exiting with a code.
        EXPECT_EQ(result.signal, c.signal) << c.mode << " should still end the program the usual way";

        ASSERT_TRUE(fs::exists(dump)) << c.mode;
        const auto text = readFile(dump);
        EXPECT_TRUE(contains(text, "program: " + fs::canonical(program).string())) << text;
        for (const auto& m : c.mentions)
            EXPECT_TRUE(contains(text, m)) << c.mode << ": " << m << "\n" << text;
        EXPECT_TRUE(contains(text, "registers:\n")) << c.mode;
        EXPECT_FALSE(contains(text, "registers:\n  (none)")) << c.mode << " should have a context";
        EXPECT_TRUE(contains(text, "backtrace:\n")) << c.mode;
        // The backtrace names the crashing program's frames, the memory map its image.
        EXPECT_GE(std::count(text.begin(), text.end(), '\n'), 20) << text;
        EXPECT_TRUE(contains(text, "memory map:\n")) << c.mode;
    }
}

TEST_F(CrashReportsTest, ASecondCrashReplacesTheFirstDump)
{
    ASSERT_EQ(runChild(program, "throw").signal, SIGABRT);
    ASSERT_TRUE(contains(readFile(dump), "the child gave up"));

    ASSERT_EQ(runChild(program, "segv").signal, SIGSEGV);
    const auto text = readFile(dump);
    EXPECT_TRUE(contains(text, "SIGSEGV"));
    // Fails if the second dump were appended to the first rather than replacing it.
    EXPECT_FALSE(contains(text, "the child gave up"));
}

TEST_F(CrashReportsTest, TheDumpIsNamedAfterTheProgramWithoutItsLastExtension)
{
    // With two dots in the name, only ".exe" may give way: "a.b.exe" leads to "a.b.dmp", not
    // "a.dmp".
    const auto copy = linqora::testsupport::TestDirs::current().temp / "a.b.exe";
    fs::copy_file(program, copy);
    fs::permissions(copy, fs::perms::owner_all);

    ASSERT_EQ(runChild(copy, "segv").signal, SIGSEGV);
    EXPECT_TRUE(fs::exists(familyFolder / "a.b.dmp"));
}

TEST_F(CrashReportsTest, NothingIsWrittenOrCreatedWithoutAFamilyFolder)
{
    // Takes away the folder that SetUp() made; the child must still die of SIGSEGV and must not
    // create the folder again.
    fs::remove_all(familyFolder);
    EXPECT_EQ(runChild(program, "segv").signal, SIGSEGV);
    EXPECT_FALSE(fs::exists(familyFolder));
}

TEST_F(CrashReportsTest, UnderATracerNothingIsInstalled)
{
    const auto report = runChild(program, "report", true);
    if (report.exitCode == 121)
        GTEST_SKIP() << "this machine does not allow tracing";
    ASSERT_TRUE(report.finished);
    EXPECT_EQ(report.output, "not installed\n");
    // The same mode without a tracer is the counterpart: it shows that tracing makes the
    // difference, not the helper or the machine.
    EXPECT_EQ(runChild(program, "report").output, "installed\n");

    // runChild() hands the SIGSEGV on as tracer, so the child still dies of it, but with no
    // handler installed there is no dump.
    const auto crash = runChild(program, "segv", true);
    EXPECT_EQ(crash.signal, SIGSEGV);
    EXPECT_FALSE(fs::exists(dump));
}

TEST_F(CrashReportsTest, TheHandlersThatWereThereBeforeComeBack)
{
    if (isDebuggerPresent())
        GTEST_SKIP() << "running under a debugger";

    // A null new action makes sigaction() only report the current handler, so taking the snapshot
    // changes nothing.
    struct sigaction before{};
    ::sigaction(SIGSEGV, nullptr, &before);
    const auto terminateBefore = std::get_terminate();
    {
        CrashHandlers handlers;
        ASSERT_TRUE(handlers.isInstalled());
        struct sigaction during{};
        ::sigaction(SIGSEGV, nullptr, &during);
        EXPECT_NE(reinterpret_cast<void*>(during.sa_sigaction), reinterpret_cast<void*>(before.sa_sigaction));
        EXPECT_NE(std::get_terminate(), terminateBefore);

        // Destroyed before the first object, as locals go in reverse order. The checks after the
        // scope therefore also show that an object which installed nothing does not upset the
        // restoring.
        CrashHandlers second;
        EXPECT_FALSE(second.isInstalled()) << "only the first live object installs";
    }
    struct sigaction after{};
    ::sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(reinterpret_cast<void*>(after.sa_sigaction), reinterpret_cast<void*>(before.sa_sigaction));
    EXPECT_EQ(std::get_terminate(), terminateBefore);
}
} // namespace linqora::foundation
