// The open Marrowin editor's idle cost per update tick: one pass of the
// processor's data-object update timer over every listener the editor
// registered (every tab's panels), with nothing changed on the unit.
#include "models/marrowin/editor/tests/MarrowinEditorRig.h"

#include <benchmark/benchmark.h>

namespace
{
void idleUpdateTick(benchmark::State& state)
{
    linqora::marrowin::testing::MarrowinEditorRig rig;
    rig.open();
    // The first tick reports every value once; idle ticks follow.
    rig.tick();
    for (auto _ : state)
        rig.tick();
}
BENCHMARK(idleUpdateTick)->Unit(benchmark::kMicrosecond);
} // namespace
