// The open Marrowin II editor's idle cost per update tick, its sixteen track
// pages built, with nothing changed on the unit.
#include "editor/components/window/testsupport/TickBenchmark.h"
#include "models/marrowin2/editor/tests/Marrowin2EditorRig.h"

BENCHMARK(linqora::editor_window::testing::idleUpdateTick<linqora::marrowin2::testing::Marrowin2EditorRig>)
    ->Unit(benchmark::kMicrosecond);
