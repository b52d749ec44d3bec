#pragma once

// A Solvenar parameter table entry as the data-object base registers it.
// Any thread (the table is immutable).

#include "models/solvenar/model/bases/SolvenarDataObject.h"

namespace linqora::solvenar::Solvenar
{
// The entry at a table index (outside 0..102: entry 0).
EntryDescription describeEntry(int tableIndex);
} // namespace linqora::solvenar::Solvenar
