#pragma once

// The Brennic widget tests on the models' shared widget board.

#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/WidgetBoard.h"

namespace linqora::brennic::testing
{
using namespace widgets::testing;
} // namespace linqora::brennic::testing
