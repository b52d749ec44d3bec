#pragma once

// Checks the Marrowins' parameter table tests share over the descriptor
// both models' tables are made of: a row's columns against the expected
// ones (its formatter through the text of its default), the rules every row
// keeps, the whole-step ranges and the way back from a protocol number to
// its row. Each model's test gives its own rows, counts and look-ups.

#include "foundation/ReportPrint.h"
#include "models/marrowin/model/data/ParameterTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <span>
#include <string>

namespace linqora::marrowin::testing
{
inline std::string textOf(const ParameterDescriptor& descriptor, int value)
{
    std::array<char, quillon2::kValueTextCapacity> text{};
    descriptor.formatValue(value, text.data());
    return text.data();
}

struct ExpectedRow
{
    int row;
    ParameterDescriptor columns;
    const char* defaultText;
};

inline void expectColumns(std::span<const ParameterDescriptor> table, std::span<const ExpectedRow> rows)
{
    for (const auto& [row, columns, defaultText] : rows)
    {
        SCOPED_TRACE(row);
        const auto& actual = table[static_cast<std::size_t>(row)];
        EXPECT_EQ(actual.page, columns.page);
        EXPECT_EQ(actual.slot, columns.slot);
        EXPECT_EQ(actual.minValue, columns.minValue);
        EXPECT_EQ(actual.maxValue, columns.maxValue);
        EXPECT_EQ(actual.defaultValue, columns.defaultValue);
        EXPECT_EQ(actual.fineResolution, columns.fineResolution);
        EXPECT_EQ(actual.ccMsb, columns.ccMsb);
        EXPECT_EQ(actual.ccLsb, columns.ccLsb);
        EXPECT_EQ(actual.nrpn, columns.nrpn);
        EXPECT_EQ(actual.lqId, columns.lqId);
        EXPECT_EQ(actual.modulationFlags, columns.modulationFlags);
        EXPECT_STREQ(actual.name, columns.name);
        EXPECT_STREQ(actual.group, columns.group);
        EXPECT_STREQ(actual.shortName, columns.shortName);
        EXPECT_STREQ(actual.description, columns.description);
        EXPECT_EQ(textOf(actual, actual.defaultValue), defaultText);
    }
}

// What every row keeps: a protocol number of its own below lqIdCount, its
// default inside its range, a short name of five characters at most, a
// formatter. Gathers the numbers into lqIds.
inline void expectCommonRowRules(const ParameterDescriptor& descriptor, int lqIdCount, std::set<int>& lqIds)
{
    EXPECT_TRUE(lqIds.insert(descriptor.lqId).second) << "protocol number " << descriptor.lqId << " twice";
    EXPECT_GE(descriptor.lqId, 0);
    EXPECT_LT(descriptor.lqId, lqIdCount);
    EXPECT_LE(descriptor.minValue, descriptor.defaultValue);
    EXPECT_LE(descriptor.defaultValue, descriptor.maxValue);
    EXPECT_LE(std::strlen(descriptor.shortName), 5U);
    EXPECT_NE(descriptor.formatValue, nullptr);
}

// No row's range breaks the whole-step rule (the check prints one that
// does), and a row outside the table has the empty range.
inline void expectWholeStepRanges(ParameterValueRange (*rangeOf)(int), int parameterCount)
{
    const foundation::ScopedReportCapture capture;
    for (int row = 0; row < parameterCount; ++row)
        rangeOf(row);
    EXPECT_EQ(capture.text(), "");

    const auto outside = rangeOf(parameterCount);
    EXPECT_EQ(outside, (ParameterValueRange{0, 0, 0}));
    EXPECT_EQ(rangeOf(-1), outside);
}

struct LookUp
{
    int lqId;
    int row;
    bool printed;
};

// Each look-up's row and whether it was refused aloud; then every row's own
// number leads back to it.
inline void expectLookUps(int (*rowOf)(int), const ParameterDescriptor& (*descriptorOf)(int), int parameterCount,
                          std::span<const LookUp> cases)
{
    for (const auto& [lqId, row, printed] : cases)
    {
        SCOPED_TRACE(lqId);
        const foundation::ScopedReportCapture capture;
        EXPECT_EQ(rowOf(lqId), row);
        EXPECT_EQ(capture.text(), printed ? "getLogicalParamIdFromLqId(): invalid param!\n" : "");
    }
    for (int row = 0; row < parameterCount; ++row)
        EXPECT_EQ(rowOf(descriptorOf(row).lqId), row);
}
} // namespace linqora::marrowin::testing
