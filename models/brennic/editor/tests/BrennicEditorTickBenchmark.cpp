// The open Brennic editor's idle cost per update tick: one pass of the
// processor's data-object update timer over every listener the editor
// registered (every page's panels), with nothing changed on the unit.
#include "models/brennic/editor/tests/BrennicEditorRig.h"

#include <benchmark/benchmark.h>

namespace
{
void idleUpdateTick(benchmark::State& state)
{
    linqora::brennic::testing::BrennicEditorRig rig;
    rig.open();
    // The first tick reports every value once; idle ticks follow.
    rig.tick();
    for (auto _ : state)
        rig.tick();
}
BENCHMARK(idleUpdateTick)->Unit(benchmark::kMicrosecond);
} // namespace
