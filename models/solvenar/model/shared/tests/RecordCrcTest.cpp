/*
 * Checks recordCrc32 against the well-known CRC-32 check value, an empty input and a run of zeros.
 */
#include "models/solvenar/model/shared/RecordCrc.h"

#include <gtest/gtest.h>

#include <cstring>

namespace linqora::solvenar
{
namespace
{
TEST(RecordCrc, IsTheIeeeCheckWithInversionAtBothEnds)
{
    const char* check = "123456789";
    EXPECT_EQ(recordCrc32(reinterpret_cast<const uint8_t*>(check), std::strlen(check)), 0xCBF43926u);
    EXPECT_EQ(recordCrc32(nullptr, 0), 0u);
    // A register starting at zero would not notice leading zero bytes, so this input shows the
    // inversion at the start.
    const uint8_t zeros[4] = {};
    EXPECT_EQ(recordCrc32(zeros, sizeof zeros), 0x2144DF1Cu);
}
} // namespace
} // namespace linqora::solvenar
