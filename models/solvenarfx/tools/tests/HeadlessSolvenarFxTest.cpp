// The +FX's part of the shared headless run on its processor, without an
// engine: a --set reaches the preset's host parameter, a settings value has
// none, the dump lists the preset with its chain and the settings, a name
// goes to the preset as the name panel sets it, and the slot and routing
// options are read as the panels' commands.

#include "models/solvenarfx/tools/HeadlessSolvenarFx.h"

#include "editor/components/headless/testsupport/HeadlessRunRig.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"
#include "models/solvenarfx/model/Settings.h"
#include "models/solvenarfx/model/Sound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace linqora::solvenarfx
{
namespace
{
using ::testing::HasSubstr;
using Option = editor_core::HeadlessModel::Option;
using FxRunRig = editor_components::testing::HeadlessRunRig<HeadlessSolvenarFx>;

// Searching backwards from position 0 can match only at the very start of the line, so text
// further in never counts. An empty line or one shorter than the prefix gives false.
bool startsWith(const std::string& line, const std::string& prefix) { return line.rfind(prefix, 0) == 0; }

TEST(HeadlessSolvenarFx, ASetReachesThePresetsHostParameterAndASettingsValueHasNone)
{
    FxRunRig rig;
    EXPECT_EQ(rig.model.getTrackCount(), 0);
    EXPECT_EQ(rig.model.getProtocolVersion(), 114);
    rig.expectSetsReach({{"Chorus speed", rig.processor()->getSound(), "", "Preset_ChorusSpeed", -1}});
    // This identifier and the unknown one below are refused for different reasons, so the two
    // messages must stay distinct.
    EXPECT_THAT(rig.run.applySet(rig.set("Settings_MidiChannelMain=3")), HasSubstr("refused: no host parameter"));
    EXPECT_THAT(rig.run.applySet(rig.set("Preset_Nothing=1")), HasSubstr("refused: no such value"));
}

TEST(HeadlessSolvenarFx, TheDumpListsThePresetWithItsChainAndTheSettings)
{
    FxRunRig rig;
    const auto lines = rig.run.dumpLines();
    // Stops the test on an empty dump, because back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "dump: end");
    // The space that ends each prefix closes the identifier, so a longer name that merely begins
    // the same way does not match.
    for (const char* prefix : {"dump: Preset_Name ", "dump: Preset_ChorusSpeed ", "dump: Preset_EffectSlot10 ",
                               "dump: Preset_EffectMuteMask ", "dump: Settings_MidiChannelMain "})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return startsWith(l, prefix); }))
            << prefix;
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const auto& l) { return startsWith(l, "dump: slot "); }));
}

TEST(HeadlessSolvenarFx, ANameGoesToThePresetAsTheNamePanelSetsIt)
{
    FxRunRig rig;
    // The model has no tracks, so -1 stands in the track's place and the reply names none.
    EXPECT_EQ(rig.run.applyName(-1, "SPACE"), "set-name: \"SPACE\"");
    juce::String named;
    // The reply could echo the text without storing it, so the name is read back from the sound
    // itself.
    rig.processor()->getSound().getStringValue(solvenar::Preset_Name, named);
    EXPECT_EQ(named, "SPACE");
}

TEST(HeadlessSolvenarFx, TheOptionsTakeASlotOfFiveHundredAndTwelveAndAWholeRouting)
{
    struct Case
    {
        std::vector<std::string> arguments;
        Option option;
        const char* error;
    };
    // 511 and 512 sit on either side of the slot limit. The refused routings fail in three ways:
    // 22 digits, 24 characters with a g among them, and no value at all.
    const std::vector<Case> cases{
        {{"--store-slot", "300"}, Option::taken, ""},
        {{"--load-slot", "511"}, Option::taken, ""},
        {{"--clear"}, Option::taken, ""},
        {{"--realtime"}, Option::taken, ""},
        {{"--send-routing", "040001020305060708090077"}, Option::taken, ""},
        {{"--load-slot", "512"}, Option::refused, "--load-slot needs a slot 0..511"},
        {{"--send-routing", "0400010203050607080900"}, Option::refused, "--send-routing needs 24 hexadecimal digits"},
        {{"--send-routing", "04000102030506070809007g"}, Option::refused,
         "--send-routing needs 24 hexadecimal digits"},
        {{"--send-routing"}, Option::refused, "--send-routing needs 24 hexadecimal digits"},
        {{"--routing"}, Option::notMine, ""},
    };
    for (const auto& c : cases)
    {
        // A new model for each case keeps an option taken earlier from affecting the next.
        HeadlessSolvenarFx model;
        size_t at = 0;
        std::string error;
        EXPECT_EQ(model.parseOption(c.arguments, at, error), c.option) << c.arguments[0];
        EXPECT_EQ(error, c.error) << c.arguments[0];
        // A taken option leaves the index on the last argument it used: 0 for --clear, 1 for
        // --load-slot 511.
        if (c.option == Option::taken)
            EXPECT_EQ(at, c.arguments.size() - 1) << c.arguments[0];
    }
}

TEST(HeadlessSolvenarFx, ARoutingIsTheChainsBytesThenItsMaskBigEndian)
{
    const auto routing = HeadlessSolvenarFx::parseRouting("040001020305060708090177");
    ASSERT_TRUE(routing);
    EXPECT_EQ(std::vector<uint8_t>(std::begin(routing->slots), std::end(routing->slots)),
              (std::vector<uint8_t>{4, 0, 1, 2, 3, 5, 6, 7, 8, 9}));
    // The last four digits, 01 and 77, differ as bytes, so a swapped order would show as 0x7701.
    EXPECT_EQ(routing->muteMask, 0x0177);
    // Digits count in either case, and slot bytes above 9 do not make the parse fail.
    EXPECT_EQ(HeadlessSolvenarFx::parseRouting("0A0B0C0D0E0F0a0b0c0dFFff")->muteMask, 0xFFFF);
}
} // namespace
} // namespace linqora::solvenarfx
