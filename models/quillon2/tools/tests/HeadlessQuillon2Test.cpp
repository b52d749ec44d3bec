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

namespace linqora::quillon2
{
namespace
{
using ::testing::Contains;
using Quillon2RunRig = editor_components::testing::HeadlessRunRig<HeadlessQuillon2>;

// Tracks count from zero in the calls and from one in the labels and prefixes, so track 4 is
// getSound(3) with "T4 " and 3. Objects that belong to no track carry -1.
TEST(HeadlessQuillon2, ASetReachesTheHostParameterOfItsObjectAndTrack)
{
    Quillon2RunRig rig;
    auto& kit = rig.processor()->getKit();
    rig.expectSetsReachPast(
        {
            {"track 4's amp volume", kit.getSound(3), "T4 ", "Sound_AmpVolume", 3},
            {"track 16's amp volume", kit.getSound(15), "T16 ", "Sound_AmpVolume", 15},
            {"an FX track value", kit.getFx(), "FX ", "FX_", -1},
            {"a kit value", kit, "", "Kit_", -1},
            {"a settings value", rig.processor()->getSettings(), "", "Settings_", -1},
        },
        kit.getSound(14), juce::Identifier("Sound_AmpVolume"));
    // The refusal repeats the request word for word before the reason, so a change to either
    // wording breaks this exact comparison.
    EXPECT_EQ(rig.run.applySet(rig.set("Sound_NoSuchValue@3=1")), "set: Sound_NoSuchValue@3=1 refused: no such value");
}

TEST(HeadlessQuillon2, TheDumpListsTheKitTheSixteenSoundsTheFxAndTheSettings)
{
    Quillon2RunRig rig;
    const auto lines = rig.expectDumpListsTracks(
        Quillon2AudioProcessor::kTracks, "Sound_Name",
        [](int track) { return "dump: Sound_Name@" + std::to_string(track) + " NEW PRESET"; },
        {"dump: Kit_Name NEW KIT", "dump: FX_DelayTime ", "dump: Settings_TrackMute16 "});
    EXPECT_FALSE(Quillon2RunRig::hasLine(lines, "dump: kit library ")) << "no kit listing has arrived";
}

TEST(HeadlessQuillon2, TheDumpListsTheKitLibrarysUsedEntries)
{
    Quillon2RunRig rig;
    // Two slots go in for bank 1 and just the second is marked used. It is expected as number 129,
    // which fits 128 slots a bank counted from zero: 1 * 128 + 1.
    LqAsyncKitBankListingEntry entries[2];
    entries[1].used = 1;
    const char name[] = "DRUMS";
    // Five characters are copied, so the literal's terminating zero stays behind.
    std::copy(name, name + 5, entries[1].name.begin());
    rig.processor()->getQuillon2Interface().getKitLibrary().applyBankEntries(1, entries, 2);
    const auto lines = rig.run.dumpLines();
    EXPECT_THAT(lines, Contains("dump: kit library 129 DRUMS"));
    // rfind with position 0 matches at the start of a line alone. A count of one shows that the
    // unused first slot gets no line of its own.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("dump: kit library ", 0) == 0; }),
              1);
}

TEST(HeadlessQuillon2, ANameGoesToTheTracksSoundAsTheNameFieldSetsIt)
{
    Quillon2RunRig rig;
    auto& kit = rig.processor()->getKit();
    rig.expectNameGoesTo(12, "KICK", kit.getSound(12), kit.getSound(13), juce::Identifier("Sound_Name"));
}

TEST(HeadlessQuillon2, TheRealtimeLineTellsWhatTheProcessorDecodedSinceTheLastOne)
{
    Quillon2RunRig rig({"--realtime"});
    // With no packet processed there is nothing to tell, even though --realtime is given.
    EXPECT_FALSE(rig.model.realtimeLine());
    Quillon2AudioProcessor::Packet packet{};
    packet.startMarker = Quillon2AudioProcessor::Packet::kStartMarker;
    packet.endMarker = Quillon2AudioProcessor::Packet::kEndMarker;
    packet.packetCounter = 1;
    // Bits 0 and 15 stand for tracks 1 and 16; the second packet's 0x0004 is bit 2, track 3. The
    // same packet object is reused, so its markers and the value 77 carry over.
    packet.trigMask = 0x8001;
    packet.value = 77;
    rig.processor()->processPacket(packet);
    packet.packetCounter = 2;
    packet.messageType = 1;
    packet.trigMask = 0x0004;
    rig.processor()->processPacket(packet);
    // The line shows the last packet's trigger mask, while the lit tracks add up over both
    // packets: 1 and 16 from the first, 3 from the second.
    EXPECT_EQ(rig.model.realtimeLine(), "realtime: packets=2 trigs=0x0004 lit=1,3,16 value=77 resynchronising=no");
    EXPECT_FALSE(rig.model.realtimeLine()) << "each packet is told once";

    // The counter jumps from 2 to 9, which the line reports as resynchronising. The empty mask
    // clears trigs but leaves the lit tracks as they were, and the packet count starts again at
    // one.
    packet.packetCounter = 9;
    packet.trigMask = 0;
    rig.processor()->processPacket(packet);
    EXPECT_EQ(rig.model.realtimeLine(), "realtime: packets=1 trigs=0x0000 lit=1,3,16 value=77 resynchronising=yes");
}
} // namespace
} // namespace linqora::quillon2
