#pragma once

#include <string>
#include <vector>

namespace linqora::editor_components
{
// The buses the capture panel offers, in groups, as a model describes them.
// An entry's number is its output bus: the recorder, the monitor flag and the
// settings keys it selects.
struct CaptureChannelGroup
{
    struct Entry
    {
        std::string name;
        std::string shortName;
        int number = 0;
        int channelCount = 1;
    };
    std::string name;
    int index = 0;
    std::vector<Entry> entries;
};

using CaptureChannelSet = std::vector<CaptureChannelGroup>;
} // namespace linqora::editor_components
