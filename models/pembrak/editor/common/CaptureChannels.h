#pragma once

#include "editor/components/capturepanel/ChannelInfo.h"
#include "models/pembrak/editor/common/ChannelInfo.h"

namespace linqora::pembrak
{
using editor_components::toCaptureChannelSet;
} // namespace linqora::pembrak
