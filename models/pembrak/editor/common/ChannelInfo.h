#pragma once

#include "editor/components/capturepanel/ChannelInfo.h"

namespace linqora::pembrak
{
using editor_components::ChannelInfo;

// The Pembrak's set: Main; Individual tracks 1-12; Effects (FX track,
// delay/reverb); External In. 16 entries over 20 channels.
ChannelInfo buildChannelInfo();
} // namespace linqora::pembrak
