// The open editor's idle cost per update tick: one pass of the processor's
// data-object update timer over every listener the editor registered, plus
// the kit editor's trig refresh, with nothing changed on the unit.
#include "models/pembrak/editor/tests/EditorTestSupport.h"

#include <benchmark/benchmark.h>


namespace
{
void idleUpdateTick(benchmark::State& state)
{
    linqora::pembrak::testing::EditorRig rig;
    rig.open();
    auto& timer = rig.processor().getMachineDataUpdateTimer();
    auto& kit = rig.kit();
    // The first tick reports every value once; idle ticks follow.
    timer.timerCallback();
    for (auto _ : state)
    {
        timer.timerCallback();
        kit.timerCallback();
    }
    state.counters["trigRepaints"] = kit.getTrigRepaints();
}
BENCHMARK(idleUpdateTick)->Unit(benchmark::kMicrosecond);
} // namespace
