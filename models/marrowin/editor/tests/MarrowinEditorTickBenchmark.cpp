// The open Marrowin editor's idle cost per update tick, with nothing changed
// on the unit.
#include "editor/components/window/testsupport/TickBenchmark.h"
#include "models/marrowin/editor/tests/MarrowinEditorRig.h"

BENCHMARK(linqora::editor_window::testing::idleUpdateTick<linqora::marrowin::testing::MarrowinEditorRig>)
    ->Unit(benchmark::kMicrosecond);
