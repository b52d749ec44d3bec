/*
 * Converts a header given as raw big-endian bytes to host order and back, and reads its version in
 * both states.
 */
#include "models/solvenar/model/shared/RecordHeader.h"

#include <gtest/gtest.h>

#include <cstring>

namespace linqora::solvenar
{
namespace
{
TEST(RecordHeader, EachWordTurnsAroundAndTheVersionReadsFromEitherOrder)
{
    // The length bytes 0, 0, 1, 0x28 stand for 256 + 40 = 296.
    const uint8_t unitBytes[16] = {'R', 'T', 'K', 'P', 0, 0, 1, 0x28, 0, 0, 0, 6, 0xCB, 0xF4, 0x39, 0x26};
    RecordHeader unit;
    std::memcpy(&unit, unitBytes, sizeof unit);
    RecordHeader host;
    byteSwapRecordHeader(unit, host);
    EXPECT_EQ(host.magic, 0x52544B50u);
    EXPECT_EQ(host.length, 296u);
    EXPECT_EQ(host.version, 6u);
    EXPECT_EQ(host.crc, 0xCBF43926u);
    EXPECT_EQ(recordVersion(unit, false), 6u);
    EXPECT_EQ(recordVersion(host, true), 6u);
    // Swapping in place must restore the unit's bytes, as the conversion is its own inverse.
    byteSwapRecordHeader(host, host);
    EXPECT_EQ(std::memcmp(&host, unitBytes, sizeof host), 0);
}
} // namespace
} // namespace linqora::solvenar
