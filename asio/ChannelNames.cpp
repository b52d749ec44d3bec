/*
 * Builds the channel name lists of a product type and picks single names from them. The switch
 * groups types that share a table, and each list is put together in channel order from literals
 * and numbered runs, so an entry's position is its channel number. Nothing is cached: each call
 * builds both lists anew, and the look-up works on lists the caller holds.
 */
#include "asio/ChannelNames.h"

#include "foundation/VostrelLogger.h"

#include <initializer_list>

namespace linqora::asio
{
namespace
{
using Names = std::vector<std::string>;

Names list(std::initializer_list<const char*> names)
{
    return Names(names.begin(), names.end());
}

void append(Names& names, std::initializer_list<const char*> more)
{
    names.insert(names.end(), more.begin(), more.end());
}

// "<prefix> 1 L", "<prefix> 1 R" ... "<prefix> n R".
void appendPairs(Names& names, const char* prefix, int count)
{
    // Adds 2 * count names: after a leading main pair, a count of 4 fills channels 2 to 9.
    for (int i = 1; i <= count; ++i)
    {
        names.push_back(std::string(prefix) + " " + std::to_string(i) + " L");
        names.push_back(std::string(prefix) + " " + std::to_string(i) + " R");
    }
}

Names torvasseTracks()
{
    // Eight channels although the numbers run to 12: a label such as "RS/CP 3/4" names a single
    // channel.
    return list({"BD 1", "SD 2", "RS/CP 3/4", "BT 5", "LT 6", "MT/HT 7/8", "CH/OH 9/10", "CY/CB 11/12"});
}
} // namespace

ChannelNames makeChannelNames(int productType)
{
    ChannelNames names;
    switch (productType)
    {
    case 2:
    case 5:
    case 17:
        names.inputs = list({"Main L", "Main R", "Synth Trk 1", "Synth Trk 2", "Synth Trk 3", "Synth Trk 4", "Input L",
                             "Input R"});
        names.outputs = list({"Main L", "Main R", "Synth Trk 1", "Synth Trk 2", "Synth Trk 3", "Synth Trk 4"});
        break;
    case 8:
    case 20:
    {
        const Names tracks = torvasseTracks();
        // Type 8 ends with 10 inputs, type 20 with 12, as only the latter gets the input pair.
        names.inputs = list({"Main L", "Main R"});
        names.inputs.insert(names.inputs.end(), tracks.begin(), tracks.end());
        if (productType == 20)
            append(names.inputs, {"Input L", "Input R"});
        // The extra FX pair shifts the tracks: "BD 1" is input 2 but output 4.
        names.outputs = list({"Main L", "Main R", "Main FX L", "Main FX R"});
        names.outputs.insert(names.outputs.end(), tracks.begin(), tracks.end());
        break;
    }
    case 11:
    case 27:
    case 36:
        names.inputs = list({"Input L", "Input R", "FX Return L", "FX Return R"});
        names.outputs = list({"Output L", "Output R", "FX Send L", "FX Send R"});
        break;
    case 14:
        names.inputs = list({"Main L", "Main R", "Kick 1", "Snare 2", "Tom 3", "Clap 4", "Cowbell 5", "Cl. Hat 6",
                             "Open Hat 7", "Cymbal 8", "Input L", "Input R"});
        names.outputs = list({"Main L", "Main R"});
        break;
    case 24:
    case 30:
        names.inputs = list({"Main L", "Main R"});
        appendPairs(names.inputs, "Track", 4);
        append(names.inputs, {"Input L", "Input R"});
        names.outputs = list({"Main L", "Main R"});
        break;
    case 33:
        // The tracks are single channels here, not pairs: "Track 1" is channel 2, "Track 12"
        // channel 13, and the six names after them make 20 inputs.
        names.inputs = list({"Main L", "Main R"});
        for (int i = 1; i <= 12; ++i)
            names.inputs.push_back("Track " + std::to_string(i));
        append(names.inputs,
               {"FX track L", "FX track R", "Delay/Reverb L", "Delay/Reverb R", "External In L", "External In R"});
        names.outputs = list({"Main L", "Main R", "Pre FX L", "Pre FX R", "Analog 1", "Analog 2", "Analog 3", "Analog 4"});
        break;
    case 39:
    case 42:
        // 2 + 32 + 8 = 42 inputs. The same name has a different number in each direction: "Delay
        // L" is input 34 but output 2.
        names.inputs = list({"Main L", "Main R"});
        appendPairs(names.inputs, "Track", 16);
        append(names.inputs, {"Delay L", "Delay R", "Reverb L", "Reverb R", "Chorus L", "Chorus R", "Input L", "Input R"});
        names.outputs = list({"Main L", "Main R", "Delay L", "Delay R", "Reverb L", "Reverb R", "Chorus L", "Chorus R"});
        break;
    case 44:
        // 4 + 16 + 8 + 8 = 36 inputs; "Track 1 L" is channel 4 and "Bus 1 L" channel 20.
        names.inputs = list({"Main L", "Main R", "Out L", "Out R"});
        appendPairs(names.inputs, "Track", 8);
        appendPairs(names.inputs, "Bus", 4);
        append(names.inputs, {"Send FX 1 L", "Send FX 1 R", "Send FX 2 L", "Send FX 2 R", "Send FX 3 L", "Send FX 3 R",
                              "Input L", "Input R"});
        names.outputs = list({"Main L", "Main R"});
        break;
    default:
        foundation::getGlobalLogger()->error("assert failed: false");
        break;
    }
    return names;
}

std::string channelNameOf(const ChannelNames& names, bool isInput, int channel)
{
    const Names& list = isInput ? names.inputs : names.outputs;
    // With six names, channels 0 to 5 are found, while 6 and -1 give an empty string.
    return channel >= 0 && static_cast<size_t>(channel) < list.size() ? list[static_cast<size_t>(channel)] : std::string();
}
} // namespace linqora::asio
