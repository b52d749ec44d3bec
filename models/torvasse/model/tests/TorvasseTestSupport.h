#pragma once

// What the Torvasse data objects' tests share: the editor core's unit link
// and manual hooks, and the parameter maps built once without their report.

#include "editor/core/testing/UnitLink.h"
#include "foundation/ReportPrint.h"
#include "models/torvasse/model/data/ParameterMaps.h"

namespace linqora::torvasse::testing {
using editor_core::testing::Entry;
using editor_core::testing::manualHooks;
using editor_core::testing::UnitLink;

inline void buildMapsQuietly() {
  foundation::ScopedReportCapture quiet;
  buildParameterMaps();
}
} // namespace linqora::torvasse::testing
