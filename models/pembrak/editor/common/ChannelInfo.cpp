/*
 * Builds the channel listing group by group; the order of the addGroup calls is the order of the
 * groups.
 */
#include "models/pembrak/editor/common/ChannelInfo.h"

namespace linqora::pembrak
{
namespace
{
// Makes a two-channel entry whose channels add L and R to the long name, as in FX Track L.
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
    // Counts from 1 because the number becomes the name: Track 3, in short 3.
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
