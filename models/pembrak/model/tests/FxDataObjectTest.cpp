#include "models/pembrak/model/FxDataObject.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"
#include "models/pembrak/model/tests/DataObjectTestSupport.h"

#include <gtest/gtest.h>

namespace linqora::pembrak::Wembel
{
namespace
{
using testing::Entry;

struct FxFixture : ::testing::Test
{
    void SetUp() override { testing::buildMapsQuietly(); }

    foundation::testing::ManualClock clock;
    testing::UnitLink unit;
    Fx fx{unit.processor(), testing::manualHooks(clock)};
};

TEST_F(FxFixture, ValuesGoOutAsEntriesOfTheFxTrack)
{
    EXPECT_EQ(fx.getTrackIndex(), 12);
    ASSERT_TRUE(fx.transmitValueToMachine(FX_Lfo1Speed, 100));
    EXPECT_EQ(unit.takeEntries(), (std::vector<Entry>{{8, 12, 12, 210, 100}}));

    // The value path reads the current value.
    fx.setValueFromMachine(FX_DelayTime, 0x1234, false);
    ASSERT_TRUE(fx.transmitToMachine(FX_DelayTime));
    const auto entries = unit.takeEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].value, 0x1234);
    EXPECT_TRUE(unit.takeRecords().empty());
}

TEST_F(FxFixture, AnythingElseSendsTheZeroedFxRecord)
{
    ASSERT_TRUE(fx.transmitToMachine(Sound_Name));
    const auto records = unit.takeRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].header.cmd, 16);
    EXPECT_EQ(records[0].header.type, 9);
    EXPECT_EQ(records[0].header.index, 12);
    EXPECT_EQ(records[0].payload, std::vector<uint8_t>(72, 0));
    EXPECT_TRUE(unit.takeEntries().empty());
}
} // namespace
} // namespace linqora::pembrak::Wembel
