// One frame of the waveform panel's display without OpenGL: nine generators
// (four audio bands, two follower bands, three lines) 1200 columns wide,
// each advanced by one block, their points rebuilt and the vertex and index
// arrays built.

#include "models/solvenar/editor/shared/ScrollingAudioDisplayFrame.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace linqora::solvenar
{
namespace
{
constexpr int kColumns = 1200;
constexpr int kAudioBlock = 256;
constexpr int kControlBlock = 8;

// The scale stays at its default of 1, so the 1200 logical pixels become 1200 history columns.
template <typename Generator>
std::shared_ptr<WaveformPathGeneratorBase> make(int group, int block, bool line)
{
    auto generator = std::make_shared<Generator>(group);
    generator->setBounds({0, 0, kColumns, 300});
    generator->setBlockSize(block);
    generator->setLineMode(line);
    return generator;
}

void frameOfNineGenerators(benchmark::State& state)
{
    PathGeneratorGroups groups;
    for (int k = 0; k < 4; ++k)
        groups[0].push_back(make<AudioPathGenerator>(0, kAudioBlock, false));
    // The map key repeats the generator's own group number and also decides which signal the timed
    // loop feeds it.
    groups[1].push_back(make<UnipolarPathGenerator>(1, kControlBlock, true));
    groups[1].push_back(make<EnvFollowerPathGenerator>(1, kControlBlock, false));
    groups[1].push_back(make<EnvFollowerPathGenerator>(1, kControlBlock, false));
    groups[1].push_back(make<BipolarPathGenerator>(1, kControlBlock, true));
    groups[1].push_back(make<UnipolarPathGenerator>(1, kControlBlock, true));

    // At 0.05 rad per sample the 256 samples span about two sine periods, so each audio column
    // gets a minimum near -1 and a maximum near 1.
    std::vector<float> audio(kAudioBlock);
    for (int k = 0; k < kAudioBlock; ++k)
        audio[static_cast<size_t>(k)] = std::sin(0.05f * static_cast<float>(k));
    // A steady 0.5 puts the unipolar lines at 0, the bipolar line at 0.5 and the follower bands
    // between 0.5 and -0.5.
    const std::vector<float> control(kControlBlock, 0.5f);
    // Declared outside the loop so that every frame fills the same object.
    FrameGeometry geometry;
    for (auto _ : state)
    {
        for (auto& [group, generators] : groups)
            for (auto& generator : generators)
            {
                const auto& samples = group == 0 ? audio : control;
                // Exactly one block per generator, 256 or 8 samples, which is enough for one new
                // column. This copy into the ring is part of the measured time.
                generator->receiveSamples(samples.data(), static_cast<int>(samples.size()));
            }
        advancePathGenerators(groups, false);
        buildFrameGeometry(groups, geometry);
        // Keeps the compiler from discarding the arrays, which nothing else reads.
        benchmark::DoNotOptimize(geometry.triangleVertices.data());
        benchmark::DoNotOptimize(geometry.lineVertices.data());
    }
}
BENCHMARK(frameOfNineGenerators)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace linqora::solvenar
