/*
 * Builds the capture channel list by appending stereo entries group by group, so the order of the
 * addGroup calls, and of the entries within them, has to keep following the processor's stereo
 * buses.
 */
#include "models/quillon2/editor/panels/ChannelSets.h"

#include "models/quillon2/model/data/ParameterIdentifiers.h"

namespace linqora::quillon2
{
editor_components::ChannelInfo::ChannelSet makeChannelSets()
{
    using editor_components::stereoEntry;
    editor_components::ChannelInfo::ChannelSet set;
    set.addGroup("Main", {stereoEntry("Main", "Main")});
    set.addGroup("Individual Tracks", editor_components::numberedEntries("Track ", kTrackCount, stereoEntry));
    set.addGroup("Effects", {stereoEntry("Delay", "Del"), stereoEntry("Reverb", "Rev"), stereoEntry("Chorus", "Cho")});
    set.addGroup("Inputs", {stereoEntry("Input", "In")});
    return set;
}
} // namespace linqora::quillon2
