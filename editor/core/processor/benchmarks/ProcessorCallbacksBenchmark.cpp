// The processor's cost on both audio threads at 64 frames: one host block
// (sidechains into the host-to-unit stream, the unit's 20 channels out of the
// other, fade, routing onto 16 buses) and one engine cycle (private-area
// records, the sidechains resampled to the unit, the unit's channels pushed).

#include "editor/core/processor/testing/ProcessorTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
using linqora::editor_core::testing::ProcessorRig;

// Preferences and plug-in logs go to a folder of this run, not the user's.
struct PrivateHome
{
    PrivateHome()
    {
        char pattern[] = "/tmp/linqora-processor-bench-XXXXXX";
        if (const char* dir = mkdtemp(pattern))
        {
            folder = dir;
            setenv("HOME", dir, 1);
            setenv("XDG_CONFIG_HOME", dir, 1);
        }
    }
    ~PrivateHome()
    {
        std::error_code ignored;
        if (! folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
} privateHome;

constexpr double kRate = 48000.0;
constexpr int kFrames = 64;

std::unique_ptr<ProcessorRig> makeRunningRig()
{
    ProcessorRig::Options options;
    options.unitBufferSize = kFrames;
    auto rig = std::make_unique<ProcessorRig>(options);
    for (auto& level : rig->levels)
        level = 0.25f;
    rig->openAndStart(kRate, kFrames);
    rig->run(2200.0, kRate, kFrames);
    return rig;
}

void hostBlockAt64Frames(benchmark::State& state)
{
    auto rig = makeRunningRig();
    for (auto _ : state)
    {
        rig->nowMs += kFrames * 1000.0 / kRate;
        rig->hostBlock(kFrames);
        // Keep the other side fed so every block is a ready one.
        state.PauseTiming();
        rig->engineCycle();
        state.ResumeTiming();
    }
}
BENCHMARK(hostBlockAt64Frames);

void engineCycleAt64Frames(benchmark::State& state)
{
    auto rig = makeRunningRig();
    for (auto _ : state)
    {
        rig->nowMs += kFrames * 1000.0 / kRate;
        rig->engineCycle();
        state.PauseTiming();
        rig->hostBlock(kFrames);
        state.ResumeTiming();
    }
}
BENCHMARK(engineCycleAt64Frames);
} // namespace
