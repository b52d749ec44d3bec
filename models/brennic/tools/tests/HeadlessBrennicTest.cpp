// The Brennic's part of the shared headless run on its processor, without an
// engine: a --set reaches the host parameter registered for that object and
// track (the CV track's included), the dump lists the kit, the four sounds,
// the FX and CV tracks, the settings, the globals and the listings, a name
// goes to its track's sound as the name field sets it.

#include "models/brennic/tools/HeadlessBrennic.h"

#include "editor/components/headless/testsupport/HeadlessRunRig.h"
#include "editor/core/processor/MachineParameter.h"
#include "editor/core/processor/ModelProcessorParts.h"
#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace linqora::brennic
{
namespace
{
using BrennicRunRig = editor_components::testing::HeadlessRunRig<HeadlessBrennic>;

// The host never shows a window: the editor it asks for is the blank one it
// wants, and the log does not take it for a build's forgotten factory.
TEST(HeadlessBrennic, TheEditorIsTheBlankOneAndNothingIsLoggedOfIt)
{
    foundation::testing::LogCapture log;
    BrennicRunRig rig;
    std::unique_ptr<juce::AudioProcessorEditor> editor(rig.processor()->createEditorIfNeeded());
    EXPECT_NE(dynamic_cast<editor_core::BlankEditor*>(editor.get()), nullptr);
    EXPECT_EQ(log.count("The editor is a blank one"), 0) << log.text();
    editor.reset();
}

TEST(HeadlessBrennic, ASetReachesTheHostParameterOfItsObjectAndTrack)
{
    BrennicRunRig rig;
    auto& kit = rig.processor()->getKit();
    rig.expectSetsReachPast(
        {
            {"track 2's oscillator tune", kit.getSound(1), "T2 ", "Sound_Osc1Tune", 1},
            {"track 4's oscillator tune", kit.getSound(3), "T4 ", "Sound_Osc1Tune", 3},
            {"an FX track value", kit.getFx(), "FX ", "FX_", -1},
            {"a CV track value", kit.getCv(), "CV ", "CV_", -1},
            {"a kit value", kit, "", "Kit_", -1},
            {"a settings value", rig.processor()->getSettings(), "", "Settings_", -1},
        },
        kit.getSound(0), juce::Identifier("Sound_Osc1Tune"));
    EXPECT_EQ(rig.run.applySet(rig.set("Globals_MasterTune=1")), "set: Globals_MasterTune=1 refused: no such value")
        << "the globals are the unit's alone";
}

TEST(HeadlessBrennic, TheDumpListsEveryObjectThenTheKitNamesAndTheActiveKit)
{
    BrennicRunRig rig;
    auto& device = rig.processor()->getBrennicInterface();
    Brennic::KitNameListing listing;
    std::memcpy(listing.names[0].data(), "FIRST KIT", 9);
    std::memcpy(listing.names[7].data(), "EIGHTH", 6);
    device.applyKitNames(listing);

    const auto lines = rig.expectDumpListsTracks(
        BrennicAudioProcessor::kTracks, "Sound_Name",
        [&device](int track) {
            juce::String name;
            device.getKit().getSound(track).getStringValue(juce::Identifier("Sound_Name"), name);
            return "dump: Sound_Name@" + std::to_string(track) + " " + name.toStdString();
        },
        {"dump: Kit_", "dump: FX_", "dump: CV_", "dump: Settings_", "dump: Globals_"});
    const std::vector<std::string> listings{"dump: kit name 0 FIRST KIT", "dump: kit name 7 EIGHTH",
                                            "dump: active kit 0"};
    const auto first = std::find(lines.begin(), lines.end(), listings.front());
    ASSERT_NE(first, lines.end());
    EXPECT_EQ(std::vector<std::string>(first, lines.end() - 1), listings)
        << "the named kits alone, after every object's values";
}

TEST(HeadlessBrennic, ANameGoesToTheTracksSoundAsTheNameFieldSetsIt)
{
    BrennicRunRig rig;
    auto& kit = rig.processor()->getKit();
    rig.expectNameGoesTo(1, "KICK", kit.getSound(1), kit.getSound(2), juce::Identifier("Sound_Name"));
}
} // namespace
} // namespace linqora::brennic
