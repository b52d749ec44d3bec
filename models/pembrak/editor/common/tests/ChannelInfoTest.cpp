/*
 * Pins the channel layout that buildChannelInfo produces and the form that toCaptureChannelSet
 * gives it for the capture panel. Groups hold entries and entries hold channels, and both entry
 * and channel numbers run on across the groups instead of starting again in each. The first test
 * checks totals, groups and a sample of entries, the second what a copy of the set shares, and the
 * third the converted set. The capture code addresses recorders and rows by these entry numbers,
 * so a shift here would record the wrong bus.
 */
#include "models/pembrak/editor/common/CaptureChannels.h"
#include "models/pembrak/editor/common/ChannelInfo.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
// One expected entry: the index of its group, its number across the whole set, its two names, and
// each channel as a pair of number and name.
struct EntryRow
{
    int group;
    int entry;
    const char* name;
    const char* shortName;
    std::vector<std::pair<int, const char*>> channels;
};

// Searches the groups in order. groupIndex is written on a hit and left alone otherwise, and the
// returned pointer refers into set, so it lives as long as the set does.
const ChannelInfo::Entry* findEntry(const ChannelInfo::ChannelSet& set, int number, int& groupIndex)
{
    for (const auto& group : set.groups)
        for (const auto& entry : group->entries)
            if (entry.number == number)
            {
                groupIndex = group->index;
                return &entry;
            }
    return nullptr;
}

TEST(ChannelInfoTest, ThePembrakSetNumbersEntriesAndChannelsAcrossGroups)
{
    const auto info = buildChannelInfo();
    const auto& set = info.channelSet;
    ASSERT_EQ(set.groups.size(), 4u);
    EXPECT_EQ(set.entryCount, 16);
    EXPECT_EQ(set.channelCount, 20);
    const char* groupNames[] = {"Main", "Individual tracks", "Effects", "External In"};
    // The sizes add up to the totals above: 1 + 12 + 2 + 1 = 16 entries, and 2 + 12 + 4 + 2 = 20
    // channels.
    const size_t entriesPerGroup[] = {1, 12, 2, 1};
    for (size_t g = 0; g < 4; ++g)
    {
        EXPECT_EQ(set.groups[g]->name, groupNames[g]);
        EXPECT_EQ(set.groups[g]->index, static_cast<int>(g));
        EXPECT_EQ(set.groups[g]->entries.size(), entriesPerGroup[g]);
    }

    // The rows cover the edges of the numbering. Tracks are mono, so Track 12 has channel 13; the
    // stereo entries after it start at 14, 16 and 18.
    const std::vector<EntryRow> rows{
        {0, 0, "Main", "Main", {{0, "Main L"}, {1, "Main R"}}},
        {1, 1, "Track 1", "1", {{2, "Track 1"}}},
        {1, 3, "Track 3", "3", {{4, "Track 3"}}},
        {1, 12, "Track 12", "12", {{13, "Track 12"}}},
        {2, 13, "FX Track", "FX", {{14, "FX Track L"}, {15, "FX Track R"}}},
        {2, 14, "Delay/Reverb", "Del/Rev", {{16, "Delay/Reverb L"}, {17, "Delay/Reverb R"}}},
        {3, 15, "External In", "Ext. In", {{18, "External In L"}, {19, "External In R"}}},
    };
    for (const auto& row : rows)
    {
        // No group has the index -1, so a group that was not found cannot match a row.
        int group = -1;
        const auto* entry = findEntry(set, row.entry, group);
        ASSERT_NE(entry, nullptr) << row.entry;
        EXPECT_EQ(group, row.group) << row.name;
        EXPECT_EQ(entry->name, row.name);
        EXPECT_EQ(entry->shortName, row.shortName);
        ASSERT_EQ(entry->channels.size(), row.channels.size()) << row.name;
        for (size_t c = 0; c < row.channels.size(); ++c)
        {
            EXPECT_EQ(entry->channels[c].number, row.channels[c].first) << row.name;
            EXPECT_EQ(entry->channels[c].name, row.channels[c].second) << row.name;
        }
    }
}

TEST(ChannelInfoTest, ACopySharesTheGroupsAndKeepsTheCounters)
{
    const auto info = buildChannelInfo();
    const ChannelInfo::ChannelSet copy(info.channelSet);
    ASSERT_EQ(copy.groups.size(), info.channelSet.groups.size());
    // Addresses are compared, not contents: both sets point to the same group objects, so copying
    // a set builds no new groups.
    for (size_t g = 0; g < copy.groups.size(); ++g)
        EXPECT_EQ(copy.groups[g].get(), info.channelSet.groups[g].get());
    EXPECT_EQ(copy.entryCount, 16);
    EXPECT_EQ(copy.channelCount, 20);
}

TEST(ChannelInfoTest, TheCapturePanelSeesEveryBusWithItsChannelCount)
{
    const auto set = toCaptureChannelSet(buildChannelInfo().channelSet);
    ASSERT_EQ(set.size(), 4u);
    std::vector<std::pair<int, int>> seen; // number, channels
    for (size_t g = 0; g < set.size(); ++g)
    {
        EXPECT_EQ(set[g].index, static_cast<int>(g));
        for (const auto& entry : set[g].entries)
            seen.emplace_back(entry.number, entry.channelCount);
    }
    ASSERT_EQ(seen.size(), 16u);
    // The position in the flattened list must equal the bus number. Bus 0 and buses 13 to 15 are
    // stereo and the twelve tracks mono, which gives 4 * 2 + 12 = 20 channels again.
    for (int bus = 0; bus < 16; ++bus)
    {
        EXPECT_EQ(seen[static_cast<size_t>(bus)].first, bus);
        EXPECT_EQ(seen[static_cast<size_t>(bus)].second, bus == 0 || bus >= 13 ? 2 : 1) << bus;
    }
    EXPECT_EQ(set[2].entries[1].shortName, "Del/Rev");
}

} // namespace
} // namespace linqora::pembrak
