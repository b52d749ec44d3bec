#pragma once

// The channels the Quillon II streams to the computer, grouped and named for
// the standalone program's audio capture, in the order of the processor's
// stereo buses: the main pair, the sixteen tracks, the delay, reverb and
// chorus returns and the external input; forty-two channels over twenty-one
// sources in four groups. The source numbers are the ones the mixer's strips
// meter. Any thread: it only builds a value.

#include "editor/components/capturepanel/ChannelInfo.h"

namespace linqora::quillon2
{
editor_components::ChannelInfo::ChannelSet makeChannelSets();
} // namespace linqora::quillon2
