// The Quillon II's part of the shared headless run on its processor, without
// an engine: a --set reaches the host parameter the processor registered for
// that object and track, the dump lists the model's objects and listings, a
// name goes in as the name field sets it, and --realtime tells what the
// processor decoded of the unit's private data.

#include "models/quillon2/tools/HeadlessQuillon2.h"

#include "editor/components/headless/testsupport/HeadlessRunRig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using ::testing::Contains;
using Quillon2RunRig = editor_components::testing::HeadlessRunRig<HeadlessQuillon2>;

TEST(HeadlessQuillon2, ASetReachesTheHostParameterOfItsObjectAndTrack)
{
    Quillon2RunRig rig;
    auto& kit = rig.processor()->getKit();
    const juce::Identifier volume("Sound_AmpVolume");
    int neighbour = 0;
    ASSERT_TRUE(kit.getSound(14).getValue(volume, neighbour));
    rig.expectSetsReach({
        {"track 4's amp volume", kit.getSound(3), "T4 ", "Sound_AmpVolume", 3},
        {"track 16's amp volume", kit.getSound(15), "T16 ", "Sound_AmpVolume", 15},
        {"an FX track value", kit.getFx(), "FX ", "FX_", -1},
        {"a kit value", kit, "", "Kit_", -1},
        {"a settings value", rig.processor()->getSettings(), "", "Settings_", -1},
    });
    int after = -1;
    kit.getSound(14).getValue(volume, after);
    EXPECT_EQ(after, neighbour) << "the other tracks' sounds keep theirs";
    EXPECT_EQ(rig.run.applySet(rig.set("Sound_NoSuchValue@3=1")), "set: Sound_NoSuchValue@3=1 refused: no such value");
}

TEST(HeadlessQuillon2, TheDumpListsTheKitTheSixteenSoundsTheFxAndTheSettings)
{
    Quillon2RunRig rig;
    const auto lines = rig.run.dumpLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "dump: end");
    for (int track = 0; track < Quillon2AudioProcessor::kTracks; ++track)
        EXPECT_THAT(lines, Contains("dump: Sound_Name@" + std::to_string(track) + " NEW PRESET"));
    const auto has = [&lines](const std::string& prefix) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    EXPECT_TRUE(has("dump: Kit_Name NEW KIT"));
    EXPECT_TRUE(has("dump: FX_DelayTime "));
    EXPECT_TRUE(has("dump: Settings_TrackMute16 "));
    EXPECT_FALSE(has("dump: Sound_Name@16 "));
    EXPECT_FALSE(has("dump: kit library ")) << "no kit listing has arrived";
}

TEST(HeadlessQuillon2, TheDumpListsTheKitLibrarysUsedEntries)
{
    Quillon2RunRig rig;
    LqAsyncKitBankListingEntry entries[2];
    entries[1].used = 1;
    const char name[] = "DRUMS";
    std::copy(name, name + 5, entries[1].name.begin());
    rig.processor()->getQuillon2Interface().getKitLibrary().applyBankEntries(1, entries, 2);
    const auto lines = rig.run.dumpLines();
    EXPECT_THAT(lines, Contains("dump: kit library 129 DRUMS"));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("dump: kit library ", 0) == 0; }),
              1);
}

TEST(HeadlessQuillon2, ANameGoesToTheTracksSoundAsTheNameFieldSetsIt)
{
    Quillon2RunRig rig;
    auto& kit = rig.processor()->getKit();
    EXPECT_EQ(rig.run.applyName(12, "KICK"), "set-name: 12 \"KICK\"");
    juce::String stored, other;
    kit.getSound(12).getStringValue(juce::Identifier("Sound_Name"), stored);
    kit.getSound(13).getStringValue(juce::Identifier("Sound_Name"), other);
    EXPECT_EQ(stored, "KICK");
    EXPECT_EQ(other, "NEW PRESET");
}

TEST(HeadlessQuillon2, TheRealtimeLineTellsWhatTheProcessorDecodedSinceTheLastOne)
{
    Quillon2RunRig rig({"--realtime"});
    EXPECT_FALSE(rig.model.realtimeLine());
    Quillon2AudioProcessor::Packet packet{};
    packet.startMarker = Quillon2AudioProcessor::Packet::kStartMarker;
    packet.endMarker = Quillon2AudioProcessor::Packet::kEndMarker;
    packet.packetCounter = 1;
    packet.trigMask = 0x8001;
    packet.value = 77;
    rig.processor()->processPacket(packet);
    packet.packetCounter = 2;
    packet.messageType = 1;
    packet.trigMask = 0x0004;
    rig.processor()->processPacket(packet);
    EXPECT_EQ(rig.model.realtimeLine(), "realtime: packets=2 trigs=0x0004 lit=1,3,16 value=77 resynchronising=no");
    EXPECT_FALSE(rig.model.realtimeLine()) << "each packet is told once";

    packet.packetCounter = 9;
    packet.trigMask = 0;
    rig.processor()->processPacket(packet);
    EXPECT_EQ(rig.model.realtimeLine(), "realtime: packets=1 trigs=0x0000 lit=1,3,16 value=77 resynchronising=yes");
}
} // namespace
} // namespace linqora::quillon2
