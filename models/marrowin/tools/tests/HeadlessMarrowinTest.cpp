// The Marrowin's part of the shared headless run on its processor, without
// an engine: a --set reaches the host parameter registered for that object
// and track, the dump lists the kit, the four sounds, the effect block, the
// settings and the listings, a name goes to its track's sound as the name
// field sets it.

#include "models/marrowin/tools/HeadlessMarrowin.h"

#include "editor/components/headless/testsupport/HeadlessRunRig.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace linqora::marrowin
{
namespace
{
using ::testing::Contains;
using MarrowinRunRig = editor_components::testing::HeadlessRunRig<HeadlessMarrowin>;

bool startsWith(const std::string& line, const std::string& prefix) { return line.rfind(prefix, 0) == 0; }

TEST(HeadlessMarrowin, ASetReachesTheHostParameterOfItsObjectAndTrack)
{
    MarrowinRunRig rig;
    auto& kit = rig.processor()->getKit();
    int untouched = 0;
    ASSERT_TRUE(kit.getSound(0).getValue(Sound_FilterFrequency, untouched));
    rig.expectSetsReach({
        {"track 2's filter frequency", kit.getSound(1), "T2 ", "Sound_FilterFrequency", 1},
        {"track 4's filter frequency", kit.getSound(3), "T4 ", "Sound_FilterFrequency", 3},
        {"an effect value", kit.getFx(), "FX ", "FX_Delay", -1},
        {"a kit value", kit, "", "Kit_TrackLevel", -1},
        {"a settings value", rig.processor()->getSettings(), "", "Settings_TrackMute", -1},
    });
    int after = -1;
    kit.getSound(0).getValue(Sound_FilterFrequency, after);
    EXPECT_EQ(after, untouched) << "track 1's sound keeps its own";
}

TEST(HeadlessMarrowin, TheDumpListsEveryObjectOfTheFourTracks)
{
    MarrowinRunRig rig;
    const auto lines = rig.run.dumpLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "dump: end");
    for (int track = 0; track < MarrowinAudioProcessor::kTracks; ++track)
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
            return startsWith(l, "dump: Sound_FilterFrequency@" + std::to_string(track) + " ");
        })) << track;
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const auto& l) { return startsWith(l, "dump: Sound_Name@4 "); }))
        << "four sounds, no more";
    for (const char* prefix : {"dump: Kit_", "dump: FX_", "dump: Settings_"})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return startsWith(l, prefix); }))
            << prefix;
}

TEST(HeadlessMarrowin, ANameGoesToTheTracksSoundAsTheNameFieldSetsIt)
{
    MarrowinRunRig rig;
    auto& kit = rig.processor()->getKit();
    juce::String neighbour;
    kit.getSound(2).getStringValue(Sound_Name, neighbour);
    EXPECT_EQ(rig.run.applyName(1, "BELL"), "set-name: 1 \"BELL\"");
    juce::String named;
    kit.getSound(1).getStringValue(Sound_Name, named);
    EXPECT_EQ(named, "BELL");
    juce::String other;
    kit.getSound(2).getStringValue(Sound_Name, other);
    EXPECT_EQ(other, neighbour);
}
} // namespace
} // namespace linqora::marrowin
