#pragma once

// The channels the Brennic streams to the computer, grouped and named for
// the standalone program's audio capture: the main pair, the four synth
// tracks and the input pair; eight channels over six entries in three groups.

#include "editor/components/capturepanel/ChannelInfo.h"

namespace linqora::brennic::Brennic
{
editor_components::ChannelInfo::ChannelSet makeChannelSets();
} // namespace linqora::brennic::Brennic
