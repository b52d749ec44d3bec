#pragma once

// What the Pembrak data objects' tests share: the editor core's unit link and
// manual hooks, and the Pembrak's maps built quietly.

#include "editor/core/testing/UnitLink.h"
#include "models/pembrak/model/data/ParameterMaps.h"
#include "foundation/ReportPrint.h"

namespace linqora::pembrak::testing
{
using editor_core::testing::Entry;
using editor_core::testing::UnitLink;
using editor_core::testing::CountingHostParameter;
using editor_core::testing::manualHooks;
using editor_core::testing::recordWord;

// The process-wide slot maps, built once without their report on stdout.
inline void buildMapsQuietly()
{
    foundation::ScopedReportCapture quiet;
    buildParameterMaps();
}
} // namespace linqora::pembrak::testing
