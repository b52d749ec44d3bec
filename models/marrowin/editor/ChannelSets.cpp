/*
 * Builds the channel sets for both directions group by group and moves them into a ChannelInfo
 * returned by value, so nothing is kept between calls.
 */
#include "models/marrowin/editor/ChannelSets.h"

#include "models/marrowin/model/MarrowinAudioProcessor.h"

namespace linqora::marrowin::Marrowin
{
editor_components::ChannelInfo makeChannelSets()
{
    using editor_components::stereoEntry;
    editor_components::ChannelInfo::ChannelSet fromUnit;
    fromUnit.addGroup("Main", {stereoEntry("Main", "Main")});
    // The number of entries comes from kTracks, so the list follows the processor's track count.
    fromUnit.addGroup("Individual tracks",
                      editor_components::numberedEntries("Track ", MarrowinAudioProcessor::kTracks, stereoEntry));
    fromUnit.addGroup("Inputs", {stereoEntry("Input", "In")});

    editor_components::ChannelInfo::ChannelSet toUnit;
    toUnit.addGroup("Main", {stereoEntry("Main", "Main")});

    editor_components::ChannelInfo info;
    info.channelSet = std::move(fromUnit);
    info.toUnitSet = std::move(toUnit);
    return info;
}
} // namespace linqora::marrowin::Marrowin
