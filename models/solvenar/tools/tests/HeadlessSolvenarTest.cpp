// The Solvenar's part of the shared headless run on its processor, without
// an engine: a --set reaches the preset's host parameter, a settings value
// has none, the dump lists the preset and the settings (then the stored
// presets' names), a name goes to the preset as the name panel sets it, and
// the slot options are read as the panel's commands.

#include "models/solvenar/tools/HeadlessSolvenar.h"

#include "editor/components/headless/testsupport/HeadlessRunRig.h"
#include "models/solvenar/model/Settings.h"
#include "models/solvenar/model/Sound.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace linqora::solvenar
{
namespace
{
using ::testing::HasSubstr;
using Option = editor_core::HeadlessModel::Option;
using SolvenarRunRig = editor_components::testing::HeadlessRunRig<HeadlessSolvenar>;

bool startsWith(const std::string& line, const std::string& prefix) { return line.rfind(prefix, 0) == 0; }

TEST(HeadlessSolvenar, ASetReachesThePresetsHostParameterAndASettingsValueHasNone)
{
    SolvenarRunRig rig;
    EXPECT_EQ(rig.model.getTrackCount(), 0);
    rig.expectSetsReach({{"Drive", rig.processor()->getSound(), "", "Preset_DistDrive", -1}});
    EXPECT_THAT(rig.run.applySet(rig.set("Settings_Active=1")), HasSubstr("refused: no host parameter"));
    EXPECT_THAT(rig.run.applySet(rig.set("Preset_Nothing=1")), HasSubstr("refused: no such value"));
}

TEST(HeadlessSolvenar, TheDumpListsThePresetAndTheSettings)
{
    SolvenarRunRig rig;
    const auto lines = rig.run.dumpLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "dump: end");
    for (const char* prefix : {"dump: Preset_Name ", "dump: Preset_DistDrive ", "dump: Settings_Active ",
                               "dump: Setting_FxActiveOnChannels "})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return startsWith(l, prefix); }))
            << prefix;
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l.find('@') != std::string::npos; }))
        << "one sound, no tracks";
    // Nothing read yet: the list names no slot.
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const auto& l) { return startsWith(l, "dump: slot "); }));
}

TEST(HeadlessSolvenar, ANameGoesToThePresetAsTheNamePanelSetsIt)
{
    SolvenarRunRig rig;
    EXPECT_EQ(rig.run.applyName(-1, "CRUNCH"), "set-name: \"CRUNCH\"");
    juce::String named;
    rig.processor()->getSound().getStringValue(Preset_Name, named);
    EXPECT_EQ(named, "CRUNCH");
}

TEST(HeadlessSolvenar, TheSlotOptionsTakeASlotOfTheUnitsHundredAndTwentyEight)
{
    struct Case
    {
        std::vector<std::string> arguments;
        Option option;
        const char* error;
    };
    const std::vector<Case> cases{
        {{"--store-slot", "5"}, Option::taken, ""},
        {{"--load-slot", "127"}, Option::taken, ""},
        {{"--clear"}, Option::taken, ""},
        {{"--realtime"}, Option::taken, ""},
        {{"--load-slot", "128"}, Option::refused, "--load-slot needs a slot 0..127"},
        {{"--store-slot"}, Option::refused, "--store-slot needs a slot 0..127"},
        {{"--store-slot", "five"}, Option::refused, "--store-slot needs a slot 0..127"},
        {{"--load"}, Option::notMine, ""},
    };
    for (const auto& c : cases)
    {
        HeadlessSolvenar model;
        size_t at = 0;
        std::string error;
        EXPECT_EQ(model.parseOption(c.arguments, at, error), c.option) << c.arguments[0];
        EXPECT_EQ(error, c.error) << c.arguments[0];
        if (c.option == Option::taken)
            EXPECT_EQ(at, c.arguments.size() - 1) << c.arguments[0];
    }
}
} // namespace
} // namespace linqora::solvenar
