// The Quillon's part of the shared headless run on its processor, without an
// engine: a --set reaches the host parameter the processor registered for
// that object and track, the dump lists the model's objects and listings, a
// name goes in as the name field sets it, and --realtime tells of the frames
// the processor decoded.

#include "models/quillon/tools/HeadlessQuillon.h"

#include "editor/components/headless/testsupport/HeadlessRunRig.h"

#include <gtest/gtest.h>

#include <string>

namespace linqora::quillon
{
namespace
{
using QuillonRunRig = editor_components::testing::HeadlessRunRig<HeadlessQuillon>;

TEST(HeadlessQuillon, ASetReachesTheHostParameterOfItsObjectAndTrack)
{
    QuillonRunRig rig;
    auto& kit = rig.processor()->getKit();
    rig.expectSetsReachPast(
        {
            {"track 3's amp volume", kit.getSound(2), "T3 ", "Sound_AmpVolume", 2},
            {"track 8's amp volume", kit.getSound(7), "T8 ", "Sound_AmpVolume", 7},
            {"an FX track value", kit.getFx(), "FX ", "FX_", -1},
            {"a kit value", kit, "", "Kit_", -1},
            {"a settings value", rig.processor()->getSettings(), "", "Settings_", -1},
        },
        kit.getSound(1), juce::Identifier("Sound_AmpVolume"));
    EXPECT_EQ(rig.run.applySet(rig.set("Sound_NoSuchValue@3=1")), "set: Sound_NoSuchValue@3=1 refused: no such value");
}

TEST(HeadlessQuillon, TheDumpListsTheKitTheEightSoundsTheFxAndTheSettings)
{
    QuillonRunRig rig;
    rig.expectDumpListsTracks(
        QuillonAudioProcessor::kTracks, "Sound_Name",
        [](int track) { return "dump: Sound_Name@" + std::to_string(track) + " NEW SOUND"; },
        {"dump: Kit_Name NEW KIT", "dump: FX_DelayTime ", "dump: Settings_TrackMute16 "});
}

TEST(HeadlessQuillon, ANameGoesToTheTracksSoundAsTheNameFieldSetsIt)
{
    QuillonRunRig rig;
    auto& kit = rig.processor()->getKit();
    rig.expectNameGoesTo(2, "KICK", kit.getSound(2), kit.getSound(3), juce::Identifier("Sound_Name"));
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
