#include "editor/core/TrackSettingsIdentifiers.h"

#include <gtest/gtest.h>

#include <limits>

namespace linqora::editor_core
{
namespace
{
struct Row
{
    unsigned track;
    const char* mute;
    const char* solo;
    const char* level;
    const char* patternMute;
};

TEST(TrackSettingsIdentifiers, TrackNumbersGiveTheirParameters)
{
    const Row rows[] = {
        {0, "Settings_TrackMute1", "Settings_TrackSolo1", "Settings_TrackLevel1", "Kit_TrackPatternMute1"},
        {4, "Settings_TrackMute5", "Settings_TrackSolo5", "Settings_TrackLevel5", "Kit_TrackPatternMute5"},
        {11, "Settings_TrackMute12", "Settings_TrackSolo12", "Settings_TrackLevel12", "Kit_TrackPatternMute12"},
        {12, "", "", "Settings_TrackLevelFX", ""},
        {13, "", "", "", ""},
        {static_cast<unsigned>(-1), "", "", "", ""},
        {std::numeric_limits<unsigned>::max() / 2, "", "", "", ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.track);
        EXPECT_EQ(getTrackMuteIdentifier(row.track).toString(), juce::String(row.mute));
        EXPECT_EQ(getTrackSoloIdentifier(row.track).toString(), juce::String(row.solo));
        EXPECT_EQ(getSettingsTrackLevelIdentifier(row.track).toString(), juce::String(row.level));
        EXPECT_EQ(getTrackPatternMuteIdentifier(row.track).toString(), juce::String(row.patternMute));
    }
}

TEST(TrackSettingsIdentifiers, EachLookupGivesTheSameEntry)
{
    // Built once: callers may keep the reference.
    EXPECT_EQ(&getTrackMuteIdentifier(3), &getTrackMuteIdentifier(3));
    EXPECT_EQ(getTrackSoloIdentifier(3), juce::Identifier("Settings_TrackSolo4"));
    EXPECT_TRUE(getTrackMuteIdentifier(12).isNull());
}
} // namespace
} // namespace linqora::editor_core
