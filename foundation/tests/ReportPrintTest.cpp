#include "foundation/ReportPrint.h"

#include "foundation/BuiltOnce.h"
#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace linqora::foundation
{
namespace
{
TEST(ReportPrint, PrintsFormatLikePrintfAndEndsCaptureWithTheScope)
{
    ScopedReportCapture outer;
    {
        ScopedReportCapture inner;
        printReport("ERROR! Serializer::readKit() Wrong version: %d\n", 12);
        printReport("WARNING: '%s' > max value %d\n", "tempo", 300);
        EXPECT_EQ(inner.lines(), (std::vector<std::string>{"ERROR! Serializer::readKit() Wrong version: 12",
                                                            "WARNING: 'tempo' > max value 300"}));
        EXPECT_EQ(inner.countLinesContaining("WARNING"), 1);
    }
    printReport("after\n");
    EXPECT_EQ(outer.text(), "after\n") << "the inner capture gave the sink back to the outer one";
}

TEST(ReportPrint, PrintsFromManyThreadsArriveWhole)
{
    ScopedReportCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                printReport("thread %d line %03d of a longer text\n", t, i);
        });
    for (auto& thread : threads)
        thread.join();
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 800u);
    for (const auto& line : lines)
        EXPECT_EQ(line.size(), std::string("thread 0 line 000 of a longer text").size()) << line;
}
// A table built once: the first of several builders, however many run at
// the same time, fills it; the others change nothing and report it.
TEST(BuiltOnce, OneBuilderFillsTheTableAndEveryLaterOneReportsItself)
{
    ScopedReportCapture capture;
    BuiltOnce<std::array<int, 3>> table;
    EXPECT_FALSE(table.isBuilt());
    EXPECT_EQ(table.get(), (std::array<int, 3>{0, 0, 0}));
    std::atomic<int> fills{0};
    std::atomic<int> builtHere{0};
    std::vector<std::thread> builders;
    for (int b = 0; b < 4; ++b)
        builders.emplace_back([&, b] {
            if (table.build(
                    [&](std::array<int, 3>& t) {
                        ++fills;
                        t = {b + 1, b + 1, b + 1};
                    },
                    "already built\n"))
                ++builtHere;
        });
    for (auto& builder : builders)
        builder.join();
    EXPECT_EQ(fills.load(), 1);
    EXPECT_EQ(builtHere.load(), 1);
    EXPECT_TRUE(table.isBuilt());
    const int first = table.get()[0];
    EXPECT_EQ(table.get(), (std::array<int, 3>{first, first, first}));
    EXPECT_FALSE(table.build([](std::array<int, 3>& t) { t = {9, 9, 9}; }, "already built\n"));
    EXPECT_EQ(table.get()[0], first);
    EXPECT_EQ(capture.lines(), (std::vector<std::string>(4, "already built")));
}

// A table whose repeated build is also worth a log line: the first build
// logs nothing, a later one reports and warns with the report's text.
TEST(BuiltOnce, BuildOrWarnAlsoLogsARepeatedBuild)
{
    ScopedReportCapture capture;
    testing::LogCapture log;
    BuiltOnce<int> table;
    EXPECT_TRUE(table.buildOrWarn([](int& t) { t = 3; }, "built twice\n"));
    EXPECT_EQ(log.count("built twice"), 0);
    EXPECT_FALSE(table.buildOrWarn([](int& t) { t = 4; }, "built twice\n"));
    EXPECT_EQ(table.get(), 3);
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"built twice"});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines().front(), "warning built twice\n") << "one line, the report's own line end gone";
}
} // namespace
} // namespace linqora::foundation
