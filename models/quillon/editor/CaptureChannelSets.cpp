#include "models/quillon/editor/CaptureChannelSets.h"

#include <array>

namespace linqora::quillon
{
editor_components::ChannelInfo makeOutputRoutingNames()
{
    using Entry = editor_components::ChannelInfo::Entry;
    static constexpr std::array<const char*, 8> kTracks{"Kick 1", "Snare 2",   "Tom 3",      "Clap 4",
                                                        "Cowbell 5", "Cl. Hat 6", "Open Hat 7", "Cymbal 8"};
    editor_components::ChannelInfo info;
    auto& set = info.channelSet;
    set.addGroup("Main", {{"Main", "Main", {{"Main L", 0}, {"Main R", 0}}, 0}});
    std::vector<Entry> tracks;
    for (size_t t = 0; t < kTracks.size(); ++t)
        tracks.push_back({kTracks[t], std::to_string(t + 1), {{kTracks[t], 0}}, 0});
    set.addGroup("Individual tracks", tracks);
    set.addGroup("Input", {{"Input", "In", {{"Input L", 0}, {"Input R", 0}}, 0}});
    return info;
}
} // namespace linqora::quillon
