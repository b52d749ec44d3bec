#pragma once

// The kit tab's layouts take each size as what they want or what is left,
// whichever is less, never below 0.

#include "editor/components/panels/TabLayout.h"

namespace linqora::torvasse::kit_layout
{
using editor_components::take;
} // namespace linqora::torvasse::kit_layout
