// Figures, not verdicts: the cost of sampling one filter curve across a
// 300-px display, in microseconds per update.
#include "editor/widgets/MultimodeFilterGraph.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace linqora::vostrel
{
namespace
{
void sampleCurve(benchmark::State& state)
{
    const auto type = static_cast<MultiModeFilterType>(state.range(0));
    MultimodeFilterGraph graph;
    graph.type = type;
    graph.curve = MultimodeFilterGraph::getCurveFunction(type);
    graph.cutoff = 64.0f;
    graph.q = 2.5f;
    graph.gain = 20.0f;
    graph.combFeedback = 0.5f;
    constexpr float width = 300.0f;
    std::vector<float> samples;
    samples.reserve(40000);
    for (auto _ : state)
    {
        samples.clear();
        float previous = 0.0f;
        for (float x = 0.0f; x < width;)
        {
            const float y = (graph.*graph.curve)(x / width);
            if (!std::isnan(y))
                samples.push_back(2.0f * y);
            x += (y - previous > 0.01f) ? 0.01f : 0.5f;
            previous = y;
        }
        benchmark::DoNotOptimize(samples.data());
    }
}
BENCHMARK(sampleCurve)->Arg(0)->Arg(8)->Arg(20)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace linqora::vostrel
