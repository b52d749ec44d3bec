#pragma once

// The +FX's saved plug-in state: the family's, its image one current preset
// record of 304 bytes in the unit's byte order (the device interface's
// TotalRecallImages).

#include "models/solvenar/model/bases/SolvenarPluginStateBase.h"

namespace linqora::solvenarfx
{
using SolvenarPluginState = solvenar::SolvenarPluginStateBase;
} // namespace linqora::solvenarfx
