/*
 * Converts channel masks to the byte maps a unit takes, and checks stream settings before they are
 * written. The model's channel table gives each bit its code. Validation works on finished maps,
 * so padding is already part of its counts.
 */
#include "controlpanel/model/StreamSettings.h"

#include "controlpanel/model/ChannelNameTable.h"

#include <fmt/format.h>

#include <algorithm>

namespace linqora::controlpanel_model
{
namespace
{
std::vector<uint8_t> configToChannelMap(int mask, const std::vector<ChannelName>& channels)
{
    std::vector<uint8_t> map;
    for (size_t bit = 0; bit < 32; ++bit)
    {
        if ((static_cast<uint32_t>(mask) & (1u << bit)) == 0)
            continue;
        map.push_back(bit < channels.size() ? static_cast<uint8_t>(channels[bit].code & 0xFF) : 0);
    }
    // Mask 0x7 gives three codes and one padding code, so it later counts as four channels.
    if (map.size() % 2 != 0)
        map.push_back(kPaddingCode);
    return map;
}

// Padding counts: the unit streams it as a channel.
int countChannels(const std::vector<uint8_t>& map)
{
    return static_cast<int>(std::count_if(map.begin(), map.end(), [](uint8_t code) { return code != kEmptyCode; }));
}

bool withinDirectionLimit(int count, int bitDepth)
{
    if (bitDepth == 16)
        return count <= 8;
    if (bitDepth == 24)
        return count <= 6;
    // Other depths have no limit of their own here; the total and bandwidth checks still apply.
    return true;
}
} // namespace

std::vector<uint8_t> inputConfigToChannelMap(int mask, int productType)
{
    return configToChannelMap(mask, getChannelNameTable(productType).fromDevice);
}

std::vector<uint8_t> outputConfigToChannelMap(int mask, int productType)
{
    return configToChannelMap(mask, getChannelNameTable(productType).toDevice);
}

bool validateStreamSettings(const StreamSettings& settings, std::string& errorText)
{
    const int inCount = countChannels(settings.fromDevice);
    const int outCount = countChannels(settings.toDevice);
    // Output is tested first, so its message wins when both directions are over their limit.
    if (! withinDirectionLimit(outCount, settings.outputBitDepth))
    {
        errorText = "Too many output channels";
        return false;
    }
    if (! withinDirectionLimit(inCount, settings.inputBitDepth))
    {
        errorText = "Too many input channels";
        return false;
    }
    if (inCount + outCount > 10)
    {
        errorText = "The combined number of input and output channels is too high";
        return false;
    }
    // Sums the bytes of one sample per channel. Four 24-bit inputs and four 16-bit outputs need 12
    // + 8 = 20 and pass; six such inputs with two such outputs need 18 + 4 = 22 and fail, although
    // 8 channels are within the total.
    if (outCount * (settings.outputBitDepth / 8) + inCount * (settings.inputBitDepth / 8) > 20)
    {
        errorText = "The combined bandwidth of input and output channels is too large";
        return false;
    }
    return true;
}

std::string describeStreamSettings(const StreamSettings& settings)
{
    return fmt::format("from device: {}, bit depth: {}, to device: {}, bit depth: {}",
                       channelMapToString(settings.fromDevice), settings.inputBitDepth,
                       channelMapToString(settings.toDevice), settings.outputBitDepth);
}

std::string channelMapToString(const std::vector<uint8_t>& map)
{
    std::string text;
    for (size_t i = 0; i < map.size(); ++i)
    {
        if (i != 0)
            text += ", ";
        text += fmt::format("0x{:x}", map[i]);
    }
    return text;
}
} // namespace linqora::controlpanel_model
