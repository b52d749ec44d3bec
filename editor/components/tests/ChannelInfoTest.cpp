#include "editor/components/capturepanel/ChannelInfo.h"

#include <gtest/gtest.h>

namespace linqora::editor_components
{
namespace
{
TEST(CaptureChannelInfo, GroupsAddedLaterContinueTheNumbers)
{
    ChannelInfo::ChannelSet set;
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
    for (const Row& r : {Row{0, 0, "1", 0, 2}, Row{1, 0, "2", 1, 1}, Row{1, 1, "3", 2, 1}})
    {
        const auto& e = seen[r.group].entries[r.entry];
        EXPECT_EQ(e.shortName, r.shortName);
        EXPECT_EQ(e.number, r.number);
        EXPECT_EQ(e.channelCount, r.channels);
    }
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
