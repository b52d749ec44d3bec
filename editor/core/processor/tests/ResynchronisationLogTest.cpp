/*
 * Checks that reports made on one thread reach the log only when flush() is called, one line for
 * each report, and that a flush leaves nothing behind for the next.
 */
#include "editor/core/processor/ResynchronisationLog.h"

#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

namespace linqora::editor_core
{
namespace
{
constexpr const char* kLine = "info Private data decoder resynchronized.";

TEST(ResynchronisationLog, EachReportIsWrittenOnceAtTheNextFlushAndNotBefore)
{
    foundation::testing::LogCapture log;
    ResynchronisationLog pending;
    pending.flush();
    EXPECT_EQ(log.count(kLine), 0);

    std::thread decoder([&pending] {
        for (int i = 0; i < 3; ++i)
            pending.report();
    });
    // The join ensures that all three reports are in before the count.
    decoder.join();
    EXPECT_EQ(log.count(kLine), 0) << "the reporting thread writes nothing";
    pending.flush();
    EXPECT_EQ(log.count(kLine), 3);
    pending.flush();
    EXPECT_EQ(log.count(kLine), 3) << log.text();
}
} // namespace
} // namespace linqora::editor_core
