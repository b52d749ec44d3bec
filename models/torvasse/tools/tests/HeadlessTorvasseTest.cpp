// The Torvasse's part of the shared headless run on its processor, without
// an engine: a --set reaches the host parameter the processor registered for
// that object and track, the dump lists the model's objects and listings,
// a name goes in as the name field sets it.

#include "models/torvasse/tools/HeadlessTorvasse.h"

#include "editor/components/headless/testsupport/HeadlessRunRig.h"
#include "editor/core/processor/MachineParameter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace linqora::torvasse
{
namespace
{
using ::testing::Contains;
using ::testing::Not;
using TorvasseRunRig = editor_components::testing::HeadlessRunRig<HeadlessTorvasse>;

TEST(HeadlessTorvasse, ASetReachesTheHostParameterOfItsObjectAndTrack)
{
    TorvasseRunRig rig;
    auto& kit = rig.processor()->getKit();
    // Each row gives a label, the object expected to change, the start of the host parameter's
    // name, the start of the value's identifier and the track. Indexes count from 0 but parameter
    // names from 1, so index 3 goes with "T4 " and index 11 with "T12 ". The FX, kit and settings
    // rows use -1, as they are addressed without a track.
    rig.expectSetsReachPast(
        {
            {"track 4's amp decay", kit.getSound(3), "T4 ", "Sound_AmpDecay", 3},
            {"track 12's amp decay", kit.getSound(11), "T12 ", "Sound_AmpDecay", 11},
            {"an FX track value", kit.getFx(), "FX ", "FX_", -1},
            {"a kit value", kit, "", "Kit_", -1},
            {"a settings value", rig.processor()->getSettings(), "", "Settings_", -1},
        },
        kit.getSound(2), juce::Identifier("Sound_AmpDecay"));
}

TEST(HeadlessTorvasse, ASetOfAValueNoObjectHoldsIsRefused)
{
    TorvasseRunRig rig;
    EXPECT_EQ(rig.run.applySet(rig.set("Sound_NoSuchValue@3=1")), "set: Sound_NoSuchValue@3=1 refused: no such value");
    // The sound does hold Sound_Name, as the dump test reads it from there, so this refusal
    // differs in cause from the one above, where no object holds the identifier.
    EXPECT_EQ(rig.run.applySet(rig.set("Sound_Name@3=1")), "set: Sound_Name@3=1 refused: no such value")
        << "a text has no host parameter to set";
}

TEST(HeadlessTorvasse, TheDumpListsTheKitTheTwelveSoundsTheFxTheSettingsAndTheKitNames)
{
    TorvasseRunRig rig;
    auto& device = rig.processor()->getTorvasseInterface();
    LqAsyncKitNameListing listing;
    const auto name = [&listing](int kit, const char* text) {
        // Copies the characters without their closing zero, so the text must fit the name's field
        // and the bytes after it stay as the listing was constructed.
        std::memcpy(listing.names[static_cast<size_t>(kit)].data(), text, std::strlen(text));
    };
    name(0, "FIRST KIT");
    name(5, "SIXTH");
    // Hands the names straight to the device interface, which is how getKitNames has something to
    // list without a unit.
    device.applyKitNames(listing);

    auto& kit = rig.processor()->getKit();
    // The expected name lines are built from what each sound holds at that moment, so the test
    // does not depend on the names a fresh kit starts with.
    const auto lines = rig.expectDumpListsTracks(
        TorvasseAudioProcessor::kTracks, "Sound_Name",
        [&kit](int track) {
            juce::String sound;
            kit.getSound(track).getStringValue(juce::Identifier("Sound_Name"), sound);
            return "dump: Sound_Name@" + std::to_string(track) + " " + sound.toStdString();
        },
        {"dump: Kit_", "dump: FX_", "dump: Settings_"});
    const auto has = [&lines](const std::string& prefix) { return TorvasseRunRig::hasLine(lines, prefix); };
    for (const auto& line : lines)
        if (line.rfind("dump: FX_", 0) == 0)
        {
            // The search starts at 6, just past "dump: ", and so finds the space between
            // identifier and value. Only the identifier is checked for an @track suffix; an @ in
            // the value would not count.
            EXPECT_EQ(line.substr(0, line.find(' ', 6)).find('@'), std::string::npos) << line;
        }
    EXPECT_THAT(lines, Contains("dump: kit name 0 FIRST KIT"));
    EXPECT_THAT(lines, Contains("dump: kit name 5 SIXTH"));
    // The space after the 1 keeps the prefix from matching kits 10 and up.
    EXPECT_FALSE(has("dump: kit name 1 ")) << "a kit without a name is left out";
    EXPECT_THAT(lines, Contains("dump: active kit 0"));
    // The listings come after every object's values.
    const auto firstListing = std::find(lines.begin(), lines.end(), "dump: kit name 0 FIRST KIT");
    // Were the first listing line absent, this range would be empty and the check would pass; the
    // Contains check on that same line above covers this case.
    EXPECT_TRUE(std::none_of(firstListing, lines.end(), [](const std::string& l) {
        return l.rfind("dump: Sound_", 0) == 0 || l.rfind("dump: Settings_", 0) == 0;
    }));
}

TEST(HeadlessTorvasse, ANameGoesToTheTracksSoundAsTheNameFieldSetsIt)
{
    TorvasseRunRig rig;
    auto& kit = rig.processor()->getKit();
    // The track is the index from 0, so 2 goes with getSound(2).
    rig.expectNameGoesTo(2, "KICK 2", kit.getSound(2), kit.getSound(3), juce::Identifier("Sound_Name"));
}
} // namespace
} // namespace linqora::torvasse
