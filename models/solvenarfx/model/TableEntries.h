#pragma once

// A Solvenar +FX parameter table entry as the family's data-object base
// registers it: its preset word as the device number (settings entries and
// entries without storage have none, -1) and its parameter number as the
// protocol id. Any thread (the table is immutable).

#include "models/solvenar/model/bases/SolvenarDataObject.h"

namespace linqora::solvenarfx::Solvenar
{
// The entry at a table index (outside 0..188: entry 0).
solvenar::EntryDescription describeEntry(int tableIndex);

// The preset word of a table entry that holds one (0..127), else -1.
int presetWordOf(int tableIndex);
} // namespace linqora::solvenarfx::Solvenar
