// The headless editor as a program: its command line, its stop conditions
// and its log. It runs without an engine here (the message connection keeps
// retrying), which is all these cases need.

#include "linqora/testing/TestDirs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace linqora::editor_core
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace
{
// A started headless editor; killed and reaped when the test ends first.
class Program
{
public:
    // Forks and returns at once in the parent, so the program runs alongside the test and its fate
    // is only learned through waitForExit or the destructor.
    explicit Program(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> all{LINQORA_HEADLESS_EDITOR};
        all.insert(all.end(), arguments.begin(), arguments.end());
        pid = ::fork();
        if (pid == 0)
        {
            // Console output is thrown away, so the tests can judge a run only by its exit code
            // and its log files.
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            // These pointers lead into the strings of the child's own copy of the list, which must
            // stay unchanged until execv has taken them.
            std::vector<char*> argv;
            for (auto& argument : all)
                argv.push_back(argument.data());
            // execv needs the closing null. It returns only on failure; the child then leaves with
            // 127, a code no test expects, and _exit skips the exit handlers and stream buffers
            // inherited from the test process.
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }

    ~Program()
    {
        // A stored exit code means the child is already reaped and its pid may belong to another
        // process, so it must not be signalled. Otherwise the blocking waitpid after the kill
        // leaves no zombie behind.
        if (pid > 0 && ! exitCode)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    // The exit code (128 + signal when killed), or nothing within the limit.
    std::optional<int> waitForExit(std::chrono::milliseconds limit = 15s)
    {
        const auto deadline = Clock::now() + limit;
        while (! exitCode && Clock::now() < deadline)
        {
            int status = 0;
            // With WNOHANG, waitpid gives 0 while the child still runs, which leads to the short
            // sleep. A child ended by an unhandled SIGTERM (15) yields 143, so it can't pass for a
            // clean exit.
            if (::waitpid(pid, &status, WNOHANG) == pid)
                exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            else
                std::this_thread::sleep_for(5ms);
        }
        // Running out of time doesn't stop the child: a later call goes on polling, and once a
        // code is stored each call returns it at once.
        return exitCode;
    }

    pid_t pid = -1;

private:
    std::optional<int> exitCode;
};

// Joins the text of every matching log below the family folder, which may include other runs; a
// caller that needs one run must filter by pid.
std::string readLogs()
{
    std::string all;
    const auto folder = linqora::testsupport::familyFolder();
    if (! std::filesystem::exists(folder))
        return all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().filename().string().rfind("linqora-headless-editor", 0) == 0)
        {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            all += text.str();
        }
    return all;
}
} // namespace

TEST(HeadlessEditor, RefusesACommandLineItDoesNotUnderstand)
{
    const std::vector<std::vector<std::string>> cases{
        {"--seconds"}, {"--seconds", "0"}, {"--seconds", "soon"}, {"--uid", "xyz"}, {"0"},
        {"--bogus"},   {"1a2b", "3c4d"},   {"--uid", "12345678901234567"}, {"--report-seconds", "-1"},
        {"--total-recall-answer", "maybe"}, {"--state"}, {"--save-state", ""}};
    for (const auto& arguments : cases)
    {
        Program program(arguments);
        EXPECT_EQ(program.waitForExit(), 2) << arguments.front();
    }
    Program help({"--help"});
    EXPECT_EQ(help.waitForExit(), 0);
    // The command line itself is well formed here, so the failure gives 1 and not the 2 of a
    // refused argument.
    Program missingState({"--state", (linqora::testsupport::familyFolder() / "no-such.state").string()});
    EXPECT_EQ(missingState.waitForExit(), 1) << "a state file that cannot be read";
}

namespace
{
// Milliseconds of the day of a log line ("DDMMYY HH:MM:SS:mmm P..."); -1 when
// the line has no time.
long long lineTimeMs(const std::string& line)
{
    int h = 0, m = 0, sec = 0, ms = 0;
    const auto blank = line.find(' ');
    if (blank == std::string::npos || std::sscanf(line.c_str() + blank + 1, "%d:%d:%d:%d", &h, &m, &sec, &ms) != 4)
        return -1;
    // For example, 01:02:03:004 becomes ((60 + 2) * 60 + 3) * 1000 + 4 = 3723004.
    return ((h * 60LL + m) * 60 + sec) * 1000 + ms;
}

long long firstTimeOf(const std::string& log, const std::string& text)
{
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos)
            return lineTimeMs(line);
    return -1;
}
} // namespace

TEST(HeadlessEditor, WithoutAnEngineItSaysSoAfterASecondAndNothingElse)
{
    Program program({"--seconds", "4"});
    EXPECT_EQ(program.waitForExit(), 0);
    std::string log;
    {
        // Only this run's lines.
        std::istringstream in(readLogs());
        // The blanks on both sides keep pid 123 from also matching the lines of pid 1234.
        const std::string mark = " P" + std::to_string(program.pid) + " ";
        for (std::string line; std::getline(in, line);)
            if (line.find(mark) != std::string::npos)
                log += line + "\n";
    }
    const auto started = firstTimeOf(log, "headless editor: client name");
    const auto shown = firstTimeOf(log, "headless editor: notification 4 shown: Cannot connect to the Linqora Engine.");
    ASSERT_GE(started, 0) << log;
    ASSERT_GE(shown, 0) << log;
    // The lower bound allows 100 ms of slack below the full second.
    EXPECT_GE(shown - started, 900) << log;
    // The first or second poll (a busy machine may delay the first).
    EXPECT_LE(shown - started, 3000) << log;
    for (const int n : {3, 5, 6, 7, 8, 9, 10})
        EXPECT_EQ(log.find("notification " + std::to_string(n) + " shown"), std::string::npos) << n << "\n" << log;
}

TEST(HeadlessEditor, RefusesAProbeEditItCannotMake)
{
    for (const char* edit : {"volume:3", "mode", "mode:", "mode:two", "level:-", ":4", "tuning:99999"})
    {
        Program program({"--probe-edit", edit});
        EXPECT_EQ(program.waitForExit(), 2) << edit;
    }
    Program missing({"--probe-edit"});
    EXPECT_EQ(missing.waitForExit(), 2);
}

TEST(HeadlessEditor, StopsAtItsTimeLimitOrOnSigtermAndLogsThroughTheProcessLogger)
{
    // The unit is given with a 0x prefix but expected in the log without it.
    Program limited({"--seconds", "0.3", "0x1a2b"});
    EXPECT_EQ(limited.waitForExit(), 0);
    const auto log = readLogs();
    EXPECT_NE(log.find("headless editor: taking unit 1a2b"), std::string::npos) << log;
    EXPECT_NE(log.find("headless editor: client name LQAWG"), std::string::npos) << log;
    EXPECT_NE(log.find("headless editor: stopping"), std::string::npos) << log;

    for (const int signal : {SIGTERM, SIGINT})
    {
        Program running({});
        // Running until told: still there after a while, gone soon after the signal.
        EXPECT_FALSE(running.waitForExit(300ms).has_value());
        ::kill(running.pid, signal);
        // Exit code 0 shows that the program handled the signal and shut down by itself; dying
        // from it would give 143 for SIGTERM or 130 for SIGINT.
        EXPECT_EQ(running.waitForExit(), 0) << signal;
    }
}
} // namespace linqora::editor_core
