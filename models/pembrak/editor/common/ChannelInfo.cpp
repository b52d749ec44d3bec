#include "models/pembrak/editor/common/ChannelInfo.h"

namespace linqora::pembrak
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

namespace
{
ChannelInfo::Entry stereo(const std::string& name, const std::string& shortName)
{
    return {name, shortName, {{name + " L", 0}, {name + " R", 0}}, 0};
}
} // namespace

ChannelInfo buildChannelInfo()
{
    ChannelInfo info;
    auto& set = info.channelSet;
    set.addGroup("Main", {{"Main", "Main", {{"Main L", 0}, {"Main R", 0}}, 0}});
    std::vector<ChannelInfo::Entry> tracks;
    for (int t = 1; t <= 12; ++t)
    {
        const auto name = "Track " + std::to_string(t);
        tracks.push_back({name, std::to_string(t), {{name, 0}}, 0});
    }
    set.addGroup("Individual tracks", std::move(tracks));
    set.addGroup("Effects", {stereo("FX Track", "FX"), stereo("Delay/Reverb", "Del/Rev")});
    set.addGroup("External In", {stereo("External In", "Ext. In")});
    return info;
}
} // namespace linqora::pembrak
