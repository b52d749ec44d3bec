/*
 * Builds a new channel set on each call, group by group, and returns it by value, so callers share
 * no state. A stereo entry covers two channels and a mono entry one: 2 + 8 + 2 = 12.
 */
#include "models/torvasse/editor/CaptureChannelSets.h"

namespace linqora::torvasse::Torvasse
{
editor_components::ChannelInfo::ChannelSet makeChannelSets()
{
    using editor_components::monoEntry;
    using editor_components::stereoEntry;
    editor_components::ChannelInfo::ChannelSet set;
    set.addGroup("Main", {stereoEntry("Main", "Main")});
    set.addGroup("Individual tracks", {monoEntry("BD 1", "1"), monoEntry("SD 2", "2"), monoEntry("RS/CP 3/4", "3/4"),
                                       monoEntry("BT 5", "5"), monoEntry("LT 6", "6"), monoEntry("MT/HT 7/8", "7/8"),
                                       monoEntry("CH/OH 9/10", "9/10"), monoEntry("CY/CB 11/12", "11/12")});
    set.addGroup("Inputs", {stereoEntry("Input", "In")});
    return set;
}
} // namespace linqora::torvasse::Torvasse
