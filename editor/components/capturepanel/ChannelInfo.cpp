#include "editor/components/capturepanel/ChannelInfo.h"

namespace linqora::editor_components
{
ChannelInfo::ChannelSet::Group::Group(std::string groupName, int groupIndex, int& setEntryCounter, int& setChannelCounter,
                                      std::vector<Entry> given)
    : name(std::move(groupName)), index(groupIndex), entryCounter(setEntryCounter), channelCounter(setChannelCounter)
{
    for (auto& entry : given)
    {
        Entry numbered{entry.name, entry.shortName, {}, 0};
        for (const auto& channel : entry.channels)
            numbered.channels.push_back({channel.name, channelCounter++});
        numbered.number = entryCounter++;
        entries.push_back(std::move(numbered));
    }
}

void ChannelInfo::ChannelSet::addGroup(std::string name, std::vector<Entry> entries)
{
    groups.push_back(std::make_shared<Group>(std::move(name), static_cast<int>(groups.size()), entryCount,
                                             channelCount, std::move(entries)));
}

ChannelInfo::Entry monoEntry(std::string name, std::string shortName)
{
    ChannelInfo::Channel channel{name, 0};
    return {std::move(name), std::move(shortName), {std::move(channel)}, 0};
}

ChannelInfo::Entry stereoEntry(std::string name, std::string shortName)
{
    std::vector<ChannelInfo::Channel> channels{{name + " L", 0}, {name + " R", 0}};
    return {std::move(name), std::move(shortName), std::move(channels), 0};
}

std::vector<ChannelInfo::Entry> numberedEntries(const std::string& namePrefix, int count,
                                                ChannelInfo::Entry (*make)(std::string, std::string))
{
    std::vector<ChannelInfo::Entry> entries;
    for (int n = 1; n <= count; ++n)
        entries.push_back(make(namePrefix + std::to_string(n), std::to_string(n)));
    return entries;
}

CaptureChannelSet toCaptureChannelSet(const ChannelInfo::ChannelSet& set)
{
    CaptureChannelSet result;
    for (const auto& group : set.groups)
    {
        CaptureChannelGroup converted{group->name, group->index, {}};
        for (const auto& entry : group->entries)
            converted.entries.push_back(
                {entry.name, entry.shortName, entry.number, static_cast<int>(entry.channels.size())});
        result.push_back(std::move(converted));
    }
    return result;
}
} // namespace linqora::editor_components
