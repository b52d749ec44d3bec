// The open Torvasse editor's idle cost per update tick: one pass of the
// processor's data-object update timer over every listener the editor
// registered, with nothing changed on the unit.
#include "models/torvasse/editor/tests/TorvasseEditorRig.h"

#include <benchmark/benchmark.h>

namespace
{
void idleUpdateTick(benchmark::State& state)
{
    linqora::torvasse::testing::TorvasseEditorRig rig;
    rig.open();
    auto& timer = rig.rig.processor->getMachineDataUpdateTimer();
    // The first tick reports every value once; idle ticks follow.
    timer.timerCallback();
    for (auto _ : state)
        timer.timerCallback();
}
BENCHMARK(idleUpdateTick)->Unit(benchmark::kMicrosecond);
} // namespace
