#pragma once

// A unit's audio stream configuration and the checks against its USB audio
// bandwidth made before it is written.

#include <cstdint>
#include <string>
#include <vector>

namespace linqora::controlpanel_model
{
// Channel codes of the model's table; two have a meaning of their own.
inline constexpr uint8_t kPaddingCode = 0xFE; // pads a map to an even length
inline constexpr uint8_t kEmptyCode = 0xFF;   // an empty place of a map read from the unit

struct StreamSettings
{
    std::vector<uint8_t> fromDevice; // channel map of the stream into the computer
    std::vector<uint8_t> toDevice;   // channel map of the stream to the unit
    int inputBitDepth = 0;
    int outputBitDepth = 0;
};

// The codes of the mask's set bits in rising bit order (0 for a bit beyond the
// model's list), padded to an even length.
std::vector<uint8_t> inputConfigToChannelMap(int mask, int productType);
std::vector<uint8_t> outputConfigToChannelMap(int mask, int productType);

// False with one of four messages in errorText when the unit could not stream it.
bool validateStreamSettings(const StreamSettings& settings, std::string& errorText);

std::string describeStreamSettings(const StreamSettings& settings);

// "0xa0, 0xa1": lower-case hexadecimal without leading zeros.
std::string channelMapToString(const std::vector<uint8_t>& map);
} // namespace linqora::controlpanel_model
