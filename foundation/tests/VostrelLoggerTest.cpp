/*
 * Tests the process-wide logger from its settings to the files it leaves on disk. Each fixture
 * test starts without a logger and without the family folder, starts one with chosen settings,
 * writes through it and then reads the files back, mostly after a shutdown. Later tests block the
 * file names, the folder or the logger's registered name to show which fallback takes over. The
 * logger and spdlog's registry are shared by the whole process, so the order of initialise, log
 * and shutdown matters in each test.
 */
#include "foundation/GlobalPreferences.h"
#include "foundation/VostrelLogger.h"
#include "linqora/testing/TestDirs.h"

#include <spdlog/sinks/null_sink.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <sys/syscall.h>
#include <unistd.h>

namespace linqora::foundation
{
namespace
{
namespace fs = std::filesystem;

// The levels are spdlog's numbers, 0 for trace up to 6 for off. The defaults, ten files of
// 0xA00000 bytes (10 MiB), match those of the preferences.
LogSettings settingsWith(int level, int flushLevel, int maxFiles = 10, int maxFileSize = 0xA00000)
{
    LogSettings s;
    s.maxFiles = maxFiles;
    s.maxFileSize = maxFileSize;
    s.level = level;
    s.flushLevel = flushLevel;
    return s;
}

// A file that does not exist reads as an empty text, so a missing log fails the caller's
// comparison instead of throwing. Binary mode keeps the CR LF ends as they are.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

int count(const std::string& haystack, const std::string& needle)
{
    int n = 0;
    for (auto pos = haystack.find(needle); pos != std::string::npos; pos = haystack.find(needle, pos + 1))
        ++n;
    return n;
}

// Day, month and year with two digits each, as in the log lines: six characters and the terminator
// fit the eight bytes.
std::string localDate(std::time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[8];
    std::strftime(text, sizeof(text), "%d%m%y", &tm);
    return text;
}

// The kernel's thread number, which spdlog prints on Linux; std::thread::id would not compare with
// it.
long currentThreadId() { return long(::syscall(SYS_gettid)); }

class VostrelLoggerTest : public ::testing::Test
{
protected:
    // The logger is shut down before its folder is removed, so nothing still writes there. The
    // spdlog level is global and would otherwise carry over from whatever ran before.
    void SetUp() override
    {
        shutdownLogger();
        spdlog::set_level(spdlog::level::info);
        fs::remove_all(folder());
    }
    void TearDown() override
    {
        shutdownLogger();
        fs::remove_all(folder());
    }

    static fs::path folder() { return linqora::testsupport::familyFolder(); }
};
} // namespace

TEST(ParseLogLevel, AcceptsSpdlogsShortNamesExactlyAndAnythingElseIsTrace)
{
    // The match is exact, in letter case and spaces too. The long names "warning" and "error",
    // which the log lines themselves use, are not accepted and fall back to 0.
    const std::pair<const char*, int> cases[] = {
        {"trace", 0}, {"debug", 1}, {"info", 2}, {"warn", 3}, {"err", 4}, {"critical", 5}, {"off", 6},
        {"warning", 0}, {"error", 0}, {"Debug", 0}, {"INFO", 0}, {"", 0}, {" info", 0}, {"info ", 0},
    };
    for (const auto& [text, level] : cases)
        EXPECT_EQ(parseLogLevel(text), level) << '"' << text << '"';
}

TEST_F(VostrelLoggerTest, MakeLogSettingsReadsTheFourPreferences)
{
    GlobalPreferences preferences(true, false);
    const LogSettings defaults = makeLogSettings(preferences);
    EXPECT_EQ(defaults.maxFiles, 10);
    EXPECT_EQ(defaults.maxFileSize, 0xA00000);
    EXPECT_EQ(defaults.level, 1);
    EXPECT_EQ(defaults.flushLevel, 1);

    preferences.setLogNumFiles(3);
    preferences.setLogFileSize(4096);
    preferences.setLogLevel("warn");
    // The long name on purpose: the preference keeps the text, and turning it into a level gives
    // 0, trace, as the last check shows.
    preferences.setLogFlushLevel("warning");
    const LogSettings changed = makeLogSettings(preferences);
    EXPECT_EQ(changed.maxFiles, 3);
    EXPECT_EQ(changed.maxFileSize, 4096);
    EXPECT_EQ(changed.level, 3);
    EXPECT_EQ(changed.flushLevel, 0);
}

TEST_F(VostrelLoggerTest, FileNamesAreTheBaseNameNumberedFromOne)
{
    // The number goes in front of the extension, and just a trailing ".log" counts as one: "x.y"
    // keeps its dot and becomes "x.y_1.log".
    const std::pair<const char*, const char*> cases[] = {
        {"engine", "engine_1.log"},
        {"a.log", "a_1.log"},
        {"x.y", "x.y_1.log"},
        {"abcd", "abcd_1.log"},
        {"Pembrak_standalone.log", "Pembrak_standalone_1.log"},
        {"my.tool.log", "my.tool_1.log"},
    };
    for (const auto& [fileName, expected] : cases)
    {
        initialiseLogger(settingsWith(1, 1), fileName);
        getGlobalLogger()->info("named {}", fileName);
        // Closes the file before it is read, and lets the next round start a new logger, since a
        // second initialise would keep the present one.
        shutdownLogger();
        EXPECT_NE(readFile(folder() / expected).find(std::string("named ") + fileName), std::string::npos)
            << fileName << " -> " << expected;
    }
}

TEST_F(VostrelLoggerTest, LinesFollowThePatternWithCrLfEnds)
{
    initialiseLogger(settingsWith(0, 0), "pattern.log");
    // The date is taken before and after logging because midnight may pass between the two; either
    // day is accepted below.
    const std::time_t before = std::time(nullptr);
    getGlobalLogger()->info("hello {} {}", 42, "world");
    long otherThread = 0;
    // Joined at once, so otherThread is set before it is read and the second line surely follows
    // the first.
    std::thread([&] {
        otherThread = currentThreadId();
        getGlobalLogger()->info("from another thread");
    }).join();
    const std::time_t after = std::time(nullptr);
    shutdownLogger();

    const std::string content = readFile(folder() / "pattern_1.log");
    // Must stop the test here: with an empty text, size() - 2 would wrap around and substr would
    // throw.
    ASSERT_FALSE(content.empty());
    EXPECT_EQ(content.substr(content.size() - 2), "\r\n");
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(count(content, "\n"), count(content, "\r\n")) << "every line ends with CR LF";

    // Groups 1 to 5 are the date and the time down to milliseconds, 6 the process, 7 the thread
    // and 8 the message. The carriage return is part of the pattern because getline strips the
    // line feed alone.
    const std::regex line(R"((\d{6}) (\d{2}):(\d{2}):(\d{2}):(\d{3}) P(\d+) T(\d+) info (.*)\r)");
    std::istringstream lines(content);
    std::string text;
    std::vector<std::string> kept;
    while (std::getline(lines, text))
        kept.push_back(text);
    ASSERT_EQ(kept.size(), 2u) << content;

    std::smatch m;
    ASSERT_TRUE(std::regex_match(kept[0], m, line)) << kept[0];
    EXPECT_TRUE(m[1] == localDate(before) || m[1] == localDate(after)) << m[1];
    EXPECT_LT(std::stoi(m[2]), 24);
    EXPECT_LT(std::stoi(m[3]), 60);
    EXPECT_EQ(std::stol(m[6]), long(::getpid()));
    EXPECT_EQ(std::stol(m[7]), currentThreadId());
    EXPECT_EQ(m[8], "hello 42 world");

    ASSERT_TRUE(std::regex_match(kept[1], m, line)) << kept[1];
    EXPECT_EQ(std::stol(m[7]), otherThread);
    EXPECT_EQ(m[8], "from another thread");
}

TEST_F(VostrelLoggerTest, LevelNamesAreSpdlogsLongNames)
{
    initialiseLogger(settingsWith(0, 0), "levels.log");
    // Even a message at level off is written: the logger's level is 0 and 6 is not below it.
    const std::pair<spdlog::level::level_enum, const char*> cases[] = {
        {spdlog::level::trace, "trace"}, {spdlog::level::debug, "debug"}, {spdlog::level::info, "info"},
        {spdlog::level::warn, "warning"}, {spdlog::level::err, "error"}, {spdlog::level::critical, "critical"},
        {spdlog::level::off, "off"},
    };
    for (const auto& [level, name] : cases)
        getGlobalLogger()->log(level, "at level {}", int(level));
    shutdownLogger();

    const std::string content = readFile(folder() / "levels_1.log");
    // The space in front and the line end behind pin the whole name and number, as in " warning at
    // level 3" followed by CR LF.
    for (const auto& [level, name] : cases)
        EXPECT_NE(content.find(std::string(" ") + name + " at level " + std::to_string(int(level)) + "\r\n"),
                  std::string::npos)
            << name << "\n" << content;
}

TEST_F(VostrelLoggerTest, LevelFiltersAndFlushLevelFlushes)
{
    // Level 3 lets warnings and above through, flush level 4 writes the buffer out from errors on.
    initialiseLogger(settingsWith(3, 4), "filter.log");
    auto logger = getGlobalLogger();
    logger->info("dropped");
    logger->warn("kept warning");
    // Read while the logger is still open: the warning has been accepted but waits in the buffer.
    EXPECT_EQ(readFile(folder() / "filter_1.log").find("kept warning"), std::string::npos)
        << "a warning does not flush when the flush level is err";
    // Flushing for the error also brings out the warning buffered before it; no shutdown is needed
    // to see both.
    logger->error("kept error");
    const std::string content = readFile(folder() / "filter_1.log");
    EXPECT_NE(content.find("kept warning"), std::string::npos);
    EXPECT_NE(content.find("kept error"), std::string::npos);
    EXPECT_EQ(content.find("dropped"), std::string::npos);
}

TEST_F(VostrelLoggerTest, FilesRotateBySizeAndCount)
{
    // Two older files are kept beside the current one, 300 bytes each, 900 in all. The messages
    // alone, 10 of 24 characters and 30 of 25, come to 990, so rotation has to drop some.
    initialiseLogger(settingsWith(0, 0, 2, 300), "rotate.log");
    for (int i = 0; i < 40; ++i)
        getGlobalLogger()->info("line {} of a rotating log", i);
    shutdownLogger();
    // The file without an extra number is the current one; .1 and .2 hold the older lines, with .2
    // the oldest.
    for (const char* name : {"rotate_1.log", "rotate_1.1.log", "rotate_1.2.log"})
    {
        ASSERT_TRUE(fs::exists(folder() / name)) << name;
        EXPECT_LE(fs::file_size(folder() / name), 300u) << name;
    }
    EXPECT_FALSE(fs::exists(folder() / "rotate_1.3.log"));
}

TEST_F(VostrelLoggerTest, BeforeStartUpAndAfterShutdownTheLoggerDiscards)
{
    // Callers may log before start-up: they get a real logger, never null, and logging through it
    // creates no folder.
    auto before = getGlobalLogger();
    ASSERT_NE(before, nullptr);
    before->error("nowhere");
    EXPECT_FALSE(fs::exists(folder()));
    // The stand-by logger is not registered with spdlog. If it were, the real logger could not be
    // registered under the same name.
    EXPECT_EQ(spdlog::get(VostrelLogger::kLoggerName), nullptr) << "the name stays free";

    initialiseLogger(settingsWith(1, 1), "cycle.log");
    auto first = getGlobalLogger();
    EXPECT_NE(first, before);
    EXPECT_EQ(spdlog::get(VostrelLogger::kLoggerName), first);

    shutdownLogger();
    EXPECT_EQ(spdlog::get(VostrelLogger::kLoggerName), nullptr);
    ASSERT_NE(getGlobalLogger(), nullptr);
    EXPECT_NE(getGlobalLogger(), first);

    initialiseLogger(settingsWith(1, 1), "cycle.log");
    // first still holds the old logger, so its address cannot have been reused and the inequality
    // does prove a new object.
    EXPECT_NE(getGlobalLogger(), first);
    getGlobalLogger()->info("second life");
    shutdownLogger();
    EXPECT_NE(readFile(folder() / "cycle_1.log").find("second life"), std::string::npos);
}

TEST_F(VostrelLoggerTest, ASecondInitialiseKeepsTheFirstLogger)
{
    initialiseLogger(settingsWith(1, 1), "first.log");
    auto first = getGlobalLogger();
    initialiseLogger(settingsWith(0, 0), "second.log");
    EXPECT_EQ(getGlobalLogger(), first);
    EXPECT_FALSE(fs::exists(folder() / "second_1.log"));
    // Level 1 from the first call; had the second call changed the settings, this would be trace.
    EXPECT_EQ(first->level(), spdlog::level::debug);

    // An installed logger (a test's capture) counts as set too.
    shutdownLogger();
    // A sink in memory, so the test can see which logger received the message without any file.
    auto ring = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(8);
    installGlobalLogger(std::make_shared<spdlog::logger>("capture", ring));
    initialiseLogger(settingsWith(1, 1), "third.log");
    getGlobalLogger()->info("captured");
    const auto captured = ring->last_raw(1);
    ASSERT_EQ(captured.size(), 1u);
    // Built from pointer and length, because the payload is a view and need not end in a zero.
    EXPECT_EQ(std::string(captured[0].payload.data(), captured[0].payload.size()), "captured");
    EXPECT_FALSE(fs::exists(folder() / "third_1.log"));
}

TEST_F(VostrelLoggerTest, AFileThatCannotBeOpenedMovesOnToTheNextNumber)
{
    fs::create_directories(folder() / "busy_1.log"); // a directory cannot be opened as a file
    // The failure is reported on standard output, as no logger exists yet to take it.
    testing::internal::CaptureStdout();
    initialiseLogger(settingsWith(1, 1), "busy.log");
    const std::string out = testing::internal::GetCapturedStdout();
    getGlobalLogger()->info("on the second number");
    shutdownLogger();

    // One blocked number gives one report, then busy_2.log is tried and opens.
    EXPECT_EQ(count(out, "Log initialization failed: "), 1) << out;
    EXPECT_NE(readFile(folder() / "busy_2.log").find("on the second number"), std::string::npos);
}

TEST_F(VostrelLoggerTest, WhenAllHundredNumbersFailMessagesAreDiscarded)
{
    // Puts a directory in place of each of the hundred candidate names, so no attempt can open a
    // file.
    for (int n = 1; n <= 100; ++n)
        fs::create_directories(folder() / ("full_" + std::to_string(n) + ".log"));
    testing::internal::CaptureStdout();
    EXPECT_NO_THROW(initialiseLogger(settingsWith(0, 0), "full.log"));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(count(out, "Log initialization failed: "), 100);

    auto logger = getGlobalLogger();
    ASSERT_EQ(logger->sinks().size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<spdlog::sinks::null_sink_mt>(logger->sinks()[0]), nullptr);
    // Unlike the logger before start-up, this one is registered under the usual name even though
    // it discards everything.
    EXPECT_EQ(spdlog::get(VostrelLogger::kLoggerName), logger);
    EXPECT_NO_THROW(logger->critical("into the void {}", 1));
    // The attempts end at 100; one more would have succeeded, since that name is free.
    EXPECT_FALSE(fs::exists(folder() / "full_101.log"));
}

TEST_F(VostrelLoggerTest, AFolderThatCannotBeMadeLogsToStandardOutput)
{
    fs::create_directories(folder().parent_path());
    // The temporary stream closes at the end of the statement, leaving a regular file where the
    // folder would go. The parent has to exist first or the file could not be created.
    std::ofstream(folder()) << "a file where the folder should be";

    testing::internal::CaptureStdout();
    EXPECT_NO_THROW(initialiseLogger(settingsWith(0, 0), "console.log"));
    getGlobalLogger()->error("still heard");
    // Pushes the message out while standard output is still being captured.
    getGlobalLogger()->flush();
    const std::string out = testing::internal::GetCapturedStdout();

    auto logger = getGlobalLogger();
    ASSERT_EQ(logger->sinks().size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<spdlog::sinks::stdout_sink_mt>(logger->sinks()[0]), nullptr);
    EXPECT_EQ(count(out, "Failed to create logging folder for Vostrel Linqora. Logging to stdout instead."), 1)
        << out;
    EXPECT_NE(out.find("still heard"), std::string::npos) << out;
    EXPECT_EQ(out.find("Log initialization failed"), std::string::npos) << "no numbered retries";
    // The file in the way must be left alone, not deleted to make room for the folder.
    EXPECT_TRUE(fs::is_regular_file(folder()));
}

TEST_F(VostrelLoggerTest, CreateFileLoggerThrowsWhenTheNameIsTaken)
{
    // Takes the logger's name in spdlog's registry first, so the file logger cannot be registered.
    auto other = createNullLogger(VostrelLogger::kLoggerName);
    testing::internal::CaptureStdout();
    // Caught by hand instead of with EXPECT_THROW because the text of the exception is checked as
    // well.
    try
    {
        createFileLogger(settingsWith(1, 1), juce::File(folder().string()), "taken.log");
        ADD_FAILURE() << "no exception";
    }
    catch (const VostrelLogger::Exception& e)
    {
        EXPECT_STREQ(e.what(), "Failed to get log instance");
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Log initialization failed: logger with name 'vostrel_logger' already exists\n"),
              std::string::npos)
        << out;
    EXPECT_FALSE(fs::exists(folder() / "taken.log"));

    // initialiseLogger still returns with a logger, and does not throw.
    testing::internal::CaptureStdout();
    EXPECT_NO_THROW(initialiseLogger(settingsWith(1, 1), "taken.log"));
    testing::internal::GetCapturedStdout();
    ASSERT_NE(getGlobalLogger(), nullptr);
    EXPECT_NO_THROW(getGlobalLogger()->info("discarded"));
    // The logger that held the name stays registered; start-up does not push it out.
    EXPECT_EQ(spdlog::get(VostrelLogger::kLoggerName), other);
}
} // namespace linqora::foundation
