/*
 * Checks the opener's replacement and restoring with a recording function, and the real process
 * start with a small script that writes down its arguments. No case reaches xdg-open.
 */
#include "platform/desktop/UrlOpener.h"

#include <linqora/testing/TestDirs.h>
#include <linqora/testing/WaitFor.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace linqora::desktop
{
namespace
{
namespace fs = std::filesystem;

TEST(UrlOpener, EveryCallReachesTheReplacedOpenerAndTheDefaultComesBack)
{
    std::vector<std::string> opened;
    {
        ScopedUrlOpener replaced([&](const std::string& text) {
            opened.push_back(text);
            // Refusing one text shows that the opener's own answer is passed back to the caller.
            return text != "refuse";
        });
        EXPECT_TRUE(openInDesktop("https://www.vostrel.example/"));
        EXPECT_TRUE(openInDesktop("/home/user/My Sounds"));
        EXPECT_FALSE(openInDesktop("refuse"));
        EXPECT_FALSE(openInDesktop("")) << "an empty link is refused before any opener";
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.vostrel.example/", "/home/user/My Sounds", "refuse"}));
    EXPECT_FALSE(static_cast<bool>(setUrlOpener({}))) << "the scope put the default back";
}

// A text that a shell would expand or split reaches the program as one
// untouched argument, and nothing in it runs.
TEST(UrlOpener, TheProgramGetsTheTextAsOneArgumentWithoutAShell)
{
    const fs::path dir = testsupport::TestDirs::current().temp;
    const fs::path script = dir / "record-arguments";
    const fs::path record = dir / "arguments.txt";
    const fs::path planted = dir / "planted";
    {
        // The script writes to a .part file and renames it when done, so once the record exists it
        // is complete. The inner block closes the stream, so the script is fully written before it
        // is started.
        std::ofstream out(script);
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record.string() << ".part'\n"
            << "mv '" << record.string() << ".part' '" << record.string() << "'\n";
    }
    fs::permissions(script, fs::perms::owner_all);

    const std::string hostile = "http://x/\"; touch " + planted.string() + "; $(touch " + planted.string() + ") 'a b'";
    ASSERT_TRUE(openWithProgram(script.string(), hostile));
    // openWithProgram returns without waiting for the script, so the test has to wait for its
    // record.
    ASSERT_TRUE(testsupport::waitFor([&] { return fs::exists(record); }));

    std::ifstream in(record);
    std::stringstream content;
    content << in.rdbuf();
    // The script prints one line per argument, so text split at its spaces would give several
    // lines.
    EXPECT_EQ(content.str(), hostile + "\n");
    EXPECT_FALSE(fs::exists(planted));
}

TEST(UrlOpener, AProgramThatCannotStartAnswersFalse)
{
    EXPECT_FALSE(openWithProgram("/nonexistent/xdg-open", "https://www.vostrel.example/"));
}
} // namespace
} // namespace linqora::desktop
