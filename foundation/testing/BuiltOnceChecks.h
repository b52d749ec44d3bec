#pragma once

// For tests of a table built once (foundation/BuiltOnce.h), such as a
// model's parameter maps: a repeated build reports its text once, warns
// with it, and leaves the table as it was.

#include "foundation/ReportPrint.h"
#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace linqora::foundation::testing
{
// `build` is the model's build function, `table` a copy of what readers see;
// the table is built already.
template <typename Table>
void expectARepeatedBuildReportsWarnsAndChangesNothing(const std::function<void()>& build,
                                                       const std::function<Table()>& table, const std::string& text)
{
    const Table before = table();
    ScopedReportCapture capture;
    LogCapture log;
    build();
    EXPECT_EQ(capture.lines(), std::vector<std::string>{text});
    EXPECT_EQ(log.count("warning " + text), 1);
    EXPECT_TRUE(table() == before) << "a repeated build changed the table";
}
} // namespace linqora::foundation::testing
