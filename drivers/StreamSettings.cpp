#include "drivers/StreamSettings.h"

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
    if (productType == 2 || productType == 5)
    {
        if (direction == StreamDirection::Input)
        {
            switch (id)
            {
            case 0xA1: return 1;
            case 0x80: return 2;
            case 0x81: return 3;
            case 0x82: return 4;
            case 0x83: return 5;
            case 0xC0: return 6;
            case 0xC1: return 7;
            default: return 0;
            }
        }
        switch (id)
        {
        case 0x21: return 1;
        case 0x00: return 2;
        case 0x01: return 3;
        case 0x02: return 4;
        case 0x03: return 5;
        default: return 0;
        }
    }
    if (productType == 8)
    {
        if (direction == StreamDirection::Input)
        {
            if (id == 0xA1)
                return 1;
            if (id >= 0x80 && id <= 0x87)
                return static_cast<uint8_t>(id - 0x80 + 2);
            return 0;
        }
        if (id == 0x21)
            return 1;
        if (id == 0x46)
            return 2;
        if (id == 0x47)
            return 3;
        if (id <= 0x07)
            return static_cast<uint8_t>(id + 4);
        return 0;
    }
    return 0;
}

std::vector<uint8_t> channelPositions(int productType, StreamDirection direction, const ChannelMap& map)
{
    std::vector<uint8_t> positions;
    for (uint8_t id : map)
        if (id != kChannelMapEmpty && id != kChannelMapFiller)
            positions.push_back(channelPosition(productType, direction, id));
    return positions;
}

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
