// The Marrowin II's part of the shared headless run on its processor,
// without an engine: a --set reaches the host parameter registered for that
// object and track, the dump lists the kit, the sixteen sounds, the effect
// block, the settings and the listings, a name goes to its track's sound as
// the name field sets it.

#include "models/marrowin2/tools/HeadlessMarrowin2.h"

#include "editor/components/headless/testsupport/HeadlessRunRig.h"
#include "models/marrowin2/model/FxDataObject.h"
#include "models/marrowin2/model/KitDataObject.h"
#include "models/marrowin2/model/SettingsDataObject.h"
#include "models/marrowin2/model/SoundDataObject.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace linqora::marrowin2
{
namespace
{
using ::testing::Contains;
using Marrowin2RunRig = editor_components::testing::HeadlessRunRig<HeadlessMarrowin2>;

TEST(HeadlessMarrowin2, ASetReachesTheHostParameterOfItsObjectAndTrack)
{
    Marrowin2RunRig rig;
    auto& kit = rig.processor()->getKit();
    rig.expectSetsReachPast(
        {
            {"track 3's drum tune", kit.getSound(2), "T3 ", "Sound_DrumTune", 2},
            {"track 16's amp volume", kit.getSound(15), "T16 ", "Sound_AmpVolume", 15},
            {"an effect value", kit.getFx(), "FX ", "FX_", -1},
            {"a kit value", kit, "", "Kit_", -1},
            {"a settings value", rig.processor()->getSettings(), "", "Settings_", -1},
        },
        kit.getSound(14), Sound_DrumTune);
}

TEST(HeadlessMarrowin2, TheDumpListsTheKitTheSixteenSoundsTheEffectsTheSettingsAndTheKitLibrary)
{
    Marrowin2RunRig rig;
    quillon2::LqAsyncKitBankListingEntry entries[2];
    entries[1].used = 1;
    const char name[] = "DRUMS";
    std::copy(name, name + 5, entries[1].name.begin());
    rig.processor()->getMarrowin2Interface().getKitLibrary().applyBankEntries(7, entries, 2);

    const auto lines = rig.expectDumpListsTracks(
        Marrowin2AudioProcessor::kTracks, "Sound_Name",
        [](int track) { return "dump: Sound_DrumTune@" + std::to_string(track) + " "; },
        {"dump: Kit_VoiceAmount16 ", "dump: FX_IdCompressorRoutingMask ", "dump: Settings_TrackSolo16 "});
    EXPECT_THAT(lines, Contains("dump: kit library 897 DRUMS"));
}

TEST(HeadlessMarrowin2, ANameGoesToTheTracksSoundAsTheNameFieldSetsIt)
{
    Marrowin2RunRig rig;
    auto& kit = rig.processor()->getKit();
    rig.expectNameGoesTo(11, "BELL", kit.getSound(11), kit.getSound(12), Sound_Name);
}
} // namespace
} // namespace linqora::marrowin2
