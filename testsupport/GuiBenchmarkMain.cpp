// The main of the benchmarks that build GUI components: JUCE lives for the
// whole run and goes before the private folders, so a component's
// preferences never reach the real user's.

#include <linqora/testing/TestDirs.h>

#include <juce_events/juce_events.h>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    linqora::testsupport::TestDirs::install();
    {
        juce::ScopedJuceInitialiser_GUI gui;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    linqora::testsupport::TestDirs::remove();
    return 0;
}
