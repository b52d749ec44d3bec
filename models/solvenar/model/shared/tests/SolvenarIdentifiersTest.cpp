/*
 * Pins the identifier pool by its count, its spelling and its split into families, so a key that
 * is added, dropped or renamed shows up here. The tests walk allSolvenarIdentifiers(), and a few
 * constants are also compared with their text directly.
 */
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace linqora::solvenar
{
namespace
{
TEST(SolvenarIdentifiers, ThePoolHolds183DistinctKeysNamedAsTheirText)
{
    const auto& all = allSolvenarIdentifiers();
    ASSERT_EQ(all.size(), 183u);
    // The set drops duplicates, so equal sizes mean that no two keys share a text.
    std::set<std::string> texts;
    for (const auto& id : all)
        texts.insert(id.toString().toStdString());
    EXPECT_EQ(texts.size(), all.size());
    EXPECT_EQ(Preset_DistDrive.toString(), "Preset_DistDrive");
    EXPECT_EQ(InputTrimGain_dB.toString(), "InputTrimGain_dB");
    EXPECT_EQ(Preset_EffectSlot10.toString(), "Preset_EffectSlot10");
}

TEST(SolvenarIdentifiers, TheFxChannelKeyIsSpeltWithoutAnS)
{
    EXPECT_EQ(Setting_FxActiveOnChannels.toString(), "Setting_FxActiveOnChannels");
    for (const auto& id : allSolvenarIdentifiers())
        EXPECT_NE(id.toString(), "Settings_FxActiveOnChannels");
}

TEST(SolvenarIdentifiers, TheFamiliesHaveTheirSizes)
{
    // Settings 35 + 3 of the +FX, the one "Setting_" key, preset values 44 +
    // 86 of the +FX, the +FX's "Preset", 4 plug-in state keys, waveform panel
    // 6 + 3 of the +FX.
    std::map<std::string, int> families;
    for (const auto& id : allSolvenarIdentifiers())
    {
        const auto text = id.toString().toStdString();
        const auto underscore = text.find('_');
        // rfind from position 0 matches only at the start of the text. InputTrimGain_dB is named
        // because its underscore would otherwise make a family of its own, and the cut at the
        // first underscore keeps "Setting" apart from "Settings".
        const auto prefix = text.rfind("WaveformPanel", 0) == 0 ? "WaveformPanel"
                            : underscore == std::string::npos || text == "InputTrimGain_dB"
                                ? "plain"
                                : text.substr(0, underscore);
        ++families[prefix];
    }
    // The families add up to the whole pool: 38 + 1 + 130 + 5 + 9 = 183.
    const std::map<std::string, int> expected{{"Settings", 38}, {"Setting", 1},       {"Preset", 130},
                                              {"plain", 5},     {"WaveformPanel", 9}};
    EXPECT_EQ(families, expected);
}
} // namespace
} // namespace linqora::solvenar
