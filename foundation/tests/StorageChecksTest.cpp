#include "foundation/StorageChecks.h"

#include "foundation/ReportPrint.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace linqora::foundation
{
namespace
{
TEST(StorageChecks, AFieldOutOfRangeIsReplacedAndNamedWithTheBoundItBroke)
{
    struct Case
    {
        int64_t value;
        int64_t expected;
        const char* printed;
    };
    // Bounds 3600..36000, replacement 12000, as a tempo.
    const Case cases[] = {
        {3600, 3600, ""},
        {36000, 36000, ""},
        {3599, 12000, "WARNING: 'src->globalTempo' < min value 3600\n"},
        {36001, 12000, "WARNING: 'src->globalTempo' > max value 36000\n"},
        {-1, 12000, "WARNING: 'src->globalTempo' < min value 3600\n"},
    };
    for (const auto& [value, expected, printed] : cases)
    {
        const ScopedReportCapture capture;
        EXPECT_EQ(checkedRange(value, "src->globalTempo", 3600, 36000, 12000), expected) << value;
        EXPECT_EQ(capture.text(), printed) << value;
    }
}

TEST(StorageChecks, AStoredNameIsFilteredIntoAZeroFilledField)
{
    char stored[16];
    std::memcpy(stored, "bass\0junkjunkjun", 16);
    char field[16];
    std::memset(field, 'x', sizeof field);
    readStoredName(field, stored);
    EXPECT_STREQ(field, "BASS");
    for (size_t i = 4; i < sizeof field; ++i)
        EXPECT_EQ(field[i], '\0') << i;
}

TEST(StorageChecks, VersionAndUpgradeReportsReadAsTheUnitsTexts)
{
    const ScopedReportCapture capture;
    reportWrongVersion("readKit", 12);
    reportNotFullyUpgraded();
    EXPECT_EQ(capture.text(), "ERROR! Serializer::readKit() Wrong version: 12\nNot fully upgraded! (missing code?)\n");
}
} // namespace
} // namespace linqora::foundation
