#include "foundation/tests/ProcessHelpers.h"
#include "linqora/testing/TestDirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace linqora::foundation
{
using testing::runProcess;

namespace
{
namespace fs = std::filesystem;

class PreferencesToolTest : public ::testing::Test
{
protected:
    void SetUp() override { fs::remove_all(folder()); }
    void TearDown() override { fs::remove_all(folder()); }

    static fs::path folder() { return linqora::testsupport::familyFolder(); }

    static testing::ProcessResult tool(std::initializer_list<const char*> arguments)
    {
        juce::StringArray args{LINQORA_PREFERENCES_TOOL};
        for (const char* a : arguments)
            args.add(a);
        return runProcess(args);
    }

    static std::string readFile(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
};
} // namespace

TEST_F(PreferencesToolTest, ListsEveryKeyLogsOneLineAndPrintsTheLogFile)
{
    const auto result = tool({});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    for (const char* line : {"  LinqoraBufferSize = 128\n", "  UiScaleFactor = 100\n", "  TooltipsEnabled = 0\n",
                             "  ServerIpAddress = 127.0.0.1\n", "  LogLevel = debug\n", "  LogFileSize = 10485760\n",
                             "  DisableOpenGL = 0\n"})
        EXPECT_NE(result.output.find(line), std::string::npos) << line << result.output;
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '='), 20) << result.output;

    const fs::path log = folder() / "linqora-preferences_1.log";
    EXPECT_NE(result.output.find("Log file: " + log.string() + "\n"), std::string::npos) << result.output;
    const std::string content = readFile(log);
    EXPECT_NE(content.find(" info linqora-preferences listed 20 preferences, 0 changed\r\n"), std::string::npos)
        << content;
}

TEST_F(PreferencesToolTest, SetChangesThePreferenceThroughItsSetter)
{
    const auto result = tool({"--set", "TooltipsEnabled=1", "--set", "UiScaleFactor=147", "--set", "LogLevel=warn"});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("  TooltipsEnabled = 1\n"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("  UiScaleFactor = 145\n"), std::string::npos) << result.output;

    const std::string settings = readFile(folder() / "Global.settings");
    EXPECT_NE(settings.find(R"(<VALUE name="TooltipsEnabled" val="1"/>)"), std::string::npos) << settings;
    EXPECT_NE(settings.find(R"(<VALUE name="UiScaleFactor" val="145"/>)"), std::string::npos) << settings;

    // The next run logs at the new level: its info line is filtered out.
    const auto again = tool({});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_NE(again.output.find("  LogLevel = warn\n"), std::string::npos) << again.output;
    EXPECT_EQ(readFile(folder() / "linqora-preferences_1.log").find("0 changed"), std::string::npos);
}

TEST_F(PreferencesToolTest, BadCommandLinesChangeNothingAndExitWithTwo)
{
    const std::vector<std::vector<const char*>> cases = {
        {"--set", "NoSuchKey=1"},
        {"--set", "tooltipsenabled=1"},
        {"--set", "TooltipsEnabled=yes"},
        {"--set", "LinqoraBufferSize=12x"},
        {"--set", "LinqoraBufferSize=99999999999"},
        {"--set", "LinqoraBufferSize="},
        {"--set", "ServerIpAddress=10.0.0.1"},
        {"--set", "LogLevel=warning"},
        {"--set", "LogNumFiles=-1"},
        {"--set", "LogFileSize=0"},
        {"--set", "TooltipsEnabled"},
        {"--set"},
        {"--set", "TooltipsEnabled=1", "--verbose"},
    };
    for (const auto& arguments : cases)
    {
        juce::StringArray args{LINQORA_PREFERENCES_TOOL};
        std::string shown;
        for (const char* a : arguments)
        {
            args.add(a);
            shown += std::string(a) + " ";
        }
        const auto result = runProcess(args);
        ASSERT_TRUE(result.finished) << shown;
        EXPECT_EQ(result.exitCode, 2) << shown << "\n" << result.output;
        EXPECT_NE(result.output.find("linqora-preferences: "), std::string::npos) << shown << result.output;
        EXPECT_FALSE(fs::exists(folder())) << shown << ": nothing may be written";
    }
}
} // namespace linqora::foundation
