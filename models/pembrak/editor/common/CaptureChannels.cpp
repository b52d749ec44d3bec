/*
 * Converts a channel set into the form the capture panel takes, keeping the order of groups and
 * entries.
 */
#include "models/pembrak/editor/common/CaptureChannels.h"

namespace linqora::pembrak
{
editor_components::CaptureChannelSet toCaptureChannelSet(const ChannelInfo::ChannelSet& set)
{
    editor_components::CaptureChannelSet result;
    for (const auto& group : set.groups)
    {
        editor_components::CaptureChannelGroup converted{group->name, group->index, {}};
        // Channel names are dropped and just their count is kept, so a stereo entry becomes 2.
        for (const auto& entry : group->entries)
            converted.entries.push_back(
                {entry.name, entry.shortName, entry.number, static_cast<int>(entry.channels.size())});
        result.push_back(std::move(converted));
    }
    return result;
}
} // namespace linqora::pembrak
