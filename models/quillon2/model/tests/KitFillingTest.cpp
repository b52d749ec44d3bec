#include "editor/core/testing/DataObjectValues.h"
#include "editor/core/testing/UnitLink.h"
#include "models/quillon2/model/common/SetupHandlers.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"
#include "models/quillon2/model/tests/KitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace linqora::quillon2::Ferrowane
{
namespace
{
using testing::KitObjects;
using testing::Order;
using testing::RecordImage;

constexpr int kCombMinusFilter = 3;

using editor_core::testing::valueOf;

// The stored index of a sound value whose block index is given.
size_t storedIndexOfBlock(int block)
{
    const auto found = std::find(storageToBlockIndex.begin(), storageToBlockIndex.end(), block);
    EXPECT_NE(found, storageToBlockIndex.end());
    return static_cast<size_t>(std::distance(storageToBlockIndex.begin(), found));
}

// A current kit in the unit's order with the fields these tests read.
RecordImage kitImage()
{
    const auto& layout = testing::kitOffsets(4);
    RecordImage image = testing::validKit(4, Order::Unit);
    image.text(testing::kKitName, "ROCK KIT");
    image.u16(testing::kKitTrackLevels + 0, 0x1000).u16(testing::kKitTrackLevels + 2 * 15, 0x7F00);
    // FX stored values: 0 is block 0, 7 block 31, 8 block 32, 25 block 49,
    // 36 block 68, 45 block 69.
    const size_t fx = layout.fx + testing::kFxValues;
    image.u16(fx + 2 * 0, 0x200).u16(fx + 2 * 7, 0x1100).u16(fx + 2 * 8, 7936);
    image.u16(fx + 2 * 25, 0x2200).u16(fx + 2 * 36, 0x3300).u16(fx + 2 * 45, 0x4400);
    // Track 5's sound: the comb filter with its frequency (block 36).
    const size_t sound = testing::soundAt(layout, 5);
    const auto& offsets = testing::soundOffsets(3);
    image.u8(sound + offsets.setup + 1, kCombMinusFilter);
    image.u16(sound + testing::kSoundValues + 2 * storedIndexOfBlock(36), 0x1234);
    return image;
}

TEST_F(KitObjects, AKitRecordFillsTheKitItsSoundsAndTheFxTrackWithoutMovingTheHost)
{
    editor_core::testing::CountingHostParameter host;
    kit.setHostParameter(Kit_TrackLevel1, &host);
    kit.getFx().setHostParameter(FX_DelayTime, &host);
    kit.getSound(5).setHostParameter(Sound_CombFilterFrequency, &host);

    auto record = testing::decodeKit(kitImage());
    ASSERT_TRUE(kit.updateFromDevice(*record));

    juce::String name;
    EXPECT_TRUE(kit.getStringValue(Kit_Name, name));
    EXPECT_EQ(name, "ROCK KIT");
    EXPECT_EQ(valueOf(kit, Kit_TrackLevel1), 0x1000);
    EXPECT_EQ(valueOf(kit, Kit_TrackLevel16), 0x7F00);
    EXPECT_EQ(valueOf(kit.getSound(5), Sound_CombFilterFrequency), 0x1234);

    struct Case
    {
        juce::Identifier id;
        int value;
    };
    const Case fxCases[] = {
        {FX_None, 0x200},
        // Where two rows share a block index, the later one takes it.
        {FX_ChorusMixVolume, 0x1100},
        {FX_ChorusMixVolumeMeta, 25600},
        {FX_DelayTime, 7936},
        {FX_ExtInInputLevel1, 0x2200},
        {FX_ExtInInputLevelMeta, 0},
        {FX_MasterOverdrive, 0x3300},
        {FX_MasterLevel, 0x4400},
        // Blocks the record left at zero.
        {FX_ChorusDepth, 0},
        {FX_ReverbPrePost, 0},
    };
    for (const auto& c : fxCases)
        EXPECT_EQ(valueOf(kit.getFx(), c.id), c.value) << c.id.toString();
    EXPECT_EQ(host.calls, 0);
}

TEST_F(KitObjects, TheFxBlocksLfoEntriesAndLastValueAreNotTheFxTracks)
{
    auto record = testing::decodeKit(kitImage());
    auto& fx = kit.getFx();
    // The first apply sets every value the block holds; what a second one
    // changes in the LFO entries and the last value must not show.
    ASSERT_TRUE(kit.updateFromDevice(*record));
    std::vector<int> before;
    const auto ids = fx.getAllParameterIds();
    for (const auto& id : ids)
        before.push_back(valueOf(fx, id));

    for (int block = 1; block <= 24; ++block)
        record->fx.block[block] = static_cast<int16_t>(0x100 * block);
    record->fx.block[70] = 0x7000;
    ASSERT_TRUE(kit.updateFromDevice(*record));
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(valueOf(fx, ids[i]), before[i]) << ids[i].toString();
}

TEST_F(KitObjects, ANameOfSixteenCharactersWithoutTerminatorIsTakenWhole)
{
    auto record = std::make_unique<kit_t>();
    const char full[] = "ABCDEFGHIJKLMNOP";
    std::copy_n(full, 16, record->name);
    kit.updateFromDevice(*record);
    juce::String name;
    EXPECT_TRUE(kit.getStringValue(Kit_Name, name));
    EXPECT_EQ(name, "ABCDEFGHIJKLMNOP");
}

TEST_F(KitObjects, AFreshKitHoldsItsDefaults)
{
    juce::String name;
    EXPECT_TRUE(kit.getStringValue(Kit_Name, name));
    EXPECT_EQ(name, "NEW KIT");
    for (int track = 0; track < kTrackCount; ++track)
    {
        EXPECT_EQ(valueOf(kit, getTrackLevelIdentifier(track)), 25600);
        EXPECT_EQ(valueOf(kit, getTrackPatternMuteIdentifier(track)), 0);
    }
    EXPECT_EQ(valueOf(kit.getFx(), FX_DelayTime), 5888);
    EXPECT_EQ(valueOf(kit.getFx(), FX_CompressorRatio), 768);
    EXPECT_EQ(valueOf(kit.getFx(), FX_IdCompressorRoutingMask), 0);
    EXPECT_EQ(kit.getParameterName(Kit_TrackLevel16), "T16 Track Level");
    EXPECT_EQ(kit.getParameterName(Kit_PatternTrackMute1), "T1 Pattern Mute");
    EXPECT_EQ(kit.getFx().getParameterName(FX_ChorusMixVolumeMeta), "Chorus Chorus Mix Vol.");
    EXPECT_EQ(kit.getFx().getParameterName(FX_IdCompressorRoutingMask), "Compressor Routing");
    // Sounds are made for their own tracks; a track outside is the nearest.
    EXPECT_EQ(kit.getSound(15).getTrack(), 15);
    EXPECT_EQ(&kit.getSound(99), &kit.getSound(15));
    EXPECT_EQ(&kit.getSound(-1), &kit.getSound(0));
}

TEST_F(KitObjects, TheSetupHandlersStoreWithoutMovingTheHost)
{
    editor_core::testing::CountingHostParameter host;
    kit.setHostParameter(Kit_PatternTrackMute1, &host);
    kit.getFx().setHostParameter(FX_IdCompressorRoutingMask, &host);

    applyPatternSettings(kit, 0x8005);
    for (int track = 0; track < kTrackCount; ++track)
    {
        const bool muted = track == 0 || track == 2 || track == 15;
        EXPECT_EQ(valueOf(kit, getTrackPatternMuteIdentifier(track)), muted ? 256 : 0) << track;
    }
    applyPatternSettings(kit, 0x0002);
    EXPECT_EQ(valueOf(kit, Kit_PatternTrackMute1), 0);
    EXPECT_EQ(valueOf(kit, Kit_PatternTrackMute2), 256);
    EXPECT_EQ(valueOf(kit, Kit_PatternTrackMute16), 0);

    applyFxSetup(kit.getFx(), 0xFFFFFFFFu);
    EXPECT_EQ(valueOf(kit.getFx(), FX_IdCompressorRoutingMask), -1);
    applyFxSetup(kit.getFx(), 0x00030005u);
    EXPECT_EQ(valueOf(kit.getFx(), FX_IdCompressorRoutingMask), 0x00030005);
    EXPECT_EQ(host.calls, 0);
    // Nothing is echoed to the unit.
    EXPECT_TRUE(unit.takeEntries().empty());
    EXPECT_TRUE(unit.takeRecords().empty());
}
} // namespace
} // namespace linqora::quillon2::Ferrowane
