#pragma once

// The control panel's channels of each model, by direction. A channel's
// position in its list is its bit in the unit record's channel masks
// ("inputConfig", "outputConfig") and the order the channel view shows; its
// code is what the unit puts in its channel maps (only the low byte counts).

#include <string>
#include <vector>

namespace linqora::controlpanel_model
{
struct ChannelName
{
    std::string name;
    int code = 0;
};

struct ChannelNameTable
{
    std::vector<ChannelName> fromDevice; // bit order of "inputConfig"
    std::vector<ChannelName> toDevice;   // bit order of "outputConfig"
    // The selection is fixed: no selection hint, nothing validated before a write.
    bool fixedChannels = false;
    // The selection and the bit depth can be edited.
    bool configurable = false;
};

// A new table per call; a product type without one gives two empty lists and
// both flags false.
ChannelNameTable getChannelNameTable(int productType);

// 1 to 21 and 23 to 45 (22 has no model).
bool isKnownProductType(int productType);
} // namespace linqora::controlpanel_model
