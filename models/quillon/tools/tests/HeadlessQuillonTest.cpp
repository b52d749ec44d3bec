// The Quillon's part of the shared headless run on its processor, without an
// engine: a --set reaches the host parameter the processor registered for
// that object and track, the dump lists the model's objects and listings, a
// name goes in as the name field sets it, and --realtime tells of the frames
// the processor decoded.

#include "models/quillon/tools/HeadlessQuillon.h"

#include "editor/components/headless/testsupport/HeadlessRunRig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace linqora::quillon
{
namespace
{
using ::testing::Contains;
using QuillonRunRig = editor_components::testing::HeadlessRunRig<HeadlessQuillon>;

TEST(HeadlessQuillon, ASetReachesTheHostParameterOfItsObjectAndTrack)
{
    QuillonRunRig rig;
    auto& kit = rig.processor()->getKit();
    const juce::Identifier volume("Sound_AmpVolume");
    int neighbour = 0;
    ASSERT_TRUE(kit.getSound(1).getValue(volume, neighbour));
    rig.expectSetsReach({
        {"track 3's amp volume", kit.getSound(2), "T3 ", "Sound_AmpVolume", 2},
        {"track 8's amp volume", kit.getSound(7), "T8 ", "Sound_AmpVolume", 7},
        {"an FX track value", kit.getFx(), "FX ", "FX_", -1},
        {"a kit value", kit, "", "Kit_", -1},
        {"a settings value", rig.processor()->getSettings(), "", "Settings_", -1},
    });
    int after = -1;
    kit.getSound(1).getValue(volume, after);
    EXPECT_EQ(after, neighbour) << "the other tracks' sounds keep theirs";
    EXPECT_EQ(rig.run.applySet(rig.set("Sound_NoSuchValue@3=1")), "set: Sound_NoSuchValue@3=1 refused: no such value");
}

TEST(HeadlessQuillon, TheDumpListsTheKitTheEightSoundsTheFxAndTheSettings)
{
    QuillonRunRig rig;
    const auto lines = rig.run.dumpLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "dump: end");
    for (int track = 0; track < QuillonAudioProcessor::kTracks; ++track)
        EXPECT_THAT(lines, Contains("dump: Sound_Name@" + std::to_string(track) + " NEW SOUND"));
    const auto has = [&lines](const std::string& prefix) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    EXPECT_TRUE(has("dump: Kit_Name NEW KIT"));
    EXPECT_TRUE(has("dump: FX_DelayTime "));
    EXPECT_TRUE(has("dump: Settings_TrackMute16 "));
    EXPECT_FALSE(has("dump: Sound_Name@8 "));
}

TEST(HeadlessQuillon, ANameGoesToTheTracksSoundAsTheNameFieldSetsIt)
{
    QuillonRunRig rig;
    auto& kit = rig.processor()->getKit();
    EXPECT_EQ(rig.run.applyName(2, "KICK"), "set-name: 2 \"KICK\"");
    juce::String stored, other;
    kit.getSound(2).getStringValue(juce::Identifier("Sound_Name"), stored);
    kit.getSound(3).getStringValue(juce::Identifier("Sound_Name"), other);
    EXPECT_EQ(stored, "KICK");
    EXPECT_EQ(other, "NEW SOUND");
}

TEST(HeadlessQuillon, TheRealtimeLineTellsOfTheFramesSinceTheLastOne)
{
    QuillonRunRig rig({"--realtime"});
    EXPECT_FALSE(rig.model.realtimeLine());
    QuillonAudioProcessor::Packet packet{};
    packet.startMarker = 0xE0;
    packet.endMarker = 0xEF;
    packet.trigMask = 0x04;
    packet.samplePositions[2] = 1234;
    rig.processor()->handlePrivateDataPacket(packet);
    EXPECT_EQ(rig.model.realtimeLine(), "realtime: frames=1 trigs=0x04 positions=0,0,1234,0,0,0,0,0");
    EXPECT_FALSE(rig.model.realtimeLine()) << "each frame is told once";
}
} // namespace
} // namespace linqora::quillon
