#include "foundation/ReportPrint.h"

#include <gtest/gtest.h>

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
} // namespace
} // namespace linqora::foundation
