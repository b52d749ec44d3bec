#pragma once

// The Marrowin's audio channels, grouped and named for the standalone
// program's audio capture: from the unit the main pair, the four tracks and
// the input pair (twelve channels over six stereo entries in three groups);
// to the unit the main pair. Any thread: it only builds a value.

#include "editor/components/capturepanel/ChannelInfo.h"

namespace linqora::marrowin::Marrowin
{
editor_components::ChannelInfo makeChannelSets();
} // namespace linqora::marrowin::Marrowin
