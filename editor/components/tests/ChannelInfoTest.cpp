/*
 * Checks how a channel set numbers its groups, entries and channels, and what the capture panel
 * gets from it. addGroup assigns the numbers as groups arrive, toCaptureChannelSet turns the
 * finished set into the panel's shorter form, and the entry builders supply names for the sources.
 * Entries and channels are numbered across the whole set, not afresh in each group.
 */
#include "editor/components/capturepanel/ChannelInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linqora::editor_components
{
namespace
{
TEST(CaptureChannelInfo, GroupsAddedLaterContinueTheNumbers)
{
    ChannelInfo::ChannelSet set;
    // The zeros are placeholders that addGroup overwrites. Entries become One 0, Two 1, Three 2,
    // and channels One 0, Two L 1, Two R 2, Three 3, which gives the totals of 3 and 4 below.
    set.addGroup("A", {{"One", "1", {{"One", 0}}, 0}});
    set.addGroup("B", {{"Two", "2", {{"Two L", 0}, {"Two R", 0}}, 0}, {"Three", "3", {{"Three", 0}}, 0}});
    const auto& b = *set.groups[1];
    EXPECT_EQ(b.index, 1);
    EXPECT_EQ(b.entries[0].number, 1);
    EXPECT_EQ(b.entries[0].channels[1].number, 2);
    EXPECT_EQ(b.entries[1].number, 2);
    EXPECT_EQ(b.entries[1].channels[0].number, 3);
    EXPECT_EQ(set.entryCount, 3);
    EXPECT_EQ(set.channelCount, 4);
}
// What the capture panel reads of a set: each group's number, and each
// entry's bus and channel count, in order.
TEST(CaptureChannelInfo, TheCapturePanelReadsNumbersAndChannelCounts)
{
    ChannelInfo::ChannelSet set;
    set.addGroup("A", {{"One", "1", {{"One L", 0}, {"One R", 0}}, 0}});
    set.addGroup("B", {{"Two", "2", {{"Two", 0}}, 0}, {"Three", "3", {{"Three", 0}}, 0}});
    const auto seen = toCaptureChannelSet(set);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].name, "B");
    EXPECT_EQ(seen[1].index, 1);
    ASSERT_EQ(seen[1].entries.size(), 2u);
    struct Row
    {
        size_t group, entry;
        const char* shortName;
        int number, channels;
    };
    // Each row gives group, entry, short name, running entry number and channel count. The number
    // goes on from group to group, so the first entry of B has 1, not 0.
    for (const Row& r : {Row{0, 0, "1", 0, 2}, Row{1, 0, "2", 1, 1}, Row{1, 1, "3", 2, 1}})
    {
        const auto& e = seen[r.group].entries[r.entry];
        EXPECT_EQ(e.shortName, r.shortName);
        EXPECT_EQ(e.number, r.number);
        EXPECT_EQ(e.channelCount, r.channels);
    }
}

// The builders' sources: a mono source's channel bears its name, a stereo
// source's pair adds " L" and " R"; numbered sources count from 1.
TEST(CaptureChannelInfo, TheBuildersNameTheChannelsAfterTheirSource)
{
    const auto names = [](const ChannelInfo::Entry& e) {
        std::vector<std::string> result{e.name, e.shortName};
        for (const auto& channel : e.channels)
            result.push_back(channel.name);
        return result;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(monoEntry("Kick 1", "1")), (Names{"Kick 1", "1", "Kick 1"}));
    EXPECT_EQ(names(stereoEntry("Input", "In")), (Names{"Input", "In", "Input L", "Input R"}));

    // The prefix is joined to the number as it stands, so it has to bring its own trailing space;
    // the number alone becomes the short name.
    const auto tracks = numberedEntries("Track ", 12, stereoEntry);
    ASSERT_EQ(tracks.size(), 12u);
    EXPECT_EQ(names(tracks.front()), (Names{"Track 1", "1", "Track 1 L", "Track 1 R"}));
    EXPECT_EQ(names(tracks.back()), (Names{"Track 12", "12", "Track 12 L", "Track 12 R"}));
    // Index 1 is the second entry and therefore bears the number 2.
    EXPECT_EQ(names(numberedEntries("Trk ", 2, monoEntry)[1]), (Names{"Trk 2", "2", "Trk 2"}));
    EXPECT_TRUE(numberedEntries("Trk ", 0, monoEntry).empty());
}

// An empty set gives the panel nothing to show.
TEST(CaptureChannelInfo, AnEmptySetHasNoGroups)
{
    const ChannelInfo::ChannelSet set;
    EXPECT_TRUE(toCaptureChannelSet(set).empty());
    EXPECT_EQ(set.entryCount, 0);
    EXPECT_EQ(set.channelCount, 0);
}
} // namespace
} // namespace linqora::editor_components
