#include "platform/unit/brennic/BrennicUnit.h"

#include <gtest/gtest.h>

namespace linqora::unit_brennic
{
} // namespace linqora::unit_brennic
