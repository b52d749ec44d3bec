#pragma once

// The Torvasse widget tests on the models' shared widget board.

#include "editor/widgets/tests/WidgetBoard.h"

namespace linqora::torvasse::testing
{
using namespace widgets::testing;
} // namespace linqora::torvasse::testing
