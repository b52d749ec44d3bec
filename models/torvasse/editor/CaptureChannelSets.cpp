#include "models/torvasse/editor/CaptureChannelSets.h"

namespace linqora::torvasse::Torvasse
{
namespace
{
using Entry = editor_components::ChannelInfo::Entry;

Entry mono(const std::string& name, const std::string& shortName) { return {name, shortName, {{name, 0}}, 0}; }
} // namespace

editor_components::ChannelInfo::ChannelSet makeChannelSets()
{
    editor_components::ChannelInfo::ChannelSet set;
    set.addGroup("Main", {{"Main", "Main", {{"Main L", 0}, {"Main R", 0}}, 0}});
    set.addGroup("Individual tracks", {mono("BD 1", "1"), mono("SD 2", "2"), mono("RS/CP 3/4", "3/4"),
                                       mono("BT 5", "5"), mono("LT 6", "6"), mono("MT/HT 7/8", "7/8"),
                                       mono("CH/OH 9/10", "9/10"), mono("CY/CB 11/12", "11/12")});
    set.addGroup("Inputs", {{"Input", "In", {{"Input L", 0}, {"Input R", 0}}, 0}});
    return set;
}
} // namespace linqora::torvasse::Torvasse
