/*
 * Checks the lookups that turn a track number into the identifier of its mute, solo, level or
 * pattern mute parameter. Each test walks a table of track numbers and expected names, first with
 * the default track count and then with a count given by the caller. The last test, and the end of
 * the second, compare addresses, because callers may hold on to the returned references.
 */
#include "editor/core/TrackSettingsIdentifiers.h"

#include <gtest/gtest.h>

#include <limits>

namespace linqora::editor_core
{
namespace
{
struct Row
{
    // Counted from zero, while the names count from one: track 4 gives Settings_TrackMute5.
    unsigned track;
    const char* mute;
    const char* solo;
    const char* level;
    const char* patternMute;
};

TEST(TrackSettingsIdentifiers, TrackNumbersGiveTheirParameters)
{
    // The cast of -1 wraps to the largest unsigned value, where adding one for the name would wrap
    // to 0. Half the maximum is a huge index without that wrap.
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

TEST(TrackSettingsIdentifiers, AModelsCountBoundsItsTracks)
{
    // A sixteen-mute, eight-solo, eight-level model: no FX level after its
    // last track, and the tables end at sixteen whatever the count.
    struct CountRow
    {
        unsigned track;
        unsigned count;
        const char* mute;
        const char* solo;
        const char* level;
    };
    // The count decides what track 12 is: by default its level is Settings_TrackLevelFX, but with
    // a count of 13 it is an ordinary track, Settings_TrackLevel13.
    const CountRow rows[] = {
        {7, 8, "Settings_TrackMute8", "Settings_TrackSolo8", "Settings_TrackLevel8"},
        {8, 8, "Settings_TrackMute9", "", ""},
        {15, 16, "Settings_TrackMute16", "Settings_TrackSolo16", "Settings_TrackLevel16"},
        {16, 16, "", "", ""},
        {12, 13, "Settings_TrackMute13", "Settings_TrackSolo13", "Settings_TrackLevel13"},
        {16, 20, "", "", ""},
        {0, 0, "", "", ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.track << " of " << row.count);
        // The mutes take the sixteen-track count where the row's is eight.
        const unsigned muteCount = row.count == 8 ? 16 : row.count;
        // For track 8 of 8 the mute is asked with 16 and gives Settings_TrackMute9, although the
        // solos and levels stop at eight.
        EXPECT_EQ(getTrackMuteIdentifier(row.track, muteCount).toString(), juce::String(row.mute));
        EXPECT_EQ(getTrackSoloIdentifier(row.track, row.count).toString(), juce::String(row.solo));
        EXPECT_EQ(getSettingsTrackLevelIdentifier(row.track, row.count).toString(), juce::String(row.level));
    }
    // Passing a count must lead to the same stored entry as the default, not to an equal copy.
    EXPECT_EQ(&getTrackMuteIdentifier(3, 16), &getTrackMuteIdentifier(3));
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
