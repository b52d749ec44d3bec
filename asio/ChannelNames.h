#pragma once

// The names a driver copy gives its channels, by model. Channel i of a
// direction is entry i of its list; a channel beyond the list has no name.
// The control panel has its own, differently worded tables.

#include <string>
#include <vector>

namespace linqora::asio
{
struct ChannelNames
{
    std::vector<std::string> inputs;  // from the unit, the host's inputs
    std::vector<std::string> outputs; // to the unit, the host's outputs
};

// Both lists for the product type; a type without a table gives two empty
// lists and logs "assert failed: false".
ChannelNames makeChannelNames(int productType);

// The name of one channel, empty beyond the list.
std::string channelNameOf(const ChannelNames& names, bool isInput, int channel);
} // namespace linqora::asio
