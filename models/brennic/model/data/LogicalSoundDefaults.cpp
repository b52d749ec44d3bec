#include "models/brennic/model/data/LogicalSoundDefaults.h"

namespace linqora::brennic
{
// Stands in until the parameter table provides the defaults by logical
// index: every index reads as having no parameter.
uint16_t logicalSoundParameterDefault(int /*logicalIndex*/) { return 0; }
} // namespace linqora::brennic
