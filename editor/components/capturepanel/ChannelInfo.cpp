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
