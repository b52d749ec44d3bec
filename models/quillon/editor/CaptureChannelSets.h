#pragma once

// The channels the Quillon streams to the computer, grouped and named for the
// standalone program's audio capture, in the order of the processor's output
// buses: the main pair, the eight tracks (one channel each) and the input
// pair; twelve channels over ten buses in three sections.

#include "editor/components/capturepanel/ChannelInfo.h"

namespace linqora::quillon
{
editor_components::ChannelInfo makeOutputRoutingNames();
} // namespace linqora::quillon
