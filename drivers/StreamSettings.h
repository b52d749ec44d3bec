#pragma once

// The stream settings of a generation-1 unit: which of the unit's channels
// travel in each stream (8-byte channel maps) and at which bit depth, the
// alternate settings that a combination selects, and where each channel sits
// in the unit's full channel layout.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace linqora::driver
{
using ChannelMap = std::array<uint8_t, 8>;

inline constexpr uint8_t kChannelMapEmpty = 0xFF;
inline constexpr uint8_t kChannelMapFiller = 0xFE;

enum class StreamDirection
{
    Input,  // from the unit
    Output  // to the unit
};

struct StreamSettings
{
    ChannelMap inChannelMap{};
    ChannelMap outChannelMap{};
    uint32_t outBitDepth = 16;
    uint32_t inBitDepth = 16;

    friend bool operator==(const StreamSettings&, const StreamSettings&) = default;
};

// Input 0xA0, 0xA1 and output 0x20, 0x21, the rest empty; 16 bit both ways.
StreamSettings defaultStreamSettings();

// Entries that are not empty (fillers count).
uint32_t channelMapCount(const ChannelMap& map);
// An odd count is made even: the first empty entry becomes a filler.
ChannelMap pairChannelMap(ChannelMap map);

// The alternate setting of a generation-1 audio interface for a bit depth and
// a channel count; none for a combination the unit does not offer.
std::optional<uint8_t> generation1AlternateSetting(uint32_t bitDepth, uint32_t channels);

// A channel identifier's position in the unit's full layout; 0 for an
// identifier not listed.
uint8_t channelPosition(int productType, StreamDirection direction, uint8_t identifier);
// The positions of a map's channels in stream order (empty and filler
// entries skipped).
std::vector<uint8_t> channelPositions(int productType, StreamDirection direction, const ChannelMap& map);

// The unit's operating-system version: the decimal number that the first four
// characters of its 16-byte version text spell; none when they do not start
// with a digit.
std::optional<uint32_t> parseOsVersionNumber(std::span<const uint8_t> text);
} // namespace linqora::driver
