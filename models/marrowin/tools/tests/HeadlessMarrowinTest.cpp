// The Marrowin's part of the shared headless run on its processor, without
// an engine: a --set reaches the host parameter registered for that object
// and track, the dump lists the kit, the four sounds, the effect block, the
// settings and the listings, a name goes to its track's sound as the name
// field sets it.

#include "models/marrowin/tools/HeadlessMarrowin.h"

#include "editor/components/headless/testsupport/HeadlessRunRig.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <string>

namespace linqora::marrowin
{
namespace
{
using MarrowinRunRig = editor_components::testing::HeadlessRunRig<HeadlessMarrowin>;

TEST(HeadlessMarrowin, ASetReachesTheHostParameterOfItsObjectAndTrack)
{
    MarrowinRunRig rig;
    auto& kit = rig.processor()->getKit();
    rig.expectSetsReachPast(
        {
            {"track 2's filter frequency", kit.getSound(1), "T2 ", "Sound_FilterFrequency", 1},
            {"track 4's filter frequency", kit.getSound(3), "T4 ", "Sound_FilterFrequency", 3},
            {"an effect value", kit.getFx(), "FX ", "FX_Delay", -1},
            {"a kit value", kit, "", "Kit_TrackLevel", -1},
            {"a settings value", rig.processor()->getSettings(), "", "Settings_TrackMute", -1},
        },
        kit.getSound(0), Sound_FilterFrequency);
}

TEST(HeadlessMarrowin, TheDumpListsEveryObjectOfTheFourTracks)
{
    MarrowinRunRig rig;
    rig.expectDumpListsTracks(
        MarrowinAudioProcessor::kTracks, "Sound_Name",
        [](int track) { return "dump: Sound_FilterFrequency@" + std::to_string(track) + " "; },
        {"dump: Kit_", "dump: FX_", "dump: Settings_"});
}

TEST(HeadlessMarrowin, ANameGoesToTheTracksSoundAsTheNameFieldSetsIt)
{
    MarrowinRunRig rig;
    auto& kit = rig.processor()->getKit();
    rig.expectNameGoesTo(1, "BELL", kit.getSound(1), kit.getSound(2), Sound_Name);
}
} // namespace
} // namespace linqora::marrowin
