#include "models/pembrak/model/SettingsDataObject.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"
#include "models/pembrak/model/tests/DataObjectTestSupport.h"

#include <gtest/gtest.h>

namespace linqora::pembrak::Wembel
{
namespace
{
using testing::Entry;

struct SettingsFixture : ::testing::Test
{
    foundation::testing::ManualClock clock;
    testing::UnitLink unit;
    GlobalSampleBank bank;
    Settings settings{unit.processor(), &bank, testing::manualHooks(clock)};
};

TEST_F(SettingsFixture, EveryDeclaredValueGoesOutAsAnEntry)
{
    settings.setValueFromMachine(Settings_TrackMute4, 256, false);
    settings.setValueFromMachine(Settings_TrackLevelFX, 20000, false);
    settings.setValueFromMachine(Settings_ActiveEditTrack, 3 * 256, false);
    ASSERT_TRUE(settings.transmitToMachine(Settings_TrackMute4));
    ASSERT_TRUE(settings.transmitToMachine(Settings_TrackLevelFX));
    ASSERT_TRUE(settings.transmitToMachine(Settings_ActiveEditTrack));
    ASSERT_TRUE(settings.transmitToMachine(Settings_ExternalInMonoStereoMode));
    EXPECT_EQ(unit.takeEntries(), (std::vector<Entry>{{25, 0, 3, 9, 256},
                                                      {25, 0, 12, 10, 20000},
                                                      {25, 0, 0, 15, 768},
                                                      {25, 0, 0, 0, 1}}));
    EXPECT_FALSE(settings.transmitToMachine(Settings_Tempo)) << "not held";
    EXPECT_FALSE(settings.transmitToMachine(juce::Identifier()));
    EXPECT_TRUE(unit.takeEntries().empty());
    EXPECT_TRUE(unit.takeRecords().empty());
}

TEST_F(SettingsFixture, TheEditorsOwnValuesStayInTheEditor)
{
    for (const auto& id : {Settings_GridMode, Settings_GlobalSlot})
    {
        ASSERT_TRUE(settings.setValueFromGui(id, 2)) << id.toString();
        settings.processPendingUpdates();
        EXPECT_EQ(settings.getLastKnownValue(id), 2) << "not a failure";
    }
    EXPECT_TRUE(unit.takeEntries().empty());
}

TEST_F(SettingsFixture, ValuesOfIdentifiersItDoesNotHoldAreRefused)
{
    for (const auto& id : {Settings_Tempo, Settings_ActivePlayTrack, Settings_MidiTurboSpeed})
    {
        settings.setValueFromMachine(id, 5, false);
        int value = 0;
        EXPECT_FALSE(settings.getValue(id, value)) << id.toString();
    }
}

TEST_F(SettingsFixture, SampleNamesKeepTheListingsPositions)
{
    juce::StringArray names;
    settings.getSampleNames(names);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(settings.getNumSamples(), 0);

    bank.setEntries({{true, "KICK"}, {false, "OLD"}, {true, "SNARE"}});
    settings.getSampleNames(names);
    EXPECT_EQ(names, juce::StringArray({"KICK", "---", "SNARE"}));
    EXPECT_EQ(settings.getNumSamples(), 3);

    Settings withoutBank(unit.processor(), nullptr, testing::manualHooks(clock));
    juce::StringArray none;
    withoutBank.getSampleNames(none);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(withoutBank.getNumSamples(), 0);
}
} // namespace
} // namespace linqora::pembrak::Wembel
