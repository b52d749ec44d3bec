/*
 * Turns channel maps, bit depths and version text into the values that a stream setup needs. A
 * map's entry count, made even by pairing, fits the channel count that selects an alternate
 * setting. The position list leaves fillers out, so it can be shorter than that count.
 */
#include "drivers/StreamSettings.h"

#include "foundation/UnitPacketLayout.h"

namespace linqora::driver
{
StreamSettings defaultStreamSettings()
{
    StreamSettings settings;
    settings.inChannelMap = {0xA0, 0xA1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    settings.outChannelMap = {0x20, 0x21, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    settings.outBitDepth = 16;
    settings.inBitDepth = 16;
    return settings;
}

uint32_t channelMapCount(const ChannelMap& map)
{
    uint32_t count = 0;
    for (uint8_t entry : map)
        if (entry != kChannelMapEmpty)
            ++count;
    return count;
}

// An odd count is at most 7, so an empty entry exists. Three channels in entries 0 to 2 put 0xFE
// in entry 3, and the count becomes 4.
ChannelMap pairChannelMap(ChannelMap map)
{
    if (channelMapCount(map) % 2 == 0)
        return map;
    for (auto& entry : map)
        if (entry == kChannelMapEmpty)
        {
            entry = kChannelMapFiller;
            break;
        }
    return map;
}

// Each column is a number of channel pairs. 6 channels at 16 bit and 4 at 24 bit both give 5, and
// both need 12 bytes per sample frame. 8 channels at 24 bit give none, so the last 0 in k24 is
// never returned.
std::optional<uint8_t> generation1AlternateSetting(uint32_t bitDepth, uint32_t channels)
{
    //                      0 ch  2   4   6   8
    static constexpr uint8_t k16[] = {1, 2, 4, 5, 6};
    static constexpr uint8_t k24[] = {1, 3, 5, 7, 0};
    if (channels > 8 || channels % 2 != 0)
        return std::nullopt;
    const uint32_t column = channels / 2;
    if (bitDepth == 16)
        return k16[column];
    if (bitDepth == 24 && channels < 8)
        return k24[column];
    return std::nullopt;
}

uint8_t channelPosition(int productType, StreamDirection direction, uint8_t id)
{
    return linqora::foundation::packet::gen1ChannelSlot(productType, direction == StreamDirection::Input, id);
}

std::vector<uint8_t> channelPositions(int productType, StreamDirection direction, const ChannelMap& map)
{
    std::vector<uint8_t> positions;
    for (uint8_t id : map)
        if (id != kChannelMapEmpty && id != kChannelMapFiller)
            positions.push_back(channelPosition(productType, direction, id));
    return positions;
}

// Reading stops at the first non-digit, so "12a4" gives 12, and four digits keep the value at 9999
// or less.
std::optional<uint32_t> parseOsVersionNumber(std::span<const uint8_t> text)
{
    uint32_t value = 0;
    size_t digits = 0;
    for (size_t i = 0; i < 4 && i < text.size(); ++i)
    {
        const uint8_t c = text[i];
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return value;
}
} // namespace linqora::driver
