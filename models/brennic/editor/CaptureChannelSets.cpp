#include "models/brennic/editor/CaptureChannelSets.h"

namespace linqora::brennic::Brennic
{
editor_components::ChannelInfo::ChannelSet makeChannelSets()
{
    editor_components::ChannelInfo::ChannelSet set;
    set.addGroup("Main", {{"Main", "Main", {{"Main L", 0}, {"Main R", 0}}, 0}});
    std::vector<editor_components::ChannelInfo::Entry> tracks;
    for (int track = 1; track <= 4; ++track)
    {
        const auto name = "Synth Trk " + std::to_string(track);
        tracks.push_back({name, std::to_string(track), {{name, 0}}, 0});
    }
    set.addGroup("Individual tracks", std::move(tracks));
    set.addGroup("Inputs", {{"Input", "In", {{"Input L", 0}, {"Input R", 0}}, 0}});
    return set;
}
} // namespace linqora::brennic::Brennic
