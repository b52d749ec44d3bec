#pragma once

// The fixture of a kit unit's data-object tests: the model's kit and
// settings on one unit link, their timers on a manual clock, and the
// settings' kit-read requests counted. The model's parameter maps are built
// once for the suite, their messages kept out of the log.

#include "editor/core/testing/UnitLink.h"
#include "foundation/ReportPrint.h"
#include "foundation/testing/ManualClock.h"

#include <gtest/gtest.h>

namespace linqora::editor_core::testing
{
template <typename Kit, typename Settings, void (*buildParameterMaps)()>
struct KitObjectsFixture : ::testing::Test
{
    static void SetUpTestSuite()
    {
        const foundation::ScopedReportCapture quiet;
        buildParameterMaps();
    }

    foundation::testing::ManualClock clock;
    UnitLink unit;
    int kitReads = 0;
    Kit kit{unit.processor(), manualHooks(clock)};
    Settings settings{unit.processor(), [this] { ++kitReads; }, manualHooks(clock)};
};
} // namespace linqora::editor_core::testing
