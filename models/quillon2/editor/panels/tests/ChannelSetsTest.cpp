// The channels of the Quillon II's stream as the audio capture lists them:
// the groups in order, every source's number and short name, and the channel
// numbers the stream gives the pairs.

#include "models/quillon2/editor/panels/ChannelSets.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using editor_components::ChannelInfo;

// Checks the list of stream channels that makeChannelSets() builds, in which groups hold sources
// and each source holds a left and a right channel. This helper flattens the groups into one row
// of sources in list order, which lets the tests compare them with a table or search them by
// channel name. It returns pointers into the set, so the set must outlive the result. Each test
// therefore keeps its own set in a local.
std::vector<const ChannelInfo::Entry*> sourcesOf(const ChannelInfo::ChannelSet& set)
{
    std::vector<const ChannelInfo::Entry*> sources;
    for (const auto& group : set.groups)
        for (const auto& entry : group->entries)
            sources.push_back(&entry);
    return sources;
}

TEST(Quillon2ChannelSets, FourGroupsInOrder)
{
    const auto set = makeChannelSets();
    const std::vector<std::string> names{"Main", "Individual Tracks", "Effects", "Inputs"};
    // The loop indexes the groups by the names' count, so a differing size has to stop the test.
    ASSERT_EQ(set.groups.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
    {
        EXPECT_EQ(set.groups[i]->name, names[i]);
        EXPECT_EQ(set.groups[i]->index, static_cast<int>(i));
    }
    // One main, 16 tracks, three effects and one input make 21 sources, at two channels each 42.
    EXPECT_EQ(set.entryCount, 21);
    EXPECT_EQ(set.channelCount, 42);
}

// Source n is the stream's pair 2n, 2n + 1, its channels named after it.
TEST(Quillon2ChannelSets, EverySourceIsAStereoPairOfTheStream)
{
    struct Row
    {
        int number;
        const char* name;
        const char* shortName;
    };
    // The rows stand in the order of the groups, so the index in the flattened list is also the
    // source's number.
    const Row rows[] = {{0, "Main", "Main"},     {1, "Track 1", "1"},   {2, "Track 2", "2"},
                        {3, "Track 3", "3"},     {4, "Track 4", "4"},   {5, "Track 5", "5"},
                        {6, "Track 6", "6"},     {7, "Track 7", "7"},   {8, "Track 8", "8"},
                        {9, "Track 9", "9"},     {10, "Track 10", "10"}, {11, "Track 11", "11"},
                        {12, "Track 12", "12"},  {13, "Track 13", "13"}, {14, "Track 14", "14"},
                        {15, "Track 15", "15"},  {16, "Track 16", "16"}, {17, "Delay", "Del"},
                        {18, "Reverb", "Rev"},   {19, "Chorus", "Cho"}, {20, "Input", "In"}};
    const auto set = makeChannelSets();
    const auto sources = sourcesOf(set);
    ASSERT_EQ(sources.size(), std::size(rows));
    for (size_t i = 0; i < sources.size(); ++i)
    {
        const auto& source = *sources[i];
        const auto& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(source.number, row.number);
        EXPECT_EQ(source.name, row.name);
        EXPECT_EQ(source.shortName, row.shortName);
        ASSERT_EQ(source.channels.size(), 2u);
        EXPECT_EQ(source.channels[0].name, std::string(row.name) + " L");
        // Delay, source 17, has the channels 34 and 35.
        EXPECT_EQ(source.channels[0].number, 2 * row.number);
        EXPECT_EQ(source.channels[1].name, std::string(row.name) + " R");
        EXPECT_EQ(source.channels[1].number, 2 * row.number + 1);
    }
}

TEST(Quillon2ChannelSets, TheGroupBoundariesFallOnTheStreamsChannels)
{
    const auto set = makeChannelSets();
    // An unknown name gives -1, which no channel has, so a renamed channel fails the comparison.
    const auto channelNumber = [&set](const std::string& name) {
        for (const auto* source : sourcesOf(set))
            for (const auto& channel : source->channels)
                if (channel.name == name)
                    return channel.number;
        return -1;
    };
    // Track 16 ends at 2 * 16 + 1 = 33 and the effects go on at 34 without a gap; 41 is the last
    // of the 42 channels, counted from 0.
    EXPECT_EQ(channelNumber("Track 16 R"), 33);
    EXPECT_EQ(channelNumber("Delay L"), 34);
    EXPECT_EQ(channelNumber("Input R"), 41);
    // Each call builds a set of its own.
    EXPECT_NE(makeChannelSets().groups[0], set.groups[0]);
}
} // namespace
} // namespace linqora::quillon2
