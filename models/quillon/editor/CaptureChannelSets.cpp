/*
 * Builds the fixed list of capture channels in three groups: a stereo main entry, eight mono
 * tracks and a stereo input.
 */
#include "models/quillon/editor/CaptureChannelSets.h"

#include <array>

namespace linqora::quillon
{
editor_components::ChannelInfo makeOutputRoutingNames()
{
    using editor_components::stereoEntry;
    static constexpr std::array<const char*, 8> kTracks{"Kick 1", "Snare 2",   "Tom 3",      "Clap 4",
                                                        "Cowbell 5", "Cl. Hat 6", "Open Hat 7", "Cymbal 8"};
    editor_components::ChannelInfo info;
    auto& set = info.channelSet;
    set.addGroup("Main", {stereoEntry("Main", "Main")});
    std::vector<editor_components::ChannelInfo::Entry> tracks;
    // The second text is the track's number counted from one, so t = 0 gives "Kick 1" with "1".
    for (size_t t = 0; t < kTracks.size(); ++t)
        tracks.push_back(editor_components::monoEntry(kTracks[t], std::to_string(t + 1)));
    set.addGroup("Individual tracks", std::move(tracks));
    set.addGroup("Input", {stereoEntry("Input", "In")});
    return info;
}
} // namespace linqora::quillon
