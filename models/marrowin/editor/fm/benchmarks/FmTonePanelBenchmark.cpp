// Figures, not verdicts: the FM tone panel's layout, which samples the 53
// harmonic tables once per pixel of the waveform's width, and one paint of
// the whole panel, in microseconds.

#include "models/marrowin/editor/fm/FmTonePanel.h"

#include "editor/widgets/LookAndFeelVostrel.h"

#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
using linqora::marrowin::gui_widgets::FmTonePanel;

struct Gui
{
    juce::ScopedJuceInitialiser_GUI initialiser;
    linqora::widgets::LookAndFeelVostrel lookAndFeel;
};

Gui& gui()
{
    static Gui instance;
    return instance;
}

void panelResized(benchmark::State& state)
{
    auto& g = gui();
    FmTonePanel panel;
    panel.setLookAndFeel(&g.lookAndFeel);
    // Alternating heights re-lay every child out, the waveform resampled.
    int height = 343;
    for (auto _ : state)
    {
        height = height == 343 ? 346 : 343;
        panel.setSize(913, height);
    }
    panel.setLookAndFeel(nullptr);
}
BENCHMARK(panelResized)->Unit(benchmark::kMicrosecond);

void panelPaint(benchmark::State& state)
{
    auto& g = gui();
    FmTonePanel panel;
    panel.setLookAndFeel(&g.lookAndFeel);
    panel.setHue(10);
    panel.setSize(913, 343);
    juce::Image image(juce::Image::ARGB, 913, 343, true);
    for (auto _ : state)
    {
        juce::Graphics graphics(image);
        panel.paintEntireComponent(graphics, true);
    }
    panel.setLookAndFeel(nullptr);
}
BENCHMARK(panelPaint)->Unit(benchmark::kMicrosecond);
} // namespace
