#pragma once

// The Solvenar's saved plug-in state: the family's, its image one preset
// record of the newest layout (the device interface's TotalRecallImages).

#include "models/solvenar/model/bases/SolvenarPluginStateBase.h"

namespace linqora::solvenar
{
using SolvenarPluginState = SolvenarPluginStateBase;
} // namespace linqora::solvenar
