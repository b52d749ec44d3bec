#include "models/pembrak/model/KitDataObject.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"
#include "models/pembrak/model/data/Serializer.h"
#include "models/pembrak/model/tests/DataObjectTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace linqora::pembrak::Wembel
{
namespace
{
using testing::Entry;
using testing::recordWord;

struct KitFixture : ::testing::Test
{
    void SetUp() override { testing::buildMapsQuietly(); }

    foundation::testing::ManualClock clock;
    testing::UnitLink unit;
    Kit kit{unit.processor(), testing::manualHooks(clock)};
};

TEST_F(KitFixture, TracksAreReachedByIndexAndClamped)
{
    EXPECT_EQ(&kit.getTrackDataObject(12), &kit.getFx());
    EXPECT_EQ(&kit.getTrackDataObject(13), &kit.getSound(11));
    EXPECT_EQ(&kit.getTrackDataObject(-1), &kit.getSound(0));
    for (int track = 0; track < 12; ++track)
        EXPECT_EQ(kit.getSound(track).getTrackIndex(), track);

    const std::pair<int, const char*> labels[] = {
        {0, "TRK 1 - NEW SOUND"}, {2, "TRK 3 - NEW SOUND"}, {11, "TRK 12 - NEW SOUND"}, {12, "FX"}, {13, ""}, {-1, ""}};
    for (const auto& [track, label] : labels)
        EXPECT_EQ(kit.getTrackLabel(track), label) << track;
    kit.getSound(5).setStringValueFromMachine(Sound_Name, "snare");
    EXPECT_EQ(kit.getTrackLabel(5), "TRK 6 - SNARE");
    EXPECT_EQ(getTrackShortName(12), "FX");
    EXPECT_EQ(getTrackShortName(13), "");
}

TEST_F(KitFixture, TheSetupRecordHoldsTheNameAndTheMasksLow16Bits)
{
    ASSERT_TRUE(kit.setValueFromGui2(Kit_Name, "sixteen letters!"));
    auto records = unit.takeRecords();
    ASSERT_EQ(records.size(), 1u);

    kit.setValueFromMachine(Kit_LayerMask1, 0x10102, false);
    kit.setValueFromMachine(Kit_LayerMask13, 0xFFFF, false);
    kit.setValueFromMachine(Kit_ChokeMask1, 0x0304, false);
    kit.setValueFromMachine(Kit_ChokeMask13, -1, false);
    ASSERT_TRUE(kit.transmitToMachine(Kit_RetrigAlwaysActiveMask));
    records = unit.takeRecords();
    ASSERT_EQ(records.size(), 1u);
    const auto& record = records[0];
    EXPECT_EQ(record.header.cmd, 16);
    EXPECT_EQ(record.header.type, 15);
    EXPECT_EQ(record.header.index, 0);
    const auto& bytes = record.payload;
    ASSERT_EQ(bytes.size(), 68u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 16), "SIXTEEN LETTERS!") << "no room for a zero";
    EXPECT_EQ(bytes[16], 0x01);
    EXPECT_EQ(bytes[17], 0x02);
    EXPECT_EQ(recordWord(bytes, 16 + 12 * 2), 0xFFFF);
    EXPECT_EQ(recordWord(bytes, 42), 0x0304);
    EXPECT_EQ(recordWord(bytes, 66), 0xFFFF);
    for (size_t at = 18; at < 40; ++at)
        EXPECT_EQ(bytes[at], 0) << at;

    // A short name ends with a zero; the record takes the next transaction number.
    ASSERT_TRUE(kit.setValueFromGui2(Kit_Name, "Kit"));
    const auto next = unit.takeRecords();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].header.seqNr, record.header.seqNr + 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(next[0].payload.data())), "KIT");
    EXPECT_TRUE(unit.takeEntries().empty());
}

TEST_F(KitFixture, RecordsCarryConsecutiveTransactionNumbers)
{
    ASSERT_TRUE(kit.transmitKitSetup());
    ASSERT_TRUE(kit.getFx().transmitToMachine(Kit_Name));
    ASSERT_TRUE(kit.getSound(7).transmitToMachine(Sound_Tags));
    const auto records = unit.takeRecords();
    ASSERT_EQ(records.size(), 3u);
    const std::tuple<int, int, size_t> expected[] = {{15, 0, 68}, {9, 12, 72}, {6, 7, 108}};
    for (size_t i = 0; i < records.size(); ++i)
    {
        const auto& [type, argument, length] = expected[i];
        EXPECT_EQ(records[i].header.cmd, 16) << i;
        EXPECT_EQ(records[i].header.type, type) << i;
        EXPECT_EQ(records[i].header.index, argument) << i;
        EXPECT_EQ(records[i].payload.size(), length) << i;
        EXPECT_EQ(records[i].header.seqNr, records[0].header.seqNr + i) << i;
    }
}

TEST_F(KitFixture, ADecodedKitFillsTheKitItsSoundsAndItsFxTrack)
{
    auto record = std::make_unique<kit_t>();
    std::memset(record.get(), 0, sizeof(kit_t));
    std::memcpy(record->name, "GROOVE\0JUNK", 11);
    for (int track = 0; track < 13; ++track)
        record->trackLevel[track] = static_cast<int16_t>(1000 + track);
    for (int track = 0; track < 12; ++track)
    {
        fillDefaultSound(&record->sounds[track], defaultTrackMachine[static_cast<size_t>(track)]);
        std::snprintf(record->sounds[track].name, sizeof(record->sounds[track].name), "SOUND %d", track + 1);
    }
    fillDefaultFxParams(&record->fx);
    record->fx.slots[17] = 777;
    for (int i = 0; i < 13; ++i)
    {
        record->layerMask[i] = static_cast<uint16_t>(0x8000 + i);
        record->chokeMask[i] = static_cast<uint16_t>(i);
    }

    testing::CountingHostParameter host;
    kit.setHostParameter(Kit_TrackLevel1, &host);
    ASSERT_TRUE(kit.updateFromKitRecord(*record));
    kit.setHostParameter(Kit_TrackLevel1, nullptr);
    EXPECT_EQ(host.calls, 0);

    juce::String text;
    ASSERT_TRUE(kit.getStringValue(Kit_Name, text));
    EXPECT_EQ(text, "GROOVE");
    int value = 0;
    for (unsigned track = 0; track < 12; ++track)
    {
        ASSERT_TRUE(kit.getValue(getTrackLevelIdentifier(track), value));
        EXPECT_EQ(value, 1000 + static_cast<int>(track));
    }
    ASSERT_TRUE(kit.getValue(Kit_TrackLevelFx, value));
    EXPECT_EQ(value, 25600) << "the FX level is not taken from the record";
    ASSERT_TRUE(kit.getValue(Kit_LayerMask13, value));
    EXPECT_EQ(value, 0x800C);
    ASSERT_TRUE(kit.getValue(Kit_ChokeMask5, value));
    EXPECT_EQ(value, 4);
    for (int track = 0; track < 12; ++track)
    {
        ASSERT_TRUE(kit.getSound(track).getStringValue(Sound_Name, text));
        EXPECT_EQ(text, "SOUND " + juce::String(track + 1));
        ASSERT_TRUE(kit.getSound(track).getValue(Sound_MachineType, value));
        EXPECT_EQ(value, defaultTrackMachine[static_cast<size_t>(track)]);
    }
    ASSERT_TRUE(kit.getFx().getValue(FX_DelayTime, value));
    EXPECT_EQ(value, 777);
    ASSERT_TRUE(kit.getValue(Kit_RetrigAlwaysActiveMask, value));
    EXPECT_EQ(value, -1) << "not the record's";
}
} // namespace
} // namespace linqora::pembrak::Wembel
