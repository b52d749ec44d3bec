#pragma once

#include "editor/components/capturepanel/CaptureChannelSet.h"
#include "models/pembrak/editor/common/ChannelInfo.h"

namespace linqora::pembrak
{
// The channel set as the shared capture panel reads it: the groups in order,
// each entry with its number (its bus) and its channel count.
editor_components::CaptureChannelSet toCaptureChannelSet(const ChannelInfo::ChannelSet& set);
} // namespace linqora::pembrak
