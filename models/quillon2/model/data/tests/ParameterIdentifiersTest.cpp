#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/core/TrackSettingsIdentifiers.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <string>

namespace linqora::quillon2
{
namespace
{
std::string textOf(const juce::Identifier& identifier)
{
    return identifier.toString().toStdString();
}

TEST(Quillon2ParameterIdentifiers, FamiliesHaveTheirSizesAndNoTextTwice)
{
    std::map<std::string, int> families;
    std::set<std::string> texts;
    for (const auto& identifier : allParameterIdentifiers())
    {
        const auto text = textOf(identifier);
        EXPECT_TRUE(texts.insert(text).second) << text << " twice";
        families[text.substr(0, text.find('_') + 1)]++;
    }
    const std::map<std::string, int> expected{{"Sound_", 200}, {"FX_", 57}, {"Kit_", 33}, {"Settings_", 52}};
    EXPECT_EQ(families, expected);
}

TEST(Quillon2ParameterIdentifiers, ConstantsCarryTheirNameAndEqualIdentifiersMadeFromIt)
{
    // Names the related models and the framework spell out themselves.
    const std::pair<const juce::Identifier*, const char*> cases[] = {
        {&Sound_Portamento_Type, "Sound_Portamento_Type"},
        {&Sound_FilterBaseWidthRouting, "Sound_FilterBaseWidthRouting"},
        {&Sound_ManualSliceLevel, "Sound_ManualSliceLevel"},
        {&Sound_KeyTrackingDDestination, "Sound_KeyTrackingDDestination"},
        {&FX_IdCompressorRoutingMask, "FX_IdCompressorRoutingMask"},
        {&FX_None, "FX_None"},
        {&Kit_PatternTrackMute16, "Kit_PatternTrackMute16"},
        {&Settings_GlobalModeMask, "Settings_GlobalModeMask"},
        {&Settings_TrackLevel16, "Settings_TrackLevel16"},
    };
    for (const auto& [constant, text] : cases)
    {
        EXPECT_EQ(textOf(*constant), text);
        EXPECT_EQ(*constant, juce::Identifier(text));
        EXPECT_EQ(juce::Identifier(text), juce::Identifier(juce::String(text)));
    }
}

struct TrackCase
{
    int track;
    const char* level;
    const char* patternMute;
    const char* shortName;
};

// Both ends, a two-digit number, the FX track and what lies outside.
const TrackCase kTrackCases[] = {
    {0, "Kit_TrackLevel1", "Kit_PatternTrackMute1", "TRK 1"},
    {9, "Kit_TrackLevel10", "Kit_PatternTrackMute10", "TRK 10"},
    {15, "Kit_TrackLevel16", "Kit_PatternTrackMute16", "TRK 16"},
    {16, "", "", "FX"},
    {17, "", "", ""},
    {-1, "", "", ""},
    {INT_MIN, "", "", ""},
    {INT_MAX, "", "", ""},
};

TEST(Quillon2ParameterIdentifiers, KitAccessorsAndShortNamesAtTheEndsAndOutside)
{
    for (const auto& c : kTrackCases)
    {
        EXPECT_EQ(textOf(getTrackLevelIdentifier(c.track)), c.level) << c.track;
        EXPECT_EQ(textOf(getTrackPatternMuteIdentifier(c.track)), c.patternMute) << c.track;
        EXPECT_EQ(getTrackShortName(c.track).toStdString(), c.shortName) << c.track;
    }
    EXPECT_EQ(getTrackLevelIdentifier(15), Kit_TrackLevel16);
    EXPECT_TRUE(getTrackPatternMuteIdentifier(16).isNull());
}

TEST(Quillon2ParameterIdentifiers, EveryTrackEntryIsItsOwnNumberAndAFamilyConstant)
{
    std::set<std::string> known;
    for (const auto& identifier : allParameterIdentifiers())
        known.insert(textOf(identifier));
    for (int track = 0; track < kTrackCount; ++track)
    {
        const auto number = std::to_string(track + 1);
        EXPECT_EQ(textOf(getTrackLevelIdentifier(track)), "Kit_TrackLevel" + number);
        EXPECT_EQ(textOf(getTrackPatternMuteIdentifier(track)), "Kit_PatternTrackMute" + number);
        EXPECT_EQ(getTrackShortName(track).toStdString(), "TRK " + number);
        EXPECT_EQ(known.count(textOf(getTrackLevelIdentifier(track))), 1u);
        EXPECT_EQ(known.count(textOf(getTrackPatternMuteIdentifier(track))), 1u);
    }
}

TEST(Quillon2ParameterIdentifiers, TheEditorCoresSettingsLookupsGiveTheSettingsConstants)
{
    // The settings object registers the constants here and updates through
    // the editor core's lookups: both must name the same sixteen tracks.
    std::set<std::string> known;
    for (const auto& identifier : allParameterIdentifiers())
        known.insert(textOf(identifier));
    for (unsigned track = 0; track < static_cast<unsigned>(kTrackCount); ++track)
    {
        const auto count = static_cast<unsigned>(kTrackCount);
        EXPECT_EQ(known.count(textOf(editor_core::getTrackMuteIdentifier(track, count))), 1u) << track;
        EXPECT_EQ(known.count(textOf(editor_core::getTrackSoloIdentifier(track, count))), 1u) << track;
        EXPECT_EQ(known.count(textOf(editor_core::getSettingsTrackLevelIdentifier(track, count))), 1u) << track;
    }
    EXPECT_EQ(editor_core::getTrackMuteIdentifier(15, 16), Settings_TrackMute16);
    EXPECT_EQ(editor_core::getTrackSoloIdentifier(0, 16), Settings_TrackSolo1);
    EXPECT_EQ(editor_core::getSettingsTrackLevelIdentifier(12, 16), Settings_TrackLevel13);
    // The kit's pattern mutes are not the editor core's ("Kit_TrackPatternMute").
    EXPECT_NE(editor_core::getTrackPatternMuteIdentifier(0), getTrackPatternMuteIdentifier(0));
}
} // namespace
} // namespace linqora::quillon2
