// Figures, not verdicts: the cost of one curve update of a 300-px multimode
// filter display, in microseconds, for a low pass, the EQ (sampled finely
// where it rises) and a comb.
#include "editor/widgets/FilterComponents.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::vostrel
{
namespace
{
void updateCurve(benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    MultimodeFilterComponent display;
    display.setSize(300, 100);
    display.setFilterType(static_cast<MultiModeFilterType>(state.range(0)));
    display.setFrequency(64.0f * 256.0f);
    display.setResonance(3.0f);
    display.setGain(20.0f);
    display.graph.combFeedback = 0.5f;
    for (auto _ : state)
    {
        display.updateCurve();
        benchmark::DoNotOptimize(display.getCurvePath().getBounds());
    }
    state.counters["points"] = static_cast<double>(display.getPoints().size());
}
BENCHMARK(updateCurve)->Arg(0)->Arg(8)->Arg(20)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace linqora::vostrel
