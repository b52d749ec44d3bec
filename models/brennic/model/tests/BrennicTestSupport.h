#pragma once

// What the Brennic data objects' tests share: the editor core's unit link
// and manual hooks.

#include "editor/core/testing/UnitLink.h"

namespace linqora::brennic::testing
{
using editor_core::testing::Entry;
using editor_core::testing::manualHooks;
using editor_core::testing::recordWord;
using editor_core::testing::UnitLink;
} // namespace linqora::brennic::testing
