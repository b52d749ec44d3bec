#include "models/pembrak/model/FxDataObject.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"
#include "models/pembrak/model/data/Serializer.h"
#include "models/pembrak/model/tests/DataObjectTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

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

TEST(LfoSlewRule, TheStartPhaseBecomesASlewOnlyForWaveformSix)
{
    struct Case
    {
        const char* name;
        int waveform;
        const char* expected;
    };
    const Case cases[] = {
        {"LFO1 Start Phase", 0x5FF, "LFO1 Start Phase"}, {"LFO1 Start Phase", 0x600, "LFO1 Slew"},
        {"LFO1 Start Phase", 0x6FF, "LFO1 Slew"},        {"LFO1 Start Phase", 0x700, "LFO1 Start Phase"},
        {"Start", 0x600, "StartSlew"},                   {"LFO2 Start Phase", -0x600, "LFO2 Start Phase"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(applyLfoSlewRule(c.name, c.waveform), juce::String(c.expected)) << c.name << " " << c.waveform;
}

TEST_F(FxFixture, EachLfoStartFollowsItsOwnWaveform)
{
    EXPECT_EQ(fx.getParameterName(FX_Lfo2Start), "LFO2 Start Phase");
    fx.setValueFromMachine(FX_Lfo2Waveform, 1536, false);
    EXPECT_EQ(fx.getParameterName(FX_Lfo2Start), "LFO2 Slew");
    EXPECT_EQ(fx.getParameterName(FX_Lfo1Start), "LFO1 Start Phase");
    fx.setValueFromMachine(FX_Lfo1Waveform, 1536, false);
    EXPECT_EQ(fx.getParameterName(FX_Lfo1Start), "LFO1 Slew");
    fx.setValueFromMachine(FX_Lfo2Waveform, 1280, false);
    EXPECT_EQ(fx.getParameterName(FX_Lfo2Start), "LFO2 Start Phase");
}

TEST_F(FxFixture, DestinationNamesComeFromTheFxSlotMap)
{
    struct Case
    {
        int value;
        juce::Identifier expected;
    };
    const Case cases[] = {
        {17 * 256, FX_DelayTime},         {17 * 256 + 255, FX_DelayTime}, {28 * 256, FX_ReverbDecayTime},
        {45 * 256, FX_FilterFrequency},   {71 * 256, {}},                 {127 * 256, {}},
    };
    for (const auto& c : cases)
    {
        fx.setValueFromMachine(FX_Lfo1Dest, c.value, false);
        EXPECT_EQ(fx.getDestinationName(FX_Lfo1Dest), c.expected.toString()) << c.value;
    }
    EXPECT_EQ(fx.getDestinationName(Sound_Lfo1Dest), "") << "no value, no name";
}

TEST_F(FxFixture, TheKitsFxBlockFillsByDestinationCodeWithoutMovingTheHost)
{
    fxParams_t block{};
    fillDefaultFxParams(&block);
    block.slots[17] = 1234;
    block.slots[28] = 32767; // above the range: clamped
    block.slots[45] = 4321;

    testing::CountingHostParameter host;
    fx.setHostParameter(FX_DelayTime, &host);
    fx.updateFromFxRecord(block);

    int value = 0;
    ASSERT_TRUE(fx.getValue(FX_DelayTime, value));
    EXPECT_EQ(value, 1234);
    ASSERT_TRUE(fx.getValue(FX_ReverbDecayTime, value));
    EXPECT_EQ(value, 32512);
    ASSERT_TRUE(fx.getValue(FX_FilterFrequency, value));
    EXPECT_EQ(value, 4321);
    EXPECT_EQ(host.calls, 0);
    EXPECT_EQ(fx.getLastKnownValue(FX_DelayTime), 1234) << "the unit holds it now";
    fx.setHostParameter(FX_DelayTime, nullptr);

    // Every other declared parameter with a slot holds that slot's default.
    for (const auto& id : fx.getAllParameterIds())
    {
        const auto info = fx.getParameterInfo(id);
        ASSERT_TRUE(info);
        const int slot = info->destinationNumber;
        if (slot < 0 || slot >= kRecordSlots || slot == 17 || slot == 28 || slot == 45)
            continue;
        if (fx.getIdentifierForLogicalId(info->logicalNumber) != id)
            continue;
        int min = 0, max = 0;
        ASSERT_TRUE(fx.getRange(id, min, max));
        ASSERT_TRUE(fx.getValue(id, value));
        EXPECT_EQ(value, std::clamp<int>(block.slots[slot], min, max)) << id.toString();
    }
}
} // namespace
} // namespace linqora::pembrak::Wembel
