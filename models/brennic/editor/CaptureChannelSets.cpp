/*
 * Builds the capture channel list in three ordered groups: the stereo main pair, four mono tracks
 * numbered from one prefix, and the stereo input.
 */
#include "models/brennic/editor/CaptureChannelSets.h"

namespace linqora::brennic::Brennic
{
editor_components::ChannelInfo::ChannelSet makeChannelSets()
{
    using namespace editor_components;
    ChannelInfo::ChannelSet set;
    set.addGroup("Main", {stereoEntry("Main", "Main")});
    set.addGroup("Individual tracks", numberedEntries("Synth Trk ", 4, monoEntry));
    set.addGroup("Inputs", {stereoEntry("Input", "In")});
    return set;
}
} // namespace linqora::brennic::Brennic
