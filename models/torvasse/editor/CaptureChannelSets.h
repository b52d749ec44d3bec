#pragma once

// The channels the Torvasse streams to the computer, grouped and named for
// the standalone program's audio capture: the main pair, the eight single
// track outputs (paired voices share one) and the input pair; twelve
// channels over ten entries in three groups.

#include "editor/components/capturepanel/ChannelInfo.h"

namespace linqora::torvasse::Torvasse
{
editor_components::ChannelInfo::ChannelSet makeChannelSets();
} // namespace linqora::torvasse::Torvasse
