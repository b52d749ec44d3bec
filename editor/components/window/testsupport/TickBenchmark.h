#pragma once

// The open editor's idle cost per update tick, for every model's benchmark:
// one pass of the processor's data-object update timer over every listener
// the editor registered (every page's panels), with nothing changed on the
// unit. `Rig`: open(), tick().

#include <benchmark/benchmark.h>

namespace linqora::editor_window::testing
{
template <typename Rig>
void idleUpdateTick(benchmark::State& state)
{
    Rig rig;
    rig.open();
    // The first tick reports every value once; idle ticks follow.
    rig.tick();
    for (auto _ : state)
        rig.tick();
}
} // namespace linqora::editor_window::testing
