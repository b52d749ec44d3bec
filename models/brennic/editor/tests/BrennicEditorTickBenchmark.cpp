// The open Brennic editor's idle cost per update tick, with nothing changed
// on the unit.
#include "editor/components/window/testsupport/TickBenchmark.h"
#include "models/brennic/editor/tests/BrennicEditorRig.h"

BENCHMARK(linqora::editor_window::testing::idleUpdateTick<linqora::brennic::testing::BrennicEditorRig>)
    ->Unit(benchmark::kMicrosecond);
